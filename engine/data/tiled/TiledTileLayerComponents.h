#pragma once

#include "engine/data/Json.h"
#include "engine/data/tiled/TiledMap.h"

#include <filesystem>

namespace engine
{

/// The components of a tile layer's object, as object data: one TilemapRenderer per tileset the layer
/// uses, plus, for a solid layer, a TileBoxesCollider2D of merged boxes (and a PlatformEffector2D when it
/// is one-way).
class TiledTileLayerComponents
{
public:
    struct Options
    {
        float pixelsPerUnit = 1.0f;       ///< map pixels per world unit, > 0
        std::filesystem::path assetsRoot; ///< tileset images are named relative to it where possible
        int sortingOrder = 0;
        float opacity = 1.0f; ///< the layer's, times its groups'
        bool visible = true;  ///< false: the renderers start disabled, the boxes stay solid
    };

    /// Appends the components to `desc["components"]` and sets `desc["layer"]` for a solid layer. Throws
    /// DataError naming the map and the layer when a tileset's tiles do not match the map's cells.
    static void AddComponents(const TiledMap& map, const TiledLayer& layer, const Options& options,
                              Json& desc);
};

} // namespace engine
