/*
 * Turns a "layers" list into TiledLayer values, descending into groups by recursion. ReadList
 * reads the members all layer types share, then chooses by "type" between ReadTiles, ReadObject
 * and a call to itself. ReadTiles checks tile ids against the map's tilesets, so those must be
 * complete before reading starts. ReadObject lays an object's own members over those of its
 * template, and Template keeps parsed template files in m_templates for as long as the reader
 * lives.
 */
#include "engine/data/tiled/TiledLayerReader.h"

#include "engine/core/Log.h"
#include "engine/data/tiled/TileLayerData.h"
#include "engine/data/tiled/TiledJsonReader.h"

#include <limits>

namespace engine
{

namespace
{

// Upper bound for ids that are stored in an int, so that the narrowing casts below cannot
// overflow.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

std::string LayerWhere(const std::string& path)
{
    return "layer \"" + path + "\"";
}

// Builds a place such as `layer "Ground", object 12 "door"` for messages. It runs before the entry
// has been validated, so each member's type is tested here and an unusable one is left out.
std::string ObjectWhere(const std::string& layerPath, const Json& entry)
{
    std::string where = LayerWhere(layerPath) + ", object";
    if (entry.is_object() && entry.contains("id") && entry["id"].is_number_integer())
    {
        // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on " " + string.
        where += ' ';
        where += std::to_string(entry["id"].get<int64_t>());
    }
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
        !entry["name"].get<std::string>().empty())
    {
        where += " \"";
        where += entry["name"].get_ref<const std::string&>();
        where += '"';
    }
    return where;
}

bool IsColor(const std::string& s)
{
    // The size test comes first, so s[0] exists; the search starts at 1 to skip the '#'.
    return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
           s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

} // namespace

void TiledLayerReader::ReadList(const Json& list, const std::string& parentPath, std::vector<TiledLayer>& out,
                                std::vector<std::string>& skipped)
{
    // Tested by hand because TiledJsonReader accepts only objects.
    if (!list.is_array())
    {
        throw DataError(m_map.file, parentPath.empty() ? "" : LayerWhere(parentPath),
                        "\"layers\" expects a list, got " + Excerpt(list));
    }
    for (const Json& entry : list)
    {
        std::string name;
        // The name is taken from the raw JSON because the reader created below needs the path for
        // its own messages. A name that is not text is replaced by an excerpt of it.
        if (entry.is_object() && entry.contains("name"))
        {
            name = entry["name"].is_string() ? entry["name"].get<std::string>() : Excerpt(entry["name"]);
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const TiledJsonReader in(entry, m_map.file, LayerWhere(path));
        const std::string type = in.String("type");
        TiledLayer layer;
        layer.name = name;
        layer.path = path;
        layer.id = int(in.Int("id", 0, kMaxInt, 0));
        layer.visible = in.Bool("visible", true);
        layer.opacity = float(in.Number("opacity", 1.0, 0.0, 1.0));
        layer.offset = {float(in.Number("offsetx", 0.0)), float(in.Number("offsety", 0.0))};
        layer.tint = in.String("tintcolor", "");
        if (!layer.tint.empty() && !IsColor(layer.tint))
        {
            in.Fail("\"tintcolor\" expects \"#rrggbb\" or \"#aarrggbb\", got \"" + layer.tint + "\"");
        }
        layer.properties = TiledProperties::Read(in);
        // Tested after the shared members are read, so a malformed image layer still fails instead
        // of being skipped.
        if (type == "imagelayer")
        {
            Log::Info(m_map.file + ": image layer \"" + path + "\" skipped; image layers are not drawn");
            skipped.push_back(path);
            continue;
        }
        if (type == "tilelayer")
        {
            layer.kind = TiledLayer::Kind::Tiles;
            ReadTiles(in, layer);
        }
        else if (type == "objectgroup")
        {
            layer.kind = TiledLayer::Kind::Objects;
            // An absent "objects" member leaves the layer empty and is not an error.
            if (const Json* objects = in.Find("objects"))
            {
                if (!objects->is_array())
                {
                    in.Fail("\"objects\" expects a list");
                }
                for (const Json& o : *objects)
                {
                    layer.objects.push_back(ReadObject(o, layer));
                }
            }
        }
        else if (type == "group")
        {
            layer.kind = TiledLayer::Kind::Group;
            const Json* children = in.Find("layers");
            if (children != nullptr)
            {
                // Children go straight into the local layer, which is moved to `out` only once
                // complete. `skipped` is the same list at every depth.
                ReadList(*children, path, layer.children, skipped);
            }
        }
        else
        {
            in.Fail("unknown layer type \"" + type + "\"");
        }
        out.push_back(std::move(layer));
    }
}

void TiledLayerReader::ReadTiles(const TiledJsonReader& in, TiledLayer& layer) const
{
    layer.width = int(in.Int("width", 0, TiledLimits::kMaxSide));
    layer.height = int(in.Int("height", 0, TiledLimits::kMaxSide));
    // The side limit alone is not enough: 16384 x 16384 is 268435456 cells against a limit of
    // 4194304, which 16384 x 256 just meets. The product is taken in 64 bits.
    if (int64_t(layer.width) * layer.height > TiledLimits::kMaxCells)
    {
        in.Fail("a layer of " + std::to_string(layer.width) + "x" + std::to_string(layer.height) +
                " cells is larger than the " + std::to_string(TiledLimits::kMaxCells) +
                " cells a layer may have");
    }
    layer.tiles = TileLayerData::Read(in, size_t(layer.width) * size_t(layer.height));
    for (size_t i = 0; i < layer.tiles.size(); ++i)
    {
        // The cleared value is stored back, so later users of the raw ids never see this bit; the
        // three flip flags stay.
        layer.tiles[i] &= ~TiledCell::kRotateHex;
        const uint32_t gid = TiledCell::Decode(layer.tiles[i]).gid;
        // Id 0 is an empty cell and belongs to no tileset.
        if (gid != 0 && m_map.TilesetFor(gid) == nullptr)
        {
            // Cells run row by row: in a layer 10 wide, index 23 is column 3, row 2.
            in.Fail("tile id " + std::to_string(gid) + " at column " +
                    std::to_string(i % size_t(layer.width)) + ", row " +
                    std::to_string(i / size_t(layer.width)) + " is beyond every tileset");
        }
    }
}

// Returns a reference into m_templates, which stays valid while more templates are added because
// std::map does not move its elements.
const Json& TiledLayerReader::Template(const TiledJsonReader& in, const std::string& source)
{
    // Resolved against the map's folder and normalised, so "a/../door.tj" and "door.tj" share one
    // cache entry.
    const std::filesystem::path file =
        (std::filesystem::path(m_map.file).parent_path() / source).lexically_normal();
    auto it = m_templates.find(file);
    if (it != m_templates.end())
    {
        return it->second;
    }
    if (file.extension() == ".tx")
    {
        in.Fail("template \"" + source + "\" is XML; save it in the JSON format (.tj) instead");
    }
    Json doc;
    try
    {
        doc = ReadJsonFile(file);
    }
    catch (const DataError& e)
    {
        // Thrown again through `in` so that the message also names the layer and object that use
        // the template.
        in.Fail("cannot read template \"" + source + "\": " + e.what());
    }
    // Checked before caching, so every cached document has the "object" member that ReadObject
    // looks up without a test.
    if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
    {
        in.Fail("template \"" + source + "\" has no \"object\"");
    }
    return m_templates.emplace(file, std::move(doc)).first->second;
}

TiledObject TiledLayerReader::ReadObject(const Json& entry, const TiledLayer& layer)
{
    const std::string where = ObjectWhere(layer.path, entry);
    const TiledJsonReader instance(entry, m_map.file, where);
    // An object made from a template keeps the template's members unless it changes them itself.
    Json merged = entry;
    TiledProperties properties;
    if (instance.Find("template") != nullptr)
    {
        const Json& base = Template(instance, instance.String("template"))["object"];
        merged = base;
        for (const auto& [key, value] : entry.items())
        {
            // "properties" is left out because replacing it whole would drop the template's other
            // properties; the two sets are combined one property at a time below.
            if (key != "properties" && key != "template")
            {
                merged[key] = value;
            }
        }
        properties = TiledProperties::Read(TiledJsonReader(base, m_map.file, where));
    }
    // The reader refers to `merged` without copying it, so `merged` must be complete by now.
    const TiledJsonReader in(merged, m_map.file, where);
    const TiledProperties own = TiledProperties::Read(instance);
    for (const TiledProperty& p : own.All())
    {
        // Set after the template's properties, so that the object's own value is the last one
        // written.
        properties.Set(p);
    }
    TiledObject o;
    o.id = int(in.Int("id", 0, kMaxInt));
    o.name = in.String("name", "");
    o.type = in.String("type", in.String("class", ""));
    o.x = float(in.Number("x", 0.0));
    o.y = float(in.Number("y", 0.0));
    o.width = float(in.Number("width", 0.0));
    o.height = float(in.Number("height", 0.0));
    o.rotation = float(in.Number("rotation", 0.0));
    o.visible = in.Bool("visible", true);
    // The range covers all 32 bits because the flip flags sit at the top: a tile flipped in x is
    // at least 0x80000000, beyond a signed int.
    o.gid = uint32_t(in.Int("gid", 0, 0xffffffffll, 0));
    o.properties = std::move(properties);
    return o;
}

} // namespace engine
