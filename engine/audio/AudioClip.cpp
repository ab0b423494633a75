/*
 * Builds clips in one of two states: samples converted on the spot, or a render callback kept
 * until Render runs it. Load picks the kind from the JSON: music becomes a clip over a shared
 * piece, anything else is measured now and synthesised later. Two once flags guard the lazily made
 * values, the samples and the music's divisor, and they are separate because rendering a piece
 * asks for its divisor while the first flag is held.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/MusicPiece.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthReader.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine
{

namespace
{
// Length divides by the rate, so zero or less is refused by the constructors that take one.
void CheckRate(int sampleRate)
{
    if (sampleRate <= 0)
    {
        throw std::invalid_argument("an audio clip needs a positive sample rate");
    }
}
} // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate, bool loop)
    : m_name(std::move(name)), m_sampleCount(samples.size()), m_sampleRate(sampleRate), m_loop(loop)
{
    CheckRate(m_sampleRate);
    // Filling the samples through the flag uses it up, so a later Render does nothing and never
    // calls m_render, which is empty here.
    std::call_once(m_rendered,
                   [&]
                   {
                       m_pcm.reserve(samples.size());
                       for (float s : samples)
                       {
                           m_pcm.push_back(ToPcm(s));
                       }
                       m_isRendered = true;
                   });
}

AudioClip::AudioClip(std::string name, size_t sampleCount, int sampleRate, bool loop,
                     std::function<std::vector<int16_t>()> render)
    : m_name(std::move(name)), m_sampleCount(sampleCount), m_sampleRate(sampleRate), m_loop(loop),
      m_render(std::move(render))
{
    CheckRate(m_sampleRate);
    if (!m_render)
    {
        throw std::invalid_argument("an audio clip needs samples or a way to render them");
    }
}

// The initialisers read `piece` before m_piece, declared later, takes it over; their null tests
// let the body report a missing piece.
AudioClip::AudioClip(std::string name, std::shared_ptr<const MusicPiece> piece)
    : m_name(std::move(name)), m_sampleCount(piece ? piece->sampleCount : 0),
      m_sampleRate(Synth::kSampleRate), m_loop(piece ? piece->loop : false), m_piece(std::move(piece))
{
    if (!m_piece)
    {
        throw std::invalid_argument("a streamed audio clip needs a piece of music");
    }
    // Capturing `this` holds because the once flags make a clip impossible to copy or move.
    m_render = [this]
    {
        return MusicSynth::RenderPcm(m_piece, Divisor());
    };
}

AudioClip::~AudioClip() = default;

float AudioClip::Divisor() const
{
    std::call_once(m_divisorFound, [this] { m_divisor = MusicSynth::Divisor(*m_piece); });
    return m_divisor;
}

std::unique_ptr<MusicStream> AudioClip::OpenStream() const
{
    if (!m_piece)
    {
        return nullptr;
    }
    return std::make_unique<MusicStream>(m_piece, Divisor());
}

int16_t AudioClip::ToPcm(float sample)
{
    // A NaN would pass through the clamp, and lround has no defined result for it.
    if (std::isnan(sample))
    {
        return 0; // silence rather than a full-scale click
    }
    float clamped = std::clamp(sample, -1.0f, 1.0f);
    // 0.5 gives 16383.5 and rounds away from zero to 16384; -1 gives -32767, so -32768 never
    // appears.
    return int16_t(std::lround(clamped * 32767.0f));
}

void AudioClip::Render() const
{
    // Concurrent callers wait for the first. If rendering throws, the flag stays unused and
    // m_render is kept, so the next call tries again.
    std::call_once(m_rendered,
                   [this]
                   {
                       std::vector<int16_t> pcm = m_render();
                       if (pcm.size() != m_sampleCount)
                       {
                           throw std::logic_error("sound \"" + m_name + "\" rendered " +
                                                  std::to_string(pcm.size()) + " samples, expected " +
                                                  std::to_string(m_sampleCount));
                       }
                       m_pcm = std::move(pcm);
                       m_render = nullptr; // the description is no longer needed
                       // Set last, because SampleBytes reads m_pcm on the strength of this alone.
                       m_isRendered = true;
                   });
}

const std::vector<int16_t>& AudioClip::Pcm() const
{
    Render();
    return m_pcm;
}

bool AudioClip::IsRendered() const
{
    return m_isRendered;
}

size_t AudioClip::SampleBytes() const
{
    return m_isRendered ? m_pcm.capacity() * sizeof(int16_t) : 0;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const Assets& assets, const std::string& name)
{
    std::filesystem::path file = assets.Root() / "sound" / (name + ".json");
    // A separator, as in "ui/click", would lead into another folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    {
        throw DataError(file.string(), "", "\"" + name + "\" is not a sound name");
    }
    if (!std::filesystem::exists(file))
    {
        throw DataError(file.string(), "", "no sound named \"" + name + "\"");
    }
    auto description = std::make_shared<const Json>(ReadJsonFile(file));
    if (description->is_object() && description->contains("kind") && (*description)["kind"] == "music")
    {
        return std::make_shared<const AudioClip>(name, std::make_shared<const MusicPiece>(MusicPiece::Read(
                                                           *description, SynthReader(file.string()))));
    }
    SynthOutput measured = Synth::Measure(*description, file.string());
    // The callback may run long after Load returns, so it shares ownership of the description and
    // copies the path.
    return std::make_shared<const AudioClip>(name, measured.sampleCount, Synth::kSampleRate, measured.loop,
                                             [description, path = file.string()]
                                             { return Synth::RenderPcm(*description, path); });
}

void AudioClip::RegisterLoader(Assets& assets)
{
    assets.RegisterLoader<AudioClip>([](Assets& a, const std::string& name)
                                     { return AudioClip::Load(a, name); });
}

} // namespace engine
