/*
 * Compares the world x of player and object each frame and mirrors only the sprite, leaving the
 * object's rotation alone.
 */
#include "game/enemies/EnemyFlip.h"

#include "engine/core/GameObject.h"

namespace game
{

void EnemyFlip::Start()
{
    // Taken once; if there is no renderer, Update returns without doing anything.
    SR = GetComponent<engine::SpriteRenderer>();
}

void EnemyFlip::Update()
{
    const engine::GameObject* target = player.Get();
    engine::SpriteRenderer* sprite = SR.Get();
    if (target == nullptr || sprite == nullptr)
    {
        return;
    }
    const float playerX = target->GetTransform().GetPosition().x;
    const float selfX = GetTransform().GetPosition().x;
    if (playerX > selfX)
    {
        sprite->SetFlipX(false);
    }
    else if (playerX < selfX)
    {
        sprite->SetFlipX(true);
    }
}

} // namespace game
