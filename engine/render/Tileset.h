#pragma once

#include "engine/data/Json.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

class LoadContext;

/// An image cut into equal tiles, numbered row by row from the top-left (tile index 0). A map's tile
/// ids count from `firstGid` for this tileset.
struct Tileset
{
    std::string name;
    std::filesystem::path image;
    int tileWidth = 0;  ///< pixels, > 0
    int tileHeight = 0; ///< pixels, > 0
    int columns = 0;    ///< tiles per image row, > 0
    int tileCount = 0;  ///< tiles in the image, > 0
    int margin = 0;     ///< pixels around the whole grid
    int spacing = 0;    ///< pixels between neighbouring tiles
    uint32_t firstGid = 1;

    /// The pixels of tile `index` (0 <= index < tileCount) in the image.
    PixelRect SourceRect(int index) const
    {
        return {margin + (index % columns) * (tileWidth + spacing),
                margin + (index / columns) * (tileHeight + spacing), tileWidth, tileHeight};
    }

    /// Reads the data form {"name", "image", "tileWidth", "tileHeight", "columns", "tileCount",
    /// "margin", "spacing", "firstGid"}; the image path is relative to the assets folder. Fails through
    /// `ctx` naming `field` when a member is missing or out of range.
    static std::shared_ptr<const Tileset> FromJson(const Json& v, LoadContext& ctx, const std::string& field);
};

using TilesetRef = std::shared_ptr<const Tileset>;

} // namespace engine
