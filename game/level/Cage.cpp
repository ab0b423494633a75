#include "game/level/Cage.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundEffects.h"

namespace game
{

namespace
{
// Long enough for the bars to fly apart.
constexpr float kBreakFXSeconds = 0.4f;
} // namespace

std::string Cage::FlagKey() const
{
    const int level = SaveKeys::LevelOfScene(engine::App::Instance().GetActiveSceneIndex());
    return SaveKeys::CageKey(level, gameObjectName);
}

void Cage::Awake()
{
    gameObjectName = GetGameObject().GetName();
    gameObjectToDestroy = engine::App::Instance().FindObject(gameObjectName);
    if (engine::PlayerPrefs::GetInt(FlagKey(), 0) == 1)
    {
        engine::Object::Destroy(gameObjectToDestroy.Get());
    }
}

void Cage::Start()
{
    if (CameraShake)
    {
        simpleCameraShakeInVistacam = CameraShakeRequester::Find(CameraShake);
    }
    CageSprite = GetComponent<engine::SpriteRenderer>();
    WhiteMaterial = engine::Material::Find("WhiteFlash");
    if (CageSprite)
    {
        DefaultMaterial = CageSprite->GetMaterial();
    }
    CageNumberHolder = engine::PlayerPrefs::GetInt(FlagKey(), 0);
}

void Cage::TakeDamage(int damage, std::string layerName)
{
    FlashActive = true;
    flashCounter = flashLength;
    Cagehealth -= damage;
    engine::Log::Info(layerName);
    const engine::Vector3 position = GetTransform().GetPosition();
    PlaySoundEffect(CageHitSound, position, 1.0f);
    if (Cagehealth > 0)
    {
        return;
    }
    CameraShakeRequester::Request(simpleCameraShakeInVistacam);
    engine::PlayerPrefs::SetInt(FlagKey(), 1);
    if (BreakFX && !GetGameObject().IsDestroyPending())
    {
        engine::GameObject& fx = engine::Instantiate(*BreakFX, position, engine::Quaternion::Identity());
        engine::Object::Destroy(&fx, kBreakFXSeconds);
    }
    engine::Object::Destroy(&GetGameObject());
}

void Cage::Update()
{
    if (!FlashActive)
    {
        return;
    }
    engine::SpriteRenderer* sprite = CageSprite.Get();
    const float c = flashCounter;
    const float l = flashLength;
    auto show = [sprite](const engine::MaterialRef& m)
    {
        if (sprite != nullptr)
        {
            sprite->SetMaterial(m);
        }
    };
    if (c > 0.66f * l)
    {
        show(WhiteMaterial);
    }
    else if (c > 0.33f * l)
    {
        show(DefaultMaterial);
    }
    else if (c > 0.0f)
    {
        show(WhiteMaterial);
    }
    else
    {
        show(DefaultMaterial);
        FlashActive = false;
    }
    flashCounter -= engine::Time::DeltaTime();
}

} // namespace game
