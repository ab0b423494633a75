#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr float kKnee = 0.9f;
// Enough for every sound a busy scene makes at once; reserving up front keeps Start from reallocating
// while the audio thread waits.
constexpr size_t kReservedVoices = 64;

// NaN fails both comparisons and becomes silence rather than poisoning the whole mix.
float ClampVolume(float volume)
{
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}
} // namespace

AudioMixer::AudioMixer()
{
    m_voices.reserve(kReservedVoices);
}

VoiceId AudioMixer::Start(AudioClipRef clip, float volume, bool loop)
{
    // Rendering and opening a stream allocate and may take a while: both happen before the lock, so the
    // audio thread plays on.
    Voice v;
    if (clip->IsStreamed())
    {
        v.stream = clip->OpenStream();
    }
    else
    {
        v.pcm = &clip->Pcm();
    }
    std::lock_guard lock(m_mutex);
    v.id = m_nextId++;
    v.clip = std::move(clip);
    v.volume = ClampVolume(volume);
    v.loop = loop;
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id)
{
    for (Voice& v : m_voices)
    {
        if (v.id == id)
        {
            return &v;
        }
    }
    return nullptr;
}

void AudioMixer::Stop(VoiceId id)
{
    // Freed after the lock is dropped, so the audio thread never waits on it.
    AudioClipRef release;
    std::unique_ptr<MusicStream> releaseStream;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
        if (it == m_voices.end())
        {
            return;
        }
        release = std::move(it->clip);
        releaseStream = std::move(it->stream);
        m_voices.erase(it);
    }
}

void AudioMixer::StopAll()
{
    std::vector<Voice> release;
    release.reserve(kReservedVoices);
    {
        std::lock_guard lock(m_mutex);
        // The swap hands the mixer the reserved, empty buffer; the old voices die outside the lock.
        release.swap(m_voices);
    }
}

void AudioMixer::SetVolume(VoiceId id, float volume)
{
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id))
    {
        v->volume = ClampVolume(volume);
    }
}

void AudioMixer::SetLoop(VoiceId id, bool loop)
{
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id))
    {
        v->loop = loop;
    }
}

size_t AudioMixer::VoiceCount() const
{
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

void AudioMixer::Reap()
{
    std::vector<AudioClipRef> release;
    std::vector<std::unique_ptr<MusicStream>> releaseStreams;
    {
        std::lock_guard lock(m_mutex);
        for (Voice& v : m_voices)
        {
            if (v.finished)
            {
                release.push_back(std::move(v.clip));
                if (v.stream)
                {
                    releaseStreams.push_back(std::move(v.stream));
                }
            }
        }
        std::erase_if(m_voices, [](const Voice& v) { return v.finished; });
    }
}

size_t AudioMixer::StreamBytes() const
{
    std::lock_guard lock(m_mutex);
    size_t bytes = 0;
    for (const Voice& v : m_voices)
    {
        bytes += v.stream ? MusicStream::HeldBytes() : 0;
    }
    return bytes;
}

float AudioMixer::Limit(float x)
{
    float a = std::abs(x);
    if (a <= kKnee)
    {
        return x;
    }
    // tanh leaves the knee with slope 1 and flattens towards 1, so loud peaks round off instead of
    // clicking as a hard clip would.
    float limited = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return std::copysign(std::min(limited, 1.0f), x);
}

namespace
{
struct WholeClip
{
    const std::vector<int16_t>& pcm;
    int16_t At(size_t i) const { return pcm[i]; }
};
} // namespace

template <class Samples>
void AudioMixer::MixSamples(Voice& v, Samples& samples, size_t size, float* out, int frames, int sampleRate,
                            int channels)
{
    const double step = double(v.clip->SampleRate()) / sampleRate;
    for (int f = 0; f < frames; ++f)
    {
        size_t i = size_t(v.cursor);
        float frac = float(v.cursor - double(i));
        float here = AudioClip::ToFloat(samples.At(i));
        float next =
            AudioClip::ToFloat(i + 1 < size ? samples.At(i + 1) : (v.loop ? samples.At(0) : int16_t(0)));
        float s = (here + (next - here) * frac) * v.volume;
        for (int c = 0; c < channels; ++c)
        {
            out[f * channels + c] += s;
        }
        v.cursor += step;
        if (v.cursor >= double(size))
        {
            if (!v.loop)
            {
                v.finished = true;
                break;
            }
            v.cursor = std::fmod(v.cursor, double(size));
        }
    }
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames, int sampleRate, int channels)
{
    const size_t size = v.stream ? v.stream->SampleCount() : v.pcm->size();
    if (size == 0)
    {
        v.finished = !v.loop;
        return;
    }
    if (v.stream)
    {
        MixSamples(v, *v.stream, size, out, frames, sampleRate, channels);
    }
    else
    {
        WholeClip whole{*v.pcm};
        MixSamples(v, whole, size, out, frames, sampleRate, channels);
    }
}

void AudioMixer::Mix(float* out, int frames, int sampleRate, int channels)
{
    if (out == nullptr || frames <= 0 || channels <= 0)
    {
        return;
    }
    std::fill(out, out + size_t(frames) * size_t(channels), 0.0f);
    if (sampleRate <= 0)
    {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        for (Voice& v : m_voices)
        {
            if (!v.finished)
            {
                MixVoice(v, out, frames, sampleRate, channels);
            }
        }
    }
    for (size_t i = 0; i < size_t(frames) * size_t(channels); ++i)
    {
        out[i] = Limit(out[i]);
    }
}

} // namespace engine
