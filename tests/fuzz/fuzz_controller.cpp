// Animator controllers.

#include "FuzzSupport.h"

#include "engine/anim/AnimDataError.h"
#include "engine/anim/AnimatorControllerData.h"
#include "engine/data/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Either error type counts as a proper refusal of the document; an exception of another type
    // escapes the harness and terminates the process.
    try
    {
        engine::AnimatorControllerData::Parse(std::string(fuzz::Text(data, size)), "fuzz.json");
    }
    catch (const engine::AnimDataError&)
    {
    }
    catch (const engine::DataError&)
    {
    }
    return 0;
}
