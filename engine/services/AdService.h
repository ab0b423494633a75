#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine
{

/// How a shown video ended, as the service reports it to the finish callback.
enum class ShowResult
{
    Failed,   ///< nothing was shown (no fill, no connection, a broken video)
    Skipped,  ///< the player closed it before the end
    Finished, ///< watched to the end
};

/// The kind of thing a placement holds; only ShowAd content can be shown.
enum class AdContentKind
{
    ShowAd,
    Other,
};

/// What a ready placement offers.
struct AdContent
{
    std::string placement;
    AdContentKind kind = AdContentKind::ShowAd;
};

/// Called once with the result of a show.
using ShowFinished = std::function<void(ShowResult)>;

/// An advertising service: the operations the game calls. Main thread only.
class AdService
{
public:
    virtual ~AdService() = default;

    /// Whether this device can show videos at all.
    virtual bool IsSupported() const = 0;
    /// Starts loading placements for `gameId`; repeated calls are allowed and harmless.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    /// True while `placement` has a video loaded and nothing is showing.
    virtual bool IsReady(const std::string& placement) const = 0;
    /// The placement's content while it is ready, else none.
    virtual std::optional<AdContent> GetPlacementContent(const std::string& placement) const = 0;
    /// Shows `content`; `onFinish` (may be empty) hears the result once, in a later frame.
    virtual void Show(const AdContent& content, ShowFinished onFinish = {}) = 0;
};

} // namespace engine
