#pragma once

#include "engine/audio/Synth.h"

#include <cstdint>
#include <vector>

namespace engine
{

class SynthReader;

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
};

} // namespace engine
