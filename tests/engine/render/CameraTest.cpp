/*
 * Checks the path from a followed object to the picture: a virtual camera derives a position from
 * its target, the main camera takes over that position and lens, and noise shifts the view without
 * moving the transform. Most tests build a small scene, move the target, step the app and compare
 * the view position, because the camera catches up only when a frame runs. The rest exercise
 * noise, camera choice, coordinate conversion and letterboxing directly, with expected values
 * worked out by hand.
 */
#include "RenderFixture.h"

#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace rendertest
{
namespace
{

// Adds a ready-made camera rig to the render fixture. The accessors look objects up by name on
// each call and dereference the component unchecked, so LoadRig must have run first.
class CameraTest : public RenderFixture
{
protected:
    /// A tagged main camera, a target, and a virtual camera following it with a noise stage.
    void LoadRig(float amplitudeGain)
    {
        // The raw string is split to splice in the gain. std::to_string writes plain decimals, so
        // 1.2 becomes 1.200000, which is valid JSON. The two cameras have different sizes, 4 and
        // 6, so a test can tell whose lens is in use.
        LoadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": [0.1, 0.2, 0.3]}]},
            {"name": "Hero", "position": [3, 2, 0]},
            {"name": "CM vcam", "components": [
                {"type": "VirtualCamera", "priority": 10, "orthographicSize": 6, "follow": "Hero",
                 "followOffset": [0, 1, -10]},
                {"type": "CameraNoise", "m_AmplitudeGain": )" +
                  std::to_string(amplitudeGain) +
                  R"(, "m_FrequencyGain": 2, "amplitude": 0.5, "frequency": 3}]}
        ]})");
    }
    Camera& MainCamera() { return *Find("Main Camera").GetComponent<Camera>(); }
    CameraNoise& Noise() { return *Find("CM vcam").GetComponent<CameraNoise>(); }
};

TEST_F(CameraTest, CameraStandsOnTheLiveVirtualCameraAndTakesItsLens)
{
    LoadRig(0.0f);
    t.Step(1);
    Camera& cam = MainCamera();
    EXPECT_EQ(Camera::Main(), &cam);
    // Hero at (3, 2, 0) plus the follow offset (0, 1, -10) gives (3, 3, -10).
    EXPECT_EQ(cam.GetTransform().GetPosition(), Vector3(3, 3, -10));
    EXPECT_EQ(cam.GetViewPosition(), Vector2(3, 3)) << "amplitude gain 0 shakes by exactly nothing";
    // The virtual camera's 6 replaces the 4 that the scene gave the main camera.
    EXPECT_FLOAT_EQ(cam.GetOrthographicSize(), 6.0f);
    EXPECT_EQ(cam.GetBackgroundColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(Find("CM vcam").GetComponent<VirtualCamera>()->GetNoise(), &Noise());

    Find("Hero").GetTransform().SetPosition({-4, 0, 0});
    t.Step(1);
    // One frame is enough: (-4, 0) plus the offset's 1 upward is (-4, 1) exactly.
    EXPECT_EQ(cam.GetViewPosition(), Vector2(-4, 1)) << "rigid follow, no damping";
}

// Runs one continuous walk through look-ahead, turning, the dead zone and pausing. Each stage
// starts from where the previous one left the hero and the view, so reordering or resizing a stage
// changes the later expected values.
TEST_F(CameraTest, FramingLeadsTheWayTravelledAndLagsJumpsInsideTheDeadZone)
{
    LoadScene(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Hero"},
        {"name": "CM vcam", "components": [{"type": "VirtualCamera", "follow": "Hero", "followOffset": [0, 0, -10],
            "lookAhead": 2, "lookAheadRate": 4, "deadZoneUp": 1.5, "deadZoneDown": 0.5}]}
    ]})");
    Camera& cam = MainCamera();
    GameObject& hero = Find("Hero");
    const float dt = 1.0f / 60.0f;
    // Moves the hero before each step, so the frame sees the new position. At 6 units per second
    // and 60 frames per second that is 0.1 units a frame; zero speeds just let time pass.
    auto walk = [&](float vx, float vy, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            hero.GetTransform().Translate({vx * dt, vy * dt, 0.0f});
            t.Step(1, dt);
        }
    };
    t.Step(1, dt);
    EXPECT_EQ(cam.GetViewPosition(), Vector2(0, 0)) << "no lead before any travel";

    walk(6.0f, 0.0f, 120);
    const float heroX = hero.GetTransform().GetPosition().x;
    // After 120 frames the hero is at x = 12 and the full lead of 2 puts the view near 14.
    EXPECT_NEAR(cam.GetViewPosition().x, heroX + 2.0f, 0.01f) << "running right shows more to the right";
    walk(0.0f, 0.0f, 60);
    EXPECT_NEAR(cam.GetViewPosition().x, heroX + 2.0f, 0.01f) << "standing keeps the lead";
    // Four frames cover only 0.4 units, short enough to catch the lead partway between +2 and -2.
    walk(-6.0f, 0.0f, 4);
    const float turning = cam.GetViewPosition().x - hero.GetTransform().GetPosition().x;
    EXPECT_GT(turning, -2.0f) << "a turn eases across, no jump cut";
    EXPECT_LT(turning, 2.0f);
    walk(-6.0f, 0.0f, 120);
    EXPECT_NEAR(cam.GetViewPosition().x, hero.GetTransform().GetPosition().x - 2.0f, 0.01f);

    walk(0.0f, 6.0f, 12); // 1.2 up: inside the band
    EXPECT_NEAR(cam.GetViewPosition().y, 0.0f, 1e-4f) << "a small jump leaves the view's height";
    walk(0.0f, 6.0f, 18); // 3 up in all
    // The view trails by deadZoneUp: 3 - 1.5 = 1.5.
    EXPECT_NEAR(cam.GetViewPosition().y, 1.5f, 1e-3f) << "a high jump drags the view, 1.5 behind";
    walk(0.0f, -6.0f, 40); // down to -1
    // Forty frames down take the hero from 3 to -1; the lower edge of the band is 0.5, so the view
    // stops at -1 + 0.5 = -0.5.
    EXPECT_NEAR(cam.GetViewPosition().y, -0.5f, 1e-3f) << "a fall drags it, 0.5 ahead";

    const Vector2 before = cam.GetViewPosition();
    // Frames still run at time scale 0, so this shows that framing follows scaled time rather than
    // the frame count.
    Time::SetTimeScale(0.0f);
    t.Step(10, dt);
    EXPECT_EQ(cam.GetViewPosition(), before) << "a paused game holds the framing";
}

