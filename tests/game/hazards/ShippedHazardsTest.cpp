/*
 * Runs the hazard and monster prefabs as they are loaded from the game's assets, so the tests
 * depend on the timings and references stored there. Shipped() places a prefab in the physics
 * world; the tests then step frames and watch animator parameters, recorded sounds, the log and a
 * damage recorder. One test looks only for complaints in the log, and the others measure rhythm:
 * when phases change, how often a burn hurts, and how many projectiles appear.
 */
#include "HazardWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "game/enemies/SmallFireEnemyFlip.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class ShippedHazards : public hazardtest::HazardWorld
{
protected:
    GameObject& Shipped(const std::string& prefab, Vector3 at, Quaternion rotation = Quaternion::Identity())
    {
        return Instantiate(*t.app().Get<Assets>()->Load<Prefab>(prefab), at, rotation);
    }
    AudioRecorder& Sounds() { return *t.app().Get<AudioRecorder>(); }

    /// Game times at which the bool parameter `name` of `anim` changed, over `frames` frames.
    std::vector<double> Toggles(const Animator& anim, const char* name, int frames, float dt)
    {
        // The flag is compared once after each frame, so a recorded time can be up to one step
        // late, and a flag that flips and returns within one frame goes unnoticed.
        std::vector<double> out;
        bool last = anim.GetBool(name);
        for (int f = 0; f < frames; ++f)
        {
            Frames(1, dt);
            if (anim.GetBool(name) != last)
            {
                last = !last;
                out.push_back(Time::GameTime());
            }
        }
        return out;
    }
};

} // namespace

TEST_F(ShippedHazards, EveryTrapAndSpecialMonsterPrefabPlaysWithoutComplaint)
{
    Hero({0, 0.05f, 0});
    Frames(1); // what the hero alone has to say (it has no coin counter here) is not the traps'
    // Marks where the log stands now, so that the check at the end reads only the lines added
    // afterwards.
    const size_t heroLines = Log::Lines().size();
    float x = -30.0f;
    for (const char* name :
         {"FireTrap", "SpikeStrip", "MovingSpike", "SpinningBlade", "PushingBlock", "Cannon", "CannonBullet",
          "BulletImpact", "SmallFireEnemy", "SpittingMonster", "Spit", "SpitImpact"})
    {
        SCOPED_TRACE(name);
        // Places the twelve prefabs 5 units apart, from x = -25 to x = 30.
        GameObject& go = Shipped(name, {x += 5.0f, 0, 0});
        EXPECT_EQ(go.GetName(), name);
        if (auto* flip = go.GetComponent<game::SmallFireEnemyFlip>())
        {
            // The player is an object of this scene, so it is assigned here, before the first
            // frame runs. Left unset, it would log a warning and fail the test.
            flip->player = hero;
        }
    }
    Frames(300);
    for (size_t i = heroLines; i < Log::Lines().size(); ++i)
    {
        EXPECT_EQ(Log::Lines()[i].level, LogLevel::Info) << Log::Lines()[i].text;
    }
}

TEST_F(ShippedHazards, TheFireJetArmsBurnsAndCoolsAndHurtsOnlyWhileItBurns)
{
    testsupport::DamageRecorder& player = Visitor({0, 0, 0});
    GameObject& jet = Shipped("FireTrap", {0, 0, 0});
    auto& anim = *jet.GetComponent<Animator>();
    Sounds().Clear();
    std::vector<std::string> phases;
    std::vector<double> entered;
    int hitsWhileCold = 0;
    // One entry per burn, added when the phase turns to burning; hits then count towards the last
    // entry.
    std::vector<int> hitsPerBurn;
    bool burningBefore = false;
    for (int f = 0; f < 500; ++f) // 10 s
    {
        const int before = player.taken;
        Frames(1);
        // The contact in this frame's physics step saw the flame as the last frame left it.
        if (player.taken > before && !burningBefore)
        {
            ++hitsWhileCold;
        }
        if (player.taken > before && burningBefore)
        {
            ++hitsPerBurn.back();
        }
        // FireACTIVE is asked first, so a frame with both flags set counts as burning.
        const std::string phase = anim.GetBool("FireACTIVE") ? "burning"
                                  : anim.GetBool("FireON")   ? "armed"
                                                             : "cooling";
        // Only changes are recorded, so entered[i] is the game time at which phases[i] began.
        if (phases.empty() || phases.back() != phase)
        {
            phases.push_back(phase);
            entered.push_back(Time::GameTime());
            if (phase == "burning")
            {
                hitsPerBurn.push_back(0);
            }
        }
        // Taken from the animation state being played, not from the FireACTIVE flag, and kept for
        // the next frame, whose hits are judged by it.
        burningBefore = anim.CurrentStateName(0) == "FireBurning";
    }
    // The checks below index up to the seventh phase.
    ASSERT_GE(phases.size(), 7u);
    const std::vector<std::string> cycle = {"armed",   "burning", "cooling", "armed",
                                            "burning", "cooling", "armed"};
    EXPECT_EQ(std::vector<std::string>(phases.begin(), phases.begin() + 7), cycle);
    // The tolerance is one frame of 0.02 s plus a little for rounding.
    EXPECT_NEAR(entered[2] - entered[1], 1.0, 0.021) << "burns FireActiveAnimationTimer seconds";
    EXPECT_NEAR(entered[3] - entered[2], 1.5, 0.021) << "cools SecondsToWaitBeforeStartingFireTrap seconds";
    EXPECT_NEAR(entered[4] - entered[3], 0.45, 0.05) << "the armed animation raises its event";
    EXPECT_EQ(hitsWhileCold, 0);
    ASSERT_GE(hitsPerBurn.size(), 3u);
    // A cycle lasts about 0.45 + 1.0 + 1.5 = 2.95 s, so the fourth burn starts near 9.3 s and the
    // 10 s run cuts it short. The last entry is therefore left out.
    for (size_t i = 0; i + 1 < hitsPerBurn.size(); ++i)
    {
        // With a burn of 1.0 s, hits fall at about 0 and 0.9 s; a third would be due at 1.8 s,
        // after the flame is out.
        EXPECT_EQ(hitsPerBurn[i], 2) << "burn " << i << ": at its start and after the 0.9 s cool-down";
    }
    // The sound belongs to the start of a burn, so here the last burn counts too.
    EXPECT_EQ(Sounds().Count("fire_trap", AudioEventKind::SourcePlay), hitsPerBurn.size());
}

