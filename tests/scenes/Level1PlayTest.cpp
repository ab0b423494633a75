/*
 * Plays the first level the way a person would: falling into the pit and climbing out, losing and
 * regaining hearts, dying, watching the camera, and running to the finish. Each test steers the
 * hero through scripted input or direct damage, steps frames, then reads the result from the hero,
 * the HUD or the camera. Input and damage need at least one frame before their effect is checked.
 * The jumping tests decide afresh before each frame from the hero's position, speed and ground
 * contact, so they follow the level's shape instead of fixed timings.
 */
#include "app/Report.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/CamFollow.h"
#include "game/camera/SimpleCameraShakeInVistacam.h"
#include "game/player/FirstAid.h"
#include "game/player/Health.h"
#include "scenes/Level1Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using game::Health;
using level1::Find;
using level1::Level1;

namespace
{

/// "1" for each shown heart image, in the order Heart1..Heart4, then the fourth slot's frame.
std::string ShownHearts()
{
    std::string s;
    for (const char* name : {"Heart1", "Heart2", "Heart3", "Heart4", "Heart4Slot"})
    {
        s += Find(std::string("Canvas/HUD/Hearts/") + name).GetComponent<Image>()->IsEnabled() ? '1' : '0';
    }
    return s;
}

bool Near(Vector2 a, Vector2 b, float tolerance)
{
    return (a - b).Magnitude() <= tolerance;
}

} // namespace

TEST_F(Level1, FallingIntoThePitAndClimbingOutWithADoubleJump)
{
    // The pit is the deepest floor on the way; its way out is on the right.
    float pitFloor = 1e9f;
    int pitLeft = 0;
    for (int x = 0; x < 150; ++x)
    {
        std::optional<float> floor = level1::FloorAt(float(x) + 0.5f);
        // A new deepest floor must be at least half a unit lower than the last, so equal columns
        // do not move the mark. Floors of 0, -3, -3, 0 leave pitLeft on the first -3, the pit's
        // left edge.
        if (floor && *floor < pitFloor - 0.5f)
        {
            pitFloor = *floor;
            pitLeft = x;
        }
    }
    // Centre of the column just left of the pit: 59.5 when pitLeft is 60.
    const float rim = *level1::FloorAt(float(pitLeft) - 0.5f);
    int farEdge = pitLeft;
    // Walks right past any steps in the pit to the first column back at rim height. Every column
    // on the way must have a floor, as the result is read unchecked.
    while (*level1::FloorAt(float(farEdge) + 0.5f) < rim - 0.01f)
    {
        ++farEdge;
    }
    ASSERT_GE(rim - pitFloor, 2.5f) << "deeper than a single jump";

    PlaceHero({float(pitLeft) - 2.0f, rim});
    Run(1.0f);
    float lowest = 1e9f;
    // Standing on the rim is ground contact too, so the wait ends only when the hero stands more
    // than one unit below it, or after two seconds.
    for (int i = 0; i < 120 && !(Grounded() && HeroAt().y < rim - 1.0f); ++i)
    {
        Frames(1);
        lowest = std::min(lowest, HeroAt().y);
    }
    ASSERT_TRUE(Grounded()) << "landed in the pit";
    EXPECT_NEAR(HeroAt().y, pitFloor, 0.02f) << "on its floor";

    // Jump whenever a wall stops the run; jump again at the top of each jump.
    int doubleJumps = 0;
    bool inJump = false;
    for (int i = 0; i < 600; ++i)
    {
        // Finished only when at rest on the far side; merely flying over it would make the height
        // check below meaningless.
        if (HeroAt().x > float(farEdge) + 0.5f && Grounded() && std::abs(Velocity().y) < 0.01f)
        {
            break;
        }
        // inJump is set between the first and the second tap. While it is set no new jump begins,
        // and once it is cleared in the air the hero has to land before the next one.
        if (Grounded() && !inJump && std::abs(Velocity().x) < 0.1f)
        {
            TapJump();
            inJump = true;
        }
        else if (inJump && !Grounded() && Velocity().y < 0.5f)
        {
            TapJump();
            inJump = false;
            ++doubleJumps;
        }
        Frames(1);
        lowest = std::min(lowest, HeroAt().y);
    }
    EXPECT_GT(HeroAt().x, float(farEdge)) << "out of the pit";
    EXPECT_NEAR(HeroAt().y, rim, 0.02f);
    EXPECT_GE(doubleJumps, 1);
    EXPECT_GE(lowest, pitFloor - 0.02f) << "the floor held";
}

