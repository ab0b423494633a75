/*
 * Tells the component registry which menu components exist and which of their fields and methods
 * can be reached by name. RegisterMenuComponents takes the registry and the asset store from the
 * app, adds the loader for level records, then registers the components one after another. The
 * cage display has a helper of its own because its field names are built in loops.
 */
#include "game/menus/MenuComponents.h"

#include "engine/core/App.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "game/menus/BackButton.h"
#include "game/menus/CageUIShower.h"
#include "game/menus/Credits.h"
#include "game/menus/LevelSelectUI.h"
#include "game/menus/LevelUISetter.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/PanelControlsHider.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/ReviveMenu.h"
#include "game/menus/SceneBack.h"
#include "game/menus/SceneLoader.h"
#include "game/menus/TapToStart.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{
// Registers 48 fields: 10 levels by 3 cages make 30 icons, then come 9 locks and 9 tiles. Each
// field gets a reader that passes the JSON value to FieldCodec, with the slot from Icon, Lock or
// Tile as its target.
void RegisterCageUIShower(engine::ComponentRegistry& registry)
{
    auto schema = registry.Register<CageUIShower>("CageUIShower");
    for (int level = 1; level <= 10; ++level)
    {
        for (int cage = 1; cage <= 3; ++cage)
        {
            // Level 3, cage 2 gives "Level3_2".
            const std::string name = "Level" + std::to_string(level) + "_" + std::to_string(cage);
            // The reader takes the component and the load context as arguments, so it runs at load
            // time, when these loop variables are gone. It therefore captures them by copy; a
            // capture by reference would dangle.
            schema.FieldWith(
                name, "component reference",
                [name, level, cage](CageUIShower& c, const engine::Json& v, engine::LoadContext& ctx)
                { engine::FieldCodec<engine::Ref<engine::Image>>::Read(v, c.Icon(level, cage), ctx, name); });
        }
    }
    // Locks start at level 2 and run from "Level2LOCKED" to "Level10LOCKED". Level 1 has no lock
    // field.
    for (int level = 2; level <= 10; ++level)
    {
        const std::string lock = "Level" + std::to_string(level) + "LOCKED";
        schema.FieldWith(
            lock, "object reference",
            [lock, level](CageUIShower& c, const engine::Json& v, engine::LoadContext& ctx)
            { engine::FieldCodec<engine::Ref<engine::GameObject>>::Read(v, c.Lock(level), ctx, lock); });
    }
    // Tiles cover the same range as the locks, "lvl2" to "lvl10", so level 1 has no tile field
    // either.
    for (int level = 2; level <= 10; ++level)
    {
        const std::string tile = "lvl" + std::to_string(level);
        schema.FieldWith(
            tile, "object reference",
            [tile, level](CageUIShower& c, const engine::Json& v, engine::LoadContext& ctx)
            { engine::FieldCodec<engine::Ref<engine::GameObject>>::Read(v, c.Tile(level), ctx, tile); });
    }
}
} // namespace

void RegisterMenuComponents(engine::App& app)
{
    auto* registry = app.Get<engine::ComponentRegistry>();
    auto* assets = app.Get<engine::Assets>();
    // The engine has to be installed first, or these lookups come back null. Testing both before
    // the first registration means a failure leaves nothing half registered.
    if (registry == nullptr || assets == nullptr)
    {
        throw std::logic_error("install the engine before registering the menus");
    }
    // Lets Assets build LevelSelectUI records by name, the type that the selectUI field of
    // LevelUISetter holds.
    assets->RegisterLoader<LevelSelectUI>(&LevelSelectUI::Load);

    registry->Register<TapToStart>("TapToStart").Method("TapStart", &TapToStart::TapStart);

    using MM = MainMenuUI;
    // The strings are separate from the C++ names. Renaming a member leaves its string as it was,
    // while changing a string changes the name under which the member is found.
    registry->Register<MM>("MainMenuUI")
        .Field("SettingsUI", &MM::SettingsUI)
        .Field("AchievemetsUI", &MM::AchievemetsUI)
        .Field("UnlockablesUI", &MM::UnlockablesUI)
        .Field("ShopUI", &MM::ShopUI)
        .Field("audioSource", &MM::audioSource)
        .Field("ClickSfx", &MM::ClickSfx)
        .Method("playClip", &MM::playClip)
        .Method("Settings", &MM::Settings)
        .Method("SettingsBack", &MM::SettingsBack)
        .Method("Achievements", &MM::Achievements)
        .Method("AchievementsBack", &MM::AchievementsBack)
        .Method("Unlockables", &MM::Unlockables)
        .Method("UnlockablesBack", &MM::UnlockablesBack)
        .Method("Shop", &MM::Shop)
        .Method("ShopBack", &MM::ShopBack);

    // buttonName and SceneNum are not registered, because SceneLoader::Start works them out from
    // the button.
    registry->Register<SceneLoader>("SceneLoader")
        .Field("button", &SceneLoader::button)
        .Method("ScenesLoader", &SceneLoader::ScenesLoader);
    registry->Register<SceneBack>("SceneBack").Method("SceneBacker", &SceneBack::SceneBacker);
    registry->Register<BackButton>("BackButton").Field("pauseMenu", &BackButton::pauseMenu);
    registry->Register<Credits>("Credits")
        .Field("CreditsUI", &Credits::CreditsUI)
        .Method("Back", &Credits::Back);

    using PM = PauseMenu;
    // Pause and ClearPause have no entry here: they are called from code, by PauseCheck, Update,
    // Restart, Exit and the revive menu.
    registry->Register<PM>("PauseMenu")
        .Field("PauseMenuUI", &PM::PauseMenuUI)
        .Method("PauseCheck", &PM::PauseCheck)
        .Method("Resume", &PM::Resume)
        .Method("Restart", &PM::Restart)
        .Method("Controls", &PM::Controls)
        .Method("Exit", &PM::Exit);

    registry->Register<LevelUISetter>("LevelUISetter")
        .Field("selectUI", &LevelUISetter::selectUI)
        .Field("LevelText", &LevelUISetter::LevelText)
        .Field("Cage1", &LevelUISetter::Cage1)
        .Field("Cage2", &LevelUISetter::Cage2)
        .Field("Cage3", &LevelUISetter::Cage3);
    RegisterCageUIShower(*registry);

    using RM = ReviveMenu;
    registry->Register<RM>("ReviveMenu")
        .Field("ReviveUI", &RM::ReviveUI)
        .Field("NotEnoughCoinsUI", &RM::NotEnoughCoinsUI)
        .Field("coin", &RM::coin)
        .Field("PlayerAnimator", &RM::PlayerAnimator)
        .Method("CoinContinue", &RM::CoinContinue)
        .Method("VideoContinue", &RM::VideoContinue)
        .Method("Restart", &RM::Restart)
        .Method("Exit", &RM::Exit);

    // panels is a list, so one hider can watch several panels for a single set of controls.
    registry->Register<PanelControlsHider>("PanelControlsHider")
        .Field("controls", &PanelControlsHider::controls)
        .Field("panels", &PanelControlsHider::panels);
}

} // namespace game
