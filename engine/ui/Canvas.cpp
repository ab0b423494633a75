#include "engine/ui/Canvas.h"

#include "engine/data/ComponentRegistry.h"

namespace engine
{

void Canvas::Register(ComponentRegistry& registry)
{
    registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::m_sortingOrder);
}

} // namespace engine
