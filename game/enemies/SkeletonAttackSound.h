#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/hazards/MissingReference.h"

namespace game
{

/// The armed skeleton's swing sound, played when its attack animation calls SoundTriggerer.
class SkeletonAttackSound : public engine::Component
{
public:
    engine::AudioClipRef SkeletonSwingSFX;

    void SoundTriggerer();

private:
    MissingReference m_missing;
};

} // namespace game
