/*
 * Checks the state that outlives a scene: the key names, the single GameManager and Purchases
 * objects, and how each of them follows the stored keys. InstallHolderScenes makes each scene load
 * create both objects again, so a second copy has to give way to the first one in the persistent
 * scene. The two differ in timing: Purchases copies its keys every frame, GameManager just once.
 * Their values are static, so they are read through the class.
 */
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/GameManager.h"
#include "game/state/Purchases.h"
#include "game/state/SaveKeys.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace
{

// Every test scene holds one GameManager and one Purchases object, as every shipped scene does.
void InstallHolderScenes(App& app)
{
    // Runs for each scene that is loaded, so each load after the first brings a rival for both
    // holders.
    app.SetSceneBuilder(
        [](App&, int, Scene&)
        {
            GameObject::Create("GameManager").AddComponent<GameManager>();
            GameObject::Create("Purchases").AddComponent<Purchases>();
        },
        3);
}

size_t CountAlive(App& app, const char* name)
{
    size_t n = 0;
    // The surviving holders live in the persistent scene and new copies arrive in the active one,
    // so both have to be searched.
    for (Scene* s : {&app.GetActiveScene(), &app.GetPersistentScene()})
    {
        for (GameObject* o : s->GetAllObjects())
        {
            n += o->GetName() == name ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(SaveKeys, CompositeKeysAreBuiltInOnePlace)
{
    EXPECT_EQ(SaveKeys::CageKey(3, "2"), "Level3,2");
    EXPECT_EQ(SaveKeys::CageKey(10, "3"), "Level10,3");
    EXPECT_EQ(SaveKeys::UnlockKey(2), "isLevel2Unlocked");
    // LevelOfScene(3) must be 1 for this to hold: the key for finishing scene 3 is the one that
    // unlocks level 2.
    EXPECT_EQ(SaveKeys::UnlockKey(SaveKeys::LevelOfScene(3) + 1), "isLevel2Unlocked");
}

TEST(SingleInstance, ReloadingKeepsExactlyOneOfEachTheFirst)
{
    testsupport::GameApp t;
    InstallHolderScenes(t.app());
    t.app().LoadSceneNow(1);
    GameManager* first = GameManager::instance.Get();
    Purchases* firstPurchases = Purchases::purchasesInstance.Get();
    ASSERT_NE(first, nullptr);
    // Loads scenes 1, 2 and 1 again, so both a reload of the same scene and a change to another
    // are tried.
    for (int i = 0; i < 3; ++i)
    {
        t.app().LoadScene(i % 2 == 0 ? 1 : 2);
        // LoadScene only asks for the load, unlike LoadSceneNow, so steps are needed for it to
        // happen and for the extra copies to go.
        t.Step(2);
        EXPECT_EQ(CountAlive(t.app(), "GameManager"), 1u);
        EXPECT_EQ(CountAlive(t.app(), "Purchases"), 1u);
        // A count of one would also fit a new object replacing the old; the same pointer rules
        // that out.
        EXPECT_EQ(GameManager::instance.Get(), first);
        EXPECT_EQ(Purchases::purchasesInstance.Get(), firstPurchases);
    }
    EXPECT_EQ(&first->GetGameObject(), t.app().FindObject("GameManager"));
    EXPECT_EQ(first->GetGameObject().GetScene(), &t.app().GetPersistentScene());
}

TEST(Purchases, FlagsFollowTheKeysWithinAFrameAndAfterAClear)
{
    testsupport::GameApp t;
    InstallHolderScenes(t.app());
    t.app().LoadSceneNow(1);
    t.Step(1);
    EXPECT_FALSE(Purchases::isExtraHealthPurchased);

    PlayerPrefs::SetInt(SaveKeys::isExtraHealthPurchased, 1);
    PlayerPrefs::SetInt(SaveKeys::isSpellEnabled, 2); // only 1 means yes
    PlayerPrefs::SetInt(SaveKeys::isExtraSpellPurchases, 1);
    t.Step(1);
    EXPECT_TRUE(Purchases::isExtraHealthPurchased);
    EXPECT_FALSE(Purchases::isSpellEnabled);
    EXPECT_TRUE(Purchases::isExtraSpellPurchases);

    // The keys decide, every frame, even while none of them is written.
    Purchases::isExtraHealthPurchased = false;
    // Both flags are set against their keys by hand, one in each direction, and a single step must
    // correct them.
    Purchases::isSpellEnabled = true;
    t.Step(1);
    EXPECT_TRUE(Purchases::isExtraHealthPurchased);
    EXPECT_FALSE(Purchases::isSpellEnabled);

    // With the keys gone, each flag checked below must fall back to false.
    PlayerPrefs::DeleteAll();
    t.Step(1);
    EXPECT_FALSE(Purchases::isExtraHealthPurchased);
    EXPECT_FALSE(Purchases::isExtraSpellPurchases);
}

TEST(GameManager, ReadsSavedProgressOnceAndNeverRefreshes)
{
    testsupport::GameApp t;
    // The keys must be stored before the first load, as GameManager copies them when it starts.
    PlayerPrefs::SetInt(SaveKeys::Coin, 120);
    PlayerPrefs::SetInt(SaveKeys::CageKey(3, "2"), 1);
    PlayerPrefs::SetInt(SaveKeys::CageKey(10, "3"), 1);
    InstallHolderScenes(t.app());
    t.app().LoadSceneNow(1);
    t.Step(1);
    EXPECT_EQ(GameManager::Coin, 120);
    EXPECT_EQ(GameManager::Level3_2, 1);
    EXPECT_EQ(GameManager::Level10_3, 1);
    EXPECT_EQ(GameManager::Level3_1, 0);

    // The key changes and scene 2 brings another GameManager. Had that copy read the keys before
    // giving way, the static Coin would now be 5.
    PlayerPrefs::SetInt(SaveKeys::Coin, 5);
    t.app().LoadScene(2);
    t.Step(3);
    EXPECT_EQ(GameManager::Coin, 120) << "the copy is taken once, by the surviving instance";
    // No unlock keys were stored, so these are the defaults: level 1 open, level 2 closed.
    EXPECT_EQ(GameManager::isLevel1Unlocked, 1);
    EXPECT_EQ(GameManager::isLevel2Unlocked, 0);
}
