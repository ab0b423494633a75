/*
 * Builds a TiledMap from JSON and answers lookups and counts on it. FromJson refuses unsupported
 * maps first, then reads the sizes, then loads and sorts the tilesets, and reads the layers last
 * because their tile ids are checked against those tilesets. The counting methods share
 * ForEachLayer, which walks the tree of groups.
 */
#include "engine/data/tiled/TiledMap.h"

#include "engine/data/tiled/TiledJsonReader.h"
#include "engine/data/tiled/TiledLayerReader.h"
#include "engine/data/tiled/TiledTilesetReader.h"

#include <algorithm>

namespace engine
{

namespace
{

// Visits a layer before its children. Groups are passed to `f` as well, so a caller that does not
// want them must filter.
template <class F> void ForEachLayer(const std::vector<TiledLayer>& layers, const F& f)
{
    for (const TiledLayer& layer : layers)
    {
        f(layer);
        ForEachLayer(layer.children, f);
    }
}

} // namespace

TiledMap TiledMap::Load(const std::filesystem::path& file)
{
    return FromJson(ReadJsonFile(file), file);
}

TiledMap TiledMap::FromJson(const Json& doc, const std::filesystem::path& file)
{
    TiledMap map;
    map.file = file.string();
    const TiledJsonReader in(doc, map.file, "");
    // A file without "type" is taken for a map; only a different type is refused.
    const std::string type = in.String("type", "map");
    if (type != "map")
    {
        in.Fail("is a \"" + type + "\" file, not a map");
    }
    const std::string orientation = in.String("orientation");
    if (orientation != "orthogonal")
    {
        in.Fail("orientation \"" + orientation + "\" is not supported; only orthogonal maps are");
    }
    if (in.Bool("infinite", false))
    {
        in.Fail("infinite maps are not supported; turn \"Infinite\" off in the map properties");
    }
    // With these limits a map side is at most 16384 * 4096 = 67108864 pixels, which fits an int
    // and stays under kMaxPixelCoordinate.
    map.width = int(in.Int("width", 1, TiledLimits::kMaxSide));
    map.height = int(in.Int("height", 1, TiledLimits::kMaxSide));
    map.tileWidth = int(in.Int("tilewidth", 1, TiledLimits::kMaxTilePixels));
    map.tileHeight = int(in.Int("tileheight", 1, TiledLimits::kMaxTilePixels));
    map.properties = TiledProperties::Read(in);

    if (const Json* tilesets = in.Find("tilesets"))
    {
        if (!tilesets->is_array())
        {
            in.Fail("\"tilesets\" expects a list");
        }
        for (const Json& entry : *tilesets)
        {
            map.tilesets.push_back(TiledTilesetReader::Read(entry, file));
        }
    }
    // Once sorted, the overlap check below needs to compare only neighbours.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
    for (size_t i = 0; i + 1 < map.tilesets.size(); ++i)
    {
        const TiledTileset& a = map.tilesets[i];
        // A tileset starting at 1 with 100 tiles holds ids 1 to 100, so the next may start at 101
        // but not at 100. The sum is taken in 64 bits so it cannot wrap.
        if (uint64_t(a.firstGid) + uint64_t(a.tileCount) > map.tilesets[i + 1].firstGid)
        {
            throw DataError(map.file, "tileset \"" + map.tilesets[i + 1].name + "\"",
                            "firstgid " + std::to_string(map.tilesets[i + 1].firstGid) +
                                " falls inside the ids of tileset \"" + a.name + "\"");
        }
    }

    const Json* layers = in.Find("layers");
    if (layers == nullptr)
    {
        in.Fail("missing field \"layers\"");
    }
    // The reader holds a reference to `map` while filling its layers, and uses only its file name
    // and tilesets.
    TiledLayerReader(map).ReadList(*layers, "", map.layers, map.skippedLayers);
    return map;
}

const TiledTileset* TiledMap::TilesetFor(uint32_t gid) const
{
    // Raw ids may be passed too, since the flags are removed here. The returned pointer refers
    // into `tilesets` and is valid only while that vector is unchanged.
    gid &= ~TiledCell::kFlagMask;
    for (const TiledTileset& ts : tilesets)
    {
        if (ts.Holds(gid))
        {
            return &ts;
        }
    }
    return nullptr;
}

size_t TiledMap::LayerCount() const
{
    size_t n = 0;
    ForEachLayer(layers, [&](const TiledLayer& l) { n += l.kind != TiledLayer::Kind::Group ? 1 : 0; });
    return n;
}

size_t TiledMap::TileCount() const
{
    size_t n = 0;
    ForEachLayer(layers,
                 [&](const TiledLayer& l)
                 {
                     // Object and group layers have no tiles and add nothing.
                     n += size_t(std::count_if(l.tiles.begin(), l.tiles.end(),
                                               [](uint32_t id) { return TiledCell::Decode(id).gid != 0; }));
                 });
    return n;
}

size_t TiledMap::ObjectCount() const
{
    size_t n = 0;
    ForEachLayer(layers, [&](const TiledLayer& l) { n += l.objects.size(); });
    return n;
}

} // namespace engine
