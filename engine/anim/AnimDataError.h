#pragma once

#include <stdexcept>

namespace engine
{

/// Thrown when an animator controller file cannot be used. The message names the file, the place in it
/// (layer, state, transition) and the offending name, so a designer can fix the data without a debugger.
struct AnimDataError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

} // namespace engine
