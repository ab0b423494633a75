// Input scripts: any text parses to actions or a "FILE:LINE: what" error.

#include "FuzzSupport.h"

#include "app/Script.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const std::optional<app::Script> script =
        app::Script::Parse(std::string(fuzz::Text(data, size)), "s.txt", error);
    if (!script && error.rfind("s.txt:", 0) != 0)
    {
        std::abort(); // a refusal must name the file and line
    }
    return 0;
}
