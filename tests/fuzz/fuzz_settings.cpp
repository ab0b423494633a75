// The project settings.

#include "FuzzSupport.h"

#include "engine/data/DataError.h"
#include "engine/data/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Malformed text and unacceptable settings end the same way: a DataError from either call is a
    // refusal, not a failure.
    try
    {
        const engine::Json doc = engine::ParseJson(std::string(fuzz::Text(data, size)), "project.json");
        engine::ProjectSettings::Read(doc, "project.json");
    }
    catch (const engine::DataError&)
    {
    }
    return 0;
}
