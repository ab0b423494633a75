/*
 * Drives at most one voice of the AudioSystem at a time, known by the id in m_voice, where 0 means
 * none. Play and Stop change the voice and log the request; the setters store the value for the
 * next Play and also pass it to the current voice. Without an AudioSystem, playing does nothing
 * and the setters still store.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

#include <algorithm>

namespace engine
{

void AudioSource::RegisterSchema(ComponentRegistry& registry)
{
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::m_clip)
        .FieldWith("volume", "float",
                   [](AudioSource& s, const Json& v, LoadContext& ctx)
                   {
                       // Loaded data out of range is an error, whereas SetVolume clamps.
                       if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
                       {
                           ctx.Fail("volume", "expects a number from 0 to 1, got " + Excerpt(v));
                       }
                       s.m_volume = v.get<float>();
                   })
        .Field("loop", &AudioSource::m_loop)
        .Field("playOnAwake", &AudioSource::m_playOnAwake)
        .Field("mute", &AudioSource::m_mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume)
{
    if (AudioSystem* audio = AudioSystem::Find())
    {
        audio->PlayClipAtPoint(clip, position, volume);
    }
}

void AudioSource::Record(AudioEventKind kind) const
{
    AudioSystem* audio = AudioSystem::Find();
    App* app = App::TryInstance();
    if (audio == nullptr || app == nullptr || m_clip == nullptr)
    {
        return;
    }
    // Logs m_volume rather than HeardVolume, so muting does not alter the recorded volume.
    audio->Recorder().Record(
        {app->GetFrameCount(), m_clip->Name(), GetTransform().GetPosition(), m_volume, kind});
}

void AudioSource::Play()
{
    AudioSystem* audio = AudioSystem::Find();
    if (audio == nullptr || m_clip == nullptr || !IsActiveAndEnabled())
    {
        return;
    }
    // Overwriting the id first would leave the old voice playing with nothing to stop it. This
    // restart logs no SourceStop.
    audio->StopVoice(m_voice);
    m_voice = audio->StartVoice(m_clip, HeardVolume(), m_loop);
    Record(AudioEventKind::SourcePlay);
}

void AudioSource::Stop()
{
    if (!IsPlaying())
    {
        // The voice may have ended by itself: the stale id is dropped and no stop is logged, so
        // repeated calls are harmless.
        m_voice = 0;
        return;
    }
    // Find is not null here, since IsPlaying has just returned true.
    AudioSystem::Find()->StopVoice(m_voice);
    m_voice = 0;
    Record(AudioEventKind::SourceStop);
}

bool AudioSource::IsPlaying() const
{
    AudioSystem* audio = AudioSystem::Find();
    return audio != nullptr && audio->IsPlaying(m_voice);
}

void AudioSource::SetClip(AudioClipRef clip)
{
    if (clip == m_clip)
    {
        return;
    }
    // Must come before the assignment, because the logged stop takes its name from m_clip. The new
    // clip waits for a Play.
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    // NaN fails the comparison and becomes 0; 1.5 becomes 1.
    m_volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (AudioSystem* audio = AudioSystem::Find())
    {
        audio->SetVoiceVolume(m_voice, HeardVolume());
    }
}

void AudioSource::SetLoop(bool loop)
{
    m_loop = loop;
    if (AudioSystem* audio = AudioSystem::Find())
    {
        audio->SetVoiceLoop(m_voice, loop);
    }
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    if (AudioSystem* audio = AudioSystem::Find())
    {
        audio->SetVoiceVolume(m_voice, HeardVolume());
    }
}

void AudioSource::OnEnable()
{
    // Tested at every enabling, so a source switched off and on again restarts its clip from the
    // beginning.
    if (m_playOnAwake)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace engine
