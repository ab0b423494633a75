#pragma once

#include <string>

namespace game
{

/// Anything that can be hurt: the player, monsters, cages, props. `layerName` names the kind of source
/// ("Sword", "Spell", "Enemy", "Spit", "FireTrap", "Spike", "PushTrap").
class ITakeDamage
{
public:
    virtual ~ITakeDamage() = default;
    virtual void TakeDamage(int damage, std::string layerName) = 0;
};

} // namespace game