TEST_F(CameraTest, FramingRecentresOnTheTargetsHeightInsideTheBand)
{
    LoadScene(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Hero"},
        {"name": "CM vcam", "components": [{"type": "VirtualCamera", "follow": "Hero", "followOffset": [0, 0, -10],
            "deadZoneUp": 2, "recentreRate": 3}]}
    ]})");
    // Settles the view at height 0 before the target moves.
    t.Step(1);
    // A rise of 1 stays inside the upper band of 2, so the dead zone alone would leave the view at
    // 0. Any approach to the ledge comes from recentreRate: under 0.2 after one frame, within 0.01
    // of the ledge after 120 more.
    Find("Hero").GetTransform().SetPosition({0, 1, 0}); // up onto a ledge
    t.Step(1);
    EXPECT_LT(MainCamera().GetViewPosition().y, 0.2f);
    t.Step(120);
    EXPECT_NEAR(MainCamera().GetViewPosition().y, 1.0f, 0.01f) << "the view settles on the ledge";
}

TEST_F(CameraTest, NegativeFramingDistancesAreRefused)
{
    for (const char* field : {"lookAhead", "deadZoneUp", "deadZoneDown", "recentreRate"})
    {
        // Each pass sets a single field, for example "lookAhead": -1, so a throw can be traced to
        // that field. The refusal has to come while the scene is being built; no frame is stepped.
        const std::string scene =
            std::string(R"({"objects": [{"name": "V", "components": [{"type": "VirtualCamera", ")") + field +
            R"(": -1}]}]})";
        EXPECT_THROW(LoadScene(scene), DataError) << field;
    }
}

