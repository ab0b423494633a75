/*
 * Tests the built-in ad service, from loading placements to reporting how a show ended, and the
 * reading of its settings. Service puts a BuiltinAdService into a test app and collects the
 * results its callback receives. The usual path is to initialise, step the app past the load time,
 * fetch the content of a placement and show it. The settings test works on files in a scratch
 * folder and needs no app.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/BuiltinAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace
{

// The step lengths in the tests depend on these times, such as 0.6 s to get past the 0.5 s load.
// The placements are left at their default.
AdSettings Quick()
{
    AdSettings s;
    s.gameId = "1234";
    s.loadSeconds = 0.5f;
    s.videoSeconds = 2.0f;
    return s;
}

struct Service
{
    testsupport::TestApp t;
    // The app owns the service, so this pointer is good only while t lives.
    BuiltinAdService* ads = nullptr;
    std::vector<ShowResult> results;

    explicit Service(AdMode mode)
    {
        ads = &t.app().AddSystem(std::make_unique<BuiltinAdService>(Quick(), mode));
    }
    ShowFinished Record()
    {
        // The callback holds the address of this Service, so the Service must stay in place and
        // alive while a show is pending.
        return [this](ShowResult r)
        {
            results.push_back(r);
        };
    }
    // Shows the rewarded placement once it is ready.
    void ShowWhenReady()
    {
        ads->Initialize("1234", false);
        t.StepSeconds(0.6f);
        std::optional<AdContent> c = ads->GetPlacementContent("rewardedVideo");
        // A failed ASSERT returns from this helper alone, and the calling test goes on.
        ASSERT_TRUE(c.has_value());
        ads->Show(*c, Record());
    }
};

std::filesystem::path Scratch(const char* name)
{
    // The process id keeps test processes that run at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("eb_ads_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

} // namespace

TEST(BuiltinAdService, PlacementsBecomeReadyAfterLoadingAndOnlyWhenInitialised)
{
    Service s(AdMode::Ready);
    // A full second is twice the load time, so this shows that loading is counted from Initialize
    // and not from when the service was added.
    s.t.StepSeconds(1.0f);
    EXPECT_FALSE(s.ads->IsReady("rewardedVideo")) << "nothing loads before initialising";
    s.ads->Initialize("1234", false);
    s.t.Step(1);
    EXPECT_FALSE(s.ads->IsReady("video"));
    EXPECT_FALSE(s.ads->GetPlacementContent("video").has_value());
    s.t.StepSeconds(0.5f);
    EXPECT_TRUE(s.ads->IsReady("video"));
    EXPECT_TRUE(s.ads->IsReady("rewardedVideo"));
    EXPECT_FALSE(s.ads->IsReady("banner")) << "only the configured placements";
    ASSERT_TRUE(s.ads->GetPlacementContent("video").has_value());
    EXPECT_EQ(s.ads->GetPlacementContent("video")->kind, AdContentKind::ShowAd);
}

TEST(BuiltinAdService, AVideoRunsItsCountdownToFinishedAndThePlacementsLoadAgain)
{
    Service s(AdMode::Ready);
    s.ShowWhenReady();
    GameObject* overlay = s.t.app().FindObject(BuiltinAdService::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetScene(), &s.t.app().GetPersistentScene()) << "a scene load does not end the video";
    EXPECT_FALSE(s.ads->IsReady("rewardedVideo")) << "nothing is ready while a video shows";
    Text* countdown = s.t.app().FindObject(BuiltinAdService::kCountdownName)->GetComponent<Text>();
    EXPECT_EQ(countdown->GetText(), "Video ends in 2 s - close to skip");
    s.t.StepSeconds(1.2f);
    // 0.8 s are left and the text says 1, so the remaining time is rounded up.
    EXPECT_EQ(countdown->GetText(), "Video ends in 1 s - close to skip");
    EXPECT_TRUE(s.results.empty());

    // 2.1 s in all is past the 2 s video. The result has arrived by then, and the overlay is
    // looked for only after one more frame.
    s.t.StepSeconds(0.9f);
    EXPECT_EQ(s.results, std::vector<ShowResult>{ShowResult::Finished});
    s.t.Step(1);
    EXPECT_EQ(s.t.app().FindObject(BuiltinAdService::kOverlayName), nullptr);
    EXPECT_FALSE(s.ads->IsReady("rewardedVideo"));
    // Loading starts over after the video, so the placement needs its 0.5 s again.
    s.t.StepSeconds(0.55f);
    EXPECT_TRUE(s.ads->IsReady("rewardedVideo"));
}

TEST(BuiltinAdService, ClosingEarlyIsSkippedAndTheVideoTakesEveryTap)
{
    Service s(AdMode::Ready);
    s.ShowWhenReady();
    s.t.Step(3);
    // The picture covers the screen with a button of its own, so a tap misses whatever lies below.
    Button* picture = s.t.app().FindObject("AdPicture")->GetComponent<Button>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsInteractable());
    // Being interactable with no listeners, the button takes a tap and does nothing with it.
    EXPECT_EQ(picture->OnClick().ListenerCount(), 0u);

    Button* close = s.t.app().FindObject(BuiltinAdService::kCloseName)->GetComponent<Button>();
    ASSERT_TRUE(close->Click());
    EXPECT_EQ(s.results, std::vector<ShowResult>{ShowResult::Skipped});
    // 3 s is longer than the whole video, so a countdown still running would have reported by now.
    s.t.StepSeconds(3.0f);
    EXPECT_EQ(s.results.size(), 1u) << "the countdown does not report a closed video again";
}

TEST(BuiltinAdService, ModesNeverFailAndSkipGiveTheirResultInALaterFrame)
{
    struct Case
    {
        AdMode mode;
        bool ready;
        std::optional<ShowResult> result;
    };
    const Case cases[] = {
        {AdMode::Never, false, std::nullopt},
        {AdMode::Fail, true, ShowResult::Failed},
        {AdMode::Skip, true, ShowResult::Skipped},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        Service s(c.mode);
        s.ads->Initialize("1234", false);
        s.t.StepSeconds(1.0f);
        EXPECT_EQ(s.ads->IsReady("rewardedVideo"), c.ready);
        if (!c.ready)
        {
            EXPECT_FALSE(s.ads->GetPlacementContent("rewardedVideo").has_value());
            // This mode has no result to compare, and the empty optional must not be dereferenced
            // below.
            continue;
        }
        s.ads->Show(*s.ads->GetPlacementContent("rewardedVideo"), s.Record());
        EXPECT_TRUE(s.results.empty()) << "never inside the caller's own click";
        EXPECT_EQ(s.t.app().FindObject(BuiltinAdService::kOverlayName), nullptr);
        s.t.Step(1);
        EXPECT_EQ(s.results, std::vector<ShowResult>{*c.result});
    }
}

TEST(AdSettings, MissingFileGivesDefaultsAndBadValuesNameTheField)
{
    AdSettings d = AdSettings::Load(Scratch("none.json"));
    EXPECT_EQ(d.gameId, "");
    EXPECT_EQ(d.placements, (std::vector<std::string>{"video", "rewardedVideo"}));

    struct Case
    {
        const char* json;
        const char* field;
    };
    const Case bad[] = {
        {R"({"gameId": 123})", "gameId"},
        {R"({"gameId": "12a"})", "gameId"},
        {R"({"placements": "video"})", "placements"},
        {R"({"placements": [""]})", "placements"},
        {R"({"loadSeconds": -1})", "loadSeconds"},
        {R"({"videoSeconds": "5"})", "videoSeconds"},
        {R"([1, 2])", ""},
    };
    for (const Case& c : bad)
    {
        SCOPED_TRACE(c.json);
        auto file = Scratch("ads.json");
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before Load reads it. Opening the file again empties what the last case wrote.
        std::ofstream(file) << c.json;
        try
        {
            AdSettings::Load(file);
            ADD_FAILURE() << "accepted";
        }
        catch (const DataError& e)
        {
            EXPECT_EQ(e.File(), file.string());
            EXPECT_EQ(e.Where(), c.field);
        }
    }
    EXPECT_EQ(ParseAdMode("skip"), AdMode::Skip);
    // A spelling that is not accepted gives nullopt instead of an exception.
    EXPECT_EQ(ParseAdMode("Ready"), std::nullopt);
}
