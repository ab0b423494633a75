#pragma once

#include "engine/audio/Envelope.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/Oscillator.h"
#include "engine/data/Json.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

class SynthReader;

/// One voice of a piece of music: a wave, its level and envelope, and its notes.
struct MusicVoice
{
    Wave wave = Wave::Square;
    float duty = 0.5f;
    float volume = 0.3f;
    uint32_t seed = 1;
    Envelope envelope;
    std::vector<Note> notes;
};

/// A "music" description read and checked (see Synth), ready to be played any number of times.
struct MusicPiece
{
    std::vector<MusicVoice> voices;
    double wholeSeconds = 0.0; ///< length of a whole note, seconds
    size_t sampleCount = 0;    ///< samples of one pass at Synth::kSampleRate
    bool loop = true;

    /// Reads `description`; errors go through `reader` (a DataError naming the member at fault).
    static MusicPiece Read(const Json& description, const SynthReader& reader);
    /// Whether the voices at full level could sum past 1, so the piece may have to be scaled down as a
    /// whole (by its loudest sample, which only a pass over the whole piece can tell).
    bool MayNeedScaling() const;
};

/// Plays one voice forward, a stretch of samples at a time. Note boundaries come from the running total
/// of note lengths rather than from summed per-note sample counts, so rounding never makes a long melody
/// drift off the beat; every sample goes through the oscillator once and in order, so the stretches add
/// up to exactly the samples of one pass over the whole piece, however the pass is cut.
class MusicVoicePlayer
{
public:
    /// `voice` and `piece` must outlive the player.
    MusicVoicePlayer(const MusicVoice& voice, const MusicPiece& piece);

    /// Adds samples [from, to) of the voice into out[0, to - from); each call must start where the last
    /// one ended (the first at 0).
    void AddTo(float* out, size_t from, size_t to);

private:
    const MusicVoice* m_voice;
    Oscillator m_osc;
    double m_wholeSeconds;
    size_t m_total;
    size_t m_note = 0;
    double m_start = 0.0;
};

} // namespace engine
