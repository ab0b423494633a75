#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TilemapRenderer.h"

namespace game
{

/// Hides its tile layer while the hero is inside the layer's trigger, revealing what lies behind (a
/// secret room drawn over by a wall layer), and shows it again when the hero leaves.
class TileMapDisabler : public engine::Component
{
public:
    /// The renderer of the tile layer on this object, taken at start.
    engine::Ref<engine::TilemapRenderer> tilemapRenderer;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

} // namespace game
