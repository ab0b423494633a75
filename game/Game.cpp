#include "game/Game.h"

#include "game/state/StateComponents.h"

namespace game
{

void RegisterGameComponents(engine::ComponentRegistry& registry)
{
    RegisterStateComponents(registry);
}

} // namespace game
