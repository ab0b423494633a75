/*
 * Loads tile layers from scene data and checks how tile ids, flip bits, tileset rectangles and
 * world positions are derived from them. The Layer helper wraps the component's fields in a scene
 * with the object Grid/Ground at (1, 2), which the expected positions and error paths rely on.
 * Stored ids count from the tileset's firstGid, with 0 for an empty cell, and faulty layers must
 * be refused with a message naming the object path.
 */
#include "RenderFixture.h"

#include "engine/render/TilemapRenderer.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::HasSubstr;

namespace rendertest
{
namespace
{

// A std::string, not a literal: GCC 12 misjudges the bounds of joining two literals' worth of
// known-length text into a string and fails the build with a false array-bounds warning.
const std::string kTileset =
    R"({"name": "ground", "image": "sprites/test.png", "tileWidth": 16, "tileHeight": 16, "columns": 4,
        "tileCount": 8, "margin": 1, "spacing": 2, "firstGid": 5})";

class TilemapRendererTest : public RenderFixture
{
protected:
    // The fields go in as raw JSON text directly after the type, so they must be a comma-separated
    // list without a trailing comma.
    std::string Layer(const std::string& fields)
    {
        return R"({"objects": [{"name": "Grid", "children": [{"name": "Ground", "position": [1, 2, 0],
                   "components": [{"type": "TilemapRenderer", )" +
               fields + "}]}]}]}";
    }
};

TEST_F(TilemapRendererTest, LayerFromDataWithFlipsCellsAndTileset)
{
    // 3 x 2 grid; gid 5 is tile 0. 0x80000006 is tile 1 mirrored left-right.
    LoadScene(Layer(std::string(R"("tileset": )") + kTileset + R"(, "width": 3, "height": 2,
        "tiles": [0, 5, 6, 2147483654, 0, 12], "cellSize": [0.5, 0.5], "color": [1, 1, 1, 0.5],
        "sortingOrder": -3, "sortingLayer": "Back", "enabled": false)"));
    auto* map = Find("Grid/Ground").GetComponent<TilemapRenderer>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->IsEnabled()) << "the layer can be switched off from data";
    // Tiles are listed row by row from the top, so cell (x, y) is entry y * 3 + x. Cell (2, 1) is
    // entry 5 with id 12, and 12 - 5 = 7 is its tile index. Id 0 is empty and reads as -1.
    EXPECT_EQ(map->GetTileIndex(0, 0), -1);
    EXPECT_EQ(map->GetTileIndex(1, 0), 0);
    EXPECT_EQ(map->GetTileIndex(0, 1), 1);
    // GetTileId keeps the flip bits that GetTileIndex strips: 2147483654 is 0x80000000 + 6, and 6
    // - 5 = 1 is the index checked above.
    EXPECT_EQ(map->GetTileId(0, 1) & TilemapRenderer::kFlipX, TilemapRenderer::kFlipX);
    EXPECT_EQ(map->GetTileId(1, 0) & TilemapRenderer::kFlagMask, 0u);
    EXPECT_EQ(map->GetTileIndex(2, 1), 7);
    EXPECT_EQ(map->GetTileIndex(3, 0), -1) << "outside the grid";
    EXPECT_EQ(map->GetSortingOrder(), -3);
    EXPECT_EQ(map->GetSortingLayer(), "Back");
    EXPECT_FLOAT_EQ(map->GetColor().a, 0.5f);

    const Tileset& ts = *map->GetTileset();
    EXPECT_EQ(ts.firstGid, 5u);
    EXPECT_EQ(ts.image, std::filesystem::path(EB_SOURCE_DIR "/assets/sprites/test.png"));
    // Tile 0 is offset by the margin alone. Further tiles advance by tile size plus spacing, 16 +
    // 2 = 18, and with 4 columns tile 5 falls in column 1 of row 1.
    EXPECT_EQ(ts.SourceRect(0), (PixelRect{1, 1, 16, 16}));
    EXPECT_EQ(ts.SourceRect(5), (PixelRect{1 + 18, 1 + 18, 16, 16})) << "second row, second column";

    // The object's position is the grid's top-left corner; rows run down.
    const Aabb2D cell = map->GetCellBounds(2, 1);
    // With cells of 0.5, column 2 starts at x 1 + 2 * 0.5 = 2, and row 1 has its top at y 2 - 1 *
    // 0.5 = 1.5. The whole grid is 1.5 wide and 1 high, reaching from y 2 down to 1.
    EXPECT_EQ(cell.min, Vector2(2.0f, 1.0f));
    EXPECT_EQ(cell.max, Vector2(2.5f, 1.5f));
    const Aabb2D all = map->GetBounds();
    EXPECT_EQ(all.min, Vector2(1.0f, 1.0f));
    EXPECT_EQ(all.max, Vector2(2.5f, 2.0f));
}

TEST_F(TilemapRendererTest, SizeOnlyGivesAnEmptyGridAndCodeCanFillIt)
{
    // A layer without a tileset loads as long as its cells are empty; data that uses a tile id
    // without one is refused in the next test.
    LoadScene(Layer(R"("width": 2, "height": 2)"));
    auto* map = Find("Grid/Ground").GetComponent<TilemapRenderer>();
    EXPECT_EQ(map->GetTiles().size(), 4u);
    EXPECT_EQ(map->GetTileIndex(1, 1), -1);
    // Three ids cannot fill 2 * 2 cells. A wrong count from code throws std::invalid_argument,
    // whereas the same mistake in data is a DataError.
    EXPECT_THROW(map->SetTiles(2, 2, {1, 2, 3}), std::invalid_argument);
    // The call may change the grid's shape as well as its content, here from 2 by 2 to a single
    // column of three.
    map->SetTiles(1, 3, {0, 0, 1});
    EXPECT_EQ(map->GetHeight(), 3);
    EXPECT_EQ(map->GetTileId(0, 2), 1u);
}

TEST_F(TilemapRendererTest, BadLayerDataFailsNamingTheObjectAndTheProblem)
{
    const std::string ts = std::string(R"("tileset": )") + kTileset + ", ";
    // With firstGid 5 and 8 tiles the valid ids are 5 to 12, so 4 and 13 test both sides of the
    // range.
    const std::pair<std::string, const char*> cases[] = {
        {ts + R"("width": 2, "height": 2, "tiles": [5, 5, 5])", "2x2"},
        {ts + R"("width": 1, "height": 1, "tiles": [13])", "not in the tileset"},
        {ts + R"("width": 1, "height": 1, "tiles": [4])", "not in the tileset"},
        {R"("width": 1, "height": 1, "tiles": [1])", "needs a tileset"},
        {ts + R"("width": 1, "height": 1, "tiles": [-1])", "tile ids"},
        {R"("tileset": {"image": "a.png", "tileWidth": 16, "tileHeight": 16, "tileCount": 4})", "columns"},
        {R"("tileset": {"image": "a.png", "tileWidth": 0, "tileHeight": 16, "columns": 1, "tileCount": 4})",
         "tileWidth"},
        {R"("tileset": {"image": "a.png", "tileWidth": 16, "tileHeight": 16, "columns": 1, "tileCount": 4,
                        "spaceing": 1})",
         "spaceing"},
    };
    for (const auto& [fields, mention] : cases)
    {
        try
        {
            LoadScene(Layer(fields));
            ADD_FAILURE() << fields << " loaded";
        }
        catch (const DataError& e)
        {
            EXPECT_THAT(e.what(), HasSubstr("Grid/Ground")) << fields;
            EXPECT_THAT(e.what(), HasSubstr(mention)) << fields;
        }
    }

    // The data check reports the same without leaving anything behind.
    const size_t before = app().GetActiveScene().ObjectCount();
    const auto file = WriteFile("check.json", Layer(ts + R"("width": 2, "height": 1, "tiles": [5])"));
    // Check hands the problems back in its result instead of throwing them as LoadScene does.
    const SceneLoader::CheckResult result = SceneLoader::Check(app(), file);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0].what(), HasSubstr("2x1"));
    // The count to compare with was taken after the failed loads above, so it measures the check
    // alone.
    EXPECT_EQ(app().GetActiveScene().ObjectCount(), before);
}

} // namespace
} // namespace rendertest
