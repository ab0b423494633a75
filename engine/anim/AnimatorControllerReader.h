#pragma once

#include "engine/anim/AnimatorControllerData.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine
{

/// Builds controller data from a parsed controller file (format: AnimatorControllerData.h), resolving
/// every name to an index. Throws AnimDataError naming `source`, the place and the bad name.
AnimatorControllerData ReadAnimatorController(const nlohmann::json& root, const std::string& source);

} // namespace engine
