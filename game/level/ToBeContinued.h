#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game
{

/// The end of the last level: the same refill and unlock as a finish, then the closing panel.
class ToBeContinued : public engine::Component
{
public:
    engine::Ref<engine::GameObject> ToBeContinuedUI;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
