#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine
{

/// The on-screen controls, in the order their objects are created and drawn.
enum class TouchControl : uint8_t
{
    Left,
    Right,
    Jump,
    Sword,
    Spell,
    Pause,
    Count,
};

inline constexpr size_t kTouchControlCount = size_t(TouchControl::Count);

/// Sizes of the on-screen controls. Lengths are fractions of the screen height so that the buttons
/// stay the size of a thumb whatever the resolution; the defaults suit a phone held sideways.
struct TouchLayoutDef
{
    /// Side of a square button, as a fraction of the screen height.
    float buttonSize = 0.18f;
    /// Distance from the screen edges to the buttons, as a fraction of the screen height.
    float margin = 0.04f;
    /// Space between neighbouring buttons, as a fraction of the button size.
    float spacing = 0.3f;
    /// How far a hit area reaches past its drawn button on each side, as a fraction of the button size.
    float hitPadding = 0.35f;
    /// Jump's size relative to the other buttons: it is the one pressed most.
    float jumpScale = 1.3f;
    /// Pause's size relative to the other buttons: it is reached for rarely and must not be hit by accident.
    float pauseScale = 0.75f;
    /// Mirrors the layout for the left hand: jump, sword and spell at the bottom-left, left and right at
    /// the bottom-right (still in that order); pause stays in the top-right corner.
    bool leftHanded = false;

    /// The factor (at most `wanted`, at least a tenth of it) by which buttonSize may grow inside an
    /// `area` of this width and height and still leave both groups of buttons a button-gap apart.
    float FitScale(float areaWidth, float areaHeight, float wanted) const;
};

/// Where each on-screen control is drawn and where a finger counts as on it, in canvas reference pixels
/// (y up). Left and right sit at the bottom-left; jump at the bottom-right with sword to its left and
/// spell above sword; pause in the top-right corner.
class TouchLayout
{
public:
    /// The layout inside `area` (usually the whole canvas).
    static TouchLayout Compute(const UiRect& area, const TouchLayoutDef& def = {});

    /// The drawn rectangle of a control.
    const UiRect& Drawn(TouchControl control) const { return m_drawn[size_t(control)]; }
    /// The rectangle in which a finger counts as on the control: the drawn one grown on every side. The
    /// left and right areas meet exactly between the two buttons so a sliding thumb never falls in a gap.
    const UiRect& Hit(TouchControl control) const { return m_hit[size_t(control)]; }

    /// The control a finger at `canvasPoint` is on, among those whose bit (1 << control) is set in
    /// `usable`. Where hit areas overlap, the control whose drawn button is nearest wins (earlier
    /// controls on a tie); none when the point is on no usable hit area.
    std::optional<TouchControl> ControlAt(Vector2 canvasPoint, uint32_t usable = ~0u) const;

private:
    std::array<UiRect, kTouchControlCount> m_drawn{};
    std::array<UiRect, kTouchControlCount> m_hit{};
};

} // namespace engine
