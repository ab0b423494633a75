#include "game/camera/CamFollow.h"

#include "engine/core/GameObject.h"
#include "engine/data/RequiredReferences.h"

namespace game
{

void CamFollow::FixedUpdate()
{
    if (!engine::RequiredReferencesSet(*this))
    {
        return;
    }
    playerpos = Player->GetTransform().GetPosition();
    GetTransform().SetPosition(playerpos + offset);
}

} // namespace game
