/*
 * Produces audio one sample at a time. Each call works out the chosen shape at the current phase
 * and only then advances the phase by frequency / sampleRate, so a sample depends on the calls
 * before it. The noise shape draws its levels from a NoiseSource and holds each one until the
 * phase wraps.
 */
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{

namespace
{

// Smooths the jump of a square or saw edge over one sample; without it high notes alias into
// audible whistles.
double PolyBlep(double t, double dt)
{
    // Just after the edge the correction climbs from -1 at t = 0 towards 0 at t = dt. With dt = 0
    // neither branch is taken, so nothing divides by zero.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

std::optional<Wave> WaveFromName(std::string_view name)
{
    if (name == "square")
    {
        return Wave::Square;
    }
    if (name == "sine")
    {
        return Wave::Sine;
    }
    if (name == "triangle")
    {
        return Wave::Triangle;
    }
    if (name == "saw")
    {
        return Wave::Saw;
    }
    if (name == "noise")
    {
        return Wave::Noise;
    }
    return std::nullopt;
}

float NoiseSource::Next()
{
    // xorshift32: tiny, fast and the same on every platform, which keeps rendered sounds identical.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return float(double(m_state) / 2147483648.0 - 1.0);
}

Oscillator::Oscillator(Wave wave, float duty, uint32_t seed) : m_wave(wave), m_duty(duty), m_noise(seed)
{
    m_noiseLevel = m_noise.Next();
}

float Oscillator::Next(float frequency, int sampleRate)
{
    // The cap keeps phase + dt below 1.5, so the single subtraction at the end brings the phase
    // back under 1.
    const double dt = std::min(double(frequency) / sampleRate, 0.5);
    const double t = m_phase;
    double out = 0.0;
    switch (m_wave)
    {
    case Wave::Sine:
        out = std::sin(2.0 * std::numbers::pi * t);
        break;
    case Wave::Triangle:
        out = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
        break;
    case Wave::Saw:
        out = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
    case Wave::Square:
    {
        out = t < m_duty ? 1.0 : -1.0;
        out += PolyBlep(t, dt);
        // The falling edge sits at m_duty, so the phase is measured from there and wrapped: with a
        // duty of 0.5, t = 0.2 becomes 0.7.
        double falling = t - m_duty;
        out -= PolyBlep(falling < 0.0 ? falling + 1.0 : falling, dt);
        break;
    }
    case Wave::Noise:
        out = m_noiseLevel;
        break;
    }
    m_phase += dt;
    if (m_phase >= 1.0)
    {
        m_phase -= 1.0;
        if (m_wave == Wave::Noise)
        {
            m_noiseLevel = m_noise.Next();
        }
    }
    return float(std::clamp(out, -1.0, 1.0));
}

} // namespace engine
