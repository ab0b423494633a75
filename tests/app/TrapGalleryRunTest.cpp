/*
 * Runs the trap gallery from a scene file, with scripted input and a fixed time step, and judges
 * the result from what the run writes. The first test reads the trace frame by frame, notes where
 * the hero stood whenever Helthval dropped, and matches those places against a table of hazards.
 * The second restarts the scene from the revive panel and checks the final report.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/data/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Ties a hazard to a stretch of the walk. The stretches in the table do not overlap, so one loss
// counts for one hazard at most.
struct Hazard
{
    const char* name;
    float from; // the hero's x while it stands in reach
    float to;
};

} // namespace

// The committed walk through the gallery, run as a player would run it from the command line: its trace
// shows a hit point lost at every trap and every monster, and the hero still standing at the end.
TEST(TrapGalleryRun, TheTraceOfTheScriptedWalkShowsEveryHazardTakingItsPoint)
{
    testsupport::TempDir tmp;
    const std::filesystem::path root(EB_SOURCE_DIR);
    const std::filesystem::path trace = tmp.path / "trace.jsonl";
    std::string error;
    // The scene is given as a path instead of a number. With the step fixed at 0.0166667 s, 2570
    // frames are about 42.8 s of play, and the script's frame numbers always fall at the same game
    // time.
    auto options = app::ParseCommandLine(
        {"--headless", "--scene", (root / "assets/scenes/TrapGallery.json").string(), "--dt", "0.0166667",
         "--frames", "2570", "--script", (root / "tests/scripts/trap_gallery_walk.txt").string(), "--trace",
         trace.string(), "--prefs", (tmp.path / "prefs.json").string()},
        error);
    ASSERT_TRUE(options) << error;
    std::ostringstream out, err;
    ASSERT_EQ(app::RunGame(*options, out, err), app::kExitOk) << err.str();

    std::vector<float> hurtAt;
    // Starts at the full 3 points, so a loss in the very first traced frame would count too.
    int last = 3;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);)
    {
        const engine::Json frame = engine::Json::parse(line);
        const int hp = frame["Helthval"].get<int>();
        // Only a drop is recorded, once per frame however many points it took; a rise just updates
        // last. Values of 3, 3, 2, 2 give a single entry, at the third frame.
        if (hp < last)
        {
            hurtAt.push_back(frame["x"].get<float>());
        }
        last = hp;
    }
    EXPECT_GT(last, 0) << "the hero walks out alive";
    const Hazard hazards[] = {
        {"spike strip", 6.0f, 8.0f},
        {"fire jet", 11.5f, 12.7f},
        {"moving spike", 16.0f, 17.6f},
        {"spinning blade", 21.0f, 22.6f},
        {"pushing block", 26.4f, 27.6f},
        {"skeleton", 30.5f, 32.0f},
        {"slime", 37.0f, 39.0f},
        {"minotaur", 45.5f, 47.0f},
        {"small fire monster", 57.5f, 58.6f},
        {"spitting monster", 60.0f, 63.5f},
        {"cannon", 67.0f, 76.0f},
    };
    for (const Hazard& h : hazards)
    {
        int points = 0;
        for (float x : hurtAt)
        {
            // Both ends are included, so a loss at exactly 6.0 belongs to the spike strip.
            points += x >= h.from && x <= h.to ? 1 : 0;
        }
        EXPECT_GE(points, 1) << h.name;
    }
}

// The revive panel's restart reloads the gallery itself, though it is in no build order.
TEST(TrapGalleryRun, RestartAfterFallingInTheGalleryStartsTheGalleryAgain)
{
    testsupport::TempDir tmp;
    const std::filesystem::path root(EB_SOURCE_DIR);
    const std::filesystem::path script = tmp.path / "fall.txt";
    // The hero walks right for 38 frames and stops. The tap waits until frame 500, when the revive
    // panel is up, and the 20 frames left give the scene time to load again.
    std::ofstream(script)
        << "0 axis Horizontal=1\n38 axis Horizontal=0\n500 tap Restart\n"; // onto the spikes
    std::string error;
    auto options =
        app::ParseCommandLine({"--headless", "--scene", (root / "assets/scenes/TrapGallery.json").string(),
                               "--dt", "0.0166667", "--frames", "520", "--script", script.string(),
                               "--report", "--prefs", (tmp.path / "prefs.json").string()},
                              error);
    ASSERT_TRUE(options) << error;
    std::ostringstream out, err;
    ASSERT_EQ(app::RunGame(*options, out, err), app::kExitOk) << err.str();
    const engine::Json report = engine::Json::parse(out.str());
    EXPECT_EQ(report["sceneName"], "TrapGallery");
    // Full points and the starting position together show a fresh scene, not merely a revived
    // hero.
    EXPECT_EQ(report["Helthval"], 3);
    EXPECT_NEAR(report["player"]["x"].get<float>(), 3.0f, 0.01f) << "back at the start";
    // A tap that finds no button logs a warning, so a log with nothing but info also proves that
    // Restart was there to be tapped.
    for (const auto& line : report["log"])
    {
        EXPECT_EQ(line["level"], "info") << line["text"];
    }
}
