/*
 * Plays the three rewarded-video buttons against a scripted ad service and checks what each
 * outcome changes in the saved coins, the hero's death state and the log. Each test builds its own
 * AdWorld, whose mode decides how a video ends or whether one ever becomes ready, then adds
 * buttons and steps frames. Most tests press a real button, so the result travels from the service
 * through the button's handler; the table of revive cases calls the handler directly to isolate
 * its writes. Coins, points and charges live in preferences and static fields, so tests that
 * compare them write a starting value first.
 */
#include "AdWorld.h"

#include "engine/anim/Animator.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/ads/FreeCoinsAds.h"
#include "game/ads/KestraAdsButton.h"
#include "game/ads/ReviveAd.h"
#include "game/pickups/CoinValueSetter.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"
#include "game/state/Purchases.h"
#include "game/state/SaveKeys.h"

using namespace engine;
using namespace game;
using testsupport::AdWorld;

namespace
{

const char* kFailed = "Video failed to show";
const char* kSkipped = "The player skipped the video - DO NOT REWARD!";

// The hero, dead, with its revive panel open, as the health component leaves them at death.
struct DeadHero
{
    GameObject* panel = nullptr;
    Animator* animator = nullptr;
    ReviveAd* button = nullptr;

    // The button gets its panel and animator before the first frame, so it never runs without
    // them. The death values are written only after that frame, because anything the hero's
    // components do while starting would otherwise overwrite them.
    explicit DeadHero(AdWorld& w)
    {
        GameObject& hero =
            Instantiate(*w.t.app().Get<Assets>()->Load<Prefab>("Hero"), {0, 0, 0}, Quaternion::Identity());
        animator = hero.GetComponent<Animator>();
        panel = &GameObject::Create("RevivePanel");
        button = &w.AddButton<ReviveAd>("VideoButton", panel);
        button->ReviveUI = panel;
        button->PlayerAnimator = animator;
        w.t.Step(1);
        Health::isPlayerDie = true;
        Health::Helthval = 0;
        animator->SetBool("Die", true);
    }
};

} // namespace

TEST(FreeCoinsAds, TwoFinishedVideosAddFiftyAndTheSavedTotalShowsIt)
{
    AdWorld w;
    // A start of 7 separates adding from overwriting: 7 + 25 = 32 after the first video and 32 +
    // 25 = 57 after the second.
    PlayerPrefs::SetInt(SaveKeys::Coin, 7);
    FreeCoinsAds& ad = w.AddButton<FreeCoinsAds>("FreeCoins");
    GameObject& label = GameObject::Create("CoinLabel");
    Text& text = label.AddComponent<Text>();
    label.AddComponent<CoinValueSetter>();

    w.WatchVideoThrough(ad.GetGameObject());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 32);
    w.WatchVideoThrough(ad.GetGameObject());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 57);
    // The label follows the saved total from its own component, so it needs a frame after the last
    // reward before its text is read.
    w.t.Step(1);
    EXPECT_EQ(text.GetText(), "57");
    EXPECT_EQ(Log::Count(kFailed) + Log::Count(kSkipped), 0u);
}

TEST(RewardedButtons, GreyedOutWhileNotReadyAndClickableInTheFirstReadyFrame)
{
    AdWorld w;
    FreeCoinsAds& coins = w.AddButton<FreeCoinsAds>("FreeCoins");
    ReviveAd& revive = w.AddButton<ReviveAd>("Revive");
    KestraAdsButton& plain = w.AddButton<KestraAdsButton>("Plain");
    std::vector<Button*> buttons;
    for (Component* c : std::initializer_list<Component*>{&coins, &revive, &plain})
    {
        buttons.push_back(c->GetComponent<Button>());
    }
    int readyFrames = 0;
    // Before readiness all three buttons must refuse a click. In the first ready frame only the
    // first button is tried, since its accepted click starts the video and ends the search.
    for (int frame = 0; frame < 120; ++frame)
    {
        w.t.Step(1);
        bool ready = w.ads->IsReady("rewardedVideo");
        readyFrames += ready ? 1 : 0;
        for (Button* b : buttons)
        {
            ASSERT_EQ(b->IsInteractable(), ready) << "frame " << frame;
            EXPECT_EQ(b->Click(), ready);
            if (ready)
            {
                break; // one video at a time
            }
        }
        if (ready)
        {
            break;
        }
    }
    // The loop stops at the first ready frame, so this count is 1 or 0; 0 means 120 frames passed
    // without readiness.
    ASSERT_EQ(readyFrames, 1) << "the service became ready within two seconds";
    w.t.Step(1);
    for (Button* b : buttons)
    {
        EXPECT_FALSE(b->IsInteractable()) << "greyed out again while the video shows";
    }
}

TEST(RewardedButtons, NeverReadyKeepsEveryButtonGreyedOut)
{
    // Three seconds is longer than the two within which the previous test expects a working
    // service to be ready, so a late start cannot be mistaken for a refusal.
    AdWorld w(AdMode::Never);
    Button* b = w.AddButton<FreeCoinsAds>("FreeCoins").GetComponent<Button>();
    w.t.StepSeconds(3.0f);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_FALSE(b->Click());
    EXPECT_FALSE(w.ads->IsShowing());
}

