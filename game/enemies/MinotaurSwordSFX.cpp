/*
 * Plays the swing clip at the object's position on each call that passes the missing-reference
 * check.
 */
#include "game/enemies/MinotaurSwordSFX.h"

#include "engine/core/Transform.h"
#include "game/state/SoundEffects.h"

namespace game
{

void MinotaurSwordSFX::MinoSoundTriggerer()
{
    if (!m_missing.Check(*this, MinotaurSwingSFX != nullptr, "MinotaurSwingSFX"))
    {
        PlaySoundEffect(MinotaurSwingSFX, GetTransform().GetPosition());
    }
}

} // namespace game
