#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{

class Assets;
class MusicStream;
struct MusicPiece;

/// A sound ready to play: mono 16-bit PCM, shared by every voice that plays it. Loaded by name from
/// assets/sound/<name>.json, a description the synthesiser renders (see Synth).
///
/// A loaded clip knows its length at once but renders its samples only the first time something is
/// about to play it: a level names the menu music too (the music player holds both tracks) and would
/// otherwise spend most of its start-up, and megabytes, on a track it never plays. Samples are kept as
/// 16-bit integers, half the memory of floats and all a sound device can tell apart.
///
/// Music is streamed: each playing of it synthesises the track as it is heard (MusicStream), so a minute
/// of music costs a few kilobytes and nothing at start-up, and the clip never holds the whole track
/// unless something asks for Pcm.
class AudioClip
{
public:
    /// A clip of samples already made, each clamped to [-1, 1]; `sampleRate` in samples per second, > 0.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate, bool loop = false);
    /// A clip of `sampleCount` samples that `render` makes (in the form of ToPcm) when they are first
    /// needed. `render` must return exactly that many.
    AudioClip(std::string name, size_t sampleCount, int sampleRate, bool loop,
              std::function<std::vector<int16_t>()> render);
    /// A streamed clip of `piece` (not null), played through OpenStream.
    AudioClip(std::string name, std::shared_ptr<const MusicPiece> piece);
    ~AudioClip();

    /// The asset name ("jump"), used in recordings and messages.
    const std::string& Name() const { return m_name; }
    /// The samples, rendered now if they were not yet. Game thread, or after the game thread has
    /// asked for them once (a mixer does so before a voice of the clip reaches the audio thread). A
    /// streamed clip renders its whole track here and keeps it: for tools and tests, never for playing.
    const std::vector<int16_t>& Pcm() const;
    /// Sample `i` (< SampleCount) in [-1, 1]; renders the clip when needed.
    float Sample(size_t i) const { return ToFloat(Pcm()[i]); }
    /// Whether the samples exist yet.
    bool IsRendered() const;
    /// Whether the clip is played through OpenStream rather than from Pcm.
    bool IsStreamed() const { return m_piece != nullptr; }
    /// A new playing of a streamed clip, from its start; null for any other clip. Game thread: the first
    /// call of a piece loud enough to need scaling makes one silent pass over it to find its peak.
    std::unique_ptr<MusicStream> OpenStream() const;
    /// Bytes of sample data held now: 0 before rendering, 2 per sample after.
    size_t SampleBytes() const;
    /// Samples per second.
    int SampleRate() const { return m_sampleRate; }
    size_t SampleCount() const { return m_sampleCount; }
    /// Length in seconds.
    float Length() const { return float(double(m_sampleCount) / m_sampleRate); }
    /// The sound was written as a seamless loop (music); sources playing it usually loop.
    bool IsLoop() const { return m_loop; }

    /// The 16-bit form of a sample in [-1, 1] (outside values are clamped), rounded to the nearest step.
    static int16_t ToPcm(float sample);
    static float ToFloat(int16_t pcm) { return float(pcm) * (1.0f / 32767.0f); }

    /// Reads and checks assets/sound/<name>.json; rendering waits for the first Pcm. Throws DataError
    /// naming the file when it is missing or bad.
    static std::shared_ptr<const AudioClip> Load(const Assets& assets, const std::string& name);
    /// Makes Assets::Load<AudioClip>(name) use Load.
    static void RegisterLoader(Assets& assets);

private:
    void Render() const;
    float Divisor() const;

    std::string m_name;
    size_t m_sampleCount;
    int m_sampleRate;
    bool m_loop;
    // Rendering happens once, under the flag; afterwards the samples never change.
    mutable std::once_flag m_rendered;
    mutable std::function<std::vector<int16_t>()> m_render;
    mutable std::vector<int16_t> m_pcm;
    mutable std::atomic<bool> m_isRendered = false;
    std::shared_ptr<const MusicPiece> m_piece;
    mutable std::once_flag m_divisorFound;
    mutable float m_divisor = 1.0f;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
