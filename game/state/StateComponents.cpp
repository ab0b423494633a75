/*
 * Binds three component classes to type-name strings; no fields or methods are listed, so scene
 * data can place them but not configure them.
 */
#include "game/state/StateComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/state/DataHandler.h"
#include "game/state/GameManager.h"
#include "game/state/Purchases.h"

namespace game
{

void RegisterStateComponents(engine::ComponentRegistry& registry)
{
    registry.Register<GameManager>("GameManager");
    registry.Register<Purchases>("Purchases");
    registry.Register<DataHandler>("DataHandler");
}

} // namespace game
