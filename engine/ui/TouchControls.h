#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TouchLayout.h"

#include <array>
#include <optional>

namespace engine
{

class ComponentRegistry;
class GameObject;
class InputSystem;

/// The on-screen buttons of a level: left, right, down, jump, sword, spell and pause, fed into the virtual
/// input layer as the touch source. Data name "TouchControls"; put it on a canvas object (or on an
/// element whose RectLayout gives the area to fill). At Awake it makes one child per control, named
/// "Left", "Right", "Jump", "Sword", "Spell", "Pause" and "Down", each with a RectLayout and an Image; a
/// child of that name placed in the data is used instead of a new one.
///
/// Designer fields: "buttonSize", "margin", "spacing", "hitPadding", "jumpScale", "pauseScale" (see
/// TouchLayoutDef), "color" and "pressedColor" (the Images' tint while free and while held),
/// "hideWithKeyboard" (also hide while the keyboard is in use; off by default, since the keyboard is
/// the last source before anything was touched), and "leftSprite" ... "pauseSprite" and "downSprite"
/// (default: the frames of the "touch" sheet).
///
/// Each frame, only fingers no interface button holds count (PointerRouter). Left and right drive the
/// axis "Horizontal" (-1, +1, 0 when both or neither are held); jump holds "Jump", sword "Fire1", spell
/// "Fire2", down "down" (dropping through a one-way platform); a finger going down on pause presses and
/// releases Escape, the way the phone's back key arrives. A finger that slides from one control to another
/// moves the hold with it. The values reach the game when the input layer latches the next frame. While a
/// game controller is the last source used, the controls are hidden and hold nothing; the next touch shows
/// them again.
///
/// The device options apply every frame: their size scales buttonSize (capped so both groups still fit
/// apart), their opacity replaces the free colour's alpha, and the left-handed layout mirrors them.
class TouchControls : public Component
{
public:
    static void Register(ComponentRegistry& registry);

    void Awake() override;
    /// Reads this frame's free fingers into the input layer; run by the pointer router right after it
    /// routed the fingers, before any game hook of the frame.
    void Tick(InputSystem& input);
    void OnDisable() override;

    /// The layout used this frame, in canvas reference pixels (y up).
    const TouchLayout& GetLayout() const { return m_layout; }
    /// True while the controls are drawn and read.
    bool IsShown() const { return m_shown; }
    /// True while a finger holds the control (pause is never held).
    bool IsHeld(TouchControl control) const { return m_held[size_t(control)]; }
    /// The object that draws a control; null before Awake or once destroyed.
    GameObject* GetControlObject(TouchControl control) const { return m_objects[size_t(control)].Get(); }

private:
    void PlaceControls();
    /// The tints in use: the designer's colours with the player's opacity.
    Color FreeColor() const;
    Color PressedColor() const;
    void Show(bool shown);
    void ReleaseHeld(InputSystem& input);
    void ReadFingers(InputSystem& input);

    TouchLayoutDef m_def;
    Color m_color{1.0f, 1.0f, 1.0f, 0.6f};
    Color m_pressedColor{1.0f, 1.0f, 1.0f, 0.9f};
    bool m_hideWithKeyboard = false;
    std::array<SpriteRef, kTouchControlCount> m_sprites;

    std::array<Ref<GameObject>, kTouchControlCount> m_objects;
    std::array<bool, kTouchControlCount> m_held{};
    float m_axis = 0.0f;
    bool m_shown = true;
    TouchLayout m_layout;
    // What m_layout was worked out for: it is worked out again only when one of these changes.
    struct PlacedFor
    {
        UiRect area;
        float controlsScale = 0.0f;
        bool leftHanded = false;
        bool operator==(const PlacedFor&) const = default;
    };
    std::optional<PlacedFor> m_placedFor;
};

} // namespace engine
