#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{

class ComponentRegistry;

/// A sound player on an object: one clip, played on request (or on enable), stopped on request, when
/// the component is disabled or when it is destroyed. Designer fields: "clip" (sound name), "volume"
/// (0..1, default 1), "loop" (default false), "playOnAwake" (default true: plays each time the component
/// becomes enabled), "mute" (default false: a muted source plays on, silently).
///
/// Every Play and every Stop that ends a playing clip is recorded (AudioRecorder) with the clip name,
/// the object's position and the volume.
class AudioSource : public Component
{
public:
    /// Registers "AudioSource" with its designer fields and the methods "Play" and "Stop".
    static void RegisterSchema(ComponentRegistry& registry);

    /// Plays `clip` once at `position`, at `volume` 0..1, with no source involved. A null clip is
    /// ignored; so is the call when there is no sound system.
    static void PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume = 1.0f);

    /// Starts the clip from the beginning (restarting it if it was playing). Does nothing without a
    /// clip, while the component is disabled or its object inactive, or without a sound system.
    void Play();
    /// Ends the clip at once; does nothing when it is not playing.
    void Stop();
    /// True from Play until the clip has played to its end (never, when looping) or is stopped.
    bool IsPlaying() const;

    /// The clip, or null.
    const AudioClipRef& GetClip() const { return m_clip; }
    /// Given the clip it already has, nothing changes (a playing clip keeps playing). Given another
    /// (or null), the old clip stops; the new one waits for Play.
    void SetClip(AudioClipRef clip);

    /// 0..1.
    float GetVolume() const { return m_volume; }
    /// Clamped to 0..1; takes effect at once on a playing clip.
    void SetVolume(float volume);
    /// Whether the clip starts over when it ends.
    bool GetLoop() const { return m_loop; }
    /// Takes effect at once; a playing clip that stops looping ends at the end of its current pass.
    void SetLoop(bool loop);
    /// A muted source keeps playing (IsPlaying stays true) but is heard at volume 0.
    bool GetMute() const { return m_mute; }
    /// Takes effect at once on a playing clip.
    void SetMute(bool mute);
    /// Whether the clip starts each time the component becomes enabled.
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

    /// Plays when playOnAwake is set.
    void OnEnable() override;
    /// Stops: a disabled or destroyed source is never heard.
    void OnDisable() override;
    void OnDestroy() override;

private:
    float HeardVolume() const { return m_mute ? 0.0f : m_volume; }
    void Record(AudioEventKind kind) const;

    AudioClipRef m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    VoiceId m_voice = 0;
};

} // namespace engine
