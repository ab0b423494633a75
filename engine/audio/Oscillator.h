#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine
{

/// The shapes a synthesised voice can have.
enum class Wave
{
    Square,
    Sine,
    Triangle,
    Saw,
    Noise,
};

/// The wave named in sound data ("square", "sine", "triangle", "saw", "noise"), or none.
std::optional<Wave> WaveFromName(std::string_view name);

/// A seeded white-noise source: the same seed always gives the same samples.
class NoiseSource
{
public:
    explicit NoiseSource(uint32_t seed) : m_state(seed == 0 ? 0x9e3779b9u : seed) {}
    /// The next sample, uniform in [-1, 1).
    float Next();

private:
    uint32_t m_state;
};

/// One periodic voice. The phase runs continuously, so changing the frequency from sample to sample
/// (sweeps, vibrato, a melody's next note) never clicks.
class Oscillator
{
public:
    /// `duty` is the high fraction of a square wave's cycle, in (0, 1). `seed` drives the noise wave.
    Oscillator(Wave wave, float duty, uint32_t seed);

    /// The next sample in [-1, 1] at `frequency` Hz. The noise wave picks a new random level once per
    /// cycle, so its frequency sets how bright it sounds.
    float Next(float frequency, int sampleRate);

private:
    Wave m_wave;
    float m_duty;
    double m_phase = 0.0; ///< 0..1 through the current cycle
    NoiseSource m_noise;
    float m_noiseLevel = 0.0f;
};

} // namespace engine
