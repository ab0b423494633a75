#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/App.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{

/// The engine's sound: which voices are playing, for how long, and what the game asked for.
///
/// Whether a voice is still playing is decided on the game thread, by the real (unscaled) frame time
/// summed at the end of each frame: a voice that is not looping ends once that time reaches its clip's
/// length. This keeps "is it playing" the same with or without a sound device, and independent of the
/// time scale (sound goes on while the game is paused). A device, when there is one, pulls samples
/// through Mix on its own thread; the voices it hears are the ones listed here.
class AudioSystem : public AppSystem
{
public:
    /// The installed system, or null when there is no app or no sound.
    static AudioSystem* Find();

    /// Plays `clip` once from the start at `volume` (0..1), as heard at world point `position`, and
    /// records it. A null clip plays nothing (the first one is logged as a warning).
    void PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume);

    /// Starts a voice for an audio source and returns its id (0, and nothing plays, for a null clip).
    /// Nothing is recorded here: the caller knows what kind of request it was.
    VoiceId StartVoice(const AudioClipRef& clip, float volume, bool loop);
    /// Ends the voice at once; unknown or ended ids are ignored.
    void StopVoice(VoiceId id);
    /// True from StartVoice until the voice is stopped or has played to its end.
    bool IsPlaying(VoiceId id) const;
    /// 0..1; unknown ids are ignored.
    void SetVoiceVolume(VoiceId id, float volume);
    /// A voice that stops looping ends at the end of its current pass through the clip.
    void SetVoiceLoop(VoiceId id, bool loop);
    /// Number of voices playing.
    size_t PlayingCount() const { return m_voices.size(); }

    /// Everything asked of the sound system so far.
    AudioRecorder& Recorder() { return m_recorder; }
    /// What a device hears.
    AudioMixer& Mixer() { return m_mixer; }
    /// The device's pull: see AudioMixer::Mix. Safe to call from the audio thread.
    void Mix(float* out, int frames, int sampleRate, int channels = 2)
    {
        m_mixer.Mix(out, frames, sampleRate, channels);
    }

    /// Advances every voice by this frame's real time and ends the ones that are over.
    void EndFrame(App& app) override;
    /// Silences everything before the objects are torn down.
    void Shutdown(App& app) override;

private:
    struct Voice
    {
        VoiceId id;
        double length;  ///< clip length, seconds
        double elapsed; ///< real time played, seconds; kept within one pass for looping voices
        bool loop;
    };
    Voice* Find(VoiceId id);

    AudioMixer m_mixer;
    AudioRecorder m_recorder;
    std::vector<Voice> m_voices;
    bool m_warnedNullClip = false;
};

/// Adds the sound system to `app` (once; later calls return the same system), makes the AudioRecorder
/// reachable through App::Get, and, when the engine's registry and assets are installed, registers the
/// AudioSource component and the sound clip loader.
AudioSystem& InstallAudio(App& app);

} // namespace engine
