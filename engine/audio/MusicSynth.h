#pragma once

#include "engine/audio/Synth.h"

namespace engine
{

class SynthReader;

/// Renders the "music" form of a sound description (see Synth): every voice on its own, then summed,
/// and scaled down only if the sum would leave [-1, 1].
class MusicSynth
{
public:
    /// `description` is a "music" description; errors go through `reader`.
    static SynthOutput Render(const Json& description, const SynthReader& reader);
};

} // namespace engine
