/*
 * Lets a component test a reference every frame yet warn once, because the caller owns the warned
 * flag and keeps it between calls. Give each field its own flag: a shared one would silence the
 * second field's warning.
 */
#include "game/terrain/UnsetReference.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

namespace game
{

bool ReportUnset(const engine::Component& component, std::string_view typeName, std::string_view field,
                 bool isSet, bool& warned)
{
    if (isSet)
    {
        return false;
    }
    if (!warned)
    {
        warned = true;
        engine::Log::Warning(component.GetGameObject().GetPath() + ": " + std::string(typeName) + "." +
                             std::string(field) + " is not set, so it does nothing");
    }
    return true;
}

} // namespace game
