#pragma once

#include "engine/audio/Synth.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class SynthReader;
struct MusicPiece;

/// Renders the "music" form of a sound description (see Synth): every voice on its own, then summed,
/// and scaled down only if the sum would leave [-1, 1].
class MusicSynth
{
public:
    /// `description` is a "music" description; errors go through `reader`. Without `render` the
    /// description is only checked and measured (see Synth::Measure).
    static SynthOutput Render(const Json& description, const SynthReader& reader, bool render = true);
    /// The same samples as Render, each in the 16-bit form of AudioClip::ToPcm.
    static std::vector<int16_t> RenderPcm(const Json& description, const SynthReader& reader);
    /// The whole of `piece` through a MusicStream scaled by `divisor` (see Divisor).
    static std::vector<int16_t> RenderPcm(const std::shared_ptr<const MusicPiece>& piece, float divisor);
    /// What every sample of `piece` is divided by so the sum stays within [-1, 1]: 1 for a piece whose
    /// voices can never sum past 1; otherwise its loudest sample (at least 1), which takes one pass over
    /// the piece to find, without keeping it.
    static float Divisor(const MusicPiece& piece);
};

} // namespace engine
