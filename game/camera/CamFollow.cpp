#include "game/camera/CamFollow.h"

#include "engine/core/GameObject.h"

namespace game
{

void CamFollow::FixedUpdate()
{
    playerpos = Player->GetTransform().GetPosition();
    GetTransform().SetPosition(playerpos + offset);
}

} // namespace game
