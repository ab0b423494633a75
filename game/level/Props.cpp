#include "game/level/Props.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/SoundEffects.h"
#include "game/terrain/UnsetReference.h"

namespace game
{

void Props::Start()
{
    randomNumber = engine::Random::Range(0, 3);
    randomNumberAudio = engine::Random::Range(0, 2);
}

void Props::TakeDamage(int damage, std::string layerName)
{
    Health -= damage;
    DestroyGameObject(layerName);
}

void Props::DestroyGameObject(const std::string& layerName)
{
    const engine::Vector3 at = GetTransform().GetPosition();
    if (!ReportUnset(*this, "Props", "PropsHitFX2", bool(PropsHitFX2), m_warnedEffect))
    {
        PropsHitFX1Instantiated2 =
            &engine::Instantiate(*PropsHitFX2, at, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    }
    if (layerName == "Spell")
    {
        engine::Log::Info("Ouch Spell Hurts!");
    }
    else if (layerName == "Sword")
    {
        PlaySoundEffect(randomNumberAudio == 0 ? SoundFX1 : SoundSFX2, at);
    }
    if (PropsHitFX1Instantiated2)
    {
        engine::Object::Destroy(PropsHitFX1Instantiated2.Get(), 0.8f);
    }
    if (Health > 0 || m_broken)
    {
        return;
    }
    m_broken = true;
    const engine::PrefabRef& drop = randomNumber == 0 ? Coin : randomNumber == 1 ? Coin1 : MagicPortion;
    const char* dropField = randomNumber == 0 ? "Coin" : randomNumber == 1 ? "Coin1" : "MagicPortion";
    const bool ready = drop && CoinSpawnPoint;
    if (!ReportUnset(*this, "Props", drop ? "CoinSpawnPoint" : dropField, ready, m_warnedDrop))
    {
        engine::Instantiate(*drop, CoinSpawnPoint->GetTransform().GetPosition(),
                            engine::Quaternion::Identity());
    }
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
