#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game
{

/// Pins its object to the player at a fixed offset, once per fixed step, with no smoothing.
class CamFollow : public engine::Component
{
public:
    engine::Ref<engine::GameObject> Player;
    engine::Vector3 offset;
    engine::Vector3 playerpos;

    void FixedUpdate() override;

private:
    // The schema's required references, tested directly every hook; the registry is asked (and warns)
    // only once one is missing. Names the same fields as the schema.
    bool ReferencesSet();
};

} // namespace game
