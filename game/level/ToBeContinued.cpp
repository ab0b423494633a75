#include "game/level/ToBeContinued.h"

#include "engine/physics/Collider2D.h"
#include "game/level/FinishTrigger.h"

namespace game
{

void ToBeContinued::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.GetGameObject().CompareTag("Player"))
    {
        FinishTrigger::ReachEnd(ToBeContinuedUI);
    }
}

} // namespace game
