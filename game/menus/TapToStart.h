#pragma once

#include "engine/core/Component.h"

namespace game
{

/// The title's whole-screen tap and the main menu's play control: both move one scene on.
class TapToStart : public engine::Component
{
public:
    void TapStart();
};

} // namespace game
