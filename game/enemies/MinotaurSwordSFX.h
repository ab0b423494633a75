#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// The minotaur's swing sound, played when its attack animation calls MinoSoundTriggerer.
class MinotaurSwordSFX : public engine::Component
{
public:
    engine::AudioClipRef MinotaurSwingSFX;

    void MinoSoundTriggerer();

private:
    MissingReference m_missing;
};

} // namespace game
