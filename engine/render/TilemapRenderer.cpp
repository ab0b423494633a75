/*
 * Loads, validates and queries a grid of tile ids, and places cells in the world. The fields of a
 * load can come in any order, so the readers only store values and queue one CheckLoaded, which
 * compares size, ids and tileset once they are all in. SetTiles replaces the grid from code with
 * its own size check. Lookups go through GetTileId for bounds and strip the flip flags where the
 * plain id is needed, and both bounds methods share LocalBox.
 */
#include "engine/render/TilemapRenderer.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/LoadContext.h"

#include <stdexcept>

namespace engine
{

void TilemapRenderer::Register(ComponentRegistry& registry)
{
    // Width, height and tiles arrive in any order, so their agreement is checked after the load.
    auto queueCheck = [](TilemapRenderer& r, LoadContext& ctx)
    {
        // Whichever of the four readers runs first queues the check, and the flag keeps the others
        // from queueing it again.
        if (!r.m_checkQueued)
        {
            r.m_checkQueued = true;
            // The path is copied because ctx.objectPath may name another object when the fixup
            // runs; it is put back there so that an error names this one. The fixup holds
            // references to the renderer and the context, so both must outlive it.
            std::string where = ctx.objectPath;
            ctx.fixups.push_back(
                [&r, &ctx, where]
                {
                    ctx.objectPath = where;
                    r.CheckLoaded(ctx);
                });
        }
    };
    registry.Register<TilemapRenderer>("TilemapRenderer")
        .FieldWith("tileset", "tileset",
                   [queueCheck](TilemapRenderer& r, const Json& v, LoadContext& ctx)
                   {
                       r.m_tileset = v.is_null() ? nullptr : Tileset::FromJson(v, ctx, "tileset");
                       queueCheck(r, ctx);
                   })
        .FieldWith("width", "int",
                   [queueCheck](TilemapRenderer& r, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<int32_t>::Read(v, r.m_width, ctx, "width");
                       queueCheck(r, ctx);
                   })
        .FieldWith("height", "int",
                   [queueCheck](TilemapRenderer& r, const Json& v, LoadContext& ctx)
                   {
                       FieldCodec<int32_t>::Read(v, r.m_height, ctx, "height");
                       queueCheck(r, ctx);
                   })
        .FieldWith("tiles", "list",
                   [queueCheck](TilemapRenderer& r, const Json& v, LoadContext& ctx)
                   {
                       if (!v.is_array())
                       {
                           ctx.Fail("tiles", "expects a list of tile ids");
                       }
                       r.m_tiles.clear();
                       r.m_tiles.reserve(v.size());
                       for (const Json& id : v)
                       {
                           // The range is tested as a 64-bit number before narrowing to 32 bits.
                           // Ids above 2147483647 are legitimate because the top bit is a flag:
                           // 2147483649 is tile 1 flipped horizontally.
                           if (!id.is_number_integer() || id.get<int64_t>() < 0 ||
                               id.get<int64_t>() > 0xffffffffll)
                           {
                               ctx.Fail("tiles", "expects tile ids from 0 to 4294967295, got " + Excerpt(id));
                           }
                           r.m_tiles.push_back(uint32_t(id.get<int64_t>()));
                       }
                       queueCheck(r, ctx);
                   })
        .Field("color", &TilemapRenderer::m_color)
        .Field("sortingOrder", &TilemapRenderer::m_sortingOrder)
        .Field("sortingLayer", &TilemapRenderer::m_sortingLayer)
        .Field("cellSize", &TilemapRenderer::m_cellSize);
}

void TilemapRenderer::CheckLoaded(LoadContext& ctx)
{
    // Cleared before the checks, so a later load can queue a new one even if this one fails.
    m_checkQueued = false;
    // Must come before the conversion to size_t, where -1 would turn into a huge cell count.
    if (m_width < 0 || m_height < 0)
    {
        ctx.Fail("width", "the grid size must not be negative");
    }
    const size_t cells = size_t(m_width) * size_t(m_height);
    // Missing or empty "tiles" means a grid of the given size with every cell empty.
    if (m_tiles.empty())
    {
        m_tiles.assign(cells, 0u);
    }
    if (m_tiles.size() != cells)
    {
        ctx.Fail("tiles", "holds " + std::to_string(m_tiles.size()) + " ids but the grid is " +
                              std::to_string(m_width) + "x" + std::to_string(m_height));
    }
    for (size_t i = 0; i < m_tiles.size(); ++i)
    {
        const uint32_t gid = m_tiles[i] & ~kFlagMask;
        if (gid == 0)
        {
            continue;
        }
        // The lower bound is tested before the unsigned subtraction, which would otherwise wrap
        // around. With firstGid 17 and tileCount 16, ids 17 to 32 pass, and 33 fails because 33 -
        // 17 is not below 16.
        if (!m_tileset || gid < m_tileset->firstGid ||
            gid - m_tileset->firstGid >= uint32_t(m_tileset->tileCount))
        {
            ctx.Fail("tiles", "id " + std::to_string(gid) + " at cell " + std::to_string(i) +
                                  (m_tileset ? " is not in the tileset" : " needs a tileset"));
        }
    }
}

void TilemapRenderer::SetTiles(int width, int height, std::vector<uint32_t> tiles)
{
    // Checked before any member changes, so a throw leaves the old grid intact. A 0 by 0 grid with
    // no ids is accepted and clears the layer.
    if (width < 0 || height < 0 || tiles.size() != size_t(width) * size_t(height))
    {
        throw std::invalid_argument("TilemapRenderer::SetTiles: the ids do not fill the grid");
    }
    m_width = width;
    m_height = height;
    m_tiles = std::move(tiles);
}

uint32_t TilemapRenderer::GetTileId(int x, int y) const
{
    // The empty test covers a grid whose width and height are read but whose ids are not filled in
    // yet.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_tiles.empty())
    {
        return 0;
    }
    // Rows are stored one after another: with width 4, cell (1, 2) is entry 2 * 4 + 1 = 9.
    return m_tiles[size_t(y) * size_t(m_width) + size_t(x)];
}

int TilemapRenderer::GetTileIndex(int x, int y) const
{
    // Without the mask a flipped tile would give a wrong index: 0x80000005 becomes 5, which is
    // index 4 when firstGid is 1. SetTiles and SetTileset do not run CheckLoaded, so a missing
    // tileset or an id below firstGid also gives -1 here.
    const uint32_t gid = GetTileId(x, y) & ~kFlagMask;
    if (gid == 0 || !m_tileset || gid < m_tileset->firstGid)
    {
        return -1;
    }
    return int(gid - m_tileset->firstGid);
}

// Takes a rectangle in the object's local space and returns the upright world box around its four
// transformed corners. Two corners would not do once the object is rotated.
Aabb2D TilemapRenderer::LocalBox(float x0, float y0, float x1, float y1) const
{
    const Transform& t = GetTransform();
    const Vector2 first = t.TransformPoint({x0, y0, 0.0f}).XY();
    Aabb2D b{first, first};
    b.Encapsulate(t.TransformPoint({x1, y0, 0.0f}).XY());
    b.Encapsulate(t.TransformPoint({x0, y1, 0.0f}).XY());
    b.Encapsulate(t.TransformPoint({x1, y1, 0.0f}).XY());
    return b;
}

// Row y reaches down from -y to -(y + 1) cell heights, so the lower edge uses y + 1. With cells of
// 1 by 1, cell (2, 1) spans x 2 to 3 and y -2 to -1 before the transform. The coordinates are not
// checked against the grid.
Aabb2D TilemapRenderer::GetCellBounds(int x, int y) const
{
    return LocalBox(float(x) * m_cellSize.x, -float(y + 1) * m_cellSize.y, float(x + 1) * m_cellSize.x,
                    -float(y) * m_cellSize.y);
}

// A 4 by 3 grid of unit cells spans (0, -3) to (4, 0) locally; a grid without cells shrinks to a
// point.
Aabb2D TilemapRenderer::GetBounds() const
{
    return LocalBox(0.0f, -float(m_height) * m_cellSize.y, float(m_width) * m_cellSize.x, 0.0f);
}

} // namespace engine
