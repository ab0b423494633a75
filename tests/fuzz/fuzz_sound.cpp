// Sound descriptions, measured and rendered.

#include "FuzzSupport.h"

#include "engine/audio/Synth.h"
#include "engine/data/DataError.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        const engine::Json doc = engine::ParseJson(std::string(fuzz::Text(data, size)), "fuzz.json");
        const engine::SynthOutput measured = engine::Synth::Measure(doc, "fuzz.json");
        const engine::SynthOutput out = engine::Synth::Render(doc, "fuzz.json");
        if (measured.sampleCount != out.samples.size() || measured.loop != out.loop)
        {
            std::abort(); // a clip is sized at load from the measure and rendered later
        }
        for (float s : out.samples)
        {
            if (!std::isfinite(s))
            {
                std::abort(); // a sound that reaches the mixer is made of real samples
            }
        }
    }
    catch (const engine::DataError&)
    {
    }
    return 0;
}
