/*
 * Plays MoveSound at the object's position, passing 0.6 where the landing and sword sounds pass
 * 1.0.
 */
#include "game/player/PlayerMoveSound.h"

#include "engine/core/GameObject.h"
#include "game/state/SoundEffects.h"

namespace game
{

void PlayerMoveSound::MoveSoundGenerator()
{
    PlaySoundEffect(MoveSound, GetTransform().GetPosition(), 0.6f);
}

} // namespace game
