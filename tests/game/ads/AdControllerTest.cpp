/*
 * Runs the ad controller and the video trigger in a headless AdWorld against the built-in ad
 * service. The scene builder ignores the index, so each load creates another controller and the
 * tests can check that a single one survives. Showing a video depends on order: load a scene, step
 * until the service is ready, trigger, then step six seconds to let it run out.
 */
#include "AdWorld.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdController.h"
#include "game/ads/VideoAdTriggerer.h"

using namespace engine;
using namespace game;
using testsupport::AdWorld;

namespace
{

void InstallControllerScenes(App& app)
{
    app.SetSceneBuilder(
        [](App&, int, Scene&)
        {
            GameObject::Create("AdController").AddComponent<AdController>();
            GameObject::Create("Home").AddComponent<VideoAdTriggerer>();
        },
        3);
}

size_t CountControllers(App& app)
{
    size_t n = 0;
    // Both scenes are searched so that a controller kept in the persistent scene and a duplicate
    // left in the active one would both be counted.
    for (Scene* s : {&app.GetActiveScene(), &app.GetPersistentScene()})
    {
        for (GameObject* o : s->GetAllObjects())
        {
            n += o->GetComponent<AdController>() != nullptr ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(AdController, OneForTheRunInitialisedWithTheSettingsIdentifier)
{
    AdWorld w;
    InstallControllerScenes(w.t.app());
    w.t.app().LoadSceneNow(1);
    AdController* first = AdController::instance.Get();
    ASSERT_NE(first, nullptr);
    // Covers a move to another scene, a return, and a reload of the current scene; the pointer
    // check also catches a replacement that leaves the count at one.
    for (int scene : {2, 1, 1})
    {
        w.t.app().LoadScene(scene);
        w.t.Step(2);
        EXPECT_EQ(CountControllers(w.t.app()), 1u);
        EXPECT_EQ(AdController::instance.Get(), first);
    }
    EXPECT_TRUE(Log::Contains("Ads: built-in service initialised for game 4127093"));
}

TEST(VideoAdTriggerer, ShowsAnInterstitialOnlyWhenItIsReady)
{
    AdWorld w;
    InstallControllerScenes(w.t.app());
    w.t.app().LoadSceneNow(1);
    w.t.Step(1);
    VideoAdTriggerer* trigger = w.t.app().FindObject("Home")->GetComponent<VideoAdTriggerer>();
    trigger->VideoAdsTrigger();
    w.t.Step(1);
    EXPECT_FALSE(w.ads->IsShowing()) << "still loading";

    ASSERT_TRUE(w.StepUntilReady());
    trigger->VideoAdsTrigger();
    EXPECT_TRUE(w.ads->IsShowing());
    w.t.StepSeconds(6.0f);
    EXPECT_FALSE(w.ads->IsShowing());
}

TEST(VideoAdTriggerer, WithoutAControllerNothingHappens)
{
    AdWorld w;
    // No controller scene is installed here, so the trigger has to cope with there being no
    // AdController.
    GameObject::Create("Home").AddComponent<VideoAdTriggerer>().VideoAdsTrigger();
    w.t.Step(1);
    EXPECT_FALSE(w.ads->IsShowing());
}

TEST(AdController, TheRewardedCallShowsWithoutAReward)
{
    AdWorld w;
    PlayerPrefs::SetInt("Coin", 10);
    InstallControllerScenes(w.t.app());
    w.t.app().LoadSceneNow(1);
    ASSERT_TRUE(w.StepUntilReady());
    AdController::instance->ShowRewardedVideoAds();
    ASSERT_TRUE(w.ads->IsShowing());
    w.t.StepSeconds(6.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin", 0), 10);
}
