/*
 * Builds scenes from map files in a headless app and inspects the resulting game objects: tile
 * layers as renderers and merged collider boxes, map objects as prefab instances or bare markers,
 * and properties as component fields. LoadMap puts the map at (10, 20); pixels grow downwards and
 * units upwards, so expected positions are worked out from the map's top edge. Broken variants are
 * made by editing a fixture's JSON, writing it to the scratch folder and building it. The last
 * test covers the check that lists errors and adds no objects to the active scene.
 */
#include "TiledBuildFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileBoxesCollider2D.h"
#include "engine/render/TilemapRenderer.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::HasSubstr;
using tiledtest::Probe;
using tiledtest::TiledBuildTest;

namespace
{

void ExpectNear(Vector3 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

/// The cells (column, row from the top) a set of local-space boxes covers on a grid of `cell`-sized cells
/// hanging down from the origin; each cell must be covered at most once.
std::vector<int> CoveredCells(const std::vector<TileBox>& boxes, int width, int height, Vector2 cell)
{
    std::vector<int> covered(size_t(width * height), 0);
    for (const TileBox& b : boxes)
    {
        // Turns box edges back into cell indices, rounding because centre and half size are
        // floats. A box with centre (4, -1.5) and size (2, 1) on unit cells gives x0 = 3, x1 = 5,
        // y0 = 1, y1 = 2: columns 3 and 4 of row 1.
        const int x0 = int(std::lround((b.center.x - b.size.x / 2) / cell.x));
        const int x1 = int(std::lround((b.center.x + b.size.x / 2) / cell.x));
        // Y is negated because rows count down while units go up, so the box's top edge yields the
        // first row.
        const int y0 = int(std::lround(-(b.center.y + b.size.y / 2) / cell.y));
        const int y1 = int(std::lround(-(b.center.y - b.size.y / 2) / cell.y));
        for (int y = y0; y < y1; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                // Counting instead of marking lets the caller see an overlap as 2; at() throws
                // when a box leads outside the array.
                ++covered.at(size_t(y * width + x));
            }
        }
    }
    return covered;
}

TEST_F(TiledBuildTest, TileLayersBecomeRenderersAndSolidLayersMergedBoxes)
{
    LoadMap("maps/level_zlib.tmj");

    GameObject& ground = Find("Map/Ground");
    // The layer object stands at the map's top left corner: 5 rows of 1 unit above y 20 make 25.
    ExpectNear(ground.GetTransform().GetPosition(), {10.0f, 25.0f});
    EXPECT_EQ(ground.GetLayer(), 9) << "the Ground physics layer by default";
    const auto* renderer = ground.GetComponent<TilemapRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetWidth(), 8);
    EXPECT_EQ(renderer->GetHeight(), 5);
    EXPECT_EQ(renderer->GetCellSize(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(renderer->GetSortingOrder(), 1);
    EXPECT_EQ(renderer->GetTileIndex(7, 4), 1);
    ASSERT_NE(renderer->GetTileset(), nullptr);
    EXPECT_EQ(renderer->GetTileset()->image, scratch.Root() / "tilesets/terrain.png");
    const Aabb2D cell = renderer->GetCellBounds(0, 4);
    EXPECT_NEAR(cell.min.x, 10.0f, 1e-5f);
    EXPECT_NEAR(cell.min.y, 20.0f, 1e-5f);

    // Ground: 16 cells in three rows become five boxes that cover them exactly.
    const auto* boxes = ground.GetComponent<TileBoxesCollider2D>();
    ASSERT_NE(boxes, nullptr);
    EXPECT_FALSE(boxes->IsUsedByEffector());
    // Row 2 has two single cells, row 3 two runs of 3 and row 4 one run of 8. No run repeats in
    // the row below it, hence 2 + 2 + 1 boxes.
    EXPECT_EQ(boxes->GetBoxes().size(), 5u);
    const std::vector<int> covered = CoveredCells(boxes->GetBoxes(), 8, 5, {1.0f, 1.0f});
    for (int y = 0; y < 5; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            EXPECT_EQ(covered[size_t(y * 8 + x)], renderer->GetTileIndex(x, y) >= 0 ? 1 : 0) << x << "," << y;
        }
    }

    // Background mixes two tilesets: one renderer each, tinted and faded as the layer is, and no collider.
    GameObject& background = Find("Map/Background");
    const auto renderers = background.GetComponents<TilemapRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->GetTileset()->name, "terrain");
    EXPECT_EQ(renderers[1]->GetTileset()->name, "props");
    EXPECT_EQ(renderers[1]->GetTileset()->margin, 1);
    // Id 10 minus the props tileset's first id 9 gives index 1.
    EXPECT_EQ(renderers[1]->GetTileIndex(7, 0), 1);
    EXPECT_EQ(renderers[1]->GetTileIndex(1, 1), -1) << "the terrain tile belongs to the other renderer";
    EXPECT_EQ(renderers[0]->GetTileId(1, 1), 3u | TilemapRenderer::kFlipX) << "flip flags reach the renderer";
    EXPECT_EQ(renderers[0]->GetSortingOrder(), 0);
    EXPECT_NEAR(renderers[0]->GetColor().r, 1.0f, 1e-6f);
    EXPECT_NEAR(renderers[0]->GetColor().g, 0.0f, 1e-6f);
    // The tint's own alpha and the layer's opacity multiply: 0.5 * 128 / 255 is about 0.251.
    EXPECT_NEAR(renderers[0]->GetColor().a, 0.5f * 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(background.GetComponent<TileBoxesCollider2D>(), nullptr);

    // Inside the group, offset by (16, 8) pixels: a one-way platform on the layer it asks for.
    GameObject& ledges = Find("Map/Platforms/Ledges");
    // 16 pixels are 1 unit, so the group's offset moves the layer 1 right and 0.5 down from (10,
    // 25).
    ExpectNear(ledges.GetTransform().GetPosition(), {11.0f, 24.5f});
    EXPECT_EQ(ledges.GetLayer(), 11);
    const auto* ledgeBoxes = ledges.GetComponent<TileBoxesCollider2D>();
    ASSERT_NE(ledgeBoxes, nullptr);
    EXPECT_TRUE(ledgeBoxes->IsUsedByEffector());
    EXPECT_NE(ledges.GetComponent<PlatformEffector2D>(), nullptr);
    ASSERT_EQ(ledgeBoxes->GetBoxes().size(), 1u);
    // Boxes are local to the layer object: columns 3 and 4 of row 1 span x 3 to 5 and y -1 to -2.
    EXPECT_EQ(ledgeBoxes->GetBoxes()[0], (TileBox{{4.0f, -1.5f}, {2.0f, 1.0f}}));
    EXPECT_EQ(ledges.GetComponent<TilemapRenderer>()->GetSortingOrder(), 2);
}

TEST_F(TiledBuildTest, BodiesLandOnTheGroundAndOnTheOneWayLedge)
{
    LoadMap("maps/level_array.tmj");
    auto drop = [](const char* name, Vector2 at) -> GameObject&
    {
        GameObject& crate = GameObject::Create(name);
        crate.GetTransform().SetPosition({at.x, at.y, 0.0f});
        crate.AddComponent<Rigidbody2D>();
        // At 0.8 wide, the crate dropped at x 13.5 spans 13.1 to 13.9, clear of the ledge that
        // starts at 14, and falls past it.
        crate.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.8f});
        return crate;
    };
    // Column 3 has ground only in its bottom row (top at y 21); the ledge spans x 14..16, top at y 23.5.
    GameObject& onGround = drop("A", {13.5f, 27.0f});
    GameObject& onLedge = drop("B", {15.0f, 27.0f});
    t.Step(150, kStep);
    // A resting crate's centre is half its height above the surface: 21 + 0.4 here and 23.5 + 0.4
    // below. The tolerance leaves room for the small gap or overlap of a resting contact.
    EXPECT_NEAR(onGround.GetTransform().GetPosition().y, 21.4f, 0.03f);
    EXPECT_NEAR(onLedge.GetTransform().GetPosition().y, 23.9f, 0.03f);
}

