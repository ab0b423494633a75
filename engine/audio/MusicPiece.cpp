/*
 * Reads a music description into a MusicPiece and plays its voices as samples. Read checks every
 * member through the reader, parses each voice's notes and sizes the piece by its longest voice. A
 * MusicVoicePlayer then walks one voice's notes, keeping its note index, start time and oscillator
 * between calls, so consecutive AddTo calls continue where the last one stopped.
 */
#include "engine/audio/MusicPiece.h"

#include "engine/audio/Synth.h"
#include "engine/audio/SynthReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine
{

namespace
{

constexpr float kMaxMusicSeconds = 300.0f;
constexpr size_t kMaxVoices = 4;

MusicVoice ReadVoice(const Json& v, const std::string& path, const SynthReader& r)
{
    r.ExpectObject(v, path, {"wave", "duty", "volume", "seed", "envelope", "notes"});
    MusicVoice voice;
    voice.wave = r.WaveOf(v, path, "wave", Wave::Square);
    voice.duty = r.Number(v, path, "duty", 0.5f, 0.01f, 0.99f);
    voice.volume = r.Number(v, path, "volume", 0.3f, 0.0f, 1.0f);
    voice.seed = r.Seed(v, path);
    if (v.contains("envelope"))
    {
        const Json& e = v["envelope"];
        std::string at = SynthReader::Join(path, "envelope");
        r.ExpectObject(e, at, {"attack", "decay", "sustain", "release"});
        // Missing members keep Envelope's own defaults. sustainTime can't be set, because
        // NoteLevel takes the hold from each note's duration.
        voice.envelope.attack = r.Number(e, at, "attack", voice.envelope.attack, 0.0f, 10.0f);
        voice.envelope.decay = r.Number(e, at, "decay", voice.envelope.decay, 0.0f, 10.0f);
        voice.envelope.sustain = r.Number(e, at, "sustain", voice.envelope.sustain, 0.0f, 1.0f);
        voice.envelope.release = r.Number(e, at, "release", voice.envelope.release, 0.0f, 10.0f);
    }
    std::string notesAt = SynthReader::Join(path, "notes");
    voice.notes = NoteSequence::Parse(r.Text(v, path, "notes"), r.File(), notesAt);
    return voice;
}

} // namespace

MusicPiece MusicPiece::Read(const Json& d, const SynthReader& r)
{
    r.ExpectObject(d, "", {"kind", "bpm", "loop", "voices"});
    float bpm = r.RequiredNumber(d, "", "bpm", 20.0f, 400.0f);
    MusicPiece piece;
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
    // At 120 bpm a whole note is 2 s, so a longest voice of 8 whole notes gives 16 s.
    const double seconds = longest * piece.wholeSeconds;
    if (seconds > kMaxMusicSeconds)
    {
        r.Fail("voices", "the music lasts " + std::to_string(seconds) + " seconds, more than the limit of " +
                             std::to_string(int(kMaxMusicSeconds)));
    }
    piece.sampleCount = size_t(std::lround(seconds * Synth::kSampleRate));
    return piece;
}

bool MusicPiece::MayNeedScaling() const
{
    // Four voices at the default 0.3 add up to 1.2 and may need scaling; three reach 0.9 and never
    // do.
    float loudest = 0.0f;
    for (const MusicVoice& voice : voices)
    {
        loudest += voice.volume;
    }
    return loudest > 1.0f;
}

MusicVoicePlayer::MusicVoicePlayer(const MusicVoice& voice, const MusicPiece& piece)
    : m_voice(&voice), m_osc(voice.wave, voice.duty, voice.seed), m_wholeSeconds(piece.wholeSeconds),
      m_total(piece.sampleCount)
{
}

void MusicVoicePlayer::AddTo(float* out, size_t from, size_t to)
{
    const std::vector<Note>& notes = m_voice->notes;
    while (m_note < notes.size())
    {
        const Note& note = notes[m_note];
        double end = m_start + note.length * m_wholeSeconds;
        // This note's end becomes the next one's start and is rounded the same way, so neighbours
        // share a boundary with no gap or overlap.
        size_t first = size_t(std::lround(m_start * Synth::kSampleRate));
        // The cap stops rounding in the summed lengths from carrying a note past the piece's last
        // sample.
        size_t last = std::min(m_total, size_t(std::lround(end * Synth::kSampleRate)));
        float duration = float(end - m_start);
        // Starting at the later of first and from resumes a note cut by the previous stretch. A
        // rest has frequency 0, so it writes nothing and leaves the oscillator alone, yet time
        // still moves on below.
        for (size_t i = std::max(first, from); note.frequency > 0.0f && i < std::min(last, to); ++i)
        {
            float t = float(double(i) / Synth::kSampleRate - m_start);
            out[i - from] += m_osc.Next(note.frequency, Synth::kSampleRate) *
                             m_voice->envelope.NoteLevel(t, duration) * m_voice->volume;
        }
        // m_note and m_start stay put for the next call. A note over samples 0 to 4999 with
        // stretches of 4096 writes 4096 samples now and 904 next time; one ending exactly at `to`
        // is finished.
        if (last > to)
        {
            return; // the note goes on in the next stretch
        }
        m_start = end;
        ++m_note;
    }
}

} // namespace engine
