#include "engine/ui/Button.h"

#include "engine/data/ComponentRegistry.h"

namespace engine
{

void Button::Register(ComponentRegistry& registry)
{
    registry.Register<Button>("Button")
        .Field("onClick", &Button::m_onClick)
        .Field("interactable", &Button::m_interactable)
        .Field("normalColor", &Button::m_normalColor)
        .Field("pressedColor", &Button::m_pressedColor)
        .Field("disabledColor", &Button::m_disabledColor)
        .Field("focusable", &Button::m_focusable);
}

bool Button::Click()
{
    if (!m_interactable || !IsActiveAndEnabled())
    {
        return false;
    }
    m_onClick.Invoke();
    return true;
}

Color Button::GetCurrentColor() const
{
    if (!m_interactable)
    {
        return m_disabledColor;
    }
    return m_pressed ? m_pressedColor : m_normalColor;
}

} // namespace engine
