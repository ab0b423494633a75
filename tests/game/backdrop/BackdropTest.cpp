/*
 * Steps small scenes frame by frame and compares where backdrop objects end up with values worked
 * out by hand. The fixture spawns a camera and moves it by writing its transform; the components
 * react only when the next frame runs, so each move is followed by a step before anything is read.
 * Tests first let a frame pass with the camera at rest, which gives the components their starting
 * positions to measure from. Some layers follow the camera, while the lerper and the flare follow
 * game time alone and must stand still when its scale is zero.
 */
#include "engine/core/Time.h"
#include "game/backdrop/Lerper.h"
#include "game/backdrop/ParallaxBackground.h"
#include "game/backdrop/ParallaxCamera.h"
#include "game/backdrop/Parallaxing.h"
#include "game/backdrop/RotateFlareHolder.h"
#include "game/backdrop/mainMenuParallaxBg.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class Backdrops : public testsupport::HeroWorld
{
protected:
    // Remembers the newest camera in the shared pointer and leaves an earlier one in the scene. A
    // test that calls this repeatedly has to destroy the old camera itself, or two objects carry
    // the main camera tag.
    GameObject& Camera(Vector3 at = {0, 0, -10})
    {
        cam = &Spawn({{"name", "Main Camera"},
                      {"tag", "MainCamera"},
                      {"components", {{{"type", "Camera"}}, {{"type", "ParallaxCamera"}}}}},
                     at);
        return *cam;
    }

    // Needs a camera spawned earlier, since the pointer starts null. The shift is relative and
    // sideways only; height and depth are kept.
    void MoveCamera(float dx)
    {
        Vector3 p = cam->GetTransform().GetPosition();
        p.x += dx;
        cam->GetTransform().SetPosition(p);
    }

    GameObject* cam = nullptr;
};

} // namespace

TEST_F(Backdrops, TheCameraReportsMovementOnlyAndLayersFollowByTheirFactor)
{
    Camera();
    // The Sun has no layer component, so it must keep its name and take no part in the movement,
    // while Far and Near are renamed Layer-1 and Layer-2.
    GameObject& back =
        Spawn({{"name", "Back"},
               {"components", {{{"type", "ParallaxBackground"}}}},
               {"children",
                {{{"name", "Sun"}},
                 {{"name", "Far"}, {"components", {{{"type", "ParallaxLayer"}, {"parallaxFactor", 0.5}}}}},
                 {{"name", "Near"},
                  {"position", {0, -1}},
                  {"components", {{{"type", "ParallaxLayer"}, {"parallaxFactor", 0.2}}}}}}}},
              {0, 0, 0});
    // This listener joins the same list the backdrop uses, so it records exactly the value the
    // layers receive.
    std::vector<float> reports;
    cam->GetComponent<game::ParallaxCamera>()->onCameraTranslate.push_back([&](float d)
                                                                           { reports.push_back(d); });
    Frames(3);
    EXPECT_TRUE(reports.empty()) << "a camera standing still reports nothing";

    const std::vector<Transform*>& kids = back.GetTransform().GetChildren();
    EXPECT_EQ(kids[0]->GetGameObject().GetName(), "Sun");
    EXPECT_EQ(kids[1]->GetGameObject().GetName(), "Layer-1");
    EXPECT_EQ(kids[2]->GetGameObject().GetName(), "Layer-2");

    // The report is the old position minus the new one, so a move of +2 arrives as -2. Each layer
    // subtracts report times factor: 0 + 2 * 0.5 = 1 for Far and 0 + 2 * 0.2 = 0.4 for Near.
    MoveCamera(2.0f);
    Frames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], -2.0f);
    EXPECT_FLOAT_EQ(kids[1]->GetLocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(kids[2]->GetLocalPosition().x, 0.4f);
    EXPECT_EQ(kids[2]->GetLocalPosition().y, -1.0f);

    // Time stopped: the report still comes, because the camera can move during a pause.
    Time::SetTimeScale(0.0f);
    // Moving back by 1 reports +1, which takes Far from 1 to 1 - 0.5 = 0.5. The layers work from
    // distance, not elapsed time, so the stopped clock does not hold them.
    MoveCamera(-1.0f);
    Frames(1);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_FLOAT_EQ(kids[1]->GetLocalPosition().x, 0.5f);
}

TEST_F(Backdrops, ABackdropDestroyedBeforeItsCameraIsNoLongerCalled)
{
    Camera();
    GameObject& back =
        Spawn({{"name", "Back"},
               {"components", {{{"type", "ParallaxBackground"}}}},
               {"children",
                {{{"name", "L"}, {"components", {{{"type", "ParallaxLayer"}, {"parallaxFactor", 1}}}}}}}},
              {0, 0, 0});
    // The first frame lets the backdrop start and register with the camera; the frame after the
    // destroy call lets the removal finish before the camera moves.
    Frames(1);
    Object::Destroy(&back);
    Frames(1);
    MoveCamera(3.0f);
    Frames(2); // under the sanitizers a call into the freed backdrop would fail here
    // The test adds no listener of its own, yet one entry remains. Entries are therefore not taken
    // out when a backdrop goes, and each one has to cope with its target being gone.
    EXPECT_EQ(cam->GetComponent<game::ParallaxCamera>()->onCameraTranslate.size(), 1u);
}

