#include "engine/audio/MusicSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicPiece.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/SynthReader.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// The whole piece at once, voice after voice: the reference every other way of playing it must match.
std::vector<float> RenderFloat(const MusicPiece& piece)
{
    std::vector<float> out(piece.sampleCount, 0.0f);
    for (const MusicVoice& voice : piece.voices)
    {
        MusicVoicePlayer(voice, piece).AddTo(out.data(), 0, out.size());
    }
    float peak = 0.0f;
    for (float s : out)
    {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 1.0f)
    {
        for (float& s : out)
        {
            s /= peak;
        }
    }
    return out;
}

} // namespace

SynthOutput MusicSynth::Render(const Json& d, const SynthReader& r, bool render)
{
    MusicPiece piece = MusicPiece::Read(d, r);
    SynthOutput result;
    result.loop = piece.loop;
    result.sampleCount = piece.sampleCount;
    if (render)
    {
        result.samples = RenderFloat(piece);
    }
    return result;
}

float MusicSynth::Divisor(const MusicPiece& piece)
{
    if (!piece.MayNeedScaling())
    {
        return 1.0f;
    }
    return std::max(1.0f, MusicStream::Peak(piece));
}

std::vector<int16_t> MusicSynth::RenderPcm(const Json& d, const SynthReader& r)
{
    auto piece = std::make_shared<const MusicPiece>(MusicPiece::Read(d, r));
    return RenderPcm(piece, Divisor(*piece));
}

std::vector<int16_t> MusicSynth::RenderPcm(const std::shared_ptr<const MusicPiece>& piece, float divisor)
{
    // A stretch at a time, so the float form of a minute of music never exists.
    std::vector<int16_t> pcm(piece->sampleCount);
    MusicStream stream(piece, divisor);
    for (size_t i = 0; i < pcm.size(); ++i)
    {
        pcm[i] = stream.At(i);
    }
    return pcm;
}

} // namespace engine
