/*
 * Hits crates directly through TakeDamage and checks what each hit leaves behind: effects, sounds,
 * log lines and a pickup. Crate builds one with all its references filled in; the first frame then
 * starts the component, which checks its drop point and draws its random numbers. Tests that need
 * a certain pickup therefore set randomNumber after that frame, while the test of the missing drop
 * point clears it before.
 */
#include "game/level/Props.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

namespace
{

class Breakables : public testsupport::HeroWorld
{
protected:
    // Makes a template in memory that holds nothing but a name. Its copies do nothing by
    // themselves and can be found by Count.
    static PrefabRef Named(const char* name)
    {
        return std::make_shared<const Prefab>(Prefab{name, "inline test prefab", {{"name", name}}});
    }

    /// A crate at x with its drop point above it, every template and both knock sounds set.
    game::Props& Crate(float x, int health = 1)
    {
        GameObject& point = Spawn({{"name", "DropPoint"}}, {x, 1.0f, 0.0f});
        GameObject& crate = Spawn(
            {{"name", "Crate"}, {"components", {{{"type", "Props"}, {"Health", health}}}}}, {x, 0.0f, 0.0f});
        auto& props = *crate.GetComponent<game::Props>();
        // These are set between the spawn and the first frame, in time for the check made when the
        // component starts.
        props.CoinSpawnPoint = &point;
        props.Coin = Named("GoldDrop");
        props.Coin1 = Named("SilverDrop");
        props.MagicPortion = Named("PotionDrop");
        props.PropsHitFX2 = Named("Splinters");
        auto* assets = t.app().Get<Assets>();
        props.SoundFX1 = assets->Load<AudioClip>("enemy_hurt");
        props.SoundSFX2 = assets->Load<AudioClip>("cage_break");
        return props;
    }

    // Counts each object the scene still lists, with no regard to a pending removal. That is why
    // tests step a frame before they expect something to be gone.
    size_t Count(const std::string& name)
    {
        size_t n = 0;
        for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
        {
            n += o->GetName() == name ? 1 : 0;
        }
        return n;
    }

    // A crate draws one of two clips for its knock, so the sum counts knocks whichever clip was
    // drawn.
    size_t Knocks()
    {
        auto* rec = t.app().Get<AudioRecorder>();
        return rec->Count("enemy_hurt", AudioEventKind::OneShot) +
               rec->Count("cage_break", AudioEventKind::OneShot);
    }
};

} // namespace

