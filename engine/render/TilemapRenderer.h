#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Aabb2D.h"
#include "engine/render/Tileset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class ComponentRegistry;

/// Draws one tile layer: a grid of tile ids over a tileset. Data name "TilemapRenderer"; designer
/// fields "tileset" (inline, see Tileset::FromJson), "width", "height", "tiles" (width × height ids,
/// row by row from the top), "color", "sortingOrder", "sortingLayer", "cellSize" (world units per
/// cell). The component's enabled switch shows and hides the layer.
///
/// A tile id is 0 for an empty cell, else the tileset's firstGid + tile index, with the top three bits
/// as flip flags (horizontal, vertical, diagonal), the way map editors store them.
class TilemapRenderer final : public Component
{
public:
    static constexpr uint32_t kFlipX = 0x80000000u;
    static constexpr uint32_t kFlipY = 0x40000000u;
    static constexpr uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr uint32_t kFlagMask = kFlipX | kFlipY | kFlipDiagonal;

    static void Register(ComponentRegistry& registry);

    const TilesetRef& GetTileset() const { return m_tileset; }
    void SetTileset(TilesetRef tileset) { m_tileset = std::move(tileset); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    /// Replaces the grid; `tiles` must hold width × height ids (throws std::invalid_argument otherwise).
    void SetTiles(int width, int height, std::vector<uint32_t> tiles);
    const std::vector<uint32_t>& GetTiles() const { return m_tiles; }

    /// The id stored at column `x`, row `y` (row 0 at the top), flags included; 0 outside the grid.
    uint32_t GetTileId(int x, int y) const;
    /// The tileset's tile index at a cell, or -1 when the cell is empty or outside the grid.
    int GetTileIndex(int x, int y) const;

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    int GetSortingOrder() const { return m_sortingOrder; }
    const std::string& GetSortingLayer() const { return m_sortingLayer; }
    Vector2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { m_cellSize = size; }

    /// The world box of cell (x, y): the object's position is the grid's top-left corner; columns run
    /// along +x and rows along -y. Follows the object's world transform.
    Aabb2D GetCellBounds(int x, int y) const;
    /// The world box of the whole grid.
    Aabb2D GetBounds() const;

private:
    Aabb2D LocalBox(float x0, float y0, float x1, float y1) const;
    /// Called once the fields of a load are read: the grid must match its size and the tileset.
    void CheckLoaded(LoadContext& ctx);

    TilesetRef m_tileset;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_tiles;
    Color m_color = Color::White();
    int m_sortingOrder = 0;
    std::string m_sortingLayer = "Default";
    Vector2 m_cellSize{1.0f, 1.0f};
    bool m_checkQueued = false;
};

} // namespace engine
