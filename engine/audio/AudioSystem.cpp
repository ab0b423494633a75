/*
 * Keeps a game-side list of voices beside the mixer: StartVoice enters a clip in both, and
 * StopVoice takes it out of both under the same id. EndFrame adds real time to the list and stops
 * what has run out, so IsPlaying can answer from the list without asking the mixer. InstallAudio
 * puts the system into the app and is where the other audio types get registered.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine
{

AudioSystem* AudioSystem::Find()
{
    App* app = App::TryInstance();
    return app != nullptr ? app->Get<AudioSystem>() : nullptr;
}

void AudioSystem::PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume)
{
    if (clip == nullptr)
    {
        // std::exchange returns the old flag while setting it, so a null clip asked for each frame
        // logs one line per system.
        if (!std::exchange(m_warnedNullClip, true))
        {
            Log::Warning("a one-shot sound was asked for without a clip; nothing plays");
        }
        return;
    }
    // The id is dropped, so a one-shot can't be stopped singly; not looping, it ends in EndFrame.
    StartVoice(clip, volume, false);
    App* app = App::TryInstance();
    m_recorder.Record(
        {app != nullptr ? app->GetFrameCount() : 0, clip->Name(), position, volume, AudioEventKind::OneShot});
}

VoiceId AudioSystem::StartVoice(const AudioClipRef& clip, float volume, bool loop)
{
    if (clip == nullptr)
    {
        return 0;
    }
    VoiceId id = m_mixer.Start(clip, volume, loop);
    m_voices.push_back({id, double(clip->Length()), 0.0, loop});
    return id;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id)
{
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == m_voices.end() ? nullptr : &*it;
}

void AudioSystem::StopVoice(VoiceId id)
{
    std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
    m_mixer.Stop(id);
}

bool AudioSystem::IsPlaying(VoiceId id) const
{
    return id != 0 &&
           std::any_of(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::SetVoiceVolume(VoiceId id, float volume)
{
    m_mixer.SetVolume(id, volume);
}

void AudioSystem::SetVoiceLoop(VoiceId id, bool loop)
{
    if (Voice* v = Find(id))
    {
        v->loop = loop;
        m_mixer.SetLoop(id, loop);
    }
}

void AudioSystem::EndFrame(App& app)
{
    const double dt = app.GetTime().unscaledDeltaTime;
    std::vector<VoiceId> ended;
    for (Voice& v : m_voices)
    {
        v.elapsed += dt;
        if (v.elapsed < v.length)
        {
            continue;
        }
        // A looping voice of zero length ends here too, since fmod by zero would give NaN.
        if (v.loop && v.length > 0.0)
        {
            // Keeps the overshoot: 5.5 s into a 2 s clip becomes 1.5 s, even when a long frame
            // skips whole passes.
            v.elapsed = std::fmod(v.elapsed, v.length);
        }
        else
        {
            ended.push_back(v.id);
        }
    }
    // Done after the walk because StopVoice erases from m_voices, which would invalidate the loop
    // above.
    for (VoiceId id : ended)
    {
        StopVoice(id);
    }
    m_mixer.Reap();
}

void AudioSystem::Shutdown(App&)
{
    m_voices.clear();
    m_mixer.StopAll();
}

AudioSystem& InstallAudio(App& app)
{
    if (AudioSystem* existing = app.Get<AudioSystem>())
    {
        return *existing;
    }
    AudioSystem& system = app.AddSystem(std::make_unique<AudioSystem>());
    // The recorder is a member of the system, so the system has to exist first.
    app.Provide<AudioRecorder>(&system.Recorder());
    if (ComponentRegistry* registry = app.Get<ComponentRegistry>())
    {
        AudioSource::RegisterSchema(*registry);
    }
    if (Assets* assets = app.Get<Assets>())
    {
        AudioClip::RegisterLoader(*assets);
    }
    return system;
}

} // namespace engine