TEST_F(TiledBuildTest, ObjectsBecomePrefabInstancesWithTheirPropertiesAsFields)
{
    LoadMap("maps/level_base64.tmj");

    // A point object with no prefab is an empty marker at its point.
    GameObject& start = Find("Map/Objects/Start");
    ExpectNear(start.GetTransform().GetPosition(), {11.5f, 22.0f});
    EXPECT_TRUE(start.GetAllComponents().empty());

    GameObject& coin = Find("Map/Objects/Coin1");
    // Pixel (40, 32) is 2.5 units right of and 2 below the map's corner at (10, 25).
    ExpectNear(coin.GetTransform().GetPosition(), {12.5f, 23.0f});
    const Probe* p = coin.GetComponent<Probe>();
    ASSERT_NE(p, nullptr) << "the class names the prefab";
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "gold");
    EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(p->tint.g, 0.0f);
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f) << "alpha comes first in the editor's colours";
    EXPECT_EQ(p->target.Get(), &start) << "object properties point at the object placed for that id";
    EXPECT_EQ(p->sound, "sound/coin.json") << "files are named relative to the assets folder";
    EXPECT_EQ(p->offset, (Vector2{1.5f, -2.0f}));
    // The prefab file leaves Tip's count at its default 0, so the 3 must come from the map.
    EXPECT_EQ(Find("Map/Objects/Coin1/Tip").GetComponent<Probe>()->count, 3);

    // Unnamed, placed by its "prefab" property, turned a quarter clockwise on screen.
    GameObject& turned = Find("Map/Objects/Probe");
    ExpectNear(turned.GetTransform().GetPosition(), {14.0f, 24.0f});
    EXPECT_TRUE(turned.CompareTag("Player"));
    // Map rotation runs clockwise with y down, which is a negative angle with y up, so local right
    // ends at (0, -1).
    const Vector3 right = turned.GetTransform().Right();
    EXPECT_NEAR(right.x, 0.0f, 1e-5f);
    EXPECT_NEAR(right.y, -1.0f, 1e-5f);
    EXPECT_EQ(turned.GetComponent<Probe>()->count, 0) << "the prefab's own value";
}

