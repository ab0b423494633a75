#pragma once

#include <stdexcept>
#include <string>

namespace pixelart
{

/// A fault in an art source, its message prefixed with "file:line: " so an editor can jump to it.
class ArtError : public std::runtime_error
{
public:
    ArtError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
    {
    }
};

} // namespace pixelart
