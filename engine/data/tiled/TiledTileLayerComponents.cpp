/*
 * Turns one tile layer into component data in two passes. The first walks the map's tilesets,
 * copies out the cells each one holds and appends a renderer for them, all sharing the same cell
 * size and sorting order. The second ignores tilesets: it decides from the layer's properties and
 * name whether the layer is solid, then merges its filled cells into collision boxes. Both append
 * to the same list, so renderers come before the collider and its effector.
 */
#include "engine/data/tiled/TiledTileLayerComponents.h"

#include "engine/data/DataError.h"
#include "engine/data/tiled/TileRectMerger.h"

#include <string>
#include <vector>

namespace engine
{

namespace
{

// Reads two hex digits starting at `at` and scales 0..255 to 0..1, so "80" gives 128 / 255, about
// 0.5.
float Channel(const std::string& hex, size_t at)
{
    return float(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
}

Json Pair(float x, float y)
{
    return Json::array({x, y});
}

} // namespace

void TiledTileLayerComponents::AddComponents(const TiledMap& map, const TiledLayer& layer,
                                             const Options& options, Json& desc)
{
    const std::string where = "layer \"" + layer.path + "\"";
    const Vector2 cell{float(map.tileWidth) / options.pixelsPerUnit,
                       float(map.tileHeight) / options.pixelsPerUnit};
    Color color = Color::White();
    if (!layer.tint.empty())
    {
        // Nine characters mean alpha comes first, so red starts at 3 instead of 1. "#80ff0000"
        // gives red 1 and alpha about 0.5; a layer opacity of 0.5 then brings alpha to about 0.25.
        const size_t rgb = layer.tint.size() == 9 ? 3 : 1;
        color = {Channel(layer.tint, rgb), Channel(layer.tint, rgb + 2), Channel(layer.tint, rgb + 4),
                 layer.tint.size() == 9 ? Channel(layer.tint, 1) : 1.0f};
    }
    color.a *= options.opacity;
    Json& components = desc["components"];
    // A renderer draws from one tileset, so a layer mixing tilesets gets one renderer per tileset.
    for (const TiledTileset& ts : map.tilesets)
    {
        // Full layer size, with 0 wherever another tileset owns the cell, so indices still match
        // the layer's width and height.
        std::vector<uint32_t> ids(layer.tiles.size(), 0u);
        bool used = false;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            if (ts.Holds(TiledCell::Decode(layer.tiles[i]).gid))
            {
                // The raw value is kept, not the decoded gid, so whatever Decode separates from
                // the gid still reaches the renderer.
                ids[i] = layer.tiles[i];
                used = true;
            }
        }
        if (!used)
        {
            continue;
        }
        // Checked after the skip above, so a tileset of another tile size may sit in the map as
        // long as this layer doesn't use it.
        if (ts.tileWidth != map.tileWidth || ts.tileHeight != map.tileHeight)
        {
            throw DataError(map.file, where,
                            "tileset \"" + ts.name + "\" has " + std::to_string(ts.tileWidth) + "x" +
                                std::to_string(ts.tileHeight) + " pixel tiles but the map's cells are " +
                                std::to_string(map.tileWidth) + "x" + std::to_string(map.tileHeight));
        }
        const std::filesystem::path root = std::filesystem::absolute(options.assetsRoot).lexically_normal();
        std::filesystem::path image = std::filesystem::absolute(ts.image).lexically_normal();
        const std::filesystem::path relative = image.lexically_relative(root);
        // An empty result means no relative path exists, as between two drives, and a leading ".."
        // means the image lies outside the assets root. Both keep the absolute path.
        if (!relative.empty() && *relative.begin() != "..")
        {
            image = relative;
        }
        components.push_back({{"type", "TilemapRenderer"},
                              {"enabled", options.visible},
                              {"tileset",
                               {{"name", ts.name},
                                {"image", image.generic_string()},
                                {"tileWidth", ts.tileWidth},
                                {"tileHeight", ts.tileHeight},
                                {"columns", ts.columns},
                                {"tileCount", ts.tileCount},
                                {"margin", ts.margin},
                                {"spacing", ts.spacing},
                                {"firstGid", ts.firstGid}}},
                              {"width", layer.width},
                              {"height", layer.height},
                              {"tiles", std::move(ids)},
                              {"cellSize", Pair(cell.x, cell.y)},
                              {"sortingOrder", options.sortingOrder},
                              {"color", Json::array({color.r, color.g, color.b, color.a})}});
    }
    // A layer without tiles still gets a renderer, with no tileset, tiles or color.
    if (components.empty())
    {
        components.push_back({{"type", "TilemapRenderer"},
                              {"enabled", options.visible},
                              {"width", layer.width},
                              {"height", layer.height},
                              {"cellSize", Pair(cell.x, cell.y)},
                              {"sortingOrder", options.sortingOrder}});
    }

    const TiledProperty* collision = layer.properties.Find("collision");
    const TiledProperty* oneWay = layer.properties.Find("oneWay");
    const TiledProperty* physicsLayer = layer.properties.Find("physicsLayer");
    const bool isOneWay = oneWay != nullptr && oneWay->value.get<bool>();
    // A true "oneWay" makes the layer solid even if "collision" is false. Otherwise "collision"
    // decides, and the name "Ground" counts only when that property is absent.
    const bool solid =
        isOneWay || (collision != nullptr ? collision->value.get<bool>() : layer.name == "Ground");
    if (solid)
    {
        Json boxes = Json::array();
        for (const TileRect& r : TileRectMerger::Merge(
                 layer.width, layer.height, [&](int x, int y) { return layer.CellAt(x, y).gid != 0; }))
        {
            // Rows count downward while world y points up, hence the minus. With 0.5 unit cells, a
            // box at column 2, row 1, 3 wide and 1 high has center (1.75, -0.75) and size (1.5,
            // 0.5).
            boxes.push_back({{"center", Pair((float(r.x) + float(r.width) * 0.5f) * cell.x,
                                             -(float(r.y) + float(r.height) * 0.5f) * cell.y)},
                             {"size", Pair(float(r.width) * cell.x, float(r.height) * cell.y)}});
        }
        desc["layer"] = physicsLayer != nullptr ? physicsLayer->value.get<std::string>() : "Ground";
        components.push_back(
            {{"type", "TileBoxesCollider2D"}, {"boxes", std::move(boxes)}, {"usedByEffector", isOneWay}});
        if (isOneWay)
        {
            components.push_back({{"type", "PlatformEffector2D"}});
        }
    }
}

} // namespace engine
