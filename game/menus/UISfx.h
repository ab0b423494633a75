#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// The interface's click and switch sounds, played by buttons; silent unless "SFX" is 1.
class UISfx : public engine::Component
{
public:
    engine::Ref<engine::AudioSource> Click;
    engine::Ref<engine::AudioSource> Switch;

    void ClickPlay();
    void SwitchPlay();
};

} // namespace game
