/*
 * Checks the first level's layout in three ways: its data files pass the data check, its floor
 * profile can be walked from start to finish, and a scripted headless run clears the first gap.
 * The profile is probed from the physics ground of a running level, so a level has to be loaded
 * and stepped before Walk is called. The gap test measures the gap in a short-lived app, writes an
 * input script from those numbers, plays it through RunGame, then judges the run by the printed
 * report and the frame-by-frame trace.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/data/Json.h"
#include "scenes/Level1Fixture.h"
#include "support/Support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

using namespace engine;
using level1::Level1;

namespace
{

// A double jump tops out just over three units: too close to count on, so no wall asks for more than two.
constexpr float kClimbable = 2.0f;
// The hero's top running speed, units a second.
constexpr float kRunSpeed = 6.0f;

/// The stretch between the start and the finish, as floor heights one column (one unit) apart.
struct Course
{
    // World column of floors[0]; a level that starts left of zero gives a negative value.
    int first = 0;
    std::vector<std::optional<float>> floors;

    // There is no range check, so the column must lie between first and Last(). An empty result
    // means the column is open all the way down.
    std::optional<float> At(int column) const { return floors[size_t(column - first)]; }
    int Last() const { return first + int(floors.size()) - 1; }
};

// Needs an active level with its start and finish markers. Each column is sampled at its centre,
// column 12 at x 12.5, so a wall or edge on a whole unit never falls exactly on a probe. The
// finish column is included.
Course Walk()
{
    Course c;
    c.first = int(std::floor(level1::Find("Map/Objects/PlayerStart").GetTransform().GetPosition().x));
    const int last = int(std::floor(level1::Find("Map/Objects/Finish").GetTransform().GetPosition().x));
    for (int x = c.first; x <= last; ++x)
    {
        c.floors.push_back(level1::FloorAt(float(x) + 0.5f));
    }
    return c;
}

// Process id and test name keep tests that run side by side out of each other's files. The
// destructor removes the folder even when a failed ASSERT leaves the test early.
struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        path = std::filesystem::temp_directory_path() /
               ("eb-level1-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Parses one JSON value per line and skips blank lines; a malformed line throws and so fails the
// test.
std::vector<Json> JsonLines(const std::string& text)
{
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty())
        {
            lines.push_back(Json::parse(line));
        }
    }
    return lines;
}

} // namespace

TEST(Level1Data, TheShippedLevelPassesTheDataCheck)
{
    const std::filesystem::path assets = testsupport::SourceDir() / "assets";
    std::ostringstream out;
    std::ostringstream err;
    const int status = app::CheckFiles(
        {assets / "scenes/Level1.json", assets / "maps/level1.tmj", assets / "prefabs/CameraRig.json"}, out,
        err);
    EXPECT_EQ(status, app::kExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string summary = out.str();
    EXPECT_NE(summary.find("Level1.json: scene"), std::string::npos) << summary;
    EXPECT_NE(summary.find("level1.tmj: map, 4 layers"), std::string::npos) << summary;
    EXPECT_NE(summary.find("CameraRig.json: prefab"), std::string::npos) << summary;
}

TEST_F(Level1, EveryGapHasAFloorTheHeroCanClimbOutOf)
{
    const Course course = Walk();
    ASSERT_GT(course.floors.size(), 100u) << "the start and the finish are far apart";
    int gaps = 0;
    for (int x = course.first; x <= course.Last(); ++x)
    {
        ASSERT_TRUE(course.At(x)) << "bottomless at x " << x;
        if (x == course.first)
        {
            continue;
        }
        // Walls on the way to the finish: a hero who drops into any gap can always go on.
        const float rise = *course.At(x) - *course.At(x - 1);
        // With floors at 1 and then 3 the rise is 2 and passes; 3.25 would fail. The extra 0.01
        // absorbs rounding in the ray hits.
        EXPECT_LE(rise, kClimbable + 0.01f) << "wall between x " << x - 1 << " and " << x;
        gaps += rise <= -2.0f ? 1 : 0;
    }
    EXPECT_GE(gaps, 3) << "a small gap, a wide gap and a pit";
}

TEST(Level1Run, AScriptedRunJumpsTheFirstGapAndLandsOnTheFarSide)
{
    // Find the first gap from the level itself, so the run follows the level as it is laid out.
    Course course;
    float startX = 0.0f;
    {
        // The inner scope ends this app before RunGame is called. Course holds plain numbers, so
        // it outlives the level it was measured in.
        testsupport::GameApp probe;
        probe.app().LoadSceneNow(3);
        probe.Step(1);
        course = Walk();
        startX = probe.app().FindWithTag("Player")->GetTransform().GetPosition().x;
    }
    const float startFloor = *course.At(course.first);
    int nearEdge = course.first;
    // A column without a floor reads as far below, so a bottomless gap is found too. Drops of less
    // than half a unit do not count as an edge.
    while (nearEdge <= course.Last() && course.At(nearEdge).value_or(-1e9f) > startFloor - 0.5f)
    {
        ++nearEdge;
    }
    int farEdge = nearEdge;
    // The far side is the first column back at the start's height, give or take 0.01; a ledge
    // halfway up still belongs to the gap.
    while (farEdge <= course.Last() && course.At(farEdge).value_or(-1e9f) < startFloor - 0.01f)
    {
        ++farEdge;
    }
    // When no gap is found both edges end one past the last column, so this stops the test before
    // farEdge is used as an index.
    ASSERT_LT(farEdge, course.Last()) << "the level has a gap after the start";
    ASSERT_LE(farEdge - nearEdge, 4) << "the first gap is one a single jump clears";
    const float farFloor = *course.At(farEdge);

    // Take off a little before the edge; stop once well clear of the far side.
    const long jump = long((float(nearEdge) - 0.8f - startX) / kRunSpeed * 60.0f) + 3;
    // With the hero at 2.15 and the edge at 20, the press falls on frame 170 + 3 = 173 and the run
    // stops at 243, at most seven units further on.
    const long stop = jump + 70;
    TempDir dir;
    {
        std::ofstream script(dir.path / "gap.txt");
        script << "# run right, jump the first gap, stop on the far side\n"
               << "0 axis Horizontal=1\n"
               << jump << " press Jump\n"
               << jump + 2 << " release Jump\n"
               << stop << " axis Horizontal=0\n";
    }
    app::Options options;
    options.scene = 3;
    options.headless = true;
    // Forty frames after the axis is released let the hero come to rest before the report is
    // taken.
    options.frames = stop + 40;
    options.script = dir.path / "gap.txt";
    options.trace = dir.path / "trace.jsonl";
    options.prefs = dir.path / "prefs.json";
    options.report = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunGame(options, out, err), app::kExitOk) << err.str();

    const std::vector<Json> report = JsonLines(out.str());
    ASSERT_EQ(report.size(), 1u) << out.str();
    const Json& r = report[0];
    EXPECT_EQ(r["scene"], 3);
    EXPECT_GT(r["player"]["x"].get<float>(), float(farEdge)) << "beyond the first gap's far edge";
    EXPECT_NEAR(r["player"]["y"].get<float>(), farFloor, 0.02f) << "standing on the ground there";
    EXPECT_EQ(r["Helthval"], 3);

    std::ifstream traceFile(options.trace->string());
    std::stringstream trace;
    trace << traceFile.rdbuf();
    const std::vector<Json> frames = JsonLines(trace.str());
    // One trace line per frame, so the checks below miss no moment of the run.
    ASSERT_EQ(long(frames.size()), *options.frames);
    bool airborneOverGap = false;
    for (const Json& f : frames)
    {
        const float x = f["x"].get<float>();
        const float y = f["y"].get<float>();
        ASSERT_GE(y, startFloor - 0.02f) << "fell into the gap at frame " << f["frame"];
        // Stays true once a single frame has the hero between the edges and off the ground.
        airborneOverGap =
            airborneOverGap || (x > float(nearEdge) && x < float(farEdge) && !f["grounded"].get<bool>());
    }
    EXPECT_TRUE(airborneOverGap) << "the hero crossed the gap in the air";
    EXPECT_TRUE(frames.back()["grounded"].get<bool>()) << "and landed";
}
