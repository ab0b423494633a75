/*
 * Answers whether a reference is absent and logs it once per field name, so callers can use the
 * result as an early-exit condition.
 */
#include "game/hazards/MissingReference.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game
{

bool MissingReference::Check(const engine::Component& owner, bool present, const char* field)
{
    if (present)
    {
        return false;
    }
    // The list holds strings, so the search compares the text of the name, not its pointer.
    if (std::find(m_warned.begin(), m_warned.end(), field) == m_warned.end())
    {
        m_warned.emplace_back(field);
        engine::Log::Warning(owner.GetTypeName() + " on '" + owner.GetGameObject().GetPath() + "': " + field +
                             " is not set; it does nothing without it");
    }
    return true;
}

} // namespace game
