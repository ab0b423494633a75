#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Assets;

/// A sound ready to play: mono PCM samples in [-1, 1], shared by every voice that plays it. Loaded by
/// name from assets/sound/<name>.json, a description the synthesiser renders (see Synth).
class AudioClip
{
public:
    /// `samples` must not be null; `sampleRate` in samples per second, > 0.
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int sampleRate,
              bool loop = false);

    /// The asset name ("jump"), used in recordings and messages.
    const std::string& Name() const { return m_name; }
    /// The PCM data, never null; shared so that a playing voice keeps it alive.
    const std::shared_ptr<const std::vector<float>>& Samples() const { return m_samples; }
    /// Samples per second.
    int SampleRate() const { return m_sampleRate; }
    size_t SampleCount() const { return m_samples->size(); }
    /// Length in seconds.
    float Length() const { return float(double(m_samples->size()) / m_sampleRate); }
    /// The sound was written as a seamless loop (music); sources playing it usually loop.
    bool IsLoop() const { return m_loop; }

    /// Renders assets/sound/<name>.json. Throws DataError naming the file when it is missing or bad.
    static std::shared_ptr<const AudioClip> Load(const Assets& assets, const std::string& name);
    /// Makes Assets::Load<AudioClip>(name) use Load.
    static void RegisterLoader(Assets& assets);

private:
    std::string m_name;
    std::shared_ptr<const std::vector<float>> m_samples;
    int m_sampleRate;
    bool m_loop;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