TEST_F(TiledBuildTest, TheSceneAddsComponentsThatReachItsOwnObjectsToNamedLayers)
{
    // Puts the object "Hero" next to the map, so that a component added to a layer has something
    // outside the map to refer to.
    auto load = [&](const Json& layerComponents)
    {
        const Json scene = {
            {"objects",
             {{{"name", "Hero"}},
              {{"map", "maps/level_array.tmj"}, {"name", "Map"}, {"layerComponents", layerComponents}}}}};
        SceneLoader::Build(t.app(), scratch.WriteJson("scenes/level.json", scene));
    };
    // Brace depth decides the JSON: the extra pair around the component makes a list with one
    // entry. The second bad case below drops that pair and so passes an object where a list
    // belongs.
    load({{"Ground", {{{"type", "Probe"}, {"count", 7}, {"target", "Hero"}}}}});
    const Probe* probe = Find("Map/Ground").GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->target.Get(), &Find("Hero")) << "a reference to the scene's own object";
    EXPECT_NE(Find("Map/Ground").GetComponent<TileBoxesCollider2D>(), nullptr) << "the layer keeps its own";

    const std::vector<std::pair<Json, std::string>> bad = {
        {{{"Lava", {{{"type", "Probe"}}}}}, "names layer \"Lava\", which the map lacks"},
        {{{"Ground", {{"type", "Probe"}}}}, "must be a list"},
        {Json::array({1}), "must map layer names"},
    };
    for (const auto& [components, problem] : bad)
    {
        SCOPED_TRACE(problem);
        // Each round reuses the path scenes/level.json, so whatever was loaded from the previous
        // text must go first.
        t.app().Get<Assets>()->Clear();
        try
        {
            load(components);
            ADD_FAILURE() << "built";
        }
        catch (const DataError& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(problem));
        }
    }
}

