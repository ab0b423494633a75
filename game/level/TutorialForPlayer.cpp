#include "game/level/TutorialForPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/data/RequiredReferences.h"
#include "engine/physics/Collider2D.h"

namespace game
{

void TutorialForPlayer::OnTriggerEnter2D(engine::Collider2D& other)
{
    Show(other, true);
}

void TutorialForPlayer::OnTriggerExit2D(engine::Collider2D& other)
{
    Show(other, false);
}

void TutorialForPlayer::Show(engine::Collider2D& other, bool shown)
{
    if (!other.GetGameObject().CompareTag("Player"))
    {
        return;
    }
    if (engine::RequiredReferencesSet(*this))
    {
        TutorialHelperUI->SetActive(shown);
    }
}

} // namespace game
