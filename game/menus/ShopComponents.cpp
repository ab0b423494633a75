/*
 * Gives the component registry the names of the upgrade, settings, device-option and sound
 * components, with the fields and methods that can be reached by name. Unlike
 * RegisterMenuComponents it is handed the registry itself, so it has no services to look up, and
 * it adds no asset loader. The registrations do not depend on one another's order.
 */
#include "game/menus/ShopComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/menus/BackgroundMusicPlayer.h"
#include "game/menus/DeviceOptionsUI.h"
#include "game/menus/SettingsMenuUI.h"
#include "game/menus/SettingsUI.h"
#include "game/menus/UISfx.h"
#include "game/menus/UnlockablesUI.h"
#include "game/menus/UpgradePriceTag.h"

namespace game
{

void RegisterShopComponents(engine::ComponentRegistry& registry)
{
    // The prices are constants of the class and are not registered as fields. Changing kSpellPrice
    // from 500 therefore does not touch the price field of an UpgradePriceTag, which is set
    // separately. Buy and the notice routines stay private behind the three methods.
    registry.Register<UnlockablesUI>("UnlockablesUI")
        .Field("PurchaseSuccess", &UnlockablesUI::PurchaseSuccess)
        .Field("AlreadyPurchased", &UnlockablesUI::AlreadyPurchased)
        .Field("NotEnoughCoins", &UnlockablesUI::NotEnoughCoins)
        .Method("EnableCastAbility", &UnlockablesUI::EnableCastAbility)
        .Method("IncreaseHealthCapacity", &UnlockablesUI::IncreaseHealthCapacity)
        .Method("IncreaseManaCapacity", &UnlockablesUI::IncreaseManaCapacity);
    registry.Register<UpgradePriceTag>("UpgradePriceTag")
        .Field("key", &UpgradePriceTag::key)
        .Field("price", &UpgradePriceTag::price)
        .Field("label", &UpgradePriceTag::label)
        .Field("ownedMark", &UpgradePriceTag::ownedMark);
    // isSFX and isMusic are left out: they are static copies, and the switches' real state is in
    // PlayerPrefs. kestraUrl is a field, so the page that PrivacyPolicyButton opens comes from
    // data.
    registry.Register<SettingsUI>("SettingsUI")
        .Field("ResetConfirmationWindow", &SettingsUI::ResetConfirmationWindow)
        .Field("SuccessfullyReset", &SettingsUI::SuccessfullyReset)
        .Field("CreditUI", &SettingsUI::CreditUI)
        .Field("SfxImage", &SettingsUI::SfxImage)
        .Field("MusicImage", &SettingsUI::MusicImage)
        .Field("kestraUrl", &SettingsUI::kestraUrl)
        .Method("Music", &SettingsUI::Music)
        .Method("Sfx", &SettingsUI::Sfx)
        .Method("Credits", &SettingsUI::Credits)
        .Method("ResetGameButton", &SettingsUI::ResetGameButton)
        .Method("ActualResetGameButton", &SettingsUI::ActualResetGameButton)
        .Method("WindowNO", &SettingsUI::WindowNO)
        .Method("PrivacyPolicyButton", &SettingsUI::PrivacyPolicyButton);
    // There is nothing to bind, but the type still has to be registered so that it can be found by
    // name.
    registry.Register<SettingsMenuUI>("SettingsMenuUI");
    // Two labels and four marks are bound as fields, next to eight methods that can be called by
    // name.
    registry.Register<DeviceOptionsUI>("DeviceOptionsUI")
        .Field("controlsSizeLabel", &DeviceOptionsUI::controlsSizeLabel)
        .Field("controlsOpacityLabel", &DeviceOptionsUI::controlsOpacityLabel)
        .Field("leftHandedMark", &DeviceOptionsUI::leftHandedMark)
        .Field("reducedMotionMark", &DeviceOptionsUI::reducedMotionMark)
        .Field("reducedFlashingMark", &DeviceOptionsUI::reducedFlashingMark)
        .Field("fullscreenMark", &DeviceOptionsUI::fullscreenMark)
        .Method("ControlsSmaller", &DeviceOptionsUI::ControlsSmaller)
        .Method("ControlsBigger", &DeviceOptionsUI::ControlsBigger)
        .Method("ControlsFainter", &DeviceOptionsUI::ControlsFainter)
        .Method("ControlsStronger", &DeviceOptionsUI::ControlsStronger)
        .Method("LeftHanded", &DeviceOptionsUI::LeftHanded)
        .Method("ReducedMotion", &DeviceOptionsUI::ReducedMotion)
        .Method("ReducedFlashing", &DeviceOptionsUI::ReducedFlashing)
        .Method("FullScreen", &DeviceOptionsUI::FullScreen);
    // ClickPlay plays the source in Click and SwitchPlay the one in Switch. An unset field leaves
    // its method silent.
    registry.Register<UISfx>("UISfx")
        .Field("Click", &UISfx::Click)
        .Field("Switch", &UISfx::Switch)
        .Method("ClickPlay", &UISfx::ClickPlay)
        .Method("SwitchPlay", &UISfx::SwitchPlay);
    // Fields only: no method of this component can be called by name.
    registry.Register<BackgroundMusicPlayer>("BackgroundMusicPlayer")
        .Field("BackGroundMusic", &BackgroundMusicPlayer::BackGroundMusic)
        .Field("LevelMusic", &BackgroundMusicPlayer::LevelMusic)
        .Field("audioSource", &BackgroundMusicPlayer::audioSource);
}

} // namespace game
