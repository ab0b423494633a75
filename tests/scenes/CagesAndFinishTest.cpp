/*
 * Exercises the cages and the finish of the first level in its loaded scene. Cages are damaged
 * either by calling TakeDamage directly or by real sword and spell input, and the results are read
 * back from PlayerPrefs, materials, the log and the level-complete panel. A broken cage is stored
 * under a key such as "Level1,2", which outlives a reload of the scene, so several tests call Load
 * again to see what the next visit does with it. The finish tests also set the static health and
 * spell counters beforehand, so that a refill can be seen.
 */
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/SimpleCameraShakeInVistacam.h"
#include "game/level/Cage.h"
#include "game/level/FinishTrigger.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"
#include "scenes/Level1Fixture.h"

#include <string>

using engine::GameObject;
using engine::PlayerPrefs;
using game::Cage;
using level1::Find;
using level1::Level1;

namespace
{

// The reference belongs to the scene that is loaded now, so tests look a cage up again after
// calling Load.
Cage& CageNamed(const std::string& name)
{
    return *Find("Cages/" + name).GetComponent<Cage>();
}

std::string MaterialOf(const std::string& cage)
{
    return Find("Cages/" + cage).GetComponent<engine::SpriteRenderer>()->GetMaterial()->GetName();
}

// Searches the scene directly because a missing object is a valid answer here, which Find cannot
// express as it returns a reference. An object already marked for destruction counts as gone.
bool Gone(const std::string& path)
{
    GameObject* o = engine::App::Instance().GetActiveScene().FindByPath(path);
    return o == nullptr || o->IsDestroyPending();
}

// Gives one digit per icon in cage order, so "101" means that the icons of cages 1 and 3 are
// enabled and that of cage 2 is not.
std::string LitIcons()
{
    std::string s;
    for (const char* icon : {"Cage1", "Cage2", "Cage3"})
    {
        s +=
            Find(std::string("LevelUI/LevelCompletePanel/") + icon).GetComponent<engine::Image>()->IsEnabled()
                ? '1'
                : '0';
    }
    return s;
}

// Counts lines that equal the text exactly, over the whole log and not just since the last action.
size_t LogCount(const std::string& text)
{
    size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines())
    {
        n += line.text == text ? 1 : 0;
    }
    return n;
}

} // namespace

TEST_F(Level1, ACageBreaksOnTheThirdSwordStrikeOrOneSpellAndStaysBrokenBelowZero)
{
    Cage& one = CageNamed("1");
    EXPECT_EQ(one.Cagehealth, 3);
    one.TakeDamage(1, "Sword");
    one.TakeDamage(1, "Sword");
    EXPECT_EQ(PlayerPrefs::GetInt("Level1,1", 0), 0) << "intact at 1 hit point";
    auto& shake = *Find("CameraRig/CameraShake").GetComponent<game::SimpleCameraShakeInVistacam>();
    one.TakeDamage(1, "Sword");
    // No frame runs between the third strike and this read, so the save has to happen inside
    // TakeDamage itself.
    EXPECT_EQ(PlayerPrefs::GetInt("Level1,1", 0), 1);
    EXPECT_TRUE(shake.isEnemyDie) << "a broken cage shakes the camera";

    Cage& two = CageNamed("2");
    two.TakeDamage(5, "Spell");
    EXPECT_EQ(two.Cagehealth, -2) << "hit points go below zero";
    EXPECT_EQ(PlayerPrefs::GetInt("Level1,2", 0), 1);
    EXPECT_EQ(LogCount("Spell"), 1u) << "every hit logs its source";
    EXPECT_EQ(LogCount("Sword"), 3u);
    Frames(1);
    EXPECT_TRUE(Gone("Cages/1"));
    EXPECT_TRUE(Gone("Cages/2"));
    EXPECT_FALSE(Gone("Cages/3"));
}

