// The save file: whatever its bytes, parsing refuses or accepts, and what it accepts writes back the same.

#include "FuzzSupport.h"

#include "engine/prefs/PrefsCodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine::PrefsParseResult parsed = engine::PrefsCodec::Parse(fuzz::Text(data, size));
    if (!parsed.ok)
    {
        return 0;
    }
    std::string text;
    std::string problem;
    if (!engine::PrefsCodec::Format(parsed.values, text, problem))
    {
        return 0; // keys JSON cannot carry are refused on write, not corrupted
    }
    const engine::PrefsParseResult again = engine::PrefsCodec::Parse(text);
    if (!again.ok || again.values != parsed.values)
    {
        std::abort();
    }
    return 0;
}
