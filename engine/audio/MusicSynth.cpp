#include "engine/audio/MusicSynth.h"

#include "engine/audio/AudioClip.h"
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

// Plays one voice forward, a stretch of samples at a time. Note boundaries come from the running total
// of note lengths rather than from summed per-note sample counts, so rounding never makes a long melody
// drift off the beat; every sample goes through the oscillator once and in order, so the stretches add
// up to exactly the samples of one pass over the whole piece.
class VoicePlayer
{
public:
    VoicePlayer(const Voice& voice, double wholeSeconds, size_t total)
        : m_voice(&voice), m_osc(voice.wave, voice.duty, voice.seed), m_wholeSeconds(wholeSeconds),
          m_total(total)
    {
    }

    // Adds samples [from, to) of the voice into out[0, to - from); stretches must follow each other.
    void AddTo(float* out, size_t from, size_t to)
    {
        const std::vector<Note>& notes = m_voice->notes;
        while (m_note < notes.size())
        {
            const Note& note = notes[m_note];
            double end = m_start + note.length * m_wholeSeconds;
            size_t first = size_t(std::lround(m_start * Synth::kSampleRate));
            size_t last = std::min(m_total, size_t(std::lround(end * Synth::kSampleRate)));
            float duration = float(end - m_start);
            for (size_t i = std::max(first, from); note.frequency > 0.0f && i < std::min(last, to); ++i)
            {
                float t = float(double(i) / Synth::kSampleRate - m_start);
                out[i - from] += m_osc.Next(note.frequency, Synth::kSampleRate) *
                                 m_voice->envelope.NoteLevel(t, duration) * m_voice->volume;
            }
            if (last > to)
            {
                return; // the note goes on in the next stretch
            }
            m_start = end;
            ++m_note;
        }
    }

private:
    const Voice* m_voice;
    Oscillator m_osc;
    double m_wholeSeconds;
    size_t m_total;
    size_t m_note = 0;
    double m_start = 0.0;
};

struct Piece
{
    std::vector<Voice> voices;
    double wholeSeconds = 0.0;
    size_t sampleCount = 0;
    bool loop = true;
};

Piece ReadPiece(const Json& d, const SynthReader& r)
{
    r.ExpectObject(d, "", {"kind", "bpm", "loop", "voices"});
    float bpm = r.RequiredNumber(d, "", "bpm", 20.0f, 400.0f);
    Piece piece;
    piece.loop = r.Bool(d, "", "loop", true);
    if (!d.contains("voices") || !d["voices"].is_array() || d["voices"].empty() ||
        d["voices"].size() > kMaxVoices)
    {
        r.Fail("voices", "expects a list of 1 to " + std::to_string(kMaxVoices) + " voices");
    }
    float longest = 0.0f;
    for (size_t i = 0; i < d["voices"].size(); ++i)
    {
        piece.voices.push_back(ReadVoice(d["voices"][i], "voices[" + std::to_string(i) + "]", r));
        longest = std::max(longest, NoteSequence::TotalLength(piece.voices.back().notes));
    }
    // A whole note is four beats.
    piece.wholeSeconds = 4.0 * 60.0 / bpm;
    const double seconds = longest * piece.wholeSeconds;
    if (seconds > kMaxMusicSeconds)
    {
        r.Fail("voices", "the music lasts " + std::to_string(seconds) + " seconds, more than the limit of " +
                             std::to_string(int(kMaxMusicSeconds)));
    }
    piece.sampleCount = size_t(std::lround(seconds * Synth::kSampleRate));
    return piece;
}

std::vector<float> RenderFloat(const Piece& piece)
{
    std::vector<float> out(piece.sampleCount, 0.0f);
    for (const Voice& voice : piece.voices)
    {
        VoicePlayer(voice, piece.wholeSeconds, piece.sampleCount).AddTo(out.data(), 0, out.size());
    }
    float peak = 0.0f;
    for (float s : out)
    {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 1.0f)
    {
        for (float& s : out)
        {
            s /= peak;
        }
    }
    return out;
}

} // namespace

SynthOutput MusicSynth::Render(const Json& d, const SynthReader& r, bool render)
{
    Piece piece = ReadPiece(d, r);
    SynthOutput result;
    result.loop = piece.loop;
    result.sampleCount = piece.sampleCount;
    if (render)
    {
        result.samples = RenderFloat(piece);
    }
    return result;
}

std::vector<int16_t> MusicSynth::RenderPcm(const Json& d, const SynthReader& r)
{
    Piece piece = ReadPiece(d, r);
    std::vector<int16_t> pcm;
    pcm.reserve(piece.sampleCount);
    float loudest = 0.0f;
    for (const Voice& voice : piece.voices)
    {
        loudest += voice.volume;
    }
    if (loudest > 1.0f)
    {
        // The sum may need scaling down, which only the whole piece can tell.
        for (float s : RenderFloat(piece))
        {
            pcm.push_back(AudioClip::ToPcm(s));
        }
        return pcm;
    }
    // Quiet enough never to be scaled: the piece goes straight to 16 bits a stretch at a time, and the
    // float form of a minute of music never exists.
    std::vector<VoicePlayer> players;
    for (const Voice& voice : piece.voices)
    {
        players.emplace_back(voice, piece.wholeSeconds, piece.sampleCount);
    }
    constexpr size_t kStretch = 4096;
    std::vector<float> mix(kStretch);
    for (size_t from = 0; from < piece.sampleCount; from += kStretch)
    {
        const size_t to = std::min(piece.sampleCount, from + kStretch);
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (VoicePlayer& player : players)
        {
            player.AddTo(mix.data(), from, to);
        }
        for (size_t i = 0; i < to - from; ++i)
        {
            pcm.push_back(AudioClip::ToPcm(mix[i]));
        }
    }
    return pcm;
}

} // namespace engine
