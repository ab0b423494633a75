#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

namespace game
{

/// A mana potion: cannot be touched for SecondsToWaitBeforeCollectingCoin after it starts; then the
/// player takes it (sound, gone) when a charge is missing, and it stays when the charges are full. The
/// refill itself is the player's MagicPortion.
class MagicPortionCollecting : public engine::Component
{
public:
    /// The potion's own trigger, switched off during the pickup delay.
    engine::Ref<engine::Collider2D> collider;
    /// Pickup delay after the potion starts, seconds of game time.
    float SecondsToWaitBeforeCollectingCoin = 0.0f;
    engine::AudioClipRef SpellPickUpAudio;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// The potion's test for a touch by `toucher`. Judged once: a potion already taken ignores the
    /// second report of the same contact.
    void Touched(engine::GameObject& toucher);

private:
    engine::Routine timer();
};

} // namespace game
