/*
 * Connects a canvas to the interface system on waking and reports a structure change only when the
 * sorting order really differs, so setting the same order twice does not send a second notice.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/App.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine
{

void Canvas::Awake()
{
    if (UiSystem* ui = App::Instance().Get<UiSystem>())
    {
        ui->AddCanvas(*this);
    }
}

void Canvas::SetSortingOrder(int order)
{
    if (m_sortingOrder != order)
    {
        m_sortingOrder = order;
        // Which panel is on top follows the canvases' order.
        App::Instance().NoteStructureChange();
    }
}

void Canvas::Register(ComponentRegistry& registry)
{
    registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::m_sortingOrder);
}

} // namespace engine
