/*
 * Loads map files and inline JSON into the plain map model and checks it without building game
 * objects. The first tests compare the fixtures, in four encodings, with layers written out by
 * hand, then look at cells, tilesets, groups, objects and other JSON forms of objects. The rest
 * feeds in bad input: compressed streams whose length disagrees with the layer, and a tiny valid
 * map with one thing broken per case. Those cases go through a file, so that the error can be held
 * to the map's path, the place inside it and the problem.
 */
#include "TiledFixture.h"
#include "support/Base64.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/tiled/TileLayerData.h"
#include "engine/data/tiled/TiledMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

using namespace engine;
using ::testing::HasSubstr;
using tiledtest::ReadFixture;

namespace
{

// The flags share the 32-bit entry with the tile id, so a raw entry such as 3 | kFX is a tile and
// its mirroring in one number.
constexpr uint32_t kFX = TiledCell::kFlipX;
constexpr uint32_t kFY = TiledCell::kFlipY;
constexpr uint32_t kFD = TiledCell::kFlipDiagonal;

// The fixtures' layers, written out again by hand so that a decoder agreeing with itself cannot pass.
const std::vector<uint32_t> kBackground = {
    0, 0,       0, 0,       0, 0,       9, 10, //
    0, 3 | kFX, 0, 0,       0, 0,       0, 0,  //
    0, 0,       0, 4 | kFY, 0, 5 | kFD, 0, 0,  //
    0, 0,       0, 0,       0, 0,       0, 0,  //
    0, 0,       0, 0,       0, 0,       0, 0,
};
// Five rows of eight, zero meaning no tile; the other entries are the 16 in the TileCount sum
// below.
const std::vector<uint32_t> kGround = {
    0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, //
    1, 0, 0, 0, 0, 0, 0, 2, //
    1, 1, 1, 0, 0, 1, 1, 2, //
    2, 2, 2, 2, 2, 2, 2, 2,
};

class TiledMapTest : public ::testing::Test
{
protected:
    testsupport::TestApp t;
    tiledtest::ScratchAssets scratch;
};

TEST_F(TiledMapTest, EveryEncodingReadsTheSameLayers)
{
    for (const char* name : {"level_array.tmj", "level_base64.tmj", "level_zlib.tmj", "level_gzip.json"})
    {
        SCOPED_TRACE(name);
        const TiledMap map = TiledMap::Load(tiledtest::MapsDir() / name);
        EXPECT_EQ(map.width, 8);
        EXPECT_EQ(map.height, 5);
        EXPECT_EQ(map.tileWidth, 16);
        ASSERT_EQ(map.layers.size(), 4u) << "the image layer is left out";
        // The tiles are kept raw, flip flags included, so this comparison covers the flags too.
        EXPECT_EQ(map.layers[0].tiles, kBackground);
        EXPECT_EQ(map.layers[1].tiles, kGround);
        ASSERT_EQ(map.layers[2].children.size(), 1u);
        EXPECT_EQ(map.layers[2].children[0].tiles[1 * 8 + 3], 6u);
        EXPECT_EQ(map.LayerCount(), 4u);
        // Background, Ground and Ledges; the last shows that the count goes into groups.
        EXPECT_EQ(map.TileCount(), 5u + 16u + 2u);
        EXPECT_EQ(map.ObjectCount(), 3u);
    }
}

TEST_F(TiledMapTest, FlipFlagsAndTilesetsOfACell)
{
    const TiledMap map = TiledMap::Load(tiledtest::MapsDir() / "level_array.tmj");
    const TiledLayer& bg = map.layers[0];
    struct Case
    {
        int x, y;
        uint32_t gid;
        bool fx, fy, fd;
        const char* tileset;
    };
    const Case cases[] = {
        {1, 1, 3, true, false, false, "terrain"}, {3, 2, 4, false, true, false, "terrain"},
        {5, 2, 5, false, false, true, "terrain"}, {6, 0, 9, false, false, false, "props"},
        {7, 0, 10, false, false, false, "props"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // CellAt splits the raw entry: at (1, 1) it holds 3 | kFX, which comes out as gid 3 with
        // flipX set.
        const TiledCell cell = bg.CellAt(c.x, c.y);
        EXPECT_EQ(cell.gid, c.gid);
        EXPECT_EQ(cell.flipX, c.fx);
        EXPECT_EQ(cell.flipY, c.fy);
        EXPECT_EQ(cell.flipDiagonal, c.fd);
        // Passes the raw entry with its flags still in it, so the lookup has to strip them before
        // it compares ids.
        const TiledTileset* ts = map.TilesetFor(bg.tiles[size_t(c.y * 8 + c.x)]);
        ASSERT_NE(ts, nullptr);
        EXPECT_EQ(ts->name, c.tileset);
    }
    // The props tileset has ids 9 to 12 (first 9, count 4), so 13 is the first id that belongs to
    // no tileset.
    EXPECT_EQ(map.TilesetFor(13), nullptr);
    EXPECT_EQ(bg.opacity, 0.5f);
    EXPECT_EQ(bg.tint, "#80ff0000");
}

TEST_F(TiledMapTest, ExternalTilesetIsReadRelativeToTheMap)
{
    const TiledMap map = TiledMap::Load(tiledtest::MapsDir() / "level_zlib.tmj");
    ASSERT_EQ(map.tilesets.size(), 2u);
    const TiledTileset& terrain = map.tilesets[0];
    EXPECT_TRUE(terrain.source.empty());
    EXPECT_EQ(terrain.image, (tiledtest::MapsDir() / "../tilesets/terrain.png").lexically_normal());
    const TiledTileset& props = map.tilesets[1];
    EXPECT_EQ(props.name, "props");
    EXPECT_EQ(props.source, tiledtest::MapsDir() / "props.tsj");
    EXPECT_EQ(props.image, tiledtest::MapsDir() / "props.png");
    // The first id belongs to the map's entry and the other values to the tileset file, so two
    // maps can number the same tileset differently.
    EXPECT_EQ(props.firstGid, 9u);
    EXPECT_EQ(props.columns, 2);
    EXPECT_EQ(props.tileCount, 4);
    EXPECT_EQ(props.margin, 1);
}

TEST_F(TiledMapTest, GroupsObjectsAndTheSkippedImageLayer)
{
    const std::filesystem::path file = tiledtest::MapsDir() / "level_base64.tmj";
    const TiledMap map = TiledMap::Load(file);
    const TiledLayer& group = map.layers[2];
    EXPECT_EQ(group.kind, TiledLayer::Kind::Group);
    // Offsets and positions stay in pixels with y down, as in the file; they become units when the
    // map is built into a scene.
    EXPECT_EQ(group.offset, (Vector2{16.0f, 8.0f}));
    const TiledLayer& ledges = group.children[0];
    // A nested layer's path joins its parent's name and its own with a slash; build errors name
    // layers this way.
    EXPECT_EQ(ledges.path, "Platforms/Ledges");
    ASSERT_NE(ledges.properties.Find("oneWay"), nullptr);
    EXPECT_EQ(ledges.properties.Find("oneWay")->value, true);

    EXPECT_EQ(map.skippedLayers, std::vector<std::string>{"Sky"});
    EXPECT_EQ(Log::Count(file.string() + ": image layer \"Sky\" skipped; image layers are not drawn"), 1u);

    const TiledLayer& objects = map.layers[3];
    EXPECT_EQ(objects.kind, TiledLayer::Kind::Objects);
    ASSERT_EQ(objects.objects.size(), 3u);
    const TiledObject& coin = objects.objects[1];
    EXPECT_EQ(coin.id, 2);
    EXPECT_EQ(coin.name, "Coin1");
    EXPECT_EQ(coin.type, "Probe");
    EXPECT_EQ(coin.x, 40.0f);
    EXPECT_EQ(coin.y, 32.0f);
    ASSERT_NE(coin.properties.Find("Probe.tint"), nullptr);
    EXPECT_EQ(coin.properties.Find("Probe.tint")->type, "color");
    EXPECT_EQ(objects.objects[2].rotation, 90.0f);
}

TEST_F(TiledMapTest, OlderAndNewerEditorFormsOfObjects)
{
    // The class saved as "class" (one editor version), properties as an object with "propertytypes"
    // (old versions), and an object made from a template whose members it partly replaces.
    scratch.Write("maps/crate.tj", R"({"type": "template", "object": {"name": "Crate", "type": "Box",
        "width": 16, "height": 16, "properties": [{"name": "Box.mass", "type": "float", "value": 2},
                                                   {"name": "Box.color", "type": "color", "value": "#ff00ff00"}]}})");
    const Json doc = R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 2,
        "tilewidth": 8, "tileheight": 8, "tilesets": [], "layers": [
        {"type": "objectgroup", "name": "Things", "objects": [
          {"id": 1, "name": "A", "class": "Spring", "x": 1, "y": 2,
           "properties": {"Spring.force": 3, "Spring.on": true}, "propertytypes": {"Spring.force": "float"}},
          {"id": 2, "template": "crate.tj", "x": 5, "y": 6,
           "properties": [{"name": "Box.mass", "type": "float", "value": 5}]}]}]})"_json;
    // inline.tmj is never written; its path gives the reader the folder that "crate.tj" is
    // relative to.
    const TiledMap map = TiledMap::FromJson(doc, scratch.Root() / "maps" / "inline.tmj");
    const auto& objects = map.layers.at(0).objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].type, "Spring");
    EXPECT_EQ(objects[0].properties.Find("Spring.force")->type, "float");
    // Spring.on is missing from "propertytypes", so its type has to follow from the JSON value
    // true.
    EXPECT_EQ(objects[0].properties.Find("Spring.on")->type, "bool");
    EXPECT_EQ(objects[1].name, "Crate");
    EXPECT_EQ(objects[1].type, "Box");
    EXPECT_EQ(objects[1].x, 5.0f);
    EXPECT_EQ(objects[1].width, 16.0f);
    // Properties merge one by one: the object's mass 5 replaces the template's 2, while the color,
    // absent from the object, survives.
    EXPECT_EQ(objects[1].properties.Find("Box.mass")->value, 5);
    EXPECT_EQ(objects[1].properties.Find("Box.color")->value, "#ff00ff00");
}

