/*
 * Covers two small parts of level selection: the records that describe each level, and the button
 * component that turns its object's name into a level number. The shipped records are loaded
 * through the app's own Assets, while broken ones are written to a temporary folder and read
 * through a second Assets rooted there.
 */
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/menus/LevelSelectUI.h"
#include "game/menus/SceneLoader.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

struct TempAssets
{
    std::filesystem::path root;
    TempAssets()
    {
        // Process id and test name together keep parallel runs and different tests out of each
        // other's folders.
        root = std::filesystem::temp_directory_path() /
               ("eb-menus-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "levelselect");
    }
    ~TempAssets() { std::filesystem::remove_all(root); }
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(root / "levelselect" / (name + ".json")) << text;
    }
};

} // namespace

TEST(LevelSelectRecord, TheShippedRecordsCarryTheirNumberAndThreeCagePictures)
{
    testsupport::GameApp t;
    auto& assets = *t.app().Get<engine::Assets>();
    for (int n = 1; n <= 10; ++n)
    {
        auto record = assets.Load<game::LevelSelectUI>("Level" + std::to_string(n));
        EXPECT_EQ(record->Level, n);
        EXPECT_NE(record->Cage1, nullptr);
        EXPECT_NE(record->Cage2, nullptr);
        EXPECT_NE(record->Cage3, nullptr);
    }
}

TEST(LevelSelectRecord, ABadRecordNamesItsFileAndField)
{
    testsupport::GameApp t;
    TempAssets tmp;
    // Declared after tmp, so the folder outlives the Assets that reads from it.
    engine::Assets assets(tmp.root);
    tmp.Write("Typo", R"({"Level": 1, "Cage4": "menus/cage_lit"})");
    tmp.Write("NoNumber", R"({"Level": "one"})");
    // 4294967297 is 2^32 + 1; cut to 32 bits it would become 1, a valid level, so the range has to
    // be checked before narrowing.
    tmp.Write("BeyondInt", R"({"Level": 4294967297})"); // used to be read as level 1
    // "Missing" is never written, so an absent file must raise the same error type as a malformed
    // one.
    for (const char* name : {"Typo", "NoNumber", "BeyondInt", "Missing"})
    {
        try
        {
            game::LevelSelectUI::Load(assets, name);
            // Reached only when Load returns normally. An exception of another type passes the
            // handler below and fails the test too.
            ADD_FAILURE() << name << " loaded";
        }
        catch (const engine::DataError& e)
        {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(SceneLoaderButton, ItsObjectNameIsTheLevelAndANameThatIsNoNumberLoadsTheLevelSelect)
{
    testsupport::GameApp t;
    // The whole name must be a number: neither the 3 in "Level3" nor the leading 4 in "4b" counts,
    // and both give 0, as does an empty name.
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"10", 10}, {"Level3", 0}, {"4b", 0}, {"", 0}};
    for (const auto& [name, level] : cases)
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        auto& loader = go.AddComponent<game::SceneLoader>();
        loader.button = &go.AddComponent<engine::Button>();
        t.Step(1);
        EXPECT_EQ(loader.SceneNum, level) << '"' << name << '"';
        EXPECT_EQ(loader.buttonName, name);
    }
}
