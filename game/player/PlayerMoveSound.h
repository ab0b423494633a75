#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game
{

/// Footsteps: animation events of the run cycle call MoveSoundGenerator.
class PlayerMoveSound : public engine::Component
{
public:
    engine::AudioClipRef MoveSound;
    void MoveSoundGenerator();
};

} // namespace game
