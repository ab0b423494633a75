#pragma once

#include "engine/core/Component.h"

namespace engine
{

class ComponentRegistry;

/// The root of an interface tree, covering the whole 640 × 360 canvas. Data name "Canvas"; designer
/// field "sortingOrder": canvases with a higher order are drawn later, on top. Inside a canvas,
/// elements draw in tree order, a parent before its children and earlier siblings first. Disabling
/// the component hides its whole tree.
class Canvas final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    /// Tells the interface system where to look for interface trees.
    void Awake() override;

    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);

private:
    int m_sortingOrder = 0;
};

} // namespace engine
