#include "game/level/CheckPoint.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/data/RequiredReferences.h"
#include "engine/physics/Collider2D.h"

namespace game
{

void CheckPoint::Start()
{
    s = engine::App::Instance().GetActiveSceneIndex();
}

void CheckPoint::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.GetGameObject().CompareTag("Player"))
    {
        return;
    }
    if (!engine::RequiredReferencesSet(*this))
    {
        return;
    }
    textfield->SetText("Level Complete");
    engine::App::Instance().LoadScene(s + 1);
}

} // namespace game
