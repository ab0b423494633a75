/*
 * Replays committed input scripts through the whole game, headless, and judges each run by its
 * JSON report and the save it leaves. A script's own header says how many frames to play; the
 * fixture turns script and count into command-line arguments, runs the game in this process and
 * parses what it prints. Every test has its own temporary directory with one prefs file, so a test
 * starts from a fresh save, while several runs inside one test build on each other's progress.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/data/Json.h"
#include "support/Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

// Level 3 with kind "cages" gives tests/levels/level3.cages.script under the source directory.
std::filesystem::path ScriptOf(int level, const std::string& kind = "finish")
{
    return testsupport::SourceDir() / "tests" / "levels" /
           ("level" + std::to_string(level) + "." + kind + ".script");
}

// The frame count a committed run needs, from its "# frames: N" line.
long FramesOf(const std::filesystem::path& script)
{
    // The prefix is ten characters long, so the number starts at index 10: "# frames: 1800" gives
    // 1800. The first such line wins; without one the test is marked failed and 0 is returned.
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("# frames: ", 0) == 0)
        {
            return std::stol(line.substr(10));
        }
    }
    ADD_FAILURE() << script << " has no \"# frames: N\" line";
    return 0;
}

class LevelRuns : public ::testing::Test
{
protected:
    // A parameterized test's name contains a slash, as in "BreaksAllThreeCagesAndFinishes/Level3",
    // so the directory can be nested and its parents must be created too.
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Runs the game headless as a player would start it and returns its report.
    engine::Json Play(int scene, const std::vector<std::string>& more)
    {
        // The fixed seed keeps a recorded script in step with the game from run to run.
        std::vector<std::string> args = {"--headless", "--scene", std::to_string(scene), "--seed", "1",
                                         "--report",   "--prefs", prefs.string()};
        args.insert(args.end(), more.begin(), more.end());
        std::string error;
        auto options = app::ParseCommandLine(args, error);
        EXPECT_TRUE(options) << error;
        std::ostringstream out, err;
        EXPECT_EQ(app::RunGame(*options, out, err), app::kExitOk) << err.str();
        const std::string text = out.str();
        // Parsing starts at the first brace, which skips any text printed before the report.
        // Output without a brace makes substr throw, and the test fails.
        return engine::Json::parse(text.substr(text.find('{')));
    }

    // Level n is scene n + 2, so level 1 is scene 3; scene 2 is the level select.
    engine::Json Finish(int level, const std::string& kind = "finish")
    {
        const auto script = ScriptOf(level, kind);
        return Play(level + 2, {"--script", script.string(), "--frames", std::to_string(FramesOf(script))});
    }

    // Call it after Play: the prefs file exists only once a run has written it.
    engine::Json Save() const
    {
        std::ifstream in(prefs);
        return engine::Json::parse(in);
    }

    static bool Has(const engine::Json& list, const std::string& name)
    {
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("eb-levelruns-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must stay declared after dir, because members are initialized in declaration order and this
    // path is built from it.
    std::filesystem::path prefs = dir / "prefs.json";
};

class FinishRun : public LevelRuns, public ::testing::WithParamInterface<int>
{
};

TEST_P(FinishRun, FinishesTheLevelFromAFreshSaveAndOpensTheNext)
{
    const int level = GetParam();
    const engine::Json report = Finish(level);
    EXPECT_EQ(report["scene"], level + 2) << "still in the level";
    const engine::Json save = Save();
    if (level < 10)
    {
        EXPECT_TRUE(Has(report["activePanels"], "LevelCompletePanel")) << report["activePanels"].dump();
        const std::string unlock = "isLevel" + std::to_string(level + 1) + "Unlocked";
        // A missing key reads as 0, so an unlock that was never saved fails just like a wrong one.
        EXPECT_EQ(save.value(unlock, 0), 1) << save.dump();
    }
    else
    {
        // The last level has no next one to unlock and ends on a different panel.
        EXPECT_TRUE(Has(report["activePanels"], "ToBeContinuedPanel")) << report["activePanels"].dump();
    }
}

// Shared by the separate finish runs and by the one-save test, which relies on the ascending
// order.
constexpr int kFinishRuns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

INSTANTIATE_TEST_SUITE_P(Levels, FinishRun, ::testing::ValuesIn(kFinishRuns),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Level" + std::to_string(info.param); });

class CagesRun : public LevelRuns, public ::testing::WithParamInterface<int>
{
};

// Expects the ordinary completion panel without a special case, so it suits levels 1 to 9 only;
// level 10 ends on ToBeContinuedPanel. Broken cages are saved under keys such as "Level3,2", level
// first and then cage.
TEST_P(CagesRun, BreaksAllThreeCagesAndFinishes)
{
    const int level = GetParam();
    const engine::Json report = Finish(level, "cages");
    EXPECT_TRUE(Has(report["activePanels"], "LevelCompletePanel")) << report["activePanels"].dump();
    const engine::Json save = Save();
    for (int cage = 1; cage <= 3; ++cage)
    {
        const std::string key = "Level" + std::to_string(level) + "," + std::to_string(cage);
        EXPECT_EQ(save.value(key, 0), 1) << key << " in " << save.dump();
    }
}

// The levels whose cages runs are committed so far.
INSTANTIATE_TEST_SUITE_P(Levels, CagesRun, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Level" + std::to_string(info.param); });

// Played one after the other on one save, the committed finish runs open exactly the levels after
// theirs on the level select.
TEST_F(LevelRuns, FinishRunsOnOneSaveOpenTheLevelsAfterThemOnTheLevelSelect)
{
    // Level 1 is open without any unlock. Finishing level 10 adds 11 to the set, which does no
    // harm because the check below stops at 10.
    std::set<int> open = {1};
    for (int level : kFinishRuns)
    {
        Finish(level);
        open.insert(level + 1);
    }
    const engine::Json select = Play(2, {"--frames", "5"});
    for (int level = 1; level <= 10; ++level)
    {
        // Comparing both sides as booleans catches a level that stayed locked as well as one that
        // opened too early.
        EXPECT_EQ(Has(select["buttons"], std::to_string(level)), open.count(level) == 1) << "level " << level;
    }
}

} // namespace
