#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game
{

/// A level exit: when the hero enters its trigger it writes "Level Complete" into its text and loads the
/// next scene of the build order. It saves nothing; unlocking belongs to the finish line.
///
/// In the last scene there is no next one: the load is refused with one error line and the hero plays on.
class CheckPoint : public engine::Component
{
public:
    /// Receives "Level Complete".
    engine::Ref<engine::Text> textfield;
    /// The current scene's index, taken at start.
    int32_t s = 0;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
