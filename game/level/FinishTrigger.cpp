#include "game/level/FinishTrigger.h"

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"
#include "game/state/SaveKeys.h"

namespace game
{

void FinishTrigger::ReachEnd(const engine::Ref<engine::GameObject>& panel)
{
    // 5 is above any maximum: the hero's health brings it down to full on its next frame.
    Health::Helthval = 5;
    MagicPortion::SpellCount = 3;
    engine::PlayerPrefs::SetInt(SaveKeys::UnlockKey(engine::App::Instance().GetActiveSceneIndex() - 1), 1);
    if (engine::GameObject* p = panel.Get())
    {
        p->SetActive(true);
    }
}

void FinishTrigger::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.GetGameObject().CompareTag("Player"))
    {
        ReachEnd(LevelCompleteUI);
    }
}

} // namespace game
