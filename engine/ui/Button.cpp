/*
 * Holds a button's state and decides whether a click reaches its handlers and which tint applies.
 * Changes to what the focus can land on are reported to the App, while pressing and focusing only
 * set flags.
 */
#include "engine/ui/Button.h"

#include "engine/core/App.h"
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

// Both decide which buttons the focus moves among, which the focus keeps until such a change.
void Button::SetInteractable(bool on)
{
    // Setting the same value again reports nothing, so callers may do it each frame without
    // causing a structure change.
    if (m_interactable != on)
    {
        m_interactable = on;
        App::Instance().NoteStructureChange();
    }
}

void Button::SetFocusable(bool on)
{
    if (m_focusable != on)
    {
        m_focusable = on;
        App::Instance().NoteStructureChange();
    }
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
    // Tested first, so a button disabled while held shows the disabled colour.
    if (!m_interactable)
    {
        return m_disabledColor;
    }
    return m_pressed ? m_pressedColor : m_normalColor;
}

} // namespace engine
