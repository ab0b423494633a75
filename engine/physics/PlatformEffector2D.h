#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class ComponentRegistry;

/// Makes the colliders of its object marked usedByEffector one-way: solid for bodies meeting them from
/// within the surface arc around the object's up direction turned by the rotational offset, passable
/// from everywhere else. At offset 0 bodies land on top and jump up through from below; at 180 the sides
/// swap and a body standing on top falls through. A body that began passing keeps passing until it no
/// longer touches the platform, whatever the offset does meanwhile.
class PlatformEffector2D final : public Component
{
public:
    /// Registers the designer fields under "PlatformEffector2D".
    static void Register(ComponentRegistry& registry);

    /// Degrees, counter-clockwise, added to the object's up direction.
    float GetRotationalOffset() const { return m_rotationalOffset; }
    /// Bodies resting on the platform are woken so that a new side takes effect at once.
    void SetRotationalOffset(float degrees);
    bool GetUseOneWay() const { return m_useOneWay; }
    void SetUseOneWay(bool oneWay);
    /// Width in degrees of the solid side, centred on the solid direction.
    float GetSurfaceArc() const { return m_surfaceArc; }
    void SetSurfaceArc(float degrees);

    /// The direction (world, unit length) from which bodies meet a solid surface.
    Vector2 SolidDirection() const;
    /// True when a body touching with contact normal `normalFromPlatform` (pointing from the platform
    /// toward the body) is held up. Side-on contacts at the edge of the arc pass.
    bool IsSolidFrom(Vector2 normalFromPlatform) const;

private:
    // A sleeping body's contacts are not looked at again, so it would never notice the change.
    void WakeTouchingBodies() const;

    float m_rotationalOffset = 0.0f;
    bool m_useOneWay = true;
    float m_surfaceArc = 180.0f;
};

} // namespace engine
