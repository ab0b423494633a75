#pragma once

#include "engine/data/Json.h"
#include "engine/data/tiled/TiledMap.h"

#include <filesystem>

namespace engine
{

/// Reads the "tilesets" entries of a map: embedded tilesets, and external ones whose "source" (a .tsj
/// or .json file relative to the map) is read from disk.
class TiledTilesetReader
{
public:
    /// `entry` is one member of the map's "tilesets" list. Throws DataError naming `mapFile` and the
    /// tileset.
    static TiledTileset Read(const Json& entry, const std::filesystem::path& mapFile);
};

} // namespace engine