using testsupport::Base64;

/// zlib stream of `cells` little-endian ids all equal to 1.
std::vector<uint8_t> Zlib(size_t cells)
{
    std::vector<uint8_t> raw(cells * 4, 0);
    for (size_t i = 0; i < cells; ++i)
    {
        raw[i * 4] = 1;
    }
    // compressBound gives the largest size the result can have; compress then sets size to the
    // real one, and the vector is cut to it.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, raw.data(), uLong(raw.size()));
    out.resize(size);
    return out;
}

// The output follows what the stream holds: a layer that declares 4 M cells but carries 4 needs no
// 16 MB buffer, and a stream that inflates far beyond its layer stops one byte past it.
TEST(TileLayerDataTest, InflateGrowsWithTheDataNotTheDeclaredSize)
{
    std::vector<uint8_t> out;
    // 4 cells are 16 bytes against a declared 16 << 20 = 16777216. The capacity, not the size,
    // shows whether a large buffer was reserved.
    EXPECT_EQ(TileLayerData::Inflate(Zlib(4), false, size_t(16) << 20, out),
              "decompresses to 16 bytes, the layer needs 16777216");
    EXPECT_LT(out.capacity(), size_t(1) << 20);
    // Here the stream holds 4 MiB for a layer of 16 bytes; a capacity under 1 MiB shows that it
    // was not inflated to the end.
    EXPECT_EQ(TileLayerData::Inflate(Zlib(1 << 20), false, 16, out),
              "decompresses to more than the layer's 16 bytes");
    EXPECT_LT(out.capacity(), size_t(1) << 20);
    // 300000 cells of 4 bytes fill the 1200000 exactly. Byte 1199996 is the low byte of the last
    // cell, so the check on it shows that the output kept its tail while growing.
    EXPECT_EQ(TileLayerData::Inflate(Zlib(300000), false, 1200000, out), "");
    EXPECT_EQ(out.size(), 1200000u);
    EXPECT_EQ(out[1199996], 1);
}

