#pragma once

#include "engine/data/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

/// What the synthesiser made from one description: mono PCM at Synth::kSampleRate, each sample in
/// [-1, 1].
struct SynthOutput
{
    std::vector<float> samples; ///< empty after Measure
    size_t sampleCount = 0;     ///< how many samples Render makes (samples.size() after Render)
    bool loop = false;          ///< the description asks to be played as a seamless loop (music)
};

/// Turns a small JSON description into sound. Rendering is deterministic: noise comes from a seed in
/// the description (default 1), so a description always renders to the same samples.
///
/// A sound effect, one tone shaped by an envelope (times in seconds, levels 0..1):
///
///     { "kind": "effect", "wave": "square|sine|triangle|saw|noise", "duty": 0.5,
///       "freq": 440, "freqEnd": 880,            // Hz; the pitch glides exponentially from freq to freqEnd
///       "attack": 0.005, "decay": 0, "sustain": 1, "sustainTime": 0.1, "release": 0.05,
///       "volume": 0.5, "vibrato": { "depth": 0.5, "rate": 6 },   // depth in semitones, rate in Hz
///       "noiseMix": 0,                          // 0..1: how much white noise replaces the tone
///       "lowpass": 4000,                        // Hz; absent = no filter
///       "seed": 1 }
///
/// Only "kind", "wave" and "freq" are required; the others take the defaults shown (freqEnd = freq).
/// Its length is attack + decay + sustainTime + release.
///
/// A piece of music, 1 to 4 voices played together:
///
///     { "kind": "music", "bpm": 120, "loop": true,
///       "voices": [ { "wave": "square", "duty": 0.5, "volume": 0.3, "seed": 1,
///                     "envelope": { "attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.05 },
///                     "notes": "C4 8, E4 8, G4 4, R 4" } ] }
///
/// Only "bpm" and each voice's "notes" are required; a voice's envelope defaults to attack 0.01, decay 0,
/// sustain 1, release 0.05. Notes are read by NoteSequence; a whole note lasts four beats. Each note's
/// release fades out inside the note, so the piece lasts exactly as long as its longest voice and loops
/// without a seam.
class Synth
{
public:
    /// Samples per second of everything the synthesiser renders.
    static constexpr int kSampleRate = 44100;

    /// Renders `description`; throws DataError naming `file` and the member at fault when the
    /// description is not one of the two forms above.
    static SynthOutput Render(const Json& description, const std::string& file);
    /// Checks `description` exactly as Render does and gives its length and loop flag, without
    /// rendering a sample: a clip can be loaded (and its data errors found) long before it is heard.
    static SynthOutput Measure(const Json& description, const std::string& file);

    /// Render's samples in the 16-bit form of AudioClip::ToPcm, made without a whole float copy where
    /// the description allows: what a clip keeps.
    static std::vector<int16_t> RenderPcm(const Json& description, const std::string& file);

private:
    static SynthOutput Run(const Json& description, const std::string& file, bool render);
};

} // namespace engine