TEST_F(Breakables, TheDropAndTheKnockAreDrawnAtStartAndKept)
{
    std::set<int> drops;
    std::set<int> knocks;
    std::vector<game::Props*> crates;
    // Enough crates to see each outcome. If the three drops are equally likely, the chance that
    // one is missing among 30 is about 3 * (2/3)^30, or 1.6 in 100,000.
    for (int i = 0; i < 30; ++i)
    {
        crates.push_back(&Crate(float(i) * 2.0f));
    }
    Frames(1);
    for (game::Props* p : crates)
    {
        drops.insert(p->randomNumber);
        knocks.insert(p->randomNumberAudio);
    }
    EXPECT_EQ(drops, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(knocks, (std::set<int>{0, 1}));
    const int first = crates[0]->randomNumber;
    // Further frames would show a number that is drawn again instead of kept.
    Frames(30);
    EXPECT_EQ(crates[0]->randomNumber, first);
}

TEST_F(Breakables, ABrokenCrateLeavesTheChosenPickupAtItsDropPoint)
{
    const char* drops[] = {"GoldDrop", "SilverDrop", "PotionDrop"};
    for (int choice = 0; choice < 3; ++choice)
    {
        SCOPED_TRACE(drops[choice]);
        game::Props& crate = Crate(float(choice) * 5.0f);
        // Watches the crate's object, because the reference to its component must not be used
        // after the removal.
        Ref<GameObject> object = &crate.GetGameObject();
        Frames(1);
        // Replaces the random draw. Before the first frame this would be overwritten by the draw
        // itself.
        crate.randomNumber = choice;
        crate.TakeDamage(1, "Sword");
        Frames(1);
        EXPECT_FALSE(object) << "removed at the end of the frame";
        ASSERT_EQ(Count(drops[choice]), 1u);
        for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
        {
            if (o->GetName() == drops[choice])
            {
                // The drop point is 1 unit above the crate, so a pickup created at the crate's own
                // position would fail here.
                EXPECT_EQ(o->GetTransform().GetPosition(), (Vector3{float(choice) * 5.0f, 1.0f, 0.0f}));
                Object::Destroy(o);
            }
        }
        Frames(1);
    }
}

TEST_F(Breakables, EachSourceGetsItsOwnReaction)
{
    // What one hit from a source should add: knock sounds and lines in the log.
    struct Row
    {
        const char* source;
        size_t knocks;
        size_t spellLines;
    };
    const Row rows[] = {{"Sword", 1, 0}, {"Spell", 0, 1}, {"Spit", 0, 0}};
    float x = 0.0f;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.source);
        game::Props& crate = Crate(x, 3);
        Frames(1);
        // Sounds, log lines and effects carry over from row to row, so each row compares against
        // counts taken just before its own hit.
        const size_t knocksBefore = Knocks();
        const size_t linesBefore = Log::Count("Ouch Spell Hurts!");
        const size_t effectsBefore = Count("Splinters");
        crate.TakeDamage(1, r.source);
        // Each source costs one hit point, 3 to 2, even one with no reaction of its own.
        EXPECT_EQ(crate.Health, 2);
        EXPECT_EQ(Count("Splinters"), effectsBefore + 1);
        EXPECT_EQ(Knocks() - knocksBefore, r.knocks);
        EXPECT_EQ(Log::Count("Ouch Spell Hurts!") - linesBefore, r.spellLines);
        Frames(1);
        EXPECT_TRUE(crate.GetGameObject().ActiveSelf()) << "still standing with 2 hit points";
        x += 5.0f;
    }
    // Every hit effect goes 0.8 s after its hit.
    t.StepSeconds(0.85f, 0.05f);
    EXPECT_EQ(Count("Splinters"), 0u);
}

TEST_F(Breakables, SwordHitsAreSilentWithSoundEffectsOff)
{
    // Stored before the crate exists, so the setting is in place whether it is read at the start
    // or at the hit.
    PlayerPrefs::SetInt("SFX", 0);
    game::Props& crate = Crate(0.0f, 5);
    Frames(1);
    crate.TakeDamage(1, "Sword");
    EXPECT_EQ(Knocks(), 0u);
}

TEST_F(Breakables, ASecondHitInTheFrameItBrokeLeavesNoSecondPickup)
{
    game::Props& crate = Crate(0.0f);
    Frames(1);
    // Fixes the drop to gold, so a second pickup would raise the one count that is checked.
    crate.randomNumber = 0;
    // Two colliders of one crate inside one sword stroke: both hits land before the removal.
    crate.TakeDamage(1, "Sword");
    // The crate has no hit points left but its object exists until the frame ends, so this call
    // still reaches it.
    crate.TakeDamage(1, "Sword");
    Frames(1);
    EXPECT_EQ(Count("GoldDrop"), 1u);
}

TEST_F(Breakables, AMissingDropPointIsReportedOnceAndTheCrateDoesNothingMore)
{
    game::Props& crate = Crate(0.0f, 1);
    // Crate has just filled this in; clearing it before the first frame makes the component find
    // it empty when it starts.
    crate.CoinSpawnPoint = nullptr;
    Ref<GameObject> object = &crate.GetGameObject();
    Frames(1);
    // One hit point means this hit would normally break the crate. It still gives its effect, but
    // no pickup appears and the object stays.
    crate.TakeDamage(1, "Sword");
    crate.TakeDamage(1, "Sword");
    Frames(1);
    EXPECT_TRUE(object);
    EXPECT_EQ(Count("Splinters"), 1u) << "the second hit is not taken";
    EXPECT_EQ(Count("GoldDrop") + Count("SilverDrop") + Count("PotionDrop"), 0u);
    size_t warnings = 0;
    // Comparing level and full text keeps other log lines out of the count, which must be 1 after
    // the start and both hits.
    for (const LogLine& l : Log::Lines())
    {
        warnings += l.level == LogLevel::Warning &&
                    l.text == "object \"Crate\": Props.CoinSpawnPoint is empty; the component stays idle";
    }
    EXPECT_EQ(warnings, 1u);
}
