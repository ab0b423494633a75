#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <iosfwd>

namespace app
{

/// Exit statuses of the executable.
enum ExitCode : int
{
    kExitOk = 0,
    kExitFailure = 1,
    kExitBadInput = 2, ///< bad arguments, script or game data
};

/// How every error line of the executable starts.
constexpr const char* kErrorPrefix = "emberblade: ";

/// The assets folder: $EMBERBLADE_ASSETS, else the one this build came from.
std::filesystem::path AssetsRoot();

/// Runs the game as `options` say; the report (when asked for) goes to `out`, errors to `err`.
int RunGame(const Options& options, std::ostream& out, std::ostream& err);

/// Validates data files without running them: one summary line per file on `out`, or every error on
/// `err`. Returns kExitOk or kExitBadInput.
int CheckFiles(const std::vector<std::filesystem::path>& files, std::ostream& out, std::ostream& err);

} // namespace app
