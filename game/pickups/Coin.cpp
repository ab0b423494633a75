#include "game/pickups/Coin.h"

#include "engine/core/GameObject.h"
#include "game/state/SoundEffects.h"

namespace game
{

void Coin::Start()
{
    // Only a coin given a delay waits: a dropped coin would otherwise be swept up by a hero standing
    // at the monster's side before it is seen to fly.
    if (SecondsToWaitBeforeCollectingCoin > 0.0f && collider)
    {
        StartRoutine(Timer());
    }
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.GetGameObject().CompareTag("Player"))
    {
        return;
    }
    PlaySoundEffect(CoinCollectSound, GetTransform().GetPosition(), 1.0f);
    engine::Object::Destroy(&GetGameObject());
}

engine::Routine Coin::Timer()
{
    collider->SetEnabled(false);
    co_await engine::WaitSeconds(SecondsToWaitBeforeCollectingCoin);
    if (collider)
    {
        collider->SetEnabled(true);
    }
}

} // namespace game
