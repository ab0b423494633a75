#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

/// Mirrors its object's sprite so that it faces the player: unmirrored (the art faces right) while the
/// player is to the right, mirrored while to the left, unchanged while level with it.
class EnemyFlip : public engine::Component
{
public:
    engine::Ref<engine::GameObject> player;
    /// The sprite renderer on the component's own object, taken at start.
    engine::Ref<engine::SpriteRenderer> SR;

    void Start() override;
    void Update() override;
};

} // namespace game
