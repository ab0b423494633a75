/*
 * Tests the command-line parser and the game runner by calling them in the test process. Parse
 * wraps the parser; the Runner tests hand its options to RunGame, capture both output streams in
 * strings and judge the exit status, the JSON report or the error text. Where a run needs a save,
 * TempDir holds it, so neither a player's save nor another test's is touched.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{

// An empty optional means the arguments were refused. errorOut is overwritten on success too, so
// test the return value first.
std::optional<app::Options> Parse(std::vector<std::string> args, std::string* errorOut = nullptr)
{
    std::string error;
    auto o = app::ParseCommandLine(args, error);
    if (errorOut)
    {
        *errorOut = error;
    }
    return o;
}

// The path contains the process id and the test name, so tests running in parallel do not collide.
// Create it only inside a running test, because current_test_info() is null outside one.
struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        path = std::filesystem::temp_directory_path() /
               ("eb-app-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    // Also runs when an ASSERT ends the test early, since that is an ordinary return.
    ~TempDir() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(CommandLine, GoodArguments)
{
    // --prefs and --screenshot only have to be accepted here; their values are not compared.
    auto o = Parse({"--scene", "3", "--headless", "--frames", "60", "--dt", "0.02", "--seed", "7", "--report",
                    "--prefs", "/tmp/x.json", "--screenshot", "a.png", "--ads", "fail"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->scene, 3);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 60);
    EXPECT_FLOAT_EQ(*o->dt, 0.02f);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_TRUE(o->report);
    EXPECT_EQ(o->ads, "fail");
    // --check takes more than one path, and the file type plays no part at this stage.
    auto check = Parse({"--check", "a.json", "b.tmj"});
    ASSERT_TRUE(check);
    EXPECT_EQ(check->check.size(), 2u);
}

TEST(CommandLine, BadArgumentsNameTheArgument)
{
    // Each case pairs arguments with the text the error must contain. They cover absent values,
    // text that is not a number, numbers out of range, unknown options and values outside a fixed
    // set. "nan" has its own case because every ordering comparison with it is false, so a test
    // such as dt <= 0 alone would let it pass.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "abc"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--scene"}, "--scene"},
        {{"--dt", "-1"}, "--dt"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "nan"}, "--dt"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--bogus"}, "--bogus"},
        {{"--check"}, "--check"},
        {{"--screenshot", "a.jpg"}, "--screenshot"},
        {{"--ads", "maybe"}, "--ads"},
        {{"--prefs"}, "--prefs"},
    };
    for (const auto& [args, name] : cases)
    {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

TEST(Runner, HeadlessRunReportsSceneAndFrames)
{
    TempDir tmp;
    auto o = Parse({"--headless", "--scene", "1", "--frames", "60", "--report", "--prefs",
                    (tmp.path / "prefs.json").string()});
    ASSERT_TRUE(o);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunGame(*o, out, err), app::kExitOk) << err.str();
    engine::Json report = engine::Json::parse(out.str());
    EXPECT_EQ(report["scene"], 1);
    EXPECT_EQ(report["frames"], 60);
    EXPECT_EQ(report["timeScale"], 1.0);
    // Scene 1 is the main menu, where there is no hero to report.
    EXPECT_TRUE(report["player"].is_null());
    EXPECT_TRUE(report["log"].is_array());
}

TEST(Runner, SceneOutsideTheBuildOrderIsRefused)
{
    TempDir tmp;
    auto o = Parse({"--headless", "--scene", "99", "--prefs", (tmp.path / "prefs.json").string()});
    std::ostringstream out, err;
    EXPECT_EQ(app::RunGame(*o, out, err), app::kExitBadInput);
    EXPECT_NE(err.str().find("--scene 99"), std::string::npos);
    // A refused run must print nothing on the normal output, where a caller would look for the
    // report.
    EXPECT_TRUE(out.str().empty());
}

TEST(Runner, SceneFileOutsideTheBuildOrderRunsWithIndexMinusOne)
{
    TempDir tmp;
    const std::filesystem::path scene = tmp.path / "Gallery.json";
    // A single object without components is enough for a scene to load and run.
    std::ofstream(scene) << R"({"name": "Gallery", "objects": [{"name": "Marker"}]})";
    auto o = Parse({"--headless", "--scene", scene.string(), "--frames", "2", "--report", "--prefs",
                    (tmp.path / "prefs.json").string()});
    ASSERT_TRUE(o);
    // A path leaves the numeric scene option empty, and the report then shows -1 as the index,
    // which no scene in the build order can have.
    EXPECT_FALSE(o->scene);
    std::ostringstream out, err;
    ASSERT_EQ(app::RunGame(*o, out, err), app::kExitOk) << err.str();
    engine::Json report = engine::Json::parse(out.str());
    EXPECT_EQ(report["scene"], -1);
    EXPECT_EQ(report["sceneName"], "Gallery");
    EXPECT_EQ(report["frames"], 2);
}

TEST(Runner, MissingSceneFileIsRefusedBeforeTheSaveIsOpened)
{
    TempDir tmp;
    auto o = Parse({"--headless", "--scene", (tmp.path / "nowhere.json").string(), "--prefs",
                    (tmp.path / "prefs.json").string()});
    ASSERT_TRUE(o);
    std::ostringstream out, err;
    EXPECT_EQ(app::RunGame(*o, out, err), app::kExitBadInput);
    EXPECT_NE(err.str().find("nowhere.json"), std::string::npos) << err.str();
    // Had the save been opened first, a file could have appeared here; its absence is the evidence
    // for the order.
    EXPECT_FALSE(std::filesystem::exists(tmp.path / "prefs.json"));
}

TEST(Runner, DamagedSaveIsSetAsideWithOneWarningAndTheRunGoesOn)
{
    TempDir tmp;
    // This is well-formed JSON, but saved values are integers, so it is the type of Coin that
    // makes the save count as damaged.
    std::ofstream(tmp.path / "prefs.json") << "{\"Coin\": \"lots\"}";
    auto o = Parse({"--headless", "--scene", "0", "--frames", "3", "--report", "--prefs",
                    (tmp.path / "prefs.json").string()});
    std::ostringstream out, err;
    ASSERT_EQ(app::RunGame(*o, out, err), app::kExitOk);
    engine::Json report = engine::Json::parse(out.str());
    int warnings = 0;
    for (const auto& line : report["log"])
    {
        // Counts warnings on any subject, so the total of 1 also shows that the rest of the run
        // gave none.
        warnings += line["level"] == "warning" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path))
    {
        // Looks only for "damaged" somewhere in the name, leaving the rest of the naming open.
        setAside |= entry.path().filename().string().find("damaged") != std::string::npos;
    }
    EXPECT_TRUE(setAside);
}

TEST(Runner, BadSceneDataExitsWithStatusTwoNamingTheProblem)
{
    TempDir tmp;
    // Works on a full copy of the shipped assets, so that breaking one scene leaves the source
    // tree as it was.
    std::filesystem::copy(std::filesystem::path(EB_SOURCE_DIR) / "assets", tmp.path / "assets",
                          std::filesystem::copy_options::recursive);
    // Overwrites the menu scene with well-formed JSON whose component type is unknown, so the
    // failure comes from the content and not from parsing.
    std::ofstream(tmp.path / "assets" / "scenes" / "MainMenu.json")
        << R"({"objects": [{"name": "Menu", "components": [{"type": "Nonexistent"}]}]})";
    ::setenv("EMBERBLADE_ASSETS", (tmp.path / "assets").c_str(), 1);
    // The assets variable belongs to the whole process: it must be set before RunGame and cleared
    // right after, or later tests would load the broken copy.
    auto o =
        Parse({"--headless", "--scene", "1", "--frames", "3", "--prefs", (tmp.path / "prefs.json").string()});
    std::ostringstream out, err;
    EXPECT_EQ(app::RunGame(*o, out, err), app::kExitBadInput);
    ::unsetenv("EMBERBLADE_ASSETS");
    // The message must lead to the spot, naming the file, the object and the component type.
    EXPECT_NE(err.str().find("MainMenu.json"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Menu"), std::string::npos);
    EXPECT_NE(err.str().find("Nonexistent"), std::string::npos);
}

TEST(Runner, ShippedDataPassesTheCheck)
{
    // Collects the files from the folders themselves, so newly added scenes and prefabs are
    // covered without editing this test. Subfolders are not searched, because directory_iterator
    // does not descend.
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"scenes", "prefabs"})
    {
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(EB_SOURCE_DIR) / "assets" / dir))
        {
            // Other file types in these folders are passed over.
            if (e.path().extension() == ".json")
            {
                files.push_back(e.path());
            }
        }
    }
    std::ostringstream out, err;
    // One call takes the whole list, and on failure the captured error text is shown with the
    // result.
    EXPECT_EQ(app::CheckFiles(files, out, err), app::kExitOk) << err.str();
}
