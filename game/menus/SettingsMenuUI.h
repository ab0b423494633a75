#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Marks the settings menu's root object; it has no behaviour.
class SettingsMenuUI : public engine::Component
{
};

} // namespace game
