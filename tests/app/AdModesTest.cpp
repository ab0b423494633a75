/*
 * Runs the game headless once for each ad mode, with a script tapping the shop's video button,
 * then checks the JSON report for the log line and the coin change that mode must produce. Each
 * run has its own script and save in a temporary directory, so no coins carry over from one mode
 * to the next.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{

// Level and text must match on the same entry, and the text in full, not as a substring.
bool Logged(const engine::Json& report, const std::string& level, const std::string& text)
{
    for (const engine::Json& line : report["log"])
    {
        if (line["level"] == level && line["text"] == text)
        {
            return true;
        }
    }
    return false;
}

} // namespace

// The shop's free-coins button, tapped by a script in the shipped main menu, under every --ads mode.
TEST(AdModes, EachModeShowsItsPathThroughTheShopsVideo)
{
    struct Case
    {
        const char* mode;
        int coins;
        const char* level;
        const char* line;
    };
    const Case cases[] = {
        {"ready", 25, "info", "Ads: video finished"},
        {"never", 0, "warning", "script line 2: tap FreeCoins: no active, clickable button of that name"},
        {"fail", 0, "error", "Video failed to show"},
        {"skip", 0, "warning", "The player skipped the video - DO NOT REWARD!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // The process id separates test runs going on at the same time, and the mode separates the
        // cases.
        const auto dir =
            std::filesystem::temp_directory_path() / ("eb-ads-" + std::to_string(::getpid()) + "-" + c.mode);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "shop.txt") << "5 tap Shop\n90 tap FreeCoins\n";
        std::string error;
        // 480 frames of 0.0166667 s make about 8 seconds of game time.
        auto o = app::ParseCommandLine({"--headless", "--scene", "1", "--frames", "480", "--dt", "0.0166667",
                                        "--ads", c.mode, "--script", (dir / "shop.txt").string(), "--prefs",
                                        (dir / "prefs.json").string(), "--report"},
                                       error);
        ASSERT_TRUE(o) << error;
        std::ostringstream out, err;
        ASSERT_EQ(app::RunGame(*o, out, err), app::kExitOk) << err.str();
        engine::Json report = engine::Json::parse(out.str());
        EXPECT_TRUE(Logged(report, c.level, c.line)) << report["log"].dump();
        // A key missing from prefs_changed counts as 0, which is what the modes without a reward
        // expect.
        EXPECT_EQ(report["prefs_changed"].value("Coin", 0), c.coins);
        std::filesystem::remove_all(dir);
    }
}
