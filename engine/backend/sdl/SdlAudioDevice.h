#pragma once

#include <atomic>
#include <cstdint>

namespace engine
{

class AudioSystem;

/// The sound card: a float32 output device whose audio thread pulls every buffer from the engine's
/// mixer (AudioSystem::Mix). Owns SDL's audio subsystem while open.
class SdlAudioDevice
{
public:
    /// What to ask the device for; it may grant another rate or buffer size, which the mixer follows.
    struct Request
    {
        int sampleRate = 48000; ///< frames per second
        int channels = 2;
        int bufferFrames = 512; ///< frames per pull, about 11 ms at 48 kHz
    };

    SdlAudioDevice() = default;
    ~SdlAudioDevice() { Close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default output device and starts pulling from `audio`, which must outlive the device or
    /// be closed before it goes. Without a device it logs one info line and returns false; the game goes
    /// on silent.
    bool Open(AudioSystem& audio, Request request);
    bool Open(AudioSystem& audio) { return Open(audio, Request{}); }
    /// Stops the audio thread and closes the device; safe to call when closed.
    void Close();

    bool IsOpen() const { return m_device != 0; }
    /// The granted format; 0 while closed.
    int GetSampleRate() const { return m_sampleRate; }
    int GetChannels() const { return m_channels; }
    int GetBufferFrames() const { return m_bufferFrames; }
    /// Silences the output while the mixer goes on, so sounds resume where they would be by then.
    void SetMuted(bool muted) { m_muted.store(muted); }
    bool IsMuted() const { return m_muted.load(); }

private:
    static void Pull(void* self, uint8_t* stream, int bytes);

    AudioSystem* m_audio = nullptr;
    uint32_t m_device = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
    int m_bufferFrames = 0;
    std::atomic<bool> m_muted{false};
};

} // namespace engine
