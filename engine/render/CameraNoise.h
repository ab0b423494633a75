#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class ComponentRegistry;

/// The noise stage of a virtual camera: shakes the view by a smooth wobble. Data name "CameraNoise";
/// designer fields "m_AmplitudeGain", "m_FrequencyGain" (the gains game code drives) and "amplitude",
/// "frequency" (the noise profile). The offset is
///
///     m_AmplitudeGain × amplitude × (n(phase × frequency, x axis), n(phase × frequency, y axis))
///
/// where n is a smooth noise in [-1, 1] and the phase advances by m_FrequencyGain × scaled frame time,
/// so a paused game holds the shake still and a gain of 0 gives no offset at all. The device option
/// "reduced motion" takes the offset to nothing as well.
class CameraNoise : public Component
{
public:
    float m_AmplitudeGain = 1.0f; ///< multiplies the profile's amplitude; 0 = still
    float m_FrequencyGain = 1.0f; ///< multiplies the speed the noise is travelled at
    float amplitude = 1.0f;       ///< world units at gain 1
    float frequency = 1.0f;       ///< wobbles per second at gain 1

    static void Register(ComponentRegistry& registry);

    /// Smooth noise in [-1, 1] for `axis` 0 (x) or 1 (y): three sine waves at unrelated rates, so it
    /// never visibly repeats and its slope stays under 13 per unit of `t`.
    static float Smooth(double t, int axis);

    /// Moves the noise phase on by `deltaTime` seconds (scaled) at the current frequency gain.
    void Advance(float deltaTime) { m_phase += double(deltaTime) * double(m_FrequencyGain); }
    /// The offset at a given phase (seconds of noise travelled).
    Vector2 OffsetAt(double phase) const;
    /// The offset at the current phase, in world units.
    Vector2 GetOffset() const { return OffsetAt(m_phase); }
    double GetPhase() const { return m_phase; }

private:
    double m_phase = 0.0;
};

} // namespace engine
