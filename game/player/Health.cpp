#include "game/player/Health.h"

#include "engine/core/App.h"
#include "engine/core/DeviceOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/state/Purchases.h"
#include "game/state/SoundEffects.h"

namespace game
{

namespace
{
constexpr int kPlayerLayer = 8;
constexpr int kFirstAidLayer = 16;

void Show(const engine::Ref<engine::Image>& heart, bool shown)
{
    if (engine::Image* i = heart.Get())
    {
        i->SetEnabled(shown);
    }
}

// First-aid kits can be touched only below full health.
void PickupsCollide(bool collide)
{
    engine::Physics2D::IgnoreLayerCollision(kPlayerLayer, kFirstAidLayer, !collide);
}
} // namespace

void Health::Start()
{
    Helthval = Purchases::isExtraHealthPurchased ? 4 : 3;
    // A hero starting a level is alive, however the last one was left: the frame in which an exit
    // button cleared the death still ran the dead level's own check, which set it again.
    isPlayerDie = false;
    PlayerSprite = GetComponent<engine::SpriteRenderer>();
    animator = GetComponent<engine::Animator>();
    if (PlayerSprite)
    {
        DefaultMat = PlayerSprite->GetMaterial();
    }
    RedMat = engine::Material::Find("RedFlash");
}

void Health::Update()
{
    HitFX();
    HealthResetter();
    HealthImageSetter();
    HealthCheck();
}

void Health::TakeDamage(int damage, std::string)
{
    Helthval -= damage;
    FlashActive = true;
    engine::Vector3 position = GetTransform().GetPosition();
    PlaySoundEffect(playerHurtSound, position, 1.0f);
    flashCounter = flashLength;
    if (PlayerHitFX)
    {
        engine::GameObject& fx =
            engine::Instantiate(*PlayerHitFX, position, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        PlayerHitFXInstantiated = &fx;
        engine::Object::Destroy(&fx, 0.25f);
    }
}

void Health::GainHealth(int Gain)
{
    Helthval += Gain;
}

void Health::HitFX()
{
    if (!FlashActive || !PlayerSprite)
    {
        return;
    }
    engine::SpriteRenderer& sprite = *PlayerSprite;
    float r = sprite.GetColor().r;
    float third = 0.33f * flashLength;
    // A player who asked for reduced flashing sees the hero fade rather than vanish.
    const float hidden =
        engine::CurrentDeviceOptions().reducedFlashing ? engine::DeviceOptions::kSoftBlinkAlpha : 0.0f;
    if (flashCounter > 0.66f * flashLength)
    {
        sprite.SetColor({r, 0.0f, 0.0f, hidden});
    }
    else if (flashCounter > third)
    {
        sprite.SetColor({r, 0.0f, 0.0f, 1.0f});
    }
    else if (flashCounter > 0.0f)
    {
        sprite.SetColor({r, 0.0f, 0.0f, hidden});
    }
    else
    {
        sprite.SetColor({r, 1.0f, 1.0f, 1.0f});
        FlashActive = false;
    }
    flashCounter -= engine::Time::DeltaTime();
}

void Health::HealthResetter()
{
    if (Helthval >= 4)
    {
        Helthval = 3;
        if (Purchases::isExtraHealthPurchased)
        {
            Helthval = 4;
        }
    }
}

void Health::HealthImageSetter()
{
    // Two hits between frames can take the value below 0; it shows as the empty row, like 0.
    int value = Helthval < 0 ? 0 : Helthval;
    if (!Purchases::isExtraHealthPurchased)
    {
        if (value > 3)
        {
            return;
        }
        Show(image, value >= 1);
        Show(image1, value >= 2);
        Show(image2, value >= 3);
        if (value == 1 || value == 2)
        {
            PickupsCollide(true);
        }
        else if (value == 3)
        {
            PickupsCollide(false);
        }
        return;
    }
    if (value > 4)
    {
        return;
    }
    Show(EmptyHeart4, true);
    Show(image, value >= 1);
    Show(image1, value >= 2);
    Show(image2, value >= 3);
    Show(image3, value >= 4);
    if (value >= 1 && value <= 3)
    {
        PickupsCollide(true);
    }
    else if (value == 4)
    {
        PickupsCollide(false);
    }
}

void Health::HealthCheck()
{
    // At or below 0 is death: two hits in one step can skip 0 altogether. A level on its way out (the
    // revive panel's exit was pressed this frame) declares no death again: that would undo the exit's
    // clearing of isPlayerDie and carry a dead hero into the menus.
    if (Helthval > 0 || engine::App::Instance().IsSceneLoadPending())
    {
        return;
    }
    isPlayerDie = true;
    if (animator)
    {
        animator->SetBool("Die", true);
    }
    if (engine::GameObject* prompt = RevivePrompt.Get())
    {
        prompt->SetActive(true);
    }
}

} // namespace game
