#include "engine/audio/AudioClip.h"

#include "engine/audio/Synth.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <stdexcept>

namespace engine
{

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int sampleRate,
                     bool loop)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_sampleRate(sampleRate), m_loop(loop)
{
    if (m_samples == nullptr || m_sampleRate <= 0)
    {
        throw std::invalid_argument("an audio clip needs samples and a positive sample rate");
    }
}

std::shared_ptr<const AudioClip> AudioClip::Load(const Assets& assets, const std::string& name)
{
    std::filesystem::path file = assets.Root() / "sound" / (name + ".json");
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    {
        throw DataError(file.string(), "", "\"" + name + "\" is not a sound name");
    }
    if (!std::filesystem::exists(file))
    {
        throw DataError(file.string(), "", "no sound named \"" + name + "\"");
    }
    SynthOutput out = Synth::Render(ReadJsonFile(file), file.string());
    auto samples = std::make_shared<const std::vector<float>>(std::move(out.samples));
    return std::make_shared<const AudioClip>(name, std::move(samples), Synth::kSampleRate, out.loop);
}

void AudioClip::RegisterLoader(Assets& assets)
{
    assets.RegisterLoader<AudioClip>([](Assets& a, const std::string& name)
                                     { return AudioClip::Load(a, name); });
}

} // namespace engine