TEST_F(CameraTest, ShakeStaysOffTheTransformWithinTheAmplitudeAndFreezesWhenPaused)
{
    LoadRig(1.2f);
    Camera& cam = MainCamera();
    // Amplitude gain times amplitude: 1.2 * 0.5 = 0.6 units of shake at most on either axis.
    const float bound = 1.2f * 0.5f;
    // The box starts inside out, so it ends up spanning just the sampled shakes. Starting from a
    // box at the origin would count the origin as a sample.
    Aabb2D range{{bound, bound}, {-bound, -bound}};
    for (int i = 0; i < 120; ++i)
    {
        t.Step(1);
        // The transform must stay exactly on the followed position; the shake may show only in the
        // view position.
        ASSERT_EQ(cam.GetTransform().GetPosition(), Vector3(3, 3, -10)) << "frame " << i;
        const Vector2 shake = cam.GetViewPosition() - Vector2(3, 3);
        ASSERT_LE(std::abs(shake.x), bound + 1e-5f);
        ASSERT_LE(std::abs(shake.y), bound + 1e-5f);
        range.Encapsulate(shake);
    }
    // The widest possible span is 1.2, from -0.6 to 0.6, and the samples must cover more than half
    // of it. Without this, a shake stuck at zero would pass the bounds above.
    EXPECT_GT(range.Size().x, bound) << "the view really moves about";
    EXPECT_GT(range.Size().y, bound);

    const Vector2 before = cam.GetViewPosition();
    Time::SetTimeScale(0.0f);
    t.Step(10);
    EXPECT_EQ(cam.GetViewPosition(), before) << "a paused game holds the shake";
    // Time runs again, so that the gain of 0, not the pause, is what the next step tests.
    Time::SetTimeScale(1.0f);

    Noise().m_AmplitudeGain = 0.0f;
    t.Step(1);
    EXPECT_EQ(cam.GetViewPosition(), Vector2(3, 3));
}

TEST_F(CameraTest, NoiseIsSmoothBoundedAndIndependentPerAxis)
{
    GameObject& go = GameObject::Create("vcam");
    auto& noise = go.AddComponent<CameraNoise>();
    noise.m_AmplitudeGain = 2.0f;
    noise.amplitude = 1.5f;
    noise.frequency = 1.0f;
    // Gain 2 times amplitude 1.5.
    const float bound = 3.0f;
    const double step = 1e-3;
    int axesDiffer = 0;
    for (int i = 0; i < 5000; ++i)
    {
        // Computed from the index rather than summed, so rounding errors do not build up over 5000
        // samples.
        const double phase = i * step;
        const Vector2 a = noise.OffsetAt(phase);
        // OffsetAt takes the phase as an argument, so neighbouring points can be compared without
        // advancing the component.
        const Vector2 b = noise.OffsetAt(phase + step);
        ASSERT_LE(std::abs(a.x), bound);
        ASSERT_LE(std::abs(a.y), bound);
        // The noise's slope is under 13 per unit, so the offset moves less than that times the bound.
        ASSERT_LT((b - a).Magnitude(), bound * 13.0f * float(step) * 1.5f) << "at phase " << phase;
        // Counts samples where the axes clearly differ. They may cross now and then, so over half
        // of the 5000 is required, not all of them.
        axesDiffer += std::abs(a.x - a.y) > 0.05f ? 1 : 0;
    }
    EXPECT_GT(axesDiffer, 2500);

    noise.m_AmplitudeGain = 0.0f;
    // Zero gain must give exactly zero at whole, fractional and very large phases alike.
    for (double phase : {0.0, 0.37, 12.5, 1e6})
    {
        EXPECT_EQ(noise.OffsetAt(phase), Vector2(0, 0));
    }
}

TEST_F(CameraTest, FrequencyGainSpeedsTheNoiseUp)
{
    GameObject& go = GameObject::Create("vcam");
    auto& noise = go.AddComponent<CameraNoise>();
    noise.m_FrequencyGain = 2.0f;
    noise.Advance(0.25f);
    // Phase grows by time times gain: 0.25 * 2 = 0.5. With gain 0 the next second adds nothing,
    // and the phase keeps its value instead of resetting.
    EXPECT_DOUBLE_EQ(noise.GetPhase(), 0.5);
    noise.m_FrequencyGain = 0.0f;
    noise.Advance(1.0f);
    EXPECT_DOUBLE_EQ(noise.GetPhase(), 0.5);
}

