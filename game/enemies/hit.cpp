/*
 * Requests the delayed removal of its own object on each update.
 */
#include "game/enemies/hit.h"

#include "engine/core/GameObject.h"

namespace game
{

void hit::Update()
{
    engine::Object::Destroy(&GetGameObject(), 0.11f);
}

} // namespace game
