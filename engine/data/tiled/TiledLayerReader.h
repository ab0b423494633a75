#pragma once

#include "engine/data/Json.h"
#include "engine/data/tiled/TiledMap.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine
{

class TiledJsonReader;

/// Reads a map's "layers" list: tile layers (ids checked against the map's tilesets), object layers
/// (objects from object templates merged in), groups walked into; image layers are skipped.
class TiledLayerReader
{
public:
    /// `map` must already hold its file name, size and tilesets.
    explicit TiledLayerReader(const TiledMap& map) : m_map(map) {}

    /// Reads `list` (the "layers" member of the map or of a group whose path is `parentPath`) into
    /// `out`; the paths of skipped image layers go to `skipped`. Throws DataError naming the layer.
    void ReadList(const Json& list, const std::string& parentPath, std::vector<TiledLayer>& out,
                  std::vector<std::string>& skipped);

private:
    void ReadTiles(const TiledJsonReader& in, TiledLayer& layer) const;
    TiledObject ReadObject(const Json& entry, const TiledLayer& layer);
    const Json& Template(const TiledJsonReader& in, const std::string& source);

    const TiledMap& m_map;
    std::map<std::filesystem::path, Json> m_templates;
};

} // namespace engine
