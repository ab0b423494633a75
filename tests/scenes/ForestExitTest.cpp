#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/data/Json.h"
#include "support/Support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

// Level 2 keeps going past its finish flag: a player who ignores the level-complete panel and runs on
// reaches the flag at the world's end and is taken straight into level 3, with level 3 already opened
// by the finish. Played from the committed finish run, then holding right.
TEST(ForestExit, RunningOnPastLevel2sFinishGoesStraightIntoLevel3)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("eb-forest-exit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path prefs = dir / "prefs.json";
    const std::filesystem::path script = dir / "run.script";

    long frames = 0;
    {
        std::ifstream in(testsupport::SourceDir() / "tests" / "levels" / "level2.finish.script");
        std::ofstream out(script);
        for (std::string line; std::getline(in, line);)
        {
            if (line.rfind("# frames: ", 0) == 0)
            {
                frames = std::stol(line.substr(10));
            }
            out << line << "\n";
        }
        out << frames << " axis Horizontal=1\n";
    }
    ASSERT_GT(frames, 0) << "the finish run has no \"# frames: N\" line";

    auto play = [&](long count)
    {
        std::filesystem::remove(prefs);
        std::filesystem::remove(prefs.string() + ".bak");
        std::string error;
        auto options = app::ParseCommandLine({"--headless", "--scene", "4", "--seed", "1", "--report",
                                              "--prefs", prefs.string(), "--script", script.string(),
                                              "--frames", std::to_string(count)},
                                             error);
        EXPECT_TRUE(options) << error;
        std::ostringstream out, err;
        EXPECT_EQ(app::RunGame(*options, out, err), app::kExitOk) << err.str();
        const std::string text = out.str();
        return engine::Json::parse(text.substr(text.find('{')));
    };

    // At the finish the level is still running, with its panel up.
    const engine::Json atFinish = play(frames);
    EXPECT_EQ(atFinish["scene"], 4);
    // Four more seconds of running right cross the last stretch to the flag.
    const engine::Json after = play(frames + 240);
    EXPECT_EQ(after["scene"], 5) << "still in level 2 at x " << after["player"].dump();
    EXPECT_EQ(after["prefs_changed"].value("isLevel3Unlocked", 0), 1) << after["prefs_changed"].dump();
    std::filesystem::remove_all(dir);
}

} // namespace
