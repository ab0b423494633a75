/*
 * Checks the terrain features of the gallery scene in two ways. The fixture loads the scene and
 * sets the hero down by hand, which is enough to see the secret wall hide and return. The other
 * test runs the whole app headless with a scripted player, reads back the trace it wrote and looks
 * in it for the lift, the spring and the plank. The launch and the drop are searched in order,
 * each from where the previous one was found, so the script has to perform them in that sequence.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/render/TilemapRenderer.h"
#include "support/GameFixture.h"
#include "support/Support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace engine;

namespace
{

const std::filesystem::path kGallery = testsupport::SourceDir() / "assets" / "scenes" / "TerrainGallery.json";

class TerrainGallery : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use hero without
    // checking it.
    void SetUp() override
    {
        t.app().LoadSceneFileNow(kGallery);
        hero = t.app().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        t.Step(1, 0.02f);
    }

    // Moves the hero at once, without walking, then runs three steps so that the scene can react
    // to where it now stands.
    void Put(float x, float y)
    {
        hero->GetTransform().SetPosition({x, y, 0});
        t.Step(3, 0.02f);
    }

    testsupport::GameApp t;
    GameObject* hero = nullptr;
};

struct TraceLine
{
    int frame;
    float x, y, vx, vy;
    bool grounded;
};

// Expects one JSON object per line. A file that cannot be opened gives an empty list, which the
// caller's check on the number of frames catches.
std::vector<TraceLine> ReadTrace(const std::filesystem::path& file)
{
    std::vector<TraceLine> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
    {
        Json j = Json::parse(line);
        out.push_back({j["frame"].get<int>(), j["x"].get<float>(), j["y"].get<float>(), j["vx"].get<float>(),
                       j["vy"].get<float>(), j["grounded"].get<bool>()});
    }
    return out;
}

} // namespace

TEST_F(TerrainGallery, TheSecretWallLayerHidesWhileTheHeroIsInsideIt)
{
    GameObject* wall = t.app().GetActiveScene().FindByPath("Map/SecretWall");
    ASSERT_NE(wall, nullptr) << "the map builds the layer as an object";
    auto* tiles = wall->GetComponent<TilemapRenderer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_TRUE(tiles->IsEnabled());

    Put(60.5f, 0.1f);
    EXPECT_FALSE(tiles->IsEnabled());
    // One message per visit: the three steps spent inside must not add more, and the second visit
    // brings the count to 2.
    EXPECT_EQ(Log::Count("HAHAHA!!"), 1u);

    Put(68.5f, 0.1f);
    EXPECT_TRUE(tiles->IsEnabled());
    Put(59.0f, 0.1f);
    EXPECT_FALSE(tiles->IsEnabled()) << "hidden again on the next visit";
    EXPECT_EQ(Log::Count("HAHAHA!!"), 2u);
}

TEST(TerrainGalleryRun, TheScriptedRunIsCarriedLaunchedAndDroppedThrough)
{
    // The process id keeps test processes that run at the same time out of each other's trace and
    // preferences.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("eb-gallery-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    auto options = app::ParseCommandLine(
        {"--headless", "--scene", kGallery.string(), "--frames", "960", "--dt", "0.02", "--script",
         (testsupport::SourceDir() / "tests" / "scenes" / "TerrainGallery.script").string(), "--trace",
         (dir / "trace.jsonl").string(), "--prefs", (dir / "prefs.json").string()},
        error);
    ASSERT_TRUE(options) << error;
    std::ostringstream out, err;
    ASSERT_EQ(app::RunGame(*options, out, err), app::kExitOk) << err.str();
    const std::vector<TraceLine> trace = ReadTrace(dir / "trace.jsonl");
    // The trace is in memory by now, so the directory goes before the checks that could end the
    // test early.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(trace.size(), 960u);

    // Carried: standing still on the lift, moved up by its 1 unit/s, never by the hero's own legs.
    size_t ridden = 0;
    // The first ridden frame replaces both start values. With no such frame the difference stays
    // hugely negative, so the height check fails too.
    float liftLow = 1e9f, liftHigh = -1e9f;
    for (const TraceLine& l : trace)
    {
        // The speed is compared without its sign, so riding down counts as well as riding up.
        if (l.grounded && std::abs(l.vx) < 0.01f && std::abs(std::abs(l.vy) - 1.0f) < 0.01f)
        {
            ++ridden;
            liftLow = std::min(liftLow, l.y);
            liftHigh = std::max(liftHigh, l.y);
        }
    }
    // At 0.02 s a frame, 300 frames are 6 seconds, in which a lift at 1 unit/s covers 6 units.
    EXPECT_GT(ridden, 300u);
    EXPECT_GT(liftHigh - liftLow, 6.0f) << "ridden from the pit floor to the ledge";

    // Launched: the spring's 800 x 0.02 s impulse replaces whatever vertical speed the hero had.
    auto launch = std::find_if(trace.begin(), trace.end(), [](const TraceLine& l) { return l.vy > 15.9f; });
    ASSERT_NE(launch, trace.end());
    EXPECT_NEAR(launch->vy, 16.0f, 1e-3f);
    EXPECT_NEAR(launch->x, 34.0f, 0.5f);

    // Dropped through: standing on the plank (y 5), then standing on the ground below (y 0) at the same x,
    // without rising on the way.
    auto onPlank = std::find_if(
        launch, trace.end(), [](const TraceLine& l) { return l.grounded && std::abs(l.y - 5.0f) < 0.01f; });
    ASSERT_NE(onPlank, trace.end());
    // The last frame on the plank is found by height alone, so it still counts when the hero is no
    // longer grounded but has not yet sunk.
    auto lastOnPlank = onPlank;
    while (lastOnPlank + 1 != trace.end() && std::abs((lastOnPlank + 1)->y - 5.0f) < 0.01f)
    {
        ++lastOnPlank;
    }
    auto below = std::find_if(lastOnPlank, trace.end(),
                              [](const TraceLine& l) { return l.grounded && std::abs(l.y) < 0.01f; });
    ASSERT_NE(below, trace.end());
    EXPECT_NEAR(below->x, lastOnPlank->x, 0.01f);
    // The frame of landing is left out, so only the fall itself is held to never moving upwards.
    for (auto it = lastOnPlank; it != below; ++it)
    {
        EXPECT_LE(it->vy, 0.0f) << "frame " << it->frame;
    }
}
