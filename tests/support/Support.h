#pragma once

#include <filesystem>

namespace testsupport
{

/// The repository root, for tests that read shipped assets.
std::filesystem::path SourceDir();

} // namespace testsupport
