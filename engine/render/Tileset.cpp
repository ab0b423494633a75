/*
 * Builds an immutable tileset from the inline JSON object of a tilemap, checking its shape, its
 * member names and then each value. No branch handles a rejected value after ctx.Fail, so the code
 * relies on that call not returning.
 */
#include "engine/render/Tileset.h"

#include "engine/data/Assets.h"
#include "engine/data/LoadContext.h"
#include "engine/render/ImagePrefetch.h"

namespace engine
{

std::shared_ptr<const Tileset> Tileset::FromJson(const Json& v, LoadContext& ctx, const std::string& field)
{
    if (!v.is_object())
    {
        ctx.Fail(field, "expects a tileset {\"image\", \"tileWidth\", \"tileHeight\", \"columns\", "
                        "\"tileCount\"}, got " +
                            Excerpt(v));
    }
    // Optional members are simply skipped when absent, so without this check a misspelled
    // "spacing" would go unnoticed and leave the default.
    for (const auto& [key, value] : v.items())
    {
        static const char* const kKnown[] = {"name",      "image",  "tileWidth", "tileHeight", "columns",
                                             "tileCount", "margin", "spacing",   "firstGid"};
        bool known = false;
        for (const char* k : kKnown)
        {
            known = known || key == k;
        }
        if (!known)
        {
            ctx.Fail(field, "unknown tileset member \"" + key + "\"");
        }
        (void)value;
    }
    auto ts = std::make_shared<Tileset>();
    if (!v.contains("image") || !v["image"].is_string())
    {
        ctx.Fail(field, "the tileset needs an \"image\" file name");
    }
    // The path starts at the asset root, unlike a sprite sheet's image, which is relative to the
    // sheet file.
    ts->image = ctx.assets.Root() / v["image"].get<std::string>();
    ImagePrefetch::Notify(ts->image);
    ts->name = v.value("name", std::string());
    // Reads one whole number into `out`. An absent optional member leaves `out` untouched, so the
    // value it held before the call is the default.
    auto readInt = [&](const char* key, int& out, int minimum, bool required)
    {
        if (!v.contains(key))
        {
            if (required)
            {
                ctx.Fail(field, std::string("the tileset needs \"") + key + "\"");
            }
            return;
        }
        const Json& n = v[key];
        // The upper limit of 16777216 makes the narrowing to int lossless. It also bounds firstGid
        // + tileCount by 33554432, well below the lowest flip flag (536870912), so a valid tile id
        // cannot run into the flag bits.
        if (!n.is_number_integer() || n.get<int64_t>() < minimum || n.get<int64_t>() > (1 << 24))
        {
            ctx.Fail(field, std::string("tileset \"") + key + "\" expects a whole number of at least " +
                                std::to_string(minimum) + ", got " + Excerpt(n));
        }
        out = n.get<int>();
    };
    // Read through an int because readInt writes to one, then converted. The minimum of 1 keeps id
    // 0 free for empty cells.
    int firstGid = 1;
    readInt("tileWidth", ts->tileWidth, 1, true);
    readInt("tileHeight", ts->tileHeight, 1, true);
    readInt("columns", ts->columns, 1, true);
    readInt("tileCount", ts->tileCount, 1, true);
    readInt("margin", ts->margin, 0, false);
    readInt("spacing", ts->spacing, 0, false);
    readInt("firstGid", firstGid, 1, false);
    ts->firstGid = uint32_t(firstGid);
    return ts;
}

} // namespace engine
