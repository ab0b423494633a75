#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Event.h"

namespace engine
{

class ComponentRegistry;

/// A tappable element. Data name "Button"; designer fields "onClick" (a list of {"target": object
/// path, "method": name}, checked at load), "interactable", "normalColor", "pressedColor",
/// "disabledColor", "focusable" (default true: the keyboard and controller focus can land on it; off for
/// controls that belong to play, such as a level's pause button). The colours tint the element's Image
/// when drawn; the Image's own colour is left to game code.
class Button final : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    /// Calls the click handlers, but only while interactable, enabled and on an active object; true
    /// when it did.
    bool Click();

    Event& OnClick() { return m_onClick; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool on);
    /// Held down by a finger (between press and release); only affects the tint.
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }
    bool IsFocusable() const { return m_focusable; }
    void SetFocusable(bool on);
    /// Holds the keyboard and controller focus (UiFocus); drawn with a ring.
    bool IsFocused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }

    /// The tint to draw with now: disabled when not interactable, else pressed while held, else normal.
    Color GetCurrentColor() const;
    Color GetNormalColor() const { return m_normalColor; }
    Color GetPressedColor() const { return m_pressedColor; }
    Color GetDisabledColor() const { return m_disabledColor; }

private:
    Event m_onClick;
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_focusable = true;
    bool m_focused = false;
    Color m_normalColor = Color::White();
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