TEST_F(Level1, TheRealSwordBreaksACage)
{
    const engine::Vector3 cage = Find("Cages/1").GetTransform().GetPosition();
    PlaceHero({cage.x - 0.9f, cage.y + 0.05f});
    Frames(20);
    for (int strike = 0; strike < 3; ++strike)
    {
        // Press and release both arrive before the next frame, so each pass is a single press. The
        // 40 frames then let one swing play out before the next begins.
        Input().SetButton("Fire1", true, engine::InputSource::Script);
        Input().SetButton("Fire1", false, engine::InputSource::Script);
        Frames(40);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Level1,1", 0), 1) << "three swings at a cage break it";
}

TEST_F(Level1, TheRealSpellBreaksACageInOneCast)
{
    PlayerPrefs::SetInt("isSpellEnabled", 1);
    // The level is loaded again after the preference is set, so that anything reading it at
    // start-up finds the spell enabled.
    Load();
    Frames(2);
    const engine::Vector3 cage = Find("Cages/1").GetTransform().GetPosition();
    // The hero stands farther away than in the sword test, so the damage has to come from the
    // spell crossing the gap. The 90 frames leave time for the cast and the flight.
    PlaceHero({cage.x - 1.5f, cage.y + 0.05f});
    Frames(20);
    Input().SetButton("Fire2", true, engine::InputSource::Script);
    Input().SetButton("Fire2", false, engine::InputSource::Script);
    Frames(90);
    EXPECT_EQ(PlayerPrefs::GetInt("Level1,1", 0), 1) << "one spell (5 points) breaks a cage of 3";
    EXPECT_EQ(LogCount("Spell"), 1u);
}

TEST_F(Level1, AHitFlashesWhiteNormalWhiteAndANewHitRestartsIt)
{
    Cage& cage = CageNamed("3");
    cage.flashLength = 0.3f;
    // The test lands three hits of 1, which would break a cage with the usual 3 points. With 100
    // it ends at 97 and keeps flashing.
    cage.Cagehealth = 100;
    const std::string normal = MaterialOf("3");
    cage.TakeDamage(1, "Sword");
    std::string seen;
    for (int frame = 0; frame < 30; ++frame)
    {
        // Samples the material after every frame but adds a letter only when it changes, so a run
        // such as W W n n W W n n becomes "WnWn". The flash of 0.3 s splits into thirds of 0.1 s,
        // and the 30 frames reach past its end.
        Frames(1);
        const char c = MaterialOf("3") == "WhiteFlash" ? 'W' : 'n';
        if (seen.empty() || seen.back() != c)
        {
            seen += c;
        }
    }
    EXPECT_EQ(seen, "WnWn") << "white, normal, white, then normal for good";
    EXPECT_FALSE(cage.FlashActive);
    EXPECT_EQ(MaterialOf("3"), normal);

    cage.TakeDamage(1, "Sword");
    Frames(8); // into the middle third
    ASSERT_NE(MaterialOf("3"), "WhiteFlash");
    // Hits while the normal material is showing. Without a restart the next frame would still be
    // in the middle third and show the normal material.
    cage.TakeDamage(1, "Sword");
    Frames(1);
    EXPECT_EQ(MaterialOf("3"), "WhiteFlash") << "a new hit starts again from the first white third";
}

TEST_F(Level1, BrokenCagesStayGoneOnEveryVisitWhileIntactOnesReturnWhole)
{
    CageNamed("2").TakeDamage(5, "Spell");
    CageNamed("3").TakeDamage(1, "Sword");
    Frames(1);
    Load();
    EXPECT_TRUE(Gone("Cages/2")) << "removed at creation on the next visit";
    ASSERT_FALSE(Gone("Cages/3"));
    // The earlier strike left this cage at 2, but only breaking is saved, so the new visit starts
    // at 3 again.
    EXPECT_EQ(CageNamed("3").Cagehealth, 3) << "an intact cage starts with its full hit points";
    EXPECT_EQ(Cage::CageNumberHolder, 0);
    // A second reload shows that the first one did not use up the saved state.
    Load();
    EXPECT_TRUE(Gone("Cages/2"));
}

TEST_F(Level1, ACageNamedFourIsSavedAndRemovedButShownNowhere)
{
    // Used once before and once after the reload, because an object created by the test is not
    // part of the stored scene. Its name supplies the last part of the key, giving "Level1,4".
    auto addFour = []() -> GameObject&
    {
        GameObject& four = GameObject::Create("4");
        four.AddComponent<engine::SpriteRenderer>();
        four.AddComponent<Cage>();
        return four;
    };
    GameObject& four = addFour();
    Frames(1);
    four.GetComponent<Cage>()->TakeDamage(3, "Sword");
    EXPECT_EQ(PlayerPrefs::GetInt("Level1,4", 0), 1);
    Find("LevelUI/LevelCompletePanel").SetActive(true);
    EXPECT_EQ(LitIcons(), "000") << "the panel shows cages 1 to 3 only";
    Load();
    // The Ref turns empty when its object is destroyed, so it can be tested after the frame in
    // which the cage removes itself; a plain reference would dangle.
    engine::Ref<GameObject> again = &addFour();
    Frames(1);
    EXPECT_FALSE(again) << "a broken cage of any name is removed on the next visit";
}

TEST_F(Level1, TheFinishRefillsUnlocksLevelTwoAndShowsThePanelWithTheBrokenCagesOnly)
{
    CageNamed("1").TakeDamage(3, "Sword");
    CageNamed("3").TakeDamage(3, "Sword");
    // Both counters start below full, so the values checked later can only come from the refill.
    game::Health::Helthval = 1;
    game::MagicPortion::SpellCount = 0;
    EXPECT_FALSE(Find("LevelUI/LevelCompletePanel").ActiveSelf());
    const engine::Vector3 finish = Find("Finish").GetTransform().GetPosition();
    PlaceHero({finish.x, finish.y + 0.1f});
    // Stops at the first frame that shows the panel, so the single frame stepped afterwards really
    // is the next one, in which health drops from 5 to 3.
    for (int frame = 0; frame < 10 && !Find("LevelUI/LevelCompletePanel").ActiveSelf(); ++frame)
    {
        Frames(1);
    }
    ASSERT_TRUE(Find("LevelUI/LevelCompletePanel").ActiveSelf());
    Frames(1);
    EXPECT_EQ(game::Health::Helthval, 3) << "5 is brought back to full on the next frame";
    EXPECT_EQ(game::MagicPortion::SpellCount, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("isLevel2Unlocked", 0), 1);
    EXPECT_EQ(Find("LevelUI/LevelCompletePanel/Heading").GetComponent<engine::Text>()->GetText(), "Level 1");
    EXPECT_EQ(LitIcons(), "101");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the level runs on behind the panel";

    // A second touch applies every step again, through the value 5, but leaves the panel as first filled.
    CageNamed("2").TakeDamage(3, "Sword");
    game::Health::Helthval = 2;
    game::MagicPortion::SpellCount = 1;
    PlayerPrefs::SetInt("isLevel2Unlocked", 0);
    // Calling the handler directly runs no frame, which makes the value 5 visible before the next
    // frame cuts it back to 3.
    Find("Finish").GetComponent<game::FinishTrigger>()->OnTriggerEnter2D(
        *hero->GetComponent<engine::Collider2D>());
    EXPECT_EQ(game::Health::Helthval, 5);
    EXPECT_EQ(game::MagicPortion::SpellCount, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("isLevel2Unlocked", 0), 1);
    Frames(1);
    EXPECT_EQ(game::Health::Helthval, 3);
    EXPECT_EQ(LitIcons(), "101");
}

TEST_F(Level1, OnlyThePlayerTriggersTheFinish)
{
    const engine::Vector3 finish = Find("Finish").GetTransform().GetPosition();
    GameObject& crate = GameObject::Create("Crate");
    crate.GetTransform().SetPosition({finish.x, finish.y + 1.5f, 0.0f});
    crate.AddComponent<engine::Rigidbody2D>();
    crate.AddComponent<engine::BoxCollider2D>();
    Frames(60);
    // Guards against an empty pass: if the crate had never fallen through the trigger, the two
    // checks below would hold without testing anything.
    ASSERT_LT(crate.GetTransform().GetPosition().y, finish.y + 1.0f) << "the crate fell through the trigger";
    EXPECT_FALSE(Find("LevelUI/LevelCompletePanel").ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("isLevel2Unlocked", 0), 0);
}

TEST_F(Level1, TheLevelLabelNamesTheLevel)
{
    EXPECT_EQ(Find("LevelUI/LevelLabel").GetComponent<engine::Text>()->GetText(), "-- Level 1 --");
}