TEST_F(Level1, HeartsFollowHealthWithAndWithoutTheFourthHeart)
{
    struct Case
    {
        bool extraHeart;
        const char* full;
        const char* afterHit;
    };
    // After a hit "11101" reads: three hearts lit, the fourth out, its frame still shown. Without
    // the upgrade the fourth heart and its frame both stay off.
    const Case cases[] = {{false, "11100", "11000"}, {true, "11111", "11101"}};
    for (const Case& c : cases)
    {
        if (c.extraHeart)
        {
            PlayerPrefs::SetInt("isExtraHealthPurchased", 1);
            Frames(1); // the upgrade flag follows its key a frame later, as when coming from the menus
            // Loading again also undoes the hit from the first case, so the second one starts at
            // full health.
            Load();
        }
        EXPECT_EQ(ShownHearts(), c.full) << "extra heart " << c.extraHeart;
        hero->GetComponent<Health>()->TakeDamage(1, "Enemy");
        Frames(1);
        EXPECT_EQ(ShownHearts(), c.afterHit) << "extra heart " << c.extraHeart;
    }
}

TEST_F(Level1, DeathShowsTheRevivePanelAndItsRestartButtonTakesTaps)
{
    GameObject& panel = Find("LevelUI/RevivePanel");
    // The rectangles are taken while the panel is still hidden, so the same tap point can be tried
    // before and after the death.
    const UiRect button = Find("LevelUI/RevivePanel/Restart").GetComponent<RectLayout>()->GetRect();
    const UiRect panelRect = panel.GetComponent<RectLayout>()->GetRect();
    EXPECT_TRUE(panelRect.x >= 0 && panelRect.y >= 0 && panelRect.x + panelRect.width <= 640 &&
                panelRect.y + panelRect.height <= 360)
        << "the panel fits the screen";
    EXPECT_TRUE(button.x >= panelRect.x && button.x + button.width <= panelRect.x + panelRect.width &&
                button.y >= panelRect.y && button.y + button.height <= panelRect.y + panelRect.height)
        << "the button sits on the panel";
    // Normalised screen points run top-down; the canvas runs bottom-up.
    const Vector2 tap{(button.x + button.width * 0.5f) / 640.0f,
                      1.0f - (button.y + button.height * 0.5f) / 360.0f};
    // A button centred at (320, 90) on the 640 by 360 canvas is tapped at (0.5, 0.75).
    UiSystem& ui = *t.app().Get<UiSystem>();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(ui.HitTest(tap), nullptr) << "a hidden panel takes no taps";

    // Three hearts less three damage leaves none, so one hit is enough.
    hero->GetComponent<Health>()->TakeDamage(3, "Spike");
    Frames(1);
    EXPECT_EQ(ShownHearts(), "00000");
    EXPECT_TRUE(panel.ActiveSelf()) << "shown in the frame the last heart goes";
    EXPECT_TRUE(hero->GetComponent<Animator>()->GetBool("Die"));
    const Json panels = app::BuildReport(t.app(), 1)["activePanels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "RevivePanel"), panels.end()) << panels.dump();
    EXPECT_EQ(ui.HitTest(tap), Find("LevelUI/RevivePanel/Restart").GetComponent<Button>());
}

TEST_F(Level1, EveryFirstAidKitIsPassedAtFullHealthAndCollectedAfterAHit)
{
    std::vector<std::string> kits;
    for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
    {
        if (o->GetComponent<game::FirstAid>() != nullptr)
        {
            kits.push_back(o->GetPath());
        }
    }
    ASSERT_GE(kits.size(), 2u);
    for (const std::string& path : kits)
    {
        // A fresh level restores full health and puts back the kits taken in earlier rounds.
        Load();
        Ref<GameObject> kit(&Find(path));
        ASSERT_EQ(kit->GetLayer(), 16) << path;
        const Vector2 at = kit->GetTransform().GetPosition().XY();
        const std::optional<float> ground = level1::SurfaceBelow(at.x - 1.5f, at.y + 0.5f);
        ASSERT_TRUE(ground) << path;
        // Equal ground at the kit and 1.5 units before it means the hero runs through the kit,
        // with no step to stop him or lift him over it.
        ASSERT_NEAR(*ground, *level1::SurfaceBelow(at.x, at.y + 0.5f), 0.01f)
            << path << " lies on flat ground";
        PlaceHero({at.x - 1.5f, *ground});
        Frames(2);

        Run(1.0f);
        // Goes on until 0.8 past the kit, so the hero has really crossed it; the one-second limit
        // keeps a blocked run from looping forever.
        for (int i = 0; i < 60 && HeroAt().x < at.x + 0.8f; ++i)
        {
            Frames(1);
        }
        Run(0.0f);
        Frames(10);
        EXPECT_TRUE(kit) << path << " stays while health is full";
        EXPECT_EQ(Health::Helthval, 3);

        // Drops health to 2, which gives the kit something to restore.
        hero->GetComponent<Health>()->TakeDamage(1, "Enemy");
        Frames(1);
        Run(-1.0f);
        // The way back crosses the same kit from the right and stops as soon as it is gone.
        for (int i = 0; i < 60 && kit && HeroAt().x > at.x - 0.8f; ++i)
        {
            Frames(1);
        }
        Run(0.0f);
        Frames(2);
        EXPECT_FALSE(kit) << path << " is picked up after a hit";
        // Back from 2 to 3: the kit has healed and not just vanished.
        EXPECT_EQ(Health::Helthval, 3);
    }
    EXPECT_TRUE(Log::Contains("Collecting"));
}

TEST_F(Level1, TheCameraShowsWhereCamFollowPutsItAndShakesOnRequest)
{
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().GetPath(), "CameraRig/Main Camera");
    GameObject& vcam = Find("CameraRig/VirtualCamera");
    const auto& follow = *vcam.GetComponent<game::CamFollow>();
    const auto& framing = *vcam.GetComponent<VirtualCamera>();
    Run(1.0f);
    Frames(2); // a frame of 1/60 s may hold no fixed step yet
    for (int i = 0; i < 45; ++i)
    {
        Frames(1);
        // The follow happens in the fixed step, before the step moves the hero: one step behind at most.
        // The view stands on the virtual camera, shifted by its framing (the lead, the jump lag).
        const Vector2 onRig = follow.playerpos.XY() + Vector2{0.0f, 1.5f};
        ASSERT_TRUE(Near(vcam.GetTransform().GetPosition().XY(), onRig, 1e-4f)) << "frame " << i;
        ASSERT_TRUE(Near(camera->GetViewPosition(), onRig + framing.GetFraming(), 1e-4f)) << "frame " << i;
        // Six units a second over a fixed step of 0.02 s is 0.12 units, plus a little for
        // rounding.
        ASSERT_TRUE(Near(follow.playerpos.XY(), HeroAt(), 6.0f * 0.02f + 1e-3f)) << "frame " << i;
    }
    EXPECT_GT(framing.GetFraming().x, 1.0f) << "running right, the view shows more ahead";
    const Aabb2D view = camera->GetViewBounds();
    EXPECT_NEAR(view.max.x - view.min.x, 16.0f, 1e-3f)
        << "sixteen tiles across, so the hero reads on a phone";
    EXPECT_NEAR(view.max.y - view.min.y, 9.0f, 1e-3f);

    auto& shake = *Find("CameraRig/CameraShake").GetComponent<game::SimpleCameraShakeInVistacam>();
    // Setting this flag is the whole request; the shake then runs as frames are stepped.
    shake.isEnemyDie = true;
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        Frames(1);
        // The offset changes from frame to frame and may be near zero in any one of them, so the
        // peak is kept.
        largest = std::max(largest, camera->GetShakeOffset().Magnitude());
    }
    EXPECT_GT(largest, 0.01f) << "the view shakes";
    EXPECT_LT(largest, 0.5f) << "a shake, not a jump cut";
    Frames(60);
    // Compared with exactly zero: a leftover offset, however small, would leave the view off its
    // place for good.
    EXPECT_EQ(camera->GetShakeOffset().Magnitude(), 0.0f) << "and settles";
}

