/*
 * Plays short headless runs of the game through the command line parser and RunGame, then checks
 * the JSON report they print. A run is driven by a script file whose taps press buttons by name at
 * given frames, so the tests can walk through the menus and into a level. Each run keeps its save
 * in a temporary folder of its own, which starts empty unless the test writes prefs.json there
 * first. One test skips the command line and builds the report straight from a snapshot of saved
 * keys, and another checks only the script parser.
 */
#include "app/CommandLine.h"
#include "app/Report.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "engine/data/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

// Owns a folder for the length of one test. Process id and test name together keep test processes
// that run side by side from sharing a save. The destructor deletes the folder, so the object must
// outlive the run and the script file inside it.
struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        path = std::filesystem::temp_directory_path() /
               ("eb-menus-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

/// Runs the game as `emberblade ARGS --headless --report --prefs TMP` would and returns its report.
engine::Json RunReport(std::vector<std::string> args, const TempDir& tmp)
{
    // These flags come on top of the caller's, so args must not hold any of them: the parser
    // refuses a flag given twice. A test that wants a loaded save writes prefs.json in tmp before
    // calling.
    args.insert(args.end(), {"--headless", "--report", "--prefs", (tmp.path / "prefs.json").string()});
    std::string error;
    std::optional<app::Options> options = app::ParseCommandLine(args, error);
    EXPECT_TRUE(options) << error;
    std::ostringstream out, err;
    EXPECT_EQ(app::RunGame(*options, out, err), app::kExitOk) << err.str();
    // The whole output stream is parsed as one document, so anything else the game printed to it
    // would break the parse.
    return engine::Json::parse(out.str());
}

std::filesystem::path WriteScript(const TempDir& tmp, const std::string& text)
{
    const std::filesystem::path file = tmp.path / "run.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a run reads it.
    std::ofstream(file) << text;
    return file;
}

bool Has(const engine::Json& list, const std::string& name)
{
    // Compares whole names, so "2" does not match a button called "12".
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

TEST(MenuRun, WithoutASceneTheRunStartsOnTheTitle)
{
    TempDir tmp;
    engine::Json report = RunReport({"--frames", "5"}, tmp);
    EXPECT_EQ(report["scene"], 0);
    // Comparing with the full array also proves that the title offers no other button.
    EXPECT_EQ(report["buttons"], engine::Json::array({"TapToStart"}));
    EXPECT_EQ(report["prefs_changed"], engine::Json::object());
}

TEST(MenuRun, TapsByNameWalkFromTheTitleToLevelOne)
{
    TempDir tmp;
    // Each tap waits for the scene opened by the one before: the title at frame 5, the main menu
    // at 20, the level select at 40. The tile named "1" then leads to scene 3.
    const auto script = WriteScript(tmp, "5 tap TapToStart\n20 tap Play\n40 tap 1\n");
    engine::Json report = RunReport({"--frames", "400", "--script", script.string()}, tmp);
    EXPECT_EQ(report["scene"], 3);
    EXPECT_TRUE(Has(report["buttons"], "PauseButton")) << report["buttons"].dump();
    EXPECT_FALSE(Has(report["buttons"], "Play"));
}

TEST(MenuRun, ATapOnAMissingButtonWarnsOnceAndTheRunGoesOn)
{
    TempDir tmp;
    // At frame 5 the title is still up and has no Play button, so the first line misses; the
    // second shows that the script carries on.
    const auto script = WriteScript(tmp, "5 tap Play\n10 tap TapToStart\n");
    engine::Json report = RunReport({"--frames", "30", "--script", script.string()}, tmp);
    EXPECT_EQ(report["scene"], 1) << "the later tap still ran";
    int warnings = 0;
    for (const auto& line : report["log"])
    {
        // Matching the text as well as the level keeps unrelated warnings out of the count.
        if (line["level"] == "warning" &&
            line["text"].get<std::string>().find("tap Play") != std::string::npos)
        {
            ++warnings;
            EXPECT_NE(line["text"].get<std::string>().find("line 1"), std::string::npos) << line.dump();
        }
    }
    // Some 25 frames follow the missed tap, so a warning repeated each frame would show up here.
    EXPECT_EQ(warnings, 1);
}

TEST(MenuRun, TheCommittedScriptFinishesLevelOneAndTheReportShowsWhatItSaved)
{
    TempDir tmp;
    const std::filesystem::path script =
        std::filesystem::path(EB_SOURCE_DIR) / "tests/scripts/level1_finish.txt";
    engine::Json report = RunReport({"--scene", "3", "--frames", "1500", "--script", script.string()}, tmp);
    EXPECT_TRUE(Has(report["activePanels"], "LevelCompletePanel")) << report["activePanels"].dump();
    EXPECT_FALSE(Has(report["activePanels"], "TouchControls")) << "hidden while the panel is up";
    EXPECT_EQ(report["prefs_changed"]["isLevel2Unlocked"], 1);
    EXPECT_TRUE(Has(report["buttons"], "NextLevel"));
    EXPECT_LT(report["player"]["x"].get<float>(), 150.0f) << "the world ends in a wall, not a drop";
    EXPECT_GT(report["player"]["y"].get<float>(), 4.5f) << "the hero stands on the last ledge";
}

TEST(MenuRun, PrefsChangedListsOnlyTheKeysThatDifferFromTheLoadedSave)
{
    TempDir tmp;
    // The save already has level 2 unlocked, so the tap on tile "2" can open scene 4. Reaching
    // that scene proves the save was really loaded, which gives the empty prefs_changed its
    // meaning.
    std::ofstream(tmp.path / "prefs.json") << R"({"Coin": 40, "isLevel2Unlocked": 1, "Level1,1": 1})";
    const auto script = WriteScript(tmp, "5 tap TapToStart\n20 tap Play\n40 tap 2\n");
    engine::Json report = RunReport({"--frames", "60", "--script", script.string()}, tmp);
    EXPECT_EQ(report["scene"], 4);
    EXPECT_EQ(report["prefs_changed"], engine::Json::object()) << "reading keys changes nothing";
}

TEST(Script, TapNeedsAButtonName)
{
    std::string error;
    auto ok = app::Script::Parse("5 tap Play\n", "run.txt", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->Actions()[0].verb, app::ScriptAction::Verb::Tap);
    EXPECT_EQ(ok->Actions()[0].name, "Play");
    EXPECT_FALSE(app::Script::Parse("5 tap\n", "run.txt", error));
    EXPECT_NE(error.find("run.txt:1"), std::string::npos) << error;
}

TEST(MenuRun, PrefsChangedGivesNewAndChangedKeysTheirValueAndRemovedOnesNull)
{
    testsupport::GameApp t;
    engine::PlayerPrefs::SetInt("Coin", 5);
    engine::PlayerPrefs::SetInt("Kept", 1);
    // Stands for the save as loaded, set against what the store holds at the end. Coin went from 5
    // to 30 and gives 30, isLevel2Unlocked is new and gives 1, Gone is absent from the store and
    // gives null, and Kept is equal on both sides and is left out.
    const std::map<std::string, int32_t> before = {{"Coin", 5}, {"Kept", 1}, {"Gone", 1}};
    engine::PlayerPrefs::SetInt("Coin", 30);
    engine::PlayerPrefs::SetInt("isLevel2Unlocked", 1);
    const engine::Json changed = app::BuildReport(t.app(), 0, before)["prefs_changed"];
    EXPECT_EQ(changed, engine::Json::parse(R"({"Coin": 30, "isLevel2Unlocked": 1, "Gone": null})"));
}

TEST(MenuRun, TheCommittedScriptBreaksLevelOnesCagesFinishesAndSeesLevelTwoOpen)
{
    TempDir tmp;
    const std::filesystem::path script =
        std::filesystem::path(EB_SOURCE_DIR) / "tests/scripts/level1_cages.txt";
    engine::Json report = RunReport({"--scene", "3", "--frames", "2440", "--script", script.string()}, tmp);
    EXPECT_EQ(report["scene"], 2) << "home, the title, the main menu and the level select";
    for (const char* key : {"Level1,1", "Level1,2", "Level1,3", "isLevel2Unlocked"})
    {
        // Three keys for the cages and one for the unlocked level must all differ from the empty
        // save the run began with.
        EXPECT_EQ(report["prefs_changed"][key], 1) << key;
    }
    EXPECT_TRUE(Has(report["buttons"], "2")) << "level 2's tile is open";
    EXPECT_FALSE(Has(report["buttons"], "3"));
}