TEST_F(ShippedHazards, TheRhythmsRunInScaledTimeAndStopWhenPaused)
{
    struct Case
    {
        const char* prefab;
        const char* parameter;
        std::vector<double> toggles; // game seconds after creation
    };
    // The gaps between toggles alternate: 0.6 and 0.7 s for the first monster, 1.2 and 1.4 s for
    // the second.
    const Case cases[] = {
        {"SmallFireEnemy", "Alert", {0.6, 1.3, 1.9, 2.6, 3.2, 3.9}},
        {"SpittingMonster", "Spit", {1.2, 2.6, 3.8, 5.2, 6.4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prefab);
        Time::SetTimeScale(0.5f);
        const double born = Time::GameTime();
        GameObject& monster = Shipped(c.prefab, {0, 0, 0});
        const auto& anim = *monster.GetComponent<Animator>();
        const float dt = 1.0f / 60.0f;
        const double lastToggle = c.toggles.back();
        // At half speed a frame of 1/60 s advances game time by 1/120 s. Reaching 3.9 s plus a
        // margin of 0.1 thus takes about 480 frames.
        std::vector<double> seen = Toggles(anim, c.parameter, int((lastToggle + 0.1) / 0.5 / dt), dt);
        // Guards the indexing of c.toggles below.
        ASSERT_EQ(seen.size(), c.toggles.size());
        for (size_t i = 0; i < seen.size(); ++i)
        {
            // 0.5 * dt is the game time of one frame, the most by which a toggle may be seen late.
            EXPECT_NEAR(seen[i] - born, c.toggles[i], 0.5 * dt + 1e-6) << "toggle " << i;
        }
        Time::SetTimeScale(0.0f);
        // Game time stands still here, so a toggle would mean that the rhythm counts frames or
        // unscaled time.
        EXPECT_TRUE(Toggles(anim, c.parameter, 300, dt).empty()) << "paused";
        Time::SetTimeScale(1.0f);
        Object::Destroy(&monster);
        Frames(1);
    }
}

TEST_F(ShippedHazards, TheSpitterSpitsOncePerSpitAndTheCannonOncePerShotWithTheirSounds)
{
    Sounds().Clear();
    Shipped("SpittingMonster", {-10, 0, 0});
    // Turned about the vertical axis so that it fires to the left; its muzzle is then at 10 -
    // 0.55.
    Shipped("Cannon", {10, 0, 0}, Quaternion::Euler(0, 180, 0));
    int spits = 0;
    int bullets = 0;
    for (int f = 0; f < 300; ++f) // 6 s: the spitter's first two spits (1.5 s, then 2.6 s apart), three shots
    {
        Frames(1);
        for (GameObject* go : t.app().GetActiveScene().GetAllObjects())
        {
            // The exact comparison is intended: a projectile matches only in the frame in which it
            // still sits at the muzzle. Once it flies its x differs, so it is counted once
            // although the scene is scanned every frame.
            if (go->GetTransform().GetPosition().x == 10.0f - 0.55f && go->GetName() == "CannonBullet")
            {
                ++bullets;
            }
            if (go->GetTransform().GetPosition().x == -10.0f + 0.6f && go->GetName() == "Spit")
            {
                ++spits;
            }
        }
    }
    // Spits fall at about 1.5 and 4.1 s; the next, at 6.7 s, is past the end of the run.
    EXPECT_EQ(spits, 2);
    EXPECT_EQ(bullets, 3);
    EXPECT_EQ(Sounds().Count("spit", AudioEventKind::SourcePlay), 2u);
    EXPECT_EQ(Sounds().Count("cannon_shot", AudioEventKind::SourcePlay), 3u);
}
