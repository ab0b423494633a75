/*
 * Carries a potion from its start to its removal: Start launches the routine that holds the
 * trigger off for the delay, and contacts go through Touched.
 */
#include "game/pickups/MagicPortionCollecting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/MagicPortion.h"
#include "game/state/SoundEffects.h"

namespace game
{

void MagicPortionCollecting::Start()
{
    StartRoutine(timer());
}

void MagicPortionCollecting::OnTriggerEnter2D(engine::Collider2D& other)
{
    Touched(other.GetGameObject());
}

void MagicPortionCollecting::Touched(engine::GameObject& toucher)
{
    if (GetGameObject().IsDestroyPending())
    {
        return;
    }
    // Only compares the count and changes no charges, so the result depends on the count at the
    // moment of contact.
    if (toucher.CompareTag("Player") && MagicPortion::SpellCount != MagicPortion::FullCharges())
    {
        PlaySoundEffect(SpellPickUpAudio, GetTransform().GetPosition(), 1.0f);
        engine::Object::Destroy(&GetGameObject());
    }
}

engine::Routine MagicPortionCollecting::timer()
{
    if (!collider)
    {
        engine::Log::Warning("MagicPortionCollecting on " + GetGameObject().GetPath() +
                             ": no collider set, so there is no pickup delay");
        co_return;
    }
    collider->SetEnabled(false);
    co_await engine::WaitSeconds(SecondsToWaitBeforeCollectingCoin);
    // Tested again because the collider may have gone away during the wait.
    if (collider)
    {
        collider->SetEnabled(true);
    }
}

} // namespace game
