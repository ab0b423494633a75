/*
 * Works out afresh in LateUpdate whether a listed panel is active in the hierarchy, and shows the
 * controls only when none is.
 */
#include "game/menus/PanelControlsHider.h"

namespace game
{

void PanelControlsHider::LateUpdate()
{
    engine::GameObject* target = controls.Get();
    if (target == nullptr)
    {
        return;
    }
    bool anyUp = false;
    for (const engine::Ref<engine::GameObject>& panel : panels)
    {
        anyUp = anyUp || (panel && panel->ActiveInHierarchy());
    }
    // Equal values mean the controls are in the wrong state, so SetActive is called only on a
    // change.
    if (target->ActiveSelf() == anyUp)
    {
        target->SetActive(!anyUp);
    }
}

} // namespace game
