#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// How the built-in service behaves, chosen on the command line so every path can be seen.
enum class AdMode
{
    Ready, ///< placements become ready after loading; a show plays the placeholder video
    Never, ///< nothing is ever ready
    Fail,  ///< placements are ready, every show fails
    Skip,  ///< placements are ready, every show reports the player skipped
};

/// "ready", "never", "fail" or "skip"; none for anything else.
std::optional<AdMode> ParseAdMode(std::string_view text);

/// The advertising set-up of the game (assets/settings/ads.json): the identifier the service knows
/// the game by, its placements and the built-in service's timings. Defaults are set here, once.
struct AdSettings
{
    /// Decimal text; empty in a project without ads.json.
    std::string gameId;
    /// Placement names the built-in service fills.
    std::vector<std::string> placements{"video", "rewardedVideo"};
    /// Real seconds from initialising (or from the end of a video) until a placement is ready again.
    float loadSeconds = 1.0f;
    /// Real seconds the placeholder video runs before it counts as watched.
    float videoSeconds = 5.0f;

    /// Reads `file`; a missing file gives the defaults, a bad one throws DataError naming the file and
    /// the field.
    static AdSettings Load(const std::filesystem::path& file);
};

} // namespace engine
