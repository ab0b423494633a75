/*
 * Checks the player's device options from three sides: the panel buttons, the store that keeps
 * them in a file beside the save, and the parser. Panel wires a DeviceOptionsUI by hand, and its
 * labels and marks are read a frame after the buttons are pressed. SavedRun starts a whole app on
 * a given save path, so building two in turn on one Scratch folder acts as a restart. A Scratch
 * has to be declared before the SavedRun that uses it, because locals are destroyed in reverse and
 * the app must go before its folder does.
 */
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/DeviceOptionsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/menus/DeviceOptionsUI.h"
#include "game/menus/SettingsUI.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using namespace game;

namespace
{

// A game run on a save in a scratch folder; the device options sit beside it.
struct SavedRun
{
    testsupport::TestApp t;
    explicit SavedRun(const std::filesystem::path& save)
    {
        InstallEngine(t.app(), {testsupport::GameApp::SourceDirAssets(), save});
        RegisterGameComponents(t.app());
    }
    DeviceOptionsStore& Store() { return *t.app().Get<DeviceOptionsStore>(); }
};

struct Scratch
{
    // The process id keeps test processes running side by side apart. Within one process the path
    // repeats, so each test relies on the destructor having emptied it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("eb_device_" + std::to_string(getpid()));
    std::filesystem::path save = dir / "prefs.json";
    // Built from save, which is built from dir, so these three members must stay in this order.
    std::filesystem::path options = DeviceOptionsStore::FileNextTo(save);
    Scratch() { std::filesystem::create_directories(dir); }
    ~Scratch() { std::filesystem::remove_all(dir); }
};

struct Panel
{
    DeviceOptionsUI* ui = nullptr;
    Text* size = nullptr;
    Text* opacity = nullptr;
    Image* marks[4] = {};

    Panel()
    {
        GameObject& root = GameObject::Create("DeviceOptions");
        size = &GameObject::Create("Size", &root).AddComponent<Text>();
        opacity = &GameObject::Create("Opacity", &root).AddComponent<Text>();
        for (Image*& m : marks)
        {
            m = &GameObject::Create("Mark", &root).AddComponent<Image>();
        }
        // The panel component comes last and gets its fields before any frame is stepped, so its
        // first update already finds every label and mark.
        ui = &root.AddComponent<DeviceOptionsUI>();
        ui->controlsSizeLabel = size;
        ui->controlsOpacityLabel = opacity;
        ui->leftHandedMark = marks[0];
        ui->reducedMotionMark = marks[1];
        ui->reducedFlashingMark = marks[2];
        ui->fullscreenMark = marks[3];
    }
    // One digit per mark in the order left-handed, reduced motion, reduced flashing, fullscreen;
    // "1010" means left-handed and reduced flashing are on.
    std::string Marks() const
    {
        std::string s;
        for (Image* m : marks)
        {
            s += m->IsEnabled() ? '1' : '0';
        }
        return s;
    }
};

} // namespace

TEST(DeviceOptionsUI, EveryButtonChangesItsOptionAtOnceWithinRange)
{
    testsupport::GameApp g;
    Panel p;
    g.Step(1);
    EXPECT_EQ(p.size->GetText(), "100 %");
    EXPECT_EQ(p.opacity->GetText(), "60 %");
    EXPECT_EQ(p.Marks(), "0000");

    for (int i = 0; i < 8; ++i)
    {
        p.ui->ControlsBigger();
    }
    p.ui->ControlsFainter();
    g.Step(1);
    EXPECT_EQ(p.size->GetText(), "200 %") << "stops at twice the size";
    EXPECT_EQ(p.opacity->GetText(), "50 %");
    // The single press above moved opacity from 60 to 50, ten points. Ten more such steps would
    // end at -50, so the 20 % shown is the lower stop.
    for (int i = 0; i < 10; ++i)
    {
        p.ui->ControlsSmaller();
        p.ui->ControlsFainter();
    }
    g.Step(1);
    EXPECT_EQ(p.size->GetText(), "50 %");
    EXPECT_EQ(p.opacity->GetText(), "20 %") << "never invisible";

    p.ui->LeftHanded();
    p.ui->ReducedFlashing();
    g.Step(1);
    EXPECT_EQ(p.Marks(), "1010");
    EXPECT_TRUE(CurrentDeviceOptions().leftHanded);
    // Left-handed is pressed a second time and goes off, while the other two go on: "1010" becomes
    // "0111".
    p.ui->ReducedMotion();
    p.ui->FullScreen();
    p.ui->LeftHanded();
    g.Step(1);
    EXPECT_EQ(p.Marks(), "0111");
}