TEST_F(Level1, ABotThatOnlyRunsAndJumpsReachesTheFinish)
{
    const float finish = Find("Map/Objects/Finish").GetTransform().GetPosition().x;
    Run(1.0f);
    // Jumps at walls and edges, and always again at the top of the jump.
    bool inJump = false;
    // One minute of play is the limit; a bot that gets stuck runs it out and fails below with its
    // position.
    for (int frame = 0; frame < 60 * 60 && HeroAt().x < finish; ++frame)
    {
        const float x = HeroAt().x;
        const std::optional<float> ahead = level1::SurfaceBelow(x + 0.8f, HeroAt().y + 0.1f);
        // No ground ahead, or ground more than half a unit lower, is an edge. With the hero at
        // height 3, ground at 2.2 calls for a jump and ground at 2.7 is simply run down.
        const bool edge = !ahead || *ahead < HeroAt().y - 0.5f;
        // Standing still reads as blocked as well, so the run may open with a jump before the hero
        // has picked up speed.
        const bool blocked = std::abs(Velocity().x) < 0.1f;
        if (Grounded() && !inJump && (blocked || edge))
        {
            TapJump();
            inJump = true;
        }
        else if (inJump && !Grounded() && Velocity().y < 0.5f)
        {
            TapJump();
            inJump = false;
        }
        Frames(1);
    }
    EXPECT_GE(HeroAt().x, finish) << "stuck at " << HeroAt().x << ", " << HeroAt().y;
}
