#include "game/level/Props.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/RequiredReferences.h"
#include "game/state/SoundEffects.h"

namespace game
{

void Props::Start()
{
    randomNumber = engine::Random::Range(0, 3);
    randomNumberAudio = engine::Random::Range(0, 2);
}

void Props::TakeDamage(int damage, std::string layerName)
{
    // Switched off by a missing reference (reported once): it takes no more hits.
    if (!IsEnabled())
    {
        return;
    }
    Health -= damage;
    DestroyGameObject(layerName);
}

void Props::DestroyGameObject(const std::string& layerName)
{
    if (!engine::RequireReference(*this, bool(PropsHitFX2), "PropsHitFX2"))
    {
        return;
    }
    const engine::Vector3 at = GetTransform().GetPosition();
    PropsHitFX1Instantiated2 =
        &engine::Instantiate(*PropsHitFX2, at, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    if (layerName == "Spell")
    {
        engine::Log::Info("Ouch Spell Hurts!");
    }
    else if (layerName == "Sword")
    {
        PlaySoundEffect(randomNumberAudio == 0 ? SoundFX1 : SoundSFX2, at);
    }
    engine::Object::Destroy(PropsHitFX1Instantiated2.Get(), 0.8f);
    if (Health > 0 || m_broken)
    {
        return;
    }
    const engine::PrefabRef& drop = randomNumber == 0 ? Coin : randomNumber == 1 ? Coin1 : MagicPortion;
    const char* dropField = randomNumber == 0 ? "Coin" : randomNumber == 1 ? "Coin1" : "MagicPortion";
    if (!engine::RequireReference(*this, bool(drop), dropField) ||
        !engine::RequireReference(*this, bool(CoinSpawnPoint), "CoinSpawnPoint"))
    {
        return;
    }
    m_broken = true;
    engine::Instantiate(*drop, CoinSpawnPoint->GetTransform().GetPosition(), engine::Quaternion::Identity());
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
