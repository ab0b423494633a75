/*
 * Hands the engine's component registry, and for some groups the state hook registry, to each
 * feature's own registration function, so that the game's types are registered through one call.
 * The engine's services must already be in the app.
 */
#include "game/Game.h"

#include "engine/anim/StateHook.h"
#include "engine/core/App.h"
#include "engine/data/ComponentRegistry.h"
#include "game/ads/AdComponents.h"
#include "game/camera/CameraComponents.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/SpecialEnemyComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/level/LevelComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/ShopComponents.h"
#include "game/pickups/PickupComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/state/StateComponents.h"
// terrain, props and backdrops
#include "game/backdrop/BackdropComponents.h"
#include "game/level/PropComponents.h"
#include "game/terrain/TerrainComponents.h"

#include <stdexcept>

namespace game
{

void RegisterGameComponents(engine::App& app)
{
    auto* registry = app.Get<engine::ComponentRegistry>();
    auto* hooks = app.Get<engine::StateHookRegistry>();
    // Checked before the first registration, so a failure leaves no group half registered, and the
    // references taken below are never made from null pointers.
    if (registry == nullptr || hooks == nullptr)
    {
        throw std::logic_error("install the engine before registering the game");
    }
    RegisterStateComponents(*registry);
    // Players and enemies also receive the hook registry, unlike the groups that register
    // components alone; the menu group takes the whole app instead.
    RegisterPlayerComponents(*registry, *hooks);
    RegisterPickupComponents(*registry);
    RegisterEnemyComponents(*registry, *hooks);
    RegisterCameraComponents(*registry);
    // Scene flow, menus and level ends.
    RegisterMenuComponents(app);
    RegisterLevelComponents(*registry);
    // terrain, props and backdrops
    RegisterTerrainComponents(*registry);
    RegisterPropComponents(*registry);
    RegisterBackdropComponents(*registry);
    RegisterAdComponents(*registry);
    RegisterShopComponents(*registry);
    RegisterHazardComponents(*registry);
    RegisterSpecialEnemyComponents(*registry);
}

} // namespace game
