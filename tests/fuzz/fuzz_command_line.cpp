// The command line: the input is split into arguments at each newline.

#include "FuzzSupport.h"

#include "app/CommandLine.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string arg;
    for (char c : fuzz::Text(data, size))
    {
        if (c == '\n')
        {
            args.push_back(arg);
            arg.clear();
        }
        else
        {
            arg += c;
        }
    }
    if (!arg.empty())
    {
        args.push_back(arg);
    }
    std::string error;
    if (!app::ParseCommandLine(args, error) && error.empty())
    {
        std::abort(); // a refusal always says why
    }
    return 0;
}
