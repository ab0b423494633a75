/*
 * Each fixed step copies the player's position plus the offset to this object, and does nothing
 * when ReferencesSet fails.
 */
#include "game/camera/CamFollow.h"

#include "engine/core/GameObject.h"
#include "engine/data/RequiredReferences.h"

namespace game
{

bool CamFollow::ReferencesSet()
{
    return Player || engine::RequiredReferencesSet(*this);
}

void CamFollow::FixedUpdate()
{
    if (!ReferencesSet())
    {
        return;
    }
    playerpos = Player->GetTransform().GetPosition();
    GetTransform().SetPosition(playerpos + offset);
}

} // namespace game
