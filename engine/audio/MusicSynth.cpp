#include "engine/audio/MusicSynth.h"

#include "engine/audio/Envelope.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/SynthReader.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

constexpr float kMaxMusicSeconds = 300.0f;
constexpr size_t kMaxVoices = 4;

struct Voice
{
    Wave wave = Wave::Square;
    float duty = 0.5f;
    float volume = 0.3f;
    uint32_t seed = 1;
    Envelope envelope;
    std::vector<Note> notes;
};

Voice ReadVoice(const Json& v, const std::string& path, const SynthReader& r)
{
    r.ExpectObject(v, path, {"wave", "duty", "volume", "seed", "envelope", "notes"});
    Voice voice;
    voice.wave = r.WaveOf(v, path, "wave", Wave::Square);
    voice.duty = r.Number(v, path, "duty", 0.5f, 0.01f, 0.99f);
    voice.volume = r.Number(v, path, "volume", 0.3f, 0.0f, 1.0f);
    voice.seed = r.Seed(v, path);
    if (v.contains("envelope"))
    {
        const Json& e = v["envelope"];
        std::string at = SynthReader::Join(path, "envelope");
        r.ExpectObject(e, at, {"attack", "decay", "sustain", "release"});
        voice.envelope.attack = r.Number(e, at, "attack", voice.envelope.attack, 0.0f, 10.0f);
        voice.envelope.decay = r.Number(e, at, "decay", voice.envelope.decay, 0.0f, 10.0f);
        voice.envelope.sustain = r.Number(e, at, "sustain", voice.envelope.sustain, 0.0f, 1.0f);
        voice.envelope.release = r.Number(e, at, "release", voice.envelope.release, 0.0f, 10.0f);
    }
    std::string notesAt = SynthReader::Join(path, "notes");
    voice.notes = NoteSequence::Parse(r.Text(v, path, "notes"), r.File(), notesAt);
    return voice;
}

// Adds one voice into `out`. Note boundaries come from the running total of note lengths rather than
// from summed per-note sample counts, so rounding never makes a long melody drift off the beat.
void AddVoice(const Voice& voice, double wholeSeconds, std::vector<float>& out)
{
    Oscillator osc(voice.wave, voice.duty, voice.seed);
    double start = 0.0;
    for (const Note& note : voice.notes)
    {
        double end = start + note.length * wholeSeconds;
        size_t first = size_t(std::lround(start * Synth::kSampleRate));
        size_t last = std::min(out.size(), size_t(std::lround(end * Synth::kSampleRate)));
        float duration = float(end - start);
        for (size_t i = first; note.frequency > 0.0f && i < last; ++i)
        {
            float t = float(double(i) / Synth::kSampleRate - start);
            out[i] += osc.Next(note.frequency, Synth::kSampleRate) * voice.envelope.NoteLevel(t, duration) *
                      voice.volume;
        }
        start = end;
    }
}

} // namespace

SynthOutput MusicSynth::Render(const Json& d, const SynthReader& r, bool render)
{
    r.ExpectObject(d, "", {"kind", "bpm", "loop", "voices"});
    float bpm = r.RequiredNumber(d, "", "bpm", 20.0f, 400.0f);
    bool loop = r.Bool(d, "", "loop", true);
    if (!d.contains("voices") || !d["voices"].is_array() || d["voices"].empty() ||
        d["voices"].size() > kMaxVoices)
    {
        r.Fail("voices", "expects a list of 1 to " + std::to_string(kMaxVoices) + " voices");
    }
    std::vector<Voice> voices;
    float longest = 0.0f;
    for (size_t i = 0; i < d["voices"].size(); ++i)
    {
        voices.push_back(ReadVoice(d["voices"][i], "voices[" + std::to_string(i) + "]", r));
        longest = std::max(longest, NoteSequence::TotalLength(voices.back().notes));
    }
    // A whole note is four beats.
    const double wholeSeconds = 4.0 * 60.0 / bpm;
    const double seconds = longest * wholeSeconds;
    if (seconds > kMaxMusicSeconds)
    {
        r.Fail("voices", "the music lasts " + std::to_string(seconds) + " seconds, more than the limit of " +
                             std::to_string(int(kMaxMusicSeconds)));
    }

    SynthOutput result;
    result.loop = loop;
    result.sampleCount = size_t(std::lround(seconds * Synth::kSampleRate));
    if (!render)
    {
        return result;
    }
    result.samples.assign(result.sampleCount, 0.0f);
    for (const Voice& voice : voices)
    {
        AddVoice(voice, wholeSeconds, result.samples);
    }
    float peak = 0.0f;
    for (float s : result.samples)
    {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 1.0f)
    {
        for (float& s : result.samples)
        {
            s /= peak;
        }
    }
    return result;
}

} // namespace engine
