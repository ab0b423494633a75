#pragma once

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/services/AdService.h"
#include "engine/services/AdSettings.h"

#include <optional>
#include <vector>

namespace engine
{

class GameObject;
class Text;

/// The desktop build's own advertising service: it needs no network. Once initialised, every placement
/// of the settings becomes ready after `loadSeconds` of real time. A show covers the screen with a
/// placeholder video (a picture, a countdown of `videoSeconds` real seconds and a close control):
/// closing it early is Skipped, letting it run out is Finished. While a video shows no placement is
/// ready; after it, they load again. It pauses and mutes nothing: the game runs on underneath.
///
/// Real time in a headless run is the sum of the frame times, so a scripted run sees the same
/// countdown in frames.
class BuiltinAdService : public AppSystem, public AdService
{
public:
    /// Names of the overlay's objects, for scripts (`tap AdClose`) and tests.
    static constexpr const char* kOverlayName = "AdVideo";
    static constexpr const char* kCloseName = "AdClose";
    static constexpr const char* kCountdownName = "AdCountdown";

    BuiltinAdService(AdSettings settings, AdMode mode);

    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    std::optional<AdContent> GetPlacementContent(const std::string& placement) const override;
    void Show(const AdContent& content, ShowFinished onFinish = {}) override;

    /// Delivers queued results and runs the countdown.
    void BeginFrame(App& app) override;

    AdMode GetMode() const { return m_mode; }
    bool IsShowing() const { return m_showing; }
    /// Ends the showing video as if its close control was tapped.
    void CloseVideo();

private:
    struct Pending
    {
        ShowFinished callback;
        ShowResult result;
    };
    bool Knows(const std::string& placement) const;
    void OpenOverlay();
    void Finish(ShowResult result);
    void UpdateCountdown(double remaining);

    AdSettings m_settings;
    AdMode m_mode;
    bool m_initialized = false;
    bool m_showing = false;
    double m_readyAt = 0.0;
    double m_endsAt = 0.0;
    int m_shownSeconds = -1;
    ShowFinished m_current;
    std::vector<Pending> m_pending;
    Ref<GameObject> m_overlay;
    Ref<Text> m_countdown;
};

} // namespace engine
