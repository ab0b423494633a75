/*
 * Picks one job from the command line: print the help, check data files or run the game, in that
 * order of precedence. A command line that does not parse ends with kExitBadInput before any of
 * them starts.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<app::Options> options = app::ParseCommandLine(args, error);
    if (!options)
    {
        std::cerr << app::kErrorPrefix << error << " (see --help)\n";
        return app::kExitBadInput;
    }
    if (options->help)
    {
        std::cout << app::Usage();
        return app::kExitOk;
    }
    if (!options->check.empty())
    {
        return app::CheckFiles(options->check, std::cout, std::cerr);
    }
    return app::RunGame(*options, std::cout, std::cerr);
}
