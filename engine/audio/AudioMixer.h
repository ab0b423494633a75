#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine
{

/// Identifies one playing voice; 0 is no voice.
using VoiceId = uint64_t;

/// The voices a sound device hears, and the mix of them. The game thread starts and stops voices; the
/// device's audio thread calls Mix. Both sides take one mutex, and neither holds it for more than one
/// pass over the voice list: Mix never allocates or frees (voices it finishes are only marked, and the
/// game thread frees them in Reap), so the game thread waits at most one mix buffer's worth of work.
class AudioMixer
{
public:
    AudioMixer();

    /// Adds a voice from the start of `clip` (not null) at `volume` (clamped to 0..1). A clip not yet
    /// rendered is rendered here, on the caller's thread, before the audio thread can see it; a streamed
    /// clip gets a stream of its own instead, which Mix renders a stretch at a time as it goes.
    VoiceId Start(AudioClipRef clip, float volume, bool loop);
    /// Removes the voice; an unknown or finished id is ignored.
    void Stop(VoiceId id);
    /// Removes every voice.
    void StopAll();
    /// Changes a voice's volume (clamped to 0..1) from the next mixed sample on; unknown ids are ignored.
    void SetVolume(VoiceId id, float volume);
    /// A voice that stops looping plays to the end of the clip, then finishes; unknown ids are ignored.
    void SetLoop(VoiceId id, bool loop);
    /// Voices added and not yet stopped or reaped (including ones Mix has finished).
    size_t VoiceCount() const;
    /// Frees the voices Mix has played to their end. Game thread.
    void Reap();
    /// Bytes of rendered samples the voices' streams hold now (not counting whole clips' samples).
    size_t StreamBytes() const;

    /// Writes `frames` frames of `channels` interleaved samples (the same mono mix on every channel) at
    /// `sampleRate` Hz into `out`, replacing what was there, and advances every voice by that much. Clips
    /// recorded at another rate are resampled. Loud sums are softly limited, so every sample stays
    /// within [-1, 1]. Safe to call from the audio thread.
    void Mix(float* out, int frames, int sampleRate, int channels = 2);

    /// The soft limiter Mix applies: the identity up to 0.9, then a smooth knee that never reaches 1.
    static float Limit(float x);

private:
    struct Voice
    {
        VoiceId id = 0;
        AudioClipRef clip; ///< keeps the samples alive while the voice plays
        const std::vector<int16_t>* pcm =
            nullptr; ///< the clip's samples, rendered before the voice was added; null when streamed
        std::unique_ptr<MusicStream> stream; ///< the voice's own playing of a streamed clip
        double cursor = 0.0;                 ///< position in clip samples
        float volume = 1.0f;
        bool loop = false;
        bool finished = false;
    };
    Voice* Find(VoiceId id);
    static void MixVoice(Voice& voice, float* out, int frames, int sampleRate, int channels);
    template <class Samples>
    static void MixSamples(Voice& voice, Samples& samples, size_t size, float* out, int frames,
                           int sampleRate, int channels);

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    VoiceId m_nextId = 1;
};

} // namespace engine