TEST_F(Backdrops, DepthParallaxShiftsByDepthTimesTheEasedFraction)
{
    struct Row
    {
        const char* what;
        float depth;
        float smoothing;
        float dt;
        float expected;
    };
    // The camera moves by 1, so the shift is depth * min(1, smoothing * dt). Row one gives 2 *
    // 0.02 = 0.04; in row three 100 * 0.02 = 2 is cut to 1, leaving the full depth of 2.
    const Row rows[] = {
        {"depth 2, eased", 2.0f, 1.0f, 0.02f, 0.04f},
        {"negative depth moves against the camera", -2.0f, 1.0f, 0.02f, -0.04f},
        {"easing above one is clamped to the full shift", 2.0f, 100.0f, 0.02f, 2.0f},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        Camera();
        GameObject& bg = Spawn({{"name", "Bg"}}, {0, 0, r.depth});
        GameObject& driver =
            Spawn({{"name", "Depth"}, {"components", {{{"type", "Parallaxing"}}}}}, {0, 0, 0});
        auto& p = *driver.GetComponent<game::Parallaxing>();
        // The list is filled before the component's first frame, so it already knows its
        // backgrounds when it starts.
        p.backgrounds = {&bg};
        p.smoothing = r.smoothing;
        Frames(1, r.dt);
        MoveCamera(1.0f);
        Frames(1, r.dt);
        EXPECT_NEAR(bg.GetTransform().GetPosition().x, r.expected, 1e-5f);
        EXPECT_EQ(bg.GetTransform().GetPosition().z, r.depth);
        Object::Destroy(&bg);
        Object::Destroy(&driver);
        // The camera goes too, because the next row spawns another with the same name and tag. The
        // extra frame completes the removals before that happens.
        Object::Destroy(cam);
        Frames(1, r.dt);
    }
}

