/*
 * Builds a tileset from a map entry, which either holds the tileset body itself or points to a
 * file that does. Both routes end in the same body reader and differ in the folder that image
 * paths start from and in the fallback name. The first gid is taken from the map entry in both
 * cases.
 */
#include "engine/data/tiled/TiledTilesetReader.h"

#include "engine/data/tiled/TiledJsonReader.h"
#include "engine/render/ImagePrefetch.h"

namespace engine
{

namespace
{

constexpr int64_t kMaxPixels = 1 << 16;

void ReadBody(const TiledJsonReader& in, const std::filesystem::path& baseDir, TiledTileset& ts)
{
    // A missing type passes as "tileset", so an embedded body need not state one.
    const std::string type = in.String("type", "tileset");
    if (type != "tileset")
    {
        in.Fail("is a \"" + type + "\" file, not a tileset");
    }
    ts.name = in.String("name", ts.name);
    if (in.Find("image") == nullptr)
    {
        in.Fail("has no single \"image\"; tilesets made of separate images are not supported");
    }
    ts.image = (baseDir / in.String("image")).lexically_normal();
    ImagePrefetch::Notify(ts.image);
    // Image size, margin and spacing fall back to 0. Tile size, columns and tile count must be at
    // least 1.
    ts.imageWidth = int(in.Int("imagewidth", 0, kMaxPixels, 0));
    ts.imageHeight = int(in.Int("imageheight", 0, kMaxPixels, 0));
    ts.tileWidth = int(in.Int("tilewidth", 1, kMaxPixels));
    ts.tileHeight = int(in.Int("tileheight", 1, kMaxPixels));
    ts.columns = int(in.Int("columns", 1, kMaxPixels));
    ts.tileCount = int(in.Int("tilecount", 1, 1 << 24));
    ts.margin = int(in.Int("margin", 0, kMaxPixels, 0));
    ts.spacing = int(in.Int("spacing", 0, kMaxPixels, 0));
    ts.properties = TiledProperties::Read(in);
}

} // namespace

TiledTileset TiledTilesetReader::Read(const Json& entry, const std::filesystem::path& mapFile)
{
    const std::string file = mapFile.string();
    std::string label;
    // "source" comes second and so wins over "name" in the error label. The checks let a malformed
    // entry get as far as the reader with an empty label.
    for (const char* key : {"name", "source"})
    {
        if (entry.is_object() && entry.contains(key) && entry[key].is_string())
        {
            label = entry[key].get<std::string>();
        }
    }
    const TiledJsonReader ref(entry, file, "tileset \"" + label + "\"");
    TiledTileset ts;
    // The upper limit keeps the first gid below the kRotateHex bit of a cell value.
    ts.firstGid = uint32_t(ref.Int("firstgid", 1, TiledCell::kRotateHex - 1));
    if (ref.Find("source") == nullptr)
    {
        ReadBody(ref, mapFile.parent_path(), ts);
        return ts;
    }
    ts.source = (mapFile.parent_path() / ref.String("source")).lexically_normal();
    const std::string ext = ts.source.extension().string();
    if (ext == ".tsx")
    {
        ref.Fail("is an XML tileset; save it in the JSON format (.tsj) instead");
    }
    if (ext != ".tsj" && ext != ".json")
    {
        ref.Fail("external tilesets must be .tsj or .json files");
    }
    Json doc;
    try
    {
        doc = ReadJsonFile(ts.source);
    }
    catch (const DataError& e)
    {
        ref.Fail(std::string("cannot read the tileset: ") + e.what());
    }
    // The file's stem, such as "cave" for "cave.tsj", stays as the name unless the body has its
    // own.
    ts.name = ts.source.stem().string();
    // Images resolve against the tileset's own folder, while errors keep naming the map and its
    // entry.
    ReadBody(TiledJsonReader(doc, file, ref.Where()), ts.source.parent_path(), ts);
    return ts;
}

} // namespace engine
