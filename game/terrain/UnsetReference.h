#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace game
{

/// A level built without one of a component's references should say so once and then leave the
/// component idle, rather than crash or spam the log every frame.
///
/// Returns true when the reference is missing; the first time for `warned`, logs one warning naming the
/// object's path, the component and the field.
bool ReportUnset(const engine::Component& component, std::string_view typeName, std::string_view field,
                 bool isSet, bool& warned);

} // namespace game
