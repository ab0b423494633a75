#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <string>
#include <string_view>

namespace game
{

/// The settings panel: the music and sound-effect switches with their marks, the progress reset with
/// its confirmation, the credits and the privacy-policy link.
class SettingsUI : public engine::Component
{
public:
    static inline bool isSFX = true;
    static inline bool isMusic = true;

    engine::Ref<engine::GameObject> ResetConfirmationWindow;
    engine::Ref<engine::GameObject> SuccessfullyReset;
    engine::Ref<engine::GameObject> CreditUI;
    engine::Ref<engine::Image> SfxImage;
    engine::Ref<engine::Image> MusicImage;
    std::string kestraUrl;

    /// Keeps each switch's mark in step with its key; a value other than 0 or 1 leaves the mark alone.
    void Update() override;

    void Music();
    void Sfx();
    void Credits();
    void ResetGameButton();
    void ActualResetGameButton();
    void WindowNO();
    void PrivacyPolicyButton();

private:
    static void Toggle(std::string_view key, bool& copy);
    engine::Routine ResetNotice();
};

} // namespace game