TEST_F(Backdrops, ALoopingStripFollowsByItsShareAndJumpsAWidthOnceTheCameraPassesIt)
{
    Camera({0, 0, -10});
    // The title backdrop sprite: 640 pixels at 32 per unit = 20 wide. Scale it to the 10 of the example.
    GameObject& strip =
        Spawn({{"name", "Strip"},
               {"scale", {0.5, 0.5, 1}},
               {"components",
                {{{"type", "SpriteRenderer"}, {"sprite", "backdrop/sky"}},
                 {{"type", "mainMenuParallaxBg"}, {"cam", "/Main Camera"}, {"parallaxEffect", 0.25}}}}},
              {0, 0, 0});
    auto& bg = *strip.GetComponent<game::mainMenuParallaxBg>();
    Frames(1);
    ASSERT_FLOAT_EQ(bg.length, 10.0f);

    // The strip takes a quarter of the camera's x, 12 * 0.25 = 3, so the camera is 9 ahead of it.
    // That is less than the width of 10 and the tile stays.
    cam->GetTransform().SetPosition({12, 0, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(strip.GetTransform().GetPosition().x, 3.0f);
    EXPECT_EQ(bg.startpos, 0.0f);

    // Now the lead is 14 * 0.75 = 10.5, more than one width, so the start moves to 10. The strip
    // is placed before that change, hence 3.5 in this frame and 10 + 3.5 = 13.5 in the next.
    cam->GetTransform().SetPosition({14, 0, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(strip.GetTransform().GetPosition().x, 3.5f) << "placed from the old tile that frame";
    EXPECT_EQ(bg.startpos, 10.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(strip.GetTransform().GetPosition().x, 13.5f);

    // The lead becomes -20 * 0.75 = -15, which is below the start by more than a width twice over:
    // first 10 drops to 0, then 0 drops to -10. A big jump of the camera therefore needs several
    // frames to catch up.
    cam->GetTransform().SetPosition({-20, 0, -10});
    Frames(1);
    EXPECT_EQ(bg.startpos, 0.0f) << "at most one width a frame";
    Frames(1);
    EXPECT_EQ(bg.startpos, -10.0f);
}

TEST_F(Backdrops, ALerperSwingsOnATriangleWaveOfTheGameClock)
{
    GameObject& mover = Spawn({{"name", "Moth"}, {"components", {{{"type", "Lerper"}}}}}, {0, 0, 0});
    struct Row
    {
        float until;
        float expected;
    };
    // Defaults: 0 to (1, 1, 1) in 2 s and back in the next 2.
    const Row rows[] = {{1.0f, 0.5f}, {2.0f, 1.0f}, {3.0f, 0.5f}, {4.0f, 0.0f}};
    for (const Row& r : rows)
    {
        // The small margin absorbs rounding in the sum of 0.05 s frames. Without it a total just
        // under the target would cost one more frame and shift the position by 0.025.
        while (Time::GameTime() < double(r.until) - 1e-6)
        {
            Frames(1, 0.05f);
        }
        const Vector3 p = mover.GetTransform().GetPosition();
        EXPECT_NEAR(p.x, r.expected, 1e-4f) << "at " << r.until << " s";
        EXPECT_NEAR(p.z, r.expected, 1e-4f);
    }
    Time::SetTimeScale(0.0f);
    const Vector3 stopped = mover.GetTransform().GetPosition();
    Frames(10);
    EXPECT_EQ(mover.GetTransform().GetPosition(), stopped);
}

TEST_F(Backdrops, AFlareSpinsAboutItsOwnYThenXThenZAndStopsWithTime)
{
    GameObject& flare =
        Spawn({{"name", "Flare"}, {"components", {{{"type", "RotateFlareHolder"}}}}}, {0, 0, 0});
    // Turns about its own axes compose in order, so a swapped order or sign shows in where a point ends.
    Quaternion expected = Quaternion::Identity();
    for (int i = 0; i < 10; ++i)
    {
        Frames(1, 0.1f);
        expected = expected * Quaternion::AngleAxis(-6.0f, {0, 1, 0}) *
                   Quaternion::AngleAxis(-3.0f, {1, 0, 0}) * Quaternion::AngleAxis(-1.2f, {0, 0, 1});
    }
    // Rotating a point avoids comparing quaternions directly, where q and -q mean the same turn.
    // Three different non-zero coordinates let a mistake about any axis show.
    const Vector3 probe{1.0f, 2.0f, 3.0f};
    const Vector3 got = flare.GetTransform().GetRotation() * probe;
    const Vector3 want = expected * probe;
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);

    Time::SetTimeScale(0.0f);
    Frames(10);
    const Vector3 still = flare.GetTransform().GetRotation() * probe;
    EXPECT_NEAR(still.x, got.x, 1e-6f);
    EXPECT_NEAR(still.z, got.z, 1e-6f);
}

TEST_F(Backdrops, LayersRiseByTheirShareOfTheClimbAndKeepTheirSidewaysParallax)
{
    Camera({0, 5, -10});
    // The parent stands at 3, so Far at local -2 starts at world height 1 and Fixed at local 1
    // starts at 4. Fixed names no factor and so uses the default of 0.
    GameObject& back = Spawn(
        {{"name", "Back"},
         {"components", {{{"type", "ParallaxBackground"}}}},
         {"children",
          {{{"name", "Far"},
            {"position", {0, -2}},
            {"components",
             {{{"type", "ParallaxLayer"}, {"parallaxFactor", 0.5}},
              {{"type", "VerticalParallax"}, {"verticalFactor", 0.75}}}}},
           {{"name", "Fixed"}, {"position", {0, 1}}, {"components", {{{"type", "VerticalParallax"}}}}}}}},
        {0, 3, 0});
    Frames(2);
    Transform& far = *back.GetTransform().GetChildren()[0];
    Transform& fixed = *back.GetTransform().GetChildren()[1];
    EXPECT_FLOAT_EQ(far.GetPosition().y, 1.0f) << "laid out as the level opens, wherever the camera starts";

    // The camera climbs from 5 to 9, so Far rises by 4 * 0.75 = 3, from 1 to 4. The sideways move
    // of 2 gives 2 * 0.5 = 1 through the other component on the same object, so neither may
    // overwrite the other's axis.
    cam->GetTransform().SetPosition({2, 9, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(far.GetPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(far.GetLocalPosition().x, 1.0f) << "the sideways share is untouched";
    EXPECT_FLOAT_EQ(fixed.GetPosition().y, 4.0f) << "factor 0 stays put in the world";

    // The climb is measured from the starting height, not from the last frame: -3 - 5 = -8, times
    // 0.75 is -6, and 1 - 6 = -5.
    cam->GetTransform().SetPosition({2, -3, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(far.GetPosition().y, -5.0f) << "a fall below the start sinks the layer too";
    EXPECT_FLOAT_EQ(far.GetLocalPosition().x, 1.0f);
}

TEST_F(Backdrops, ANamedCameraWinsOverTheMainOne)
{
    Camera({0, 0, -10});
    // The other object starts at height 10 to show that only its change counts: rising to 13 lifts
    // the layer by 3, not by 13.
    GameObject& other = Spawn({{"name", "Other"}}, {0, 10, 0});
    GameObject& layer =
        Spawn({{"name", "L"},
               {"components", {{{"type", "VerticalParallax"}, {"cam", "/Other"}, {"verticalFactor", 1}}}}},
              {0, 0, 0});
    Frames(1);
    cam->GetTransform().SetPosition({0, 5, -10});
    Frames(1);
    EXPECT_FLOAT_EQ(layer.GetTransform().GetPosition().y, 0.0f) << "the main camera's climb is not followed";
    other.GetTransform().SetPosition({0, 13, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(layer.GetTransform().GetPosition().y, 3.0f);
}