struct BrokenCase
{
    const char* what;
    std::function<void(Json&)> change;
    const char* where;   // the place the message must name
    const char* problem; // and what it must say
};

TEST_F(TiledMapTest, BrokenMapsNameTheMapThePlaceAndTheProblem)
{
    // A 2x2 map with a tile layer "Ground" (4 cells) and an object layer "Things"; every case breaks
    // one thing.
    const Json good = R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 2,
        "height": 2, "tilewidth": 16, "tileheight": 16,
        "tilesets": [{"firstgid": 1, "name": "terrain", "image": "t.png", "tilewidth": 16, "tileheight": 16,
                      "columns": 2, "tilecount": 4}],
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 2, "height": 2, "data": [1, 2, 3, 4]},
                   {"type": "objectgroup", "name": "Things", "objects": [
                      {"id": 5, "name": "Coin", "x": 0, "y": 0,
                       "properties": [{"name": "Probe.count", "type": "int", "value": 1}]}]}]})"_json;
    // The explicit return type keeps the reference; deduced, it would be a copy of the layer and
    // the cases would edit nothing.
    auto ground = [](Json& m) -> Json&
    {
        return m["layers"][0];
    };
    auto base64 = [ground](std::string data, std::string compression)
    {
        // Captures by copy, because data and compression are gone by the time the case runs.
        return [=](Json& m)
        {
            ground(m)["encoding"] = "base64";
            ground(m)["compression"] = compression;
            ground(m)["data"] = data;
        };
    };
    std::vector<uint8_t> cut = Zlib(4);
    // A zlib stream ends in a 4-byte checksum, so dropping 6 bytes also takes the last 2 of the
    // compressed data and the reader runs dry.
    cut.resize(cut.size() - 6);
    std::vector<uint8_t> damaged = Zlib(4);
    // The tile bytes themselves are intact, so only the checksum comparison can notice.
    damaged.back() ^= 0xff; // the checksum
    // The layer has 4 cells of 4 bytes, 16 in all: Zlib(6) inflates to 24 and is too long, while
    // the two ids in the "base64 size" case make 8 and are too short. Lower bounds differ by
    // place: a map must be at least 1 high, a layer may be 0 wide.
    const BrokenCase cases[] = {
        {"isometric", [](Json& m) { m["orientation"] = "isometric"; }, "map.tmj",
         "orientation \"isometric\""},
        {"infinite", [](Json& m) { m["infinite"] = true; }, "map.tmj", "infinite maps are not supported"},
        {"no width", [](Json& m) { m.erase("width"); }, "map.tmj", "missing field \"width\""},
        {"no layers", [](Json& m) { m.erase("layers"); }, "map.tmj", "missing field \"layers\""},
        {"layer type", [ground](Json& m) { ground(m)["type"] = "terrain"; }, "layer \"Ground\"",
         "unknown layer type \"terrain\""},
        {"short data",
         [ground](Json& m) {
             ground(m)["data"] = {1, 2, 3};
         },
         "layer \"Ground\"", "holds 3 tiles, the layer has 4 cells"},
        {"no data", [ground](Json& m) { ground(m).erase("data"); }, "layer \"Ground\"",
         "missing field \"data\""},
        {"bad id",
         [ground](Json& m) {
             ground(m)["data"] = {1, -2, 3, 4};
         },
         "layer \"Ground\"", "entry 1 is not a tile id"},
        {"beyond tilesets",
         [ground](Json& m) {
             // The only tileset has ids 1 to 4, so 99 is past its end; entry 1 of a layer 2 wide
             // is column 1, row 0.
             ground(m)["data"] = {1, 99, 3, 4};
         },
         "layer \"Ground\"", "tile id 99 at column 1, row 0 is beyond every tileset"},
        {"bad base64", base64("AQAA!!AA", ""), "layer \"Ground\"", "not valid base64"},
        {"base64 size", base64(Base64({1, 0, 0, 0, 2, 0, 0, 0}), ""), "layer \"Ground\"",
         "holds 8 bytes, the layer's 4 cells need 16"},
        {"zstd", base64(Base64(Zlib(4)), "zstd"), "layer \"Ground\"", "unknown compression \"zstd\""},
        {"zlib cut short", base64(Base64(cut), "zlib"), "layer \"Ground\"", "cut short"},
        {"zlib damaged", base64(Base64(damaged), "zlib"), "layer \"Ground\"", "damaged"},
        {"zlib too long", base64(Base64(Zlib(6)), "zlib"), "layer \"Ground\"",
         "more than the layer's 16 bytes"},
        {"gzip given zlib", base64(Base64(Zlib(4)), "gzip"), "layer \"Ground\"", "damaged"},
        // A few bytes once asked for gigabytes up front, or overflowed a pixel count.
        {"huge layer",
         [ground](Json& m)
         {
             // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so each side has a bound of its
             // own besides the one on their product.
             ground(m)["width"] = 65536;
             ground(m)["height"] = 65536;
         },
         "layer \"Ground\"", "\"width\" must be from 0 to 16384"},
        {"layer over the cell bound",
         [ground](Json& m)
         {
             // Both sides are exactly at their own limit and pass; only their product, 268435456,
             // exceeds the cell bound.
             ground(m)["width"] = 16384;
             ground(m)["height"] = 16384;
         },
         "layer \"Ground\"", "larger than the 4194304 cells a layer may have"},
        {"huge map", [](Json& m) { m["height"] = 65536; }, "map.tmj", "\"height\" must be from 1 to 16384"},
        {"huge tiles", [](Json& m) { m["tileheight"] = 65536; }, "map.tmj",
         "\"tileheight\" must be from 1 to 4096"},
        {"offset beyond a float", [ground](Json& m) { ground(m)["offsetx"] = 1e39; }, "layer \"Ground\"",
         "\"offsetx\" must be from -100000000 to 100000000"},
        {"opacity", [ground](Json& m) { ground(m)["opacity"] = 2; }, "layer \"Ground\"",
         "\"opacity\" must be from 0 to 1"},
        {"object beyond a float", [](Json& m) { m["layers"][1]["objects"][0]["x"] = 1e300; },
         "layer \"Things\", object 5 \"Coin\"", "\"x\" must be from"},
        {"chunks",
         [ground](Json& m)
         {
             ground(m).erase("data");
             ground(m)["chunks"] = Json::array();
         },
         "layer \"Ground\"", "chunks"},
        {"missing tileset file",
         [](Json& m) {
             // With the file gone there is no tileset name to read, so the place is given by the
             // source path.
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "gone.tsj"}};
         },
         "tileset \"gone.tsj\"", "cannot read the tileset"},
        {"xml tileset",
         [](Json& m) {
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "t.tsx"}};
         },
         "tileset \"t.tsx\"", "XML tileset"},
        {"image collection", [](Json& m) { m["tilesets"][0].erase("image"); }, "tileset \"terrain\"",
         "no single \"image\""},
        {"no firstgid", [](Json& m) { m["tilesets"][0].erase("firstgid"); }, "tileset \"terrain\"",
         "missing field \"firstgid\""},
        {"object without id", [](Json& m) { m["layers"][1]["objects"][0].erase("id"); },
         "layer \"Things\", object \"Coin\"", "missing field \"id\""},
        {"property value", [](Json& m) { m["layers"][1]["objects"][0]["properties"][0]["value"] = "many"; },
         "layer \"Things\", object 5 \"Coin\"",
         "property \"Probe.count\" of type int expects a whole number"},
        {"property type", [](Json& m) { m["layers"][1]["objects"][0]["properties"][0]["type"] = "vector"; },
         "layer \"Things\", object 5 \"Coin\"", "unknown type \"vector\""},
        {"object x", [](Json& m) { m["layers"][1]["objects"][0]["x"] = "left"; },
         "layer \"Things\", object 5 \"Coin\"", "\"x\" expects a number"},
        {"tint", [ground](Json& m) { ground(m)["tintcolor"] = "red"; }, "layer \"Ground\"", "\"tintcolor\""},
    };
    for (const BrokenCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Json doc = good;
        c.change(doc);
        const std::filesystem::path file = scratch.WriteJson("maps/map.tmj", doc);
        try
        {
            TiledMap::Load(file);
            ADD_FAILURE() << "loaded";
        }
        catch (const DataError& e)
        {
            // This holds for the tileset cases too: the map is the file named, and the tileset
            // appears only as the place.
            EXPECT_EQ(e.File(), file.string());
            EXPECT_THAT(e.what(), HasSubstr(c.where));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

} // namespace