TEST_F(CameraTest, HighestPriorityVirtualCameraIsLiveAndLatestWinsATie)
{
    GameObject::Create("cam").AddComponent<Camera>();
    GameObject& a = GameObject::Create("A");
    a.GetTransform().SetPosition({1, 0, 0});
    auto& va = a.AddComponent<VirtualCamera>();
    GameObject& b = GameObject::Create("B");
    b.GetTransform().SetPosition({2, 0, 0});
    auto& vb = b.AddComponent<VirtualCamera>();
    CameraSystem& system = *app().Get<CameraSystem>();

    // Asked before any frame has run: the choice is already up to date after a component is added
    // or its priority is changed. The main camera's view, in contrast, is checked after a step.
    EXPECT_EQ(system.GetLiveVirtualCamera(), &vb) << "equal priority: the later enabled";
    EXPECT_EQ(va.GetNoise(), nullptr);
    va.SetPriority(20);
    EXPECT_EQ(system.GetLiveVirtualCamera(), &va);
    t.Step(1);
    EXPECT_EQ(Camera::Main()->GetViewPosition(), Vector2(1, 0));

    // Deactivating the winner hands the view to B at x = 2, even though A keeps its higher
    // priority.
    a.SetActive(false);
    t.Step(1);
    EXPECT_EQ(Camera::Main()->GetViewPosition(), Vector2(2, 0));
    Object::Destroy(&b);
    t.Step(1);
    // A is still inactive and B is destroyed, so no candidate is left.
    EXPECT_EQ(system.GetLiveVirtualCamera(), nullptr);
}

TEST_F(CameraTest, MainCameraPrefersTheTag)
{
    auto& first = GameObject::Create("first").AddComponent<Camera>();
    GameObject& tagged = GameObject::Create("tagged");
    tagged.SetTag("MainCamera");
    auto& main = tagged.AddComponent<Camera>();
    // The tag wins although the untagged camera was created first; once the tagged one is
    // disabled, the lookup falls back to the other.
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, WorldAndScreenConvertBothWaysIncludingTheShake)
{
    auto& cam = GameObject::Create("cam").AddComponent<Camera>();
    cam.GetTransform().SetPosition({10, 5, -10});
    cam.SetOrthographicSize(5.0f); // 360 pixels over 10 units: 36 pixels per unit
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 36.0f);
    EXPECT_EQ(cam.WorldToScreen({10, 5}), Vector2(320, 180));
    // One unit right and one up from the centre: 320 + 36 = 356 and 180 - 36 = 144.
    EXPECT_EQ(cam.WorldToScreen({11, 6}), Vector2(356, 144)) << "screen y runs down";
    EXPECT_EQ(cam.ScreenToWorld({356, 144}), Vector2(11, 6));
    const Aabb2D view = cam.GetViewBounds();
    // Half of the 640 pixel width is 320 / 36, about 8.89 units; half of the height is 5 units, so
    // the top edge is at 5 + 5 = 10.
    EXPECT_NEAR(view.min.x, 10 - 320.0f / 36.0f, 1e-4f);
    EXPECT_NEAR(view.max.y, 10.0f, 1e-4f);

    // The shake moves the centre of the view, so world x 10.5 now lands on the middle of the
    // screen. Both directions must include it, or a converted point would not map back to itself.
    cam.SetShakeOffset({0.5f, 0});
    EXPECT_EQ(cam.WorldToScreen({10.5f, 5}), Vector2(320, 180));
    EXPECT_EQ(cam.ScreenToWorld({320, 180}), Vector2(10.5f, 5));
}

TEST_F(CameraTest, LetterboxFitsTheLogicalPictureAndMapsTouches)
{
    struct Case
    {
        float w, h;
        Viewport expected;
    };
    // The scale is the smaller of width / 640 and height / 360, and the spare space is split
    // evenly. For 1000 x 1000 that is 1.5625, giving a picture 562.5 high with bars of (1000 -
    // 562.5) / 2 = 218.75. For 1920 x 540 it is 1.5, leaving 480 at each side. A window without
    // width yields an all-zero viewport.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720, 2}},
        {1000, 1000, {0, 218.75f, 1000, 562.5f, 1.5625f}},
        {1920, 540, {480, 0, 960, 540, 1.5f}},
        {0, 720, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const Viewport v = LogicalScreen::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.scale, c.expected.scale) << c.w << "x" << c.h;
    }
    const Viewport square = LogicalScreen::Fit(1000, 1000);
    EXPECT_EQ(LogicalScreen::WindowToNormalised(square, {500, 500}),
              std::optional<Vector2>(Vector2(0.5f, 0.5f)));
    // The picture's top left corner maps to (0, 0), so the edge itself counts as inside.
    EXPECT_EQ(LogicalScreen::WindowToNormalised(square, {0, 218.75f}), std::optional<Vector2>(Vector2(0, 0)));
    EXPECT_FALSE(LogicalScreen::WindowToNormalised(square, {500, 100}).has_value()) << "on the bar";
    // An empty picture has no valid position, so the answer is no value, not a division by zero.
    EXPECT_FALSE(LogicalScreen::WindowToNormalised(LogicalScreen::Fit(0, 0), {0, 0}).has_value());
}

} // namespace
} // namespace rendertest
