#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

#include <string>

namespace engine
{

void SdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes)
{
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / int(sizeof(float)) / device->m_channels;
    device->m_audio->Mix(reinterpret_cast<float*>(stream), frames, device->m_sampleRate, device->m_channels);
    if (device->m_muted.load())
    {
        std::fill_n(reinterpret_cast<float*>(stream), size_t(frames) * size_t(device->m_channels), 0.0f);
    }
}

bool SdlAudioDevice::Open(AudioSystem& audio, Request request)
{
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Info(std::string("no sound device (") + SDL_GetError() + "): playing silent");
        return false;
    }
    // Opening a device that is not there makes some sound libraries print pages of errors; a driver that
    // lists no output at all has none to offer.
    if (SDL_GetNumAudioDevices(0) == 0)
    {
        Log::Info(std::string("no sound device (") + SDL_GetCurrentAudioDriver() +
                  " lists none): playing silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_audio = &audio;
    SDL_AudioSpec want{};
    want.freq = request.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(request.channels);
    want.samples = Uint16(request.bufferFrames);
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer resamples to any rate and fills any channel count, so only the sample format is fixed.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                       SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (m_device == 0)
    {
        Log::Info(std::string("no sound device (") + SDL_GetError() + "): playing silent");
        m_audio = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_sampleRate = have.freq;
    m_channels = have.channels;
    m_bufferFrames = have.samples;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioDevice::Close()
{
    if (m_device == 0)
    {
        return;
    }
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_audio = nullptr;
    m_sampleRate = 0;
    m_channels = 0;
    m_bufferFrames = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
