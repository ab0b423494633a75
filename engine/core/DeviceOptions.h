#pragma once

#include <algorithm>

namespace engine
{

/// How the player set this device up: comfort and accessibility choices that belong to the device
/// rather than to saved progress, so a progress reset leaves them. Read every frame by the parts they
/// change (on-screen controls, camera noise, flash drawing, the window); defaults are set here, once.
struct DeviceOptions
{
    static constexpr float kMinControlsScale = 0.5f;
    static constexpr float kMaxControlsScale = 2.0f;
    static constexpr float kMinControlsOpacity = 0.2f;
    static constexpr float kMaxControlsOpacity = 1.0f;
    /// What reduced motion leaves of camera shake and noise.
    static constexpr float kReducedMotionScale = 0.0f;
    /// What reduced flashing leaves of a flash effect drawn over a sprite, and the least a blink fades to.
    static constexpr float kSoftFlash = 0.35f;
    static constexpr float kSoftBlinkAlpha = 0.6f;

    float controlsScale = 1.0f;   ///< size of the on-screen controls, 0.5 to 2
    float controlsOpacity = 0.6f; ///< opacity of the on-screen controls while not held, 0.2 to 1
    bool leftHanded = false;      ///< jump, sword and spell on the left, running on the right
    bool reducedMotion = false;   ///< camera shake and noise off
    bool reducedFlashing = false; ///< hit flashes and blinks softened
    bool fullscreen = false;      ///< desktop window fills the screen

    /// The same options with every number inside its range.
    DeviceOptions Clamped() const
    {
        DeviceOptions o = *this;
        o.controlsScale = std::clamp(o.controlsScale, kMinControlsScale, kMaxControlsScale);
        o.controlsOpacity = std::clamp(o.controlsOpacity, kMinControlsOpacity, kMaxControlsOpacity);
        return o;
    }
    bool operator==(const DeviceOptions&) const = default;
};

/// The running app's device options (provided by the options store), or the defaults without one.
const DeviceOptions& CurrentDeviceOptions();

} // namespace engine
