#pragma once

#include "engine/core/Math.h"
#include "engine/data/tiled/TiledProperties.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine
{

/// A cell's 32-bit id split into the tile id and the flip flags the map editor keeps in its top bits.
/// Bounds on what a map may declare, so that a few bytes of JSON cannot ask for gigabytes or overflow
/// a pixel count: a side of a map or layer in cells, the cells of one layer, a tile's side in pixels.
struct TiledLimits
{
    static constexpr int64_t kMaxSide = 1 << 14;
    static constexpr int64_t kMaxCells = 1 << 22;
    static constexpr int64_t kMaxTilePixels = 4096;
    /// The largest magnitude of a position, offset or size in pixels.
    static constexpr double kMaxPixelCoordinate = 1e8;
};

struct TiledCell
{
    static constexpr uint32_t kFlipX = 0x80000000u;
    static constexpr uint32_t kFlipY = 0x40000000u;
    static constexpr uint32_t kFlipDiagonal = 0x20000000u;
    /// Only hexagonal maps use it; cleared on reading so it never reads as part of an id.
    static constexpr uint32_t kRotateHex = 0x10000000u;
    static constexpr uint32_t kFlagMask = kFlipX | kFlipY | kFlipDiagonal | kRotateHex;

    uint32_t gid = 0; ///< 0 = empty, else the tileset's firstGid + tile index
    bool flipX = false;
    bool flipY = false;
    bool flipDiagonal = false; ///< swaps x and y before the other two flips

    /// Splits a raw 32-bit id; the hexagonal bit is dropped.
    static constexpr TiledCell Decode(uint32_t raw)
    {
        return {raw & ~kFlagMask, (raw & kFlipX) != 0, (raw & kFlipY) != 0, (raw & kFlipDiagonal) != 0};
    }
};

/// A tileset a map uses: an image cut into equal tiles, numbered row by row from 0.
struct TiledTileset
{
    std::string name;
    std::filesystem::path source; ///< the external tileset file, empty when embedded in the map
    std::filesystem::path image;  ///< the image file, resolved against the file that names it
    int imageWidth = 0;           ///< pixels
    int imageHeight = 0;          ///< pixels
    int tileWidth = 0;            ///< pixels
    int tileHeight = 0;           ///< pixels
    int columns = 0;
    int tileCount = 0;
    int margin = 0;  ///< pixels around the grid
    int spacing = 0; ///< pixels between tiles
    uint32_t firstGid = 1;
    TiledProperties properties;

    /// True when `gid` (flags stripped) is one of this tileset's tiles.
    bool Holds(uint32_t gid) const { return gid >= firstGid && gid - firstGid < uint32_t(tileCount); }
};

/// One placed object of an object layer. Positions and sizes are in map pixels, y down from the map's
/// top-left corner; (x, y) is the object's anchor (top-left of a rectangle, bottom-left of a tile object,
/// the point itself for a point).
struct TiledObject
{
    int id = 0;
    std::string name;
    std::string type; ///< "type", or "class" as some editor versions save it
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f; ///< degrees, clockwise on screen
    bool visible = true;
    uint32_t gid = 0; ///< tile objects only, flags included
    TiledProperties properties;
};

/// A layer: tiles, objects, or a group of further layers. Image layers are skipped when reading.
struct TiledLayer
{
    enum class Kind
    {
        Tiles,
        Objects,
        Group,
    };

    Kind kind = Kind::Tiles;
    int id = 0;
    std::string name;
    std::string path; ///< "Group/Name" for layers inside groups, for messages
    bool visible = true;
    float opacity = 1.0f;
    std::string tint; ///< "#rrggbb" / "#aarrggbb", empty = none
    Vector2 offset;   ///< pixels, y down, relative to the enclosing group
    TiledProperties properties;

    int width = 0;               ///< cells, tile layers
    int height = 0;              ///< cells, tile layers
    std::vector<uint32_t> tiles; ///< width × height raw ids, row by row from the top, flags kept
    std::vector<TiledObject> objects;
    std::vector<TiledLayer> children; ///< group layers

    /// The decoded cell at column `x`, row `y` (row 0 at the top).
    TiledCell CellAt(int x, int y) const
    {
        return TiledCell::Decode(tiles[size_t(y) * size_t(width) + size_t(x)]);
    }
};

/// A map saved by the Tiled editor in its JSON format (.tmj / .json): orthogonal and finite, tile data
/// as a list or base64 (uncompressed, zlib or gzip), tilesets embedded or in external .tsj / .json files.
/// Pure data: nothing here touches the scene.
struct TiledMap
{
    std::string file;
    int width = 0;      ///< cells
    int height = 0;     ///< cells
    int tileWidth = 0;  ///< pixels
    int tileHeight = 0; ///< pixels
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;     ///< by ascending firstGid
    std::vector<TiledLayer> layers;         ///< bottom-most first, as drawn
    std::vector<std::string> skippedLayers; ///< paths of image layers that were left out

    /// Reads a map and its external tilesets. Throws DataError naming the map file, the layer, object or
    /// tileset, and what is wrong. Logs one info line per skipped image layer.
    static TiledMap Load(const std::filesystem::path& file);
    /// Reads a map from already parsed JSON; `file` names it in messages and anchors relative paths.
    static TiledMap FromJson(const Json& doc, const std::filesystem::path& file);

    /// The tileset holding `gid` (flags stripped), or null.
    const TiledTileset* TilesetFor(uint32_t gid) const;
    /// Tile and object layers, groups walked into.
    size_t LayerCount() const;
    /// Non-empty cells over every tile layer.
    size_t TileCount() const;
    /// Objects over every object layer.
    size_t ObjectCount() const;
};

} // namespace engine
