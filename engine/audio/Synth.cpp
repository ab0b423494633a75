/*
 * Validates a sound description and turns it into samples. Render and Measure share Run, which
 * checks the top level and picks the path by "kind", passing on a flag that says whether to go
 * beyond the checks. Effects are made here, music by MusicSynth. RenderPcm hands music straight to
 * MusicSynth, while an effect is rendered as floats first and then converted.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/SynthReader.h"

#include <cmath>
#include <numbers>

namespace engine
{

namespace
{

// Long enough for any sound effect; a longer one is almost certainly a typo in a time.
constexpr float kMaxEffectSeconds = 10.0f;

SynthOutput RenderEffect(const Json& d, const SynthReader& r, bool render)
{
    r.ExpectObject(d, "",
                   {"kind", "wave", "duty", "freq", "freqEnd", "attack", "decay", "sustain", "sustainTime",
                    "release", "volume", "vibrato", "noiseMix", "lowpass", "seed"});
    const float nyquist = Synth::kSampleRate / 2.0f;
    // WaveOf would quietly return its fallback for an absent member, so presence is checked first
    // and the Square passed below is never used.
    if (!d.contains("wave"))
    {
        r.Fail("wave", "is required (square, sine, triangle, saw or noise)");
    }
    Wave wave = r.WaveOf(d, "", "wave", Wave::Square);
    float duty = r.Number(d, "", "duty", 0.5f, 0.01f, 0.99f);
    float freq = r.RequiredNumber(d, "", "freq", 1.0f, nyquist);
    float freqEnd = r.Number(d, "", "freqEnd", freq, 1.0f, nyquist);
    Envelope env;
    env.attack = r.Number(d, "", "attack", 0.005f, 0.0f, kMaxEffectSeconds);
    env.decay = r.Number(d, "", "decay", 0.0f, 0.0f, kMaxEffectSeconds);
    env.sustain = r.Number(d, "", "sustain", 1.0f, 0.0f, 1.0f);
    env.sustainTime = r.Number(d, "", "sustainTime", 0.1f, 0.0f, kMaxEffectSeconds);
    env.release = r.Number(d, "", "release", 0.05f, 0.0f, kMaxEffectSeconds);
    float volume = r.Number(d, "", "volume", 0.5f, 0.0f, 1.0f);
    float noiseMix = r.Number(d, "", "noiseMix", 0.0f, 0.0f, 1.0f);
    float vibratoDepth = 0.0f;
    float vibratoRate = 0.0f;
    if (d.contains("vibrato"))
    {
        r.ExpectObject(d["vibrato"], "vibrato", {"depth", "rate"});
        vibratoDepth = r.RequiredNumber(d["vibrato"], "vibrato", "depth", 0.0f, 12.0f);
        vibratoRate = r.RequiredNumber(d["vibrato"], "vibrato", "rate", 0.0f, 100.0f);
    }
    // One-pole low-pass; a coefficient of 1 passes everything through.
    float lowpass = 1.0f;
    if (d.contains("lowpass"))
    {
        float cutoff = r.RequiredNumber(d, "", "lowpass", 10.0f, nyquist);
        // A cutoff of 4000 Hz gives 1 - exp(-0.57), about 0.43: each sample moves the output 43%
        // of the way to the input.
        lowpass = float(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / Synth::kSampleRate));
    }
    uint32_t seed = r.Seed(d, "");

    float length = env.Length();
    // Each time may reach the maximum by itself, so the sum is checked too. This also bounds the
    // buffer to 441000 samples.
    if (length <= 0.0f || length > kMaxEffectSeconds)
    {
        r.Fail("attack + decay + sustainTime + release", "the sound must last more than 0 and at most " +
                                                             std::to_string(int(kMaxEffectSeconds)) +
                                                             " seconds, got " + std::to_string(length));
    }

    SynthOutput result;
    result.sampleCount = size_t(std::lround(length * Synth::kSampleRate));
    // Measuring stops only here, after all the checks, so it raises the same errors and reports
    // the same count as rendering.
    if (!render)
    {
        return result;
    }
    const size_t count = result.sampleCount;
    std::vector<float>& out = result.samples;
    out.resize(count);
    Oscillator osc(wave, duty, seed);
    // The seed differs from the oscillator's; with the same one, mixing noise into a noise wave
    // would draw the same number sequence twice.
    NoiseSource noise(seed ^ 0x5bd1e995u);
    const double sweep = std::log(double(freqEnd) / freq);
    float filtered = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        double t = double(i) / Synth::kSampleRate;
        // Equal times give equal pitch ratios: from 440 to 880 Hz the halfway point is about 622
        // Hz, not 660.
        double f = freq * std::exp(sweep * t / length);
        if (vibratoDepth > 0.0f)
        {
            // Twelve semitones double the frequency, so a depth of 12 swings between half and
            // twice f.
            f *= std::exp2(vibratoDepth * std::sin(2.0 * std::numbers::pi * vibratoRate * t) / 12.0);
        }
        float s = osc.Next(float(f), Synth::kSampleRate);
        if (noiseMix > 0.0f)
        {
            s = s * (1.0f - noiseMix) + noise.Next() * noiseMix;
        }
        // The envelope is applied after the filter, so the filter's lag cannot smear the attack or
        // ring on past the release.
        filtered += lowpass * (s - filtered);
        out[i] = filtered * env.Level(float(t)) * volume;
    }
    return result;
}

} // namespace

SynthOutput Synth::Render(const Json& description, const std::string& file)
{
    return Run(description, file, true);
}

SynthOutput Synth::Measure(const Json& description, const std::string& file)
{
    return Run(description, file, false);
}

std::vector<int16_t> Synth::RenderPcm(const Json& description, const std::string& file)
{
    // The object and member tests must come before the lookup. Anything that is not music,
    // malformed input included, goes to Render, where Run reports it.
    if (description.is_object() && description.contains("kind") && description["kind"] == "music")
    {
        return MusicSynth::RenderPcm(description, SynthReader(file));
    }
    const std::vector<float> samples = Render(description, file).samples;
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (float s : samples)
    {
        pcm.push_back(AudioClip::ToPcm(s));
    }
    return pcm;
}

SynthOutput Synth::Run(const Json& description, const std::string& file, bool render)
{
    SynthReader reader(file);
    if (!description.is_object())
    {
        reader.Fail("(top level)", "a sound description is a JSON object, got " + Excerpt(description));
    }
    std::string kind = reader.Text(description, "", "kind");
    if (kind == "effect")
    {
        return RenderEffect(description, reader, render);
    }
    if (kind == "music")
    {
        return MusicSynth::Render(description, reader, render);
    }
    // Fail never returns, so no result is needed on this path.
    reader.Fail("kind", "expects \"effect\" or \"music\", got \"" + kind + "\"");
}

} // namespace engine
