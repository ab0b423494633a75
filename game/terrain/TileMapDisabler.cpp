/*
 * Toggles the tile layer's renderer from trigger events: staying inside hides it and leaving shows
 * it. Entering only logs, so the hiding begins with the first stay event.
 */
#include "game/terrain/TileMapDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace game
{

void TileMapDisabler::Start()
{
    tilemapRenderer = GetComponent<engine::TilemapRenderer>();
}

void TileMapDisabler::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.GetGameObject().CompareTag("Player"))
    {
        engine::Log::Info("HAHAHA!!");
    }
}

void TileMapDisabler::OnTriggerStay2D(engine::Collider2D& other)
{
    // Runs on every stay event, which is harmless because disabling twice changes nothing. Without
    // a renderer, both stay and exit do nothing.
    if (tilemapRenderer && other.GetGameObject().CompareTag("Player"))
    {
        tilemapRenderer->SetEnabled(false);
    }
}

void TileMapDisabler::OnTriggerExit2D(engine::Collider2D& other)
{
    if (tilemapRenderer && other.GetGameObject().CompareTag("Player"))
    {
        tilemapRenderer->SetEnabled(true);
    }
}

} // namespace game
