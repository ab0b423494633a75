/*
 * Plays the first level's coins, monsters and spell display through real input and frames, and
 * compares the outcome with the score, the saved prefs and the HUD. Objects that may vanish during
 * play are held through Ref, which tests false once its object is gone; that is how a taken coin
 * or a slain monster is noticed. Tests that need a fresh level call Load again and look objects up
 * anew by path.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyAI.h"
#include "game/pickups/CoinCollecting.h"
#include "scenes/Level1Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using game::CoinCollecting;
using level1::Find;
using level1::Level1;

namespace
{

// Collects before anything is picked up, so the caller can later count which of the same objects
// have gone.
std::vector<Ref<GameObject>> Tagged(const std::string& tag)
{
    std::vector<Ref<GameObject>> found;
    for (GameObject* o : App::Instance().GetActiveScene().GetAllObjects())
    {
        if (o->GetTag() == tag)
        {
            found.emplace_back(o);
        }
    }
    return found;
}

} // namespace

TEST_F(Level1, RunningFromTheStartCollectsTheCoinsOnTheWay)
{
    std::vector<Ref<GameObject>> coins = Tagged("GoldCoin");
    ASSERT_GE(coins.size(), 15u) << "the route is lined with coins";
    // The score is static and may not start at zero, so only the difference is checked.
    const int32_t before = CoinCollecting::ScoreText;

    // Far enough to pass the first coins, short of the first gap.
    Run(1.0f);
    // One second at six units a second covers at most six units.
    Frames(60);
    Run(0.0f);
    Frames(5);

    int taken = 0;
    for (const Ref<GameObject>& coin : coins)
    {
        taken += coin ? 0 : 1;
    }
    EXPECT_GE(taken, 1);
    EXPECT_LT(size_t(taken), coins.size()) << "only the ones the hero touched";
    // Ten points a coin: three taken from a score of 20 must give 50.
    EXPECT_EQ(CoinCollecting::ScoreText, before + 10 * taken);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), CoinCollecting::ScoreText);
    EXPECT_EQ(Find("Canvas/HUD/Coins/Collected").GetComponent<Text>()->GetText(),
              std::to_string(CoinCollecting::ScoreText));
}

TEST_F(Level1, EveryMonsterInTheLevelFallsToTheSword)
{
    std::vector<std::string> monsters;
    for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
    {
        if (o->GetComponent<game::EnemyAI>() != nullptr)
        {
            monsters.push_back(o->GetPath());
        }
    }
    ASSERT_GE(monsters.size(), 2u);
    for (const std::string& path : monsters)
    {
        // Each fight gets a fresh level, so wounds from the last one do not carry over. Only paths
        // are kept between rounds, since a reload replaces the objects.
        Load();
        Ref<GameObject> monster(&Find(path));
        const Vector2 at = monster->GetTransform().GetPosition().XY();
        ASSERT_GT(at.x, 40.0f) << path << " waits until the player has learnt to jump";
        // The ray starts half a unit above the monster's height and one unit to its left, which
        // puts the hero on the ground there instead of in the air or inside it.
        const std::optional<float> ground = level1::SurfaceBelow(at.x - 1.0f, at.y + 0.5f);
        ASSERT_TRUE(ground) << path;
        PlaceHero({at.x - 1.0f, *ground});
        Frames(2);

        // Face the monster, close in to sword reach, and swing whenever the last swing has had its time.
        int swings = 0;
        // Ten seconds at most; the loop ends early once the monster is gone.
        for (int frame = 0; frame < 60 * 10 && monster; ++frame)
        {
            const float dx = monster->GetTransform().GetPosition().x - HeroAt().x;
            const bool facing =
                (dx > 0.0f) == hero->GetComponent<game::CharacterController2D>()->m_FacingRight;
            // Running is also how the hero turns, so he moves when facing away even at close
            // range. At dx -0.5 facing left he stands still; facing right he runs left first.
            Run(!facing || std::abs(dx) > 0.9f ? (dx > 0.0f ? 1.0f : -1.0f) : 0.0f);
            // At most one swing every twenty frames, a third of a second. Reach is a little wider
            // than the stopping distance of 0.9, so a hero who has stopped can strike.
            if (facing && std::abs(dx) <= 1.0f && frame % 20 == 0)
            {
                Input().SetButton("Fire1", true, InputSource::Script);
                Input().SetButton("Fire1", false, InputSource::Script);
                ++swings;
            }
            Frames(1);
        }
        EXPECT_FALSE(monster) << path << " still standing after " << swings << " swings";
    }
}

TEST_F(Level1, TheSpellControlAndChargesShowOnlyWithTheSpellAbility)
{
    for (const bool owned : {false, true})
    {
        PlayerPrefs::SetInt("isSpellEnabled", owned ? 1 : 0);
        Frames(1); // the ability flag follows its key a frame later, as when coming from the menus
        Load();
        EXPECT_EQ(Find("Canvas/TouchControls/Spell").ActiveSelf(), owned);
        for (const char* icon : {"Charge1", "Charge2", "Charge3", "Slot1", "Slot2", "Slot3"})
        {
            EXPECT_EQ(Find(std::string("Canvas/HUD/Spells/") + icon).GetComponent<Image>()->IsEnabled(),
                      owned)
                << icon << ", owned " << owned;
        }
        EXPECT_FALSE(Find("Canvas/HUD/Spells/Charge4").GetComponent<Image>()->IsEnabled())
            << "the fourth charge is an upgrade of its own";
    }
}
