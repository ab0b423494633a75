#include "game/level/CheckPoint.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/terrain/UnsetReference.h"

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
    // Without its text the checkpoint still takes the hero on: the message is a courtesy, the exit is not.
    if (!ReportUnset(*this, "CheckPoint", "textfield", bool(textfield), m_warned))
    {
        textfield->SetText("Level Complete");
    }
    engine::App::Instance().LoadScene(s + 1);
}

} // namespace game
