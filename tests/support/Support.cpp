/*
 * Returns EB_SOURCE_DIR as a filesystem path, built on each call.
 */
#include "support/Support.h"

namespace testsupport
{

std::filesystem::path SourceDir()
{
    return EB_SOURCE_DIR;
}

} // namespace testsupport