TEST(RewardedButtons, FailedAndSkippedVideosLogTheirLineAndGiveNothing)
{
    struct Case
    {
        AdMode mode;
        bool closeEarly;
        const char* line;
        LogLevel level;
    };
    // The last row has a playable video that the player closes, and it must end exactly like a
    // skip reported by the service: same line, same level, no coins.
    const Case cases[] = {
        {AdMode::Fail, false, kFailed, LogLevel::Error},
        {AdMode::Skip, false, kSkipped, LogLevel::Warning},
        {AdMode::Ready, true, kSkipped, LogLevel::Warning},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        AdWorld w(c.mode);
        PlayerPrefs::SetInt(SaveKeys::Coin, 100);
        FreeCoinsAds& coins = w.AddButton<FreeCoinsAds>("FreeCoins");
        ASSERT_TRUE(w.StepUntilReady());
        w.t.Step(1);
        ASSERT_TRUE(coins.GetComponent<Button>()->Click());
        w.t.Step(2);
        // Two frames after the click a playable video must still be on screen, otherwise its close
        // button could not be found and pressed.
        if (c.closeEarly)
        {
            ASSERT_TRUE(w.ads->IsShowing());
            ASSERT_TRUE(w.t.app().FindObject(BuiltinAdService::kCloseName)->GetComponent<Button>()->Click());
        }
        w.t.Step(2);
        EXPECT_TRUE(Log::Contains(c.line, c.level));
        // Two rows expect the skipped line exactly once, so this count relies on each new AdWorld
        // starting with an empty log.
        EXPECT_EQ(Log::Count(c.line), 1u);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 100);
    }
}

TEST(ReviveAd, AWatchedVideoRevivesInPlaceWithFullPointsAndTakesNoCoins)
{
    struct Case
    {
        bool spell, extraSpell, extraHealth;
        int charges, points;
    };
    // Charges follow the spell flags and points follow the health flag: 3 normally, 4 with the
    // extra purchase. The last row owns the extra spell purchase but not the spell itself, so its
    // charges stay at 1 while its points still rise to 4.
    const Case cases[] = {
        {false, false, false, 1, 3}, // without the ability the charges stay as they were
        {true, false, false, 3, 3},
        {true, true, true, 4, 4},
        {false, true, true, 1, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.spell << c.extraSpell << c.extraHealth);
        AdWorld w;
        PlayerPrefs::SetInt(SaveKeys::Coin, 300);
        DeadHero hero(w);
        // One charge differs from both refill values, 3 and 4, so an untouched count can be told
        // from a refilled one.
        MagicPortion::SpellCount = 1;
        Purchases::isSpellEnabled = c.spell;
        Purchases::isExtraSpellPurchases = c.extraSpell;
        Purchases::isExtraHealthPurchased = c.extraHealth;
        // Only the revive's own writes are measured: the hero's health component would refill on its own.
        hero.button->HandleShowResult(ShowResult::Finished);
        EXPECT_FALSE(hero.panel->ActiveSelf());
        EXPECT_FALSE(Health::isPlayerDie);
        EXPECT_FALSE(hero.animator->GetBool("Die"));
        EXPECT_EQ(MagicPortion::SpellCount, c.charges);
        EXPECT_EQ(Health::Helthval, c.points);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 300);
    }
}

TEST(ReviveAd, ASkippedVideoLeavesTheHeroDeadAndThePanelOpen)
{
    AdWorld w(AdMode::Skip);
    DeadHero hero(w);
    ASSERT_TRUE(w.StepUntilReady());
    w.t.Step(1);
    ASSERT_TRUE(hero.button->GetComponent<Button>()->Click());
    // These frames let the skip reach the handler; the log line below proves it arrived, so the
    // unchanged death state is not just a result still pending.
    w.t.Step(3);
    EXPECT_TRUE(Log::Contains(kSkipped, LogLevel::Warning));
    EXPECT_TRUE(hero.panel->ActiveSelf());
    EXPECT_TRUE(Health::isPlayerDie);
    EXPECT_TRUE(hero.animator->GetBool("Die"));
}

TEST(ReviveAd, AWatchedVideoThroughTheButtonRevives)
{
    AdWorld w;
    DeadHero hero(w);
    // Points and charges are not compared here, because frames pass and the hero's own components
    // may change them. The table above measures those values without stepping.
    w.WatchVideoThrough(hero.button->GetGameObject());
    EXPECT_FALSE(hero.panel->ActiveSelf());
    EXPECT_FALSE(Health::isPlayerDie);
    EXPECT_FALSE(hero.animator->GetBool("Die"));
}

TEST(KestraAdsButton, AFinishedVideoChangesNothing)
{
    AdWorld w;
    PlayerPrefs::SetInt(SaveKeys::Coin, 40);
    KestraAdsButton& plain = w.AddButton<KestraAdsButton>("Plain");
    w.WatchVideoThrough(plain.GetGameObject());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Coin, 0), 40);
    EXPECT_EQ(Log::Count(kFailed) + Log::Count(kSkipped), 0u);
    // Coins and the two warning lines would also be unchanged if no service had run, so the
    // start-up line confirms that the built-in one did.
    EXPECT_TRUE(Log::Contains("Ads: built-in service initialised for game 4127093 (test mode)"));
}
