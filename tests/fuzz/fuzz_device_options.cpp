// The device options file beside the save: any text is refused or read, and what is read writes back
// as text that reads again.

#include "FuzzSupport.h"

#include "engine/prefs/DeviceOptionsStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::DeviceOptions options;
    std::string error;
    if (!engine::DeviceOptionsStore::Parse(std::string(fuzz::Text(data, size)), options, error))
    {
        return 0;
    }
    engine::DeviceOptions again;
    if (!engine::DeviceOptionsStore::Parse(engine::DeviceOptionsStore::Serialize(options), again, error))
    {
        std::abort();
    }
    return 0;
}
