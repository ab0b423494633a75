#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game
{

/// A menu label showing the saved coin balance, refreshed every frame so a change made anywhere shows
/// on the next frame.
class CoinValueSetter : public engine::Component
{
public:
    engine::Ref<engine::Text> CoinText;

    void Awake() override;
    void Update() override;
};

} // namespace game
