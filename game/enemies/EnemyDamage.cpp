/*
 * Carries a monster from a hit to its removal. TakeDamage spawns the effect, lowers the hit
 * points, restarts the flash and ends with the death test, which can spawn the drop and destroy
 * the object. Update plays the flash from the counter that TakeDamage sets, swapping between the
 * materials Start looked up. OnTriggerStay2D is the outgoing side, the damage dealt by touch, and
 * shares no state with the hit reaction.
 */
#include "game/enemies/EnemyDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/hazards/ContactDamage.h"
#include "game/state/SoundEffects.h"

namespace game
{

namespace
{
engine::GameObject* Spawn(const engine::PrefabRef& prefab, engine::Vector3 position,
                          engine::Quaternion rotation, float lifetime)
{
    if (!prefab)
    {
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*prefab, position, rotation);
    // A lifetime of zero leaves the copy in play, which is how the drops are spawned; the effects
    // pass a positive time.
    if (lifetime > 0.0f)
    {
        engine::Object::Destroy(&copy, lifetime);
    }
    return &copy;
}
} // namespace

void EnemyDamage::Start()
{
    if (CameraShake)
    {
        simpleCameraShakeInVistacam = CameraShakeRequester::Find(CameraShake);
    }
    EnemySprite = GetComponent<engine::SpriteRenderer>();
    // The upper bound is exclusive, so the roll is 1, 2 or 3, matching the cases in CoinSpawner.
    RandNumber = engine::Random::Range(1, 4);
    whiteMaterial = engine::Material::Find("WhiteFlash");
    if (EnemySprite)
    {
        // Remembered before any flash has replaced it, because the flash ends by putting this
        // material back.
        DefaultMaterial = EnemySprite->GetMaterial();
    }
}

void EnemyDamage::Update()
{
    if (!FlashActive)
    {
        return;
    }
    const float length = flashLength;
    // The time left picks the phase. With a flashLength of 0.3, the sprite is white above 0.198 s,
    // normal above 0.099 s, white again above zero, and then normal for good.
    if (flashCounter > 0.66f * length)
    {
        ShowMaterial(whiteMaterial);
    }
    else if (flashCounter > 0.33f * length)
    {
        ShowMaterial(DefaultMaterial);
    }
    else if (flashCounter > 0.0f)
    {
        ShowMaterial(whiteMaterial);
    }
    else
    {
        // The normal material must go back on in the same pass that clears the flag, since later
        // frames return early.
        ShowMaterial(DefaultMaterial);
        FlashActive = false;
    }
    flashCounter -= engine::Time::DeltaTime();
}

void EnemyDamage::ShowMaterial(const engine::MaterialRef& material)
{
    // Without the flash material the white phases simply change nothing.
    if (material && EnemySprite)
    {
        EnemySprite->SetMaterial(material);
    }
}

void EnemyDamage::OnTriggerStay2D(engine::Collider2D& other)
{
    ContactDamage::Apply(*this, other, canTakeDamage, damageTimeout, "Enemy");
}

void EnemyDamage::TakeDamage(int damage, std::string layerName)
{
    engine::Transform& self = GetTransform();
    HitEffectFXInstantitaed =
        Spawn(HiteffectFX, self.GetPosition(), engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f), 0.25f);
    FlashActive = true;
    EnemyHealth -= damage;
    PlaySoundEffect(EnemyHurtSFX, self.GetPosition());
    // A hit during a running flash starts it again from the first white phase.
    flashCounter = flashLength;
    // Comes after the subtraction because the test reads the lowered hit points.
    DestroythisGameObject(layerName);
}

void EnemyDamage::DestroythisGameObject(const std::string& layerName)
{
    if (EnemyHealth > 0)
    {
        return;
    }
    // Requested before the source is tested, so a hit that leaves no hit points shakes the camera
    // even if the monster stays in play.
    CameraShakeRequester::Request(simpleCameraShakeInVistacam);
    if (layerName != "Spell" && layerName != "Sword")
    {
        return;
    }
    if (m_dying)
    {
        return;
    }
    m_dying = true;
    engine::Transform& self = GetTransform();
    DieFX1Instantiated = Spawn(DieFX1, self.GetPosition(), self.GetRotation(), 0.3f);
    CoinSpawner();
    PlaySoundEffect(EnemyDieSFX, self.GetPosition());
    engine::Object::Destroy(&GetGameObject());
}

void EnemyDamage::CoinSpawner()
{
    const engine::GameObject* point = CoinSpawnPoint.Get();
    const engine::Vector3 at = (point ? point->GetTransform() : GetTransform()).GetPosition();
    const engine::Quaternion none = engine::Quaternion::Identity();
    switch (RandNumber)
    {
    case 1:
        Spawn(coin, at, none, 0.0f);
        break;
    case 2:
        Spawn(coin, at, none, 0.0f);
        Spawn(coin1, at, none, 0.0f);
        break;
    case 3:
        Spawn(Heart, at, none, 0.0f);
        break;
    // Reached with a roll of 0, the value before Start has run: nothing drops.
    default:
        break;
    }
}

} // namespace game
