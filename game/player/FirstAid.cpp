/*
 * Handles one contact from the kit's side: a toucher without IGainHealth is ignored, and a
 * successful pickup heals, plays its sound and destroys the kit.
 */
#include "game/player/FirstAid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/player/Health.h"
#include "game/state/SoundEffects.h"

namespace game
{

void FirstAid::OnTriggerEnter2D(engine::Collider2D& other)
{
    IGainHealth* receiver = other.GetGameObject().GetComponent<IGainHealth>();
    if (receiver == nullptr)
    {
        return;
    }
    if (Health::Helthval == 5)
    {
        engine::Log::Info("Ignoring");
    }
    if (Health::Helthval > 4)
    {
        return;
    }
    engine::Log::Info("Collecting");
    // A gain past the maximum is cut back to 3 or 4 by the next Health::Update.
    receiver->GainHealth(1);
    PlaySoundEffect(HealthPickUp, GetTransform().GetPosition(), 1.0f);
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
