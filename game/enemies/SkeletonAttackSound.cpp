/*
 * Plays the swing clip where the object stands, once per call, if the missing-reference check
 * allows it.
 */
#include "game/enemies/SkeletonAttackSound.h"

#include "engine/core/Transform.h"
#include "game/state/SoundEffects.h"

namespace game
{

void SkeletonAttackSound::SoundTriggerer()
{
    if (!m_missing.Check(*this, SkeletonSwingSFX != nullptr, "SkeletonSwingSFX"))
    {
        PlaySoundEffect(SkeletonSwingSFX, GetTransform().GetPosition());
    }
}

} // namespace game