TEST(DeviceOptionsStore, OptionsSurviveARestartAndAProgressReset)
{
    Scratch s;
    {
        SavedRun run(s.save);
        PlayerPrefs::SetInt("Coin", 40);
        // Every value differs from the defaults the panel test shows (100 %, 60 %, flags off), so
        // a lost field cannot pass for a restored one.
        DeviceOptions o;
        o.controlsScale = 1.75f;
        o.controlsOpacity = 0.9f;
        o.leftHanded = true;
        o.reducedMotion = true;
        o.reducedFlashing = true;
        o.fullscreen = true;
        run.Store().Set(o);
        run.t.Step(1);
        EXPECT_TRUE(std::filesystem::exists(s.options)) << "written at the end of the frame";

        GameObject::Create("Settings").AddComponent<SettingsUI>().ActualResetGameButton();
        run.t.Step(1);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin", 0), 0);
        EXPECT_TRUE(run.Store().Get().leftHanded) << "the reset is for progress only";
    }
    // The first app ended with the block above, so these values can only come from the file.
    SavedRun again(s.save);
    const DeviceOptions& o = again.Store().Get();
    EXPECT_FLOAT_EQ(o.controlsScale, 1.75f);
    EXPECT_FLOAT_EQ(o.controlsOpacity, 0.9f);
    EXPECT_TRUE(o.leftHanded && o.reducedMotion && o.reducedFlashing && o.fullscreen);
    // Compares addresses: the game-wide accessor must hand out the running store's own object, not
    // a copy.
    EXPECT_EQ(&CurrentDeviceOptions(), &o);
}

TEST(DeviceOptionsStore, ADamagedFileGivesTheDefaultsWithOneWarningAndIsKept)
{
    const char* damaged[] = {
        "{\"controlsScale\": 1.5",               // cut short
        "[1, 2]",                                // not an object
        "{\"controlsScale\": \"big\"}",          // wrong type
        "{\"leftHanded\": 1}",                   // a flag must be true or false
        "{\"controlsScale\": 1, \"volume\": 3}", // unknown option
    };
    for (const char* text : damaged)
    {
        SCOPED_TRACE(text);
        Scratch s;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the app starts.
        std::ofstream(s.options) << text;
        SavedRun run(s.save);
        EXPECT_EQ(run.Store().Get(), DeviceOptions{});
        size_t warnings = 0;
        // Only warnings with the store's own prefix count, so unrelated ones do not disturb the
        // total of one.
        for (const LogLine& l : Log::Lines())
        {
            warnings += l.level == LogLevel::Warning && l.text.starts_with("device options ") ? 1 : 0;
        }
        EXPECT_EQ(warnings, 1u);
        EXPECT_FALSE(std::filesystem::exists(s.options)) << "set aside, not left to be read again";
        size_t kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(s.dir))
        {
            kept += e.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(kept, 1u);
    }
}

TEST(DeviceOptionsStore, OutOfRangeNumbersAreClampedNotRefused)
{
    DeviceOptions o;
    std::string error;
    // Both numbers lie outside their range, 9 above and 0 below, yet parsing succeeds and yields
    // the nearest limit. The flags are left out of the text, which is no error either.
    ASSERT_TRUE(DeviceOptionsStore::Parse(R"({"controlsScale": 9, "controlsOpacity": 0})", o, error))
        << error;
    EXPECT_FLOAT_EQ(o.controlsScale, DeviceOptions::kMaxControlsScale);
    EXPECT_FLOAT_EQ(o.controlsOpacity, DeviceOptions::kMinControlsOpacity);
    DeviceOptions back;
    // The limits themselves must survive writing and reading unchanged, or clamped options would
    // drift with each save.
    ASSERT_TRUE(DeviceOptionsStore::Parse(DeviceOptionsStore::Serialize(o), back, error));
    EXPECT_EQ(back, o);
}
