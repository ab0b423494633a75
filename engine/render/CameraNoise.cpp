#include "engine/render/CameraNoise.h"

#include "engine/core/DeviceOptions.h"
#include "engine/data/ComponentRegistry.h"

#include <cmath>

namespace engine
{

void CameraNoise::Register(ComponentRegistry& registry)
{
    registry.Register<CameraNoise>("CameraNoise")
        .Field("m_AmplitudeGain", &CameraNoise::m_AmplitudeGain)
        .Field("m_FrequencyGain", &CameraNoise::m_FrequencyGain)
        .Field("amplitude", &CameraNoise::amplitude)
        .Field("frequency", &CameraNoise::frequency);
}

float CameraNoise::Smooth(double t, int axis)
{
    constexpr double kTwoPi = 6.283185307179586;
    // Rates and phases differ per axis so x and y move independently; weights sum to 1.75.
    static constexpr double kRate[2][3] = {{1.0, 2.31, 4.77}, {0.87, 2.09, 5.13}};
    static constexpr double kPhase[2][3] = {{0.0, 1.7, 4.1}, {2.3, 0.6, 3.4}};
    static constexpr double kWeight[3] = {1.0, 0.5, 0.25};
    const int a = axis == 0 ? 0 : 1;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        sum += kWeight[i] * std::sin(kTwoPi * kRate[a][i] * t + kPhase[a][i]);
    }
    return float(sum / 1.75);
}

Vector2 CameraNoise::OffsetAt(double phase) const
{
    // A player who asked for less motion gets it here, whatever game code asks of the gain.
    const float motion = CurrentDeviceOptions().reducedMotion ? DeviceOptions::kReducedMotionScale : 1.0f;
    const float scale = m_AmplitudeGain * amplitude * motion;
    if (scale == 0.0f)
    {
        return {0.0f, 0.0f};
    }
    const double t = phase * double(frequency);
    return {scale * Smooth(t, 0), scale * Smooth(t, 1)};
}

} // namespace engine
