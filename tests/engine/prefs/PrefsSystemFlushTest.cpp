#include "PrefsTestFiles.h"
#include "engine/core/App.h"
#include "engine/prefs/PrefsSystem.h"

#include <gtest/gtest.h>

using engine::PrefsSystem;
using prefstest::ReadText;
using prefstest::TempFolder;
using prefstest::WriteText;

namespace
{

// The browser build writes its storage through from this hook, so it must follow exactly the saves that
// reached the file: none for a frame without changes, none for a save that failed.
TEST(PrefsSystemFlush, SavedHookFollowsOnlySavesThatReachedTheFile)
{
    TempFolder folder;
    engine::AppConfig config;
    config.echoLog = false;
    engine::App app(config);

    const std::filesystem::path blocker = folder.Path() / "not-a-folder";
    WriteText(blocker, "x");
    struct Case
    {
        const char* what;
        std::filesystem::path file;
        bool change;
        int expectedCalls;
    };
    const Case cases[] = {
        {"a frame without changes", folder.Path() / "a" / "prefs.json", false, 0},
        {"a change written", folder.Path() / "b" / "prefs.json", true, 1},
        {"a save that cannot reach its folder", blocker / "prefs.json", true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PrefsSystem prefs(c.file);
        int calls = 0;
        prefs.SetOnSaved([&] { ++calls; });
        if (c.change)
        {
            prefs.Store().SetInt("Coin", 7);
        }
        prefs.EndFrame(app);
        prefs.EndFrame(app); // nothing new: no second save, no second call
        EXPECT_EQ(calls, c.expectedCalls);
        if (c.expectedCalls > 0)
        {
            EXPECT_NE(ReadText(c.file).find("\"Coin\": 7"), std::string::npos);
        }
    }
}

} // namespace