TEST_F(TiledBuildTest, LayerPropertiesScaleHideAndConfigureLayers)
{
    Json doc = tiledtest::ReadFixture("level_array.tmj");
    // Replaces the map's whole property list. At 32 pixels per unit a 16-pixel cell is 0.5 units,
    // which puts the top edge at 20 + 5 * 0.5 = 22.5. "difficulty" is accepted on a map as a
    // string.
    doc["properties"] = {
        {{"name", "pixelsPerUnit"}, {"type", "int"}, {"value", 32}},
        {{"name", "difficulty"}, {"type", "string"}, {"value", "teaches nothing, asks less"}}};
    Json& background = doc["layers"][0];
    background["properties"] = {{{"name", "collision"}, {"type", "bool"}, {"value", true}},
                                {{"name", "physicsLayer"}, {"type", "string"}, {"value", "Prop"}}};
    Json& ground = doc["layers"][1];
    ground["visible"] = false;
    // A dotted name sets a field of the named component. The collider and renderer come with the
    // layer, while a Probe has to be added to hold its count.
    ground["properties"] = {{{"name", "TileBoxesCollider2D.isTrigger"}, {"type", "bool"}, {"value", true}},
                            {{"name", "TilemapRenderer.sortingOrder"}, {"type", "int"}, {"value", -5}},
                            {{"name", "Probe.count"}, {"type", "int"}, {"value", 4}}};
    scratch.WriteJson("maps/custom.tmj", doc);
    LoadMap("maps/custom.tmj");

    GameObject& g = Find("Map/Ground");
    ExpectNear(g.GetTransform().GetPosition(), {10.0f, 22.5f});
    const auto* renderer = g.GetComponent<TilemapRenderer>();
    EXPECT_EQ(renderer->GetCellSize(), (Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(renderer->IsEnabled()) << "a hidden layer is not drawn";
    EXPECT_EQ(renderer->GetSortingOrder(), -5);
    const auto* boxes = g.GetComponent<TileBoxesCollider2D>();
    ASSERT_NE(boxes, nullptr) << "but still collides";
    EXPECT_TRUE(boxes->IsTrigger());
    EXPECT_EQ(boxes->GetBoxes()[0].size, (Vector2{0.5f, 0.5f}));
    ASSERT_NE(g.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(g.GetComponent<Probe>()->count, 4);

    GameObject& bg = Find("Map/Background");
    EXPECT_EQ(bg.GetLayer(), 13);
    ASSERT_NE(bg.GetComponent<TileBoxesCollider2D>(), nullptr);
    // Merging ignores which tileset a tile is from: ids 9 and 10 side by side form one box, and
    // the three lone tiles one each.
    EXPECT_EQ(bg.GetComponent<TileBoxesCollider2D>()->GetBoxes().size(), 4u);
}

struct BuildErrorCase
{
    const char* what;
    std::function<void(Json&)> change;
    const char* where;
    const char* problem;
};

// Searches the top level only; a layer inside a group is reached through its parent's "layers".
// Returns a reference into doc so that callers edit the document itself, and throws on an unknown
// name so that a mistyped case fails here instead of building an unchanged map.
Json& Layer(Json& doc, const std::string& name)
{
    for (Json& l : doc["layers"])
    {
        if (l["name"] == name)
        {
            return l;
        }
    }
    throw std::runtime_error("no layer " + name);
}

// Index 1, though messages call it object 2: they print the object's id, not its position.
Json& Coin(Json& doc)
{
    return Layer(doc, "Objects")["objects"][1];
}

// push_back turns a missing "properties" into a new array, so an owner that has none works as
// well.
void AddProperty(Json& owner, const std::string& name, const std::string& type, Json value)
{
    owner["properties"].push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
}

TEST_F(TiledBuildTest, BuildErrorsNameTheMapTheLayerAndTheObject)
{
    const char* coin = "layer \"Objects\", object 2 \"Coin1\"";
    // Errors are pinned to the place that uses the wrong value. Renaming the third object "Start"
    // makes two of that name, yet the message names Coin1, whose target has become ambiguous. A
    // wrong tile width in the first tileset shows up at "Background", the first layer that draws
    // from it.
    const BuildErrorCase cases[] = {
        {"unknown prefab", [](Json& d) { Coin(d)["type"] = "Nope"; }, coin, "cannot load prefab \"Nope\""},
        {"unknown field", [](Json& d) { AddProperty(Coin(d), "Probe.nope", "int", 1); }, coin,
         "unknown field \"nope\""},
        {"field type", [](Json& d) { AddProperty(Coin(d), "Probe.count", "string", "x"); }, coin,
         "expects a 32-bit integer"},
        {"missing object", [](Json& d) { AddProperty(Coin(d), "Probe.target", "object", 42); }, coin,
         "no object with id 42"},
        {"bad list", [](Json& d) { AddProperty(Coin(d), "Probe.offset", "string", "[1, oops"); }, coin,
         "is not a valid list"},
        {"file outside", [](Json& d) { AddProperty(Coin(d), "Probe.sound", "file", "../../../x.json"); },
         coin, "outside the assets folder"},
        {"plain object property", [](Json& d) { AddProperty(Coin(d), "speed", "float", 1.0); }, coin,
         "unknown object property \"speed\""},
        {"child of a marker",
         [](Json& d) { AddProperty(Layer(d, "Objects")["objects"][0], "Tip:Probe.count", "int", 1); },
         "layer \"Objects\", object 1 \"Start\"", "only prefab instances have children"},
        {"ambiguous reference", [](Json& d) { Layer(d, "Objects")["objects"][2]["name"] = "Start"; }, coin,
         "shares its name"},
        {"unknown layer property", [](Json& d) { AddProperty(Layer(d, "Ground"), "solid", "bool", true); },
         "layer \"Ground\"", "unknown layer property \"solid\""},
        {"collision type", [](Json& d) { AddProperty(Layer(d, "Ground"), "collision", "int", 1); },
         "layer \"Ground\"", "\"collision\" must be of type bool"},
        {"unknown physics layer",
         [](Json& d) { Layer(d, "Platforms")["layers"][0]["properties"][1]["value"] = "Lava"; },
         "layer \"Platforms/Ledges\"", "unknown layer \"Lava\""},
        {"tile size", [](Json& d) { d["tilesets"][0]["tilewidth"] = 32; }, "layer \"Background\"",
         "has 32x16 pixel tiles but the map's cells are 16x16"},
        {"pixels per unit", [](Json& d) { d["properties"][0]["value"] = 0; }, "",
         "\"pixelsPerUnit\" expects a number from 0.01 to 10000"},
        {"map property", [](Json& d) { AddProperty(d, "gravity", "float", 1.0); }, "",
         "unknown map property \"gravity\""},
        {"difficulty line", [](Json& d) { AddProperty(d, "difficulty", "int", 3); }, "",
         "\"difficulty\" must be of type string"},
    };
    for (const BuildErrorCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Json doc = tiledtest::ReadFixture("level_array.tmj");
        c.change(doc);
        const std::filesystem::path file = scratch.WriteJson("maps/broken.tmj", doc);
        t.app().Get<Assets>()->Clear();
        try
        {
            LoadMap("maps/broken.tmj");
            ADD_FAILURE() << "built";
        }
        catch (const DataError& e)
        {
            // The scene file is what gets built, but the error must carry the map's path, where
            // the mistake is.
            EXPECT_EQ(e.File(), file.string());
            EXPECT_THAT(e.what(), HasSubstr(c.where));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

TEST_F(TiledBuildTest, CheckSummarisesAMapAndLeavesNothingBehind)
{
    const size_t before = t.app().GetActiveScene().ObjectCount();
    const std::filesystem::path file = scratch.Root() / "maps" / "level_gzip.json";
    // Both files end in .json, so the extension alone cannot tell a map from a prefab.
    EXPECT_TRUE(IsTiledMapFile(file));
    EXPECT_FALSE(IsTiledMapFile(scratch.Root() / "prefabs" / "Probe.json"));
    const SceneLoader::CheckResult good = CheckTiledMap(t.app(), file);
    // errors.front() is evaluated only when the expectation fails, and then the list is not empty.
    EXPECT_TRUE(good.errors.empty()) << good.errors.front().what();
    EXPECT_EQ(good.summary, file.string() + ": map, 4 layers, 23 tiles, 3 objects");
    EXPECT_EQ(t.app().GetActiveScene().ObjectCount(), before);

    // A check reports every problem, not just the first.
    Json doc = tiledtest::ReadFixture("level_array.tmj");
    Coin(doc)["type"] = "Nope";
    AddProperty(Layer(doc, "Objects")["objects"][2], "Probe.nope", "int", 1);
    AddProperty(Layer(doc, "Ground"), "solid", "bool", true);
    const SceneLoader::CheckResult bad = CheckTiledMap(t.app(), scratch.WriteJson("maps/bad.tmj", doc));
    ASSERT_EQ(bad.errors.size(), 3u);
    // Errors come in document order, not in the order of the edits above: the Ground layer
    // precedes the objects, and the coin precedes the third object.
    EXPECT_THAT(bad.errors[0].what(), HasSubstr("unknown layer property \"solid\""));
    EXPECT_THAT(bad.errors[1].what(), HasSubstr("cannot load prefab \"Nope\""));
    EXPECT_THAT(bad.errors[2].what(), HasSubstr("unknown field \"nope\""));
    EXPECT_EQ(t.app().GetActiveScene().ObjectCount(), before);

    // A file that cannot be opened is returned as an error in the list rather than thrown.
    const SceneLoader::CheckResult unreadable = CheckTiledMap(t.app(), scratch.Root() / "maps" / "none.tmj");
    ASSERT_EQ(unreadable.errors.size(), 1u);
    EXPECT_THAT(unreadable.errors[0].what(), HasSubstr("cannot open file"));
}

} // namespace
