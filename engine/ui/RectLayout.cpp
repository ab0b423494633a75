/*
 * Computes an element's rectangle on demand from its anchors, pivot, offset and size. GetRect
 * finds the parent rectangle by walking up the tree and hands it to Place, which is pure
 * arithmetic. Nothing is cached, so a moved ancestor shows in the next call.
 */
#include "engine/ui/RectLayout.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Canvas.h"

namespace engine
{

void RectLayout::Register(ComponentRegistry& registry)
{
    registry.Register<RectLayout>("RectLayout")
        .Field("anchorMin", &RectLayout::m_anchorMin)
        .Field("anchorMax", &RectLayout::m_anchorMax)
        .Field("pivot", &RectLayout::m_pivot)
        .Field("anchoredPosition", &RectLayout::m_anchoredPosition)
        .Field("sizeDelta", &RectLayout::m_sizeDelta);
}

UiRect RectLayout::CanvasRect()
{
    return {0.0f, 0.0f, LogicalScreen::kWidth, LogicalScreen::kHeight};
}

UiRect RectLayout::Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 anchoredPosition, Vector2 sizeDelta)
{
    const Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // With the default settings in a 640 by 360 parent the box is empty at (320, 180), so a 100 by
    // 100 element starts at (270, 130).
    const Vector2 box = hi - lo;
    const Vector2 size = box + sizeDelta;
    const Vector2 pivotAt{lo.x + box.x * pivot.x + anchoredPosition.x,
                          lo.y + box.y * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

UiRect RectLayout::GetRect() const
{
    const GameObject& self = GetGameObject();
    if (self.GetComponent<Canvas>() != nullptr)
    {
        return CanvasRect();
    }
    UiRect parent = CanvasRect();
    for (GameObject* p = self.GetParent(); p != nullptr; p = p->GetParent())
    {
        if (const RectLayout* layout = p->GetComponent<RectLayout>())
        {
            // The ancestor resolves its own parents recursively, so the walk stops here. An
            // ancestor that also has a Canvas returns the whole canvas from this call.
            parent = layout->GetRect();
            break;
        }
        if (p->GetComponent<Canvas>() != nullptr)
        {
            break;
        }
    }
    return Place(parent, m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta);
}

} // namespace engine
