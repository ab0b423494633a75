#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine
{

class ComponentRegistry;

/// Places an interface element inside its parent's rectangle. Data name "RectLayout"; designer fields
/// (reference pixels, canvas y up):
///
/// - "anchorMin", "anchorMax": corners of the anchor box as fractions of the parent rectangle; equal
///   anchors pin the element to a point, different ones stretch it with the parent;
/// - "pivot": the element's own reference point, fractions of its size;
/// - "anchoredPosition": the pivot's offset from the anchor box point at the pivot's fractions;
/// - "sizeDelta": the element's size minus the anchor box size (its size when the anchors meet).
///
/// The parent rectangle is the nearest ancestor with a RectLayout or a Canvas; a Canvas object and an
/// element without such an ancestor use the whole canvas.
class RectLayout final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    /// The element's rectangle on the canvas, computed up its parents.
    UiRect GetRect() const;
    /// The rectangle of the whole canvas (0, 0, 640, 360).
    static UiRect CanvasRect();
    /// The rectangle an element with these settings gets inside `parent`.
    static UiRect Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta);

    Vector2 GetAnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v) { m_anchorMin = v; }
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v) { m_anchorMax = v; }
    Vector2 GetPivot() const { return m_pivot; }
    void SetPivot(Vector2 v) { m_pivot = v; }
    Vector2 GetAnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { m_anchoredPosition = v; }
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v) { m_sizeDelta = v; }

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
};

} // namespace engine
