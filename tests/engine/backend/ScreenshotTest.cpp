/*
 * Builds a small scene, renders it off the normal loop and compares single pixels of the picture
 * with places worked out by hand. BuildScene sets up the sky, ground, hero and interface box, then
 * a test saves a screenshot or draws a frame and hands it to ExpectHeroAt, which compares it with
 * the hero's own sheet. The picture is 640 by 360 with the world's origin at (320, 180), 32 pixels
 * to a unit and y pointing down, and the expected positions follow from that.
 */
#include "BackendFixture.h"

#include "engine/backend/sdl/SaveScreenshot.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/render/Tileset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

#include <set>

using namespace engine;

namespace backendtest
{
namespace
{

// Holds the scene shared by the tests. BuildScene must run first in a test, as it is what sets
// `hero`.
class ScreenshotTest : public BackendFixture
{
protected:
    /// Sky-blue background, a row of ground tiles whose top edge is at y = -2, the shipped hero standing
    /// at `heroAt`, and a plain orange box at the top-left corner of the interface.
    void BuildScene(Vector3 heroAt)
    {
        // As bytes this colour is 89, 153, 230 (0.35 * 255 = 89.25, 0.9 * 255 = 229.5 rounded up),
        // which the background check expects.
        MainCamera({0.35f, 0.6f, 0.9f, 1.0f});

        auto tileset = std::make_shared<Tileset>();
        tileset->image = t.SourceDirAssets() / "tilesets/ground.png";
        tileset->tileWidth = 32;
        tileset->tileHeight = 32;
        tileset->columns = 8;
        tileset->tileCount = 24;
        GameObject& ground = GameObject::Create("Ground");
        ground.GetTransform().SetPosition({-10, -2, 0});
        auto& tiles = ground.AddComponent<TilemapRenderer>();
        tiles.SetTileset(tileset);
        // Two rows of 20 tiles need 40 entries. At 32 pixels a tile the row is 640 wide and,
        // starting at x = -10, spans the whole picture.
        tiles.SetTiles(20, 2, std::vector<uint32_t>(40, 2u)); // tile index 1, the grass top

        hero = &SpriteAt(app().Get<Assets>()->Load<Sprite>("hero/idle_0"), heroAt, "Hero");
        hero->SetSortingOrder(10);

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& box = GameObject::Create("Box", &canvas);
        auto& layout = box.AddComponent<RectLayout>();
        // Anchors and pivot at (0, 1) pin the box's own top-left corner to the canvas's, so it
        // covers x 0 to 39 and y 0 to 19 of the picture.
        layout.SetAnchorMin({0, 1});
        layout.SetAnchorMax({0, 1});
        layout.SetPivot({0, 1});
        layout.SetSizeDelta({40, 20});
        box.AddComponent<Image>().SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    }

    // Converts to RGBA so that sheets and shots of differing file formats compare alike. Callers
    // assert the result before they read pixels from it.
    SurfacePtr Load(const std::filesystem::path& file) { return ToRgba(IMG_Load(file.c_str())); }

    // Points at a component that belongs to the scene; null until BuildScene has run.
    SpriteRenderer* hero = nullptr;
};

// Every opaque pixel of the hero's frame must land at its own place in the picture, as the camera
// maps the hero's box: 32 art pixels per world unit, one logical pixel each.
void ExpectHeroAt(const SDL_Surface& shot, const SDL_Surface& art, const PixelRect& frame, int left, int top,
                  bool mirrored, const std::string& label)
{
    int checked = 0;
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y)
    {
        for (int x = 0; x < frame.width; ++x)
        {
            const Rgba texel = PixelAt(art, frame.x + x, frame.y + y);
            // Texels that are clear or partly so let the scene behind show through, so their final
            // colour is not the art's own and cannot be compared.
            if (texel.a != 255)
            {
                continue;
            }
            ++checked;
            // Mirroring keeps the box in place and reverses its columns: in a 32-pixel frame,
            // column 0 lands at left + 31.
            const int sx = left + (mirrored ? frame.width - 1 - x : x);
            if (!(PixelAt(shot, sx, top + y) == Rgba{texel.r, texel.g, texel.b, 255}))
            {
                ++wrong;
            }
        }
    }
    // Without a minimum, a blank frame would pass with nothing compared and nothing wrong.
    EXPECT_GT(checked, 100) << label;
    EXPECT_EQ(wrong, 0) << label << ": of " << checked << " opaque hero pixels";
}

TEST_F(ScreenshotTest, SavesTheFrameAsPngOrBmpWithTheHeroWhereTheCameraPutsIt)
{
    BuildScene({2, -2, 0});
    t.Step(1);
    SurfacePtr art = Load(t.SourceDirAssets() / "sprites/hero.png");
    ASSERT_TRUE(art);
    const PixelRect frame = hero->GetSprite()->rect;

    // The upper-case ending shows that endings are matched without regard to case.
    for (const char* name : {"shot.png", "shot.BMP"})
    {
        std::string error;
        ASSERT_TRUE(SaveScreenshot(app(), dir / name, error)) << error;
        SurfacePtr shot = Load(dir / name);
        ASSERT_TRUE(shot) << name << ": " << IMG_GetError();
        EXPECT_EQ(shot->w, 640) << name;
        EXPECT_EQ(shot->h, 360) << name;

        std::set<uint32_t> colours;
        // Every third pixel each way is enough to count colours. A blank or single-colour picture
        // would leave one entry in the set.
        for (int y = 0; y < shot->h; y += 3)
        {
            for (int x = 0; x < shot->w; x += 3)
            {
                const Rgba c = PixelAt(*shot, x, y);
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        }
        EXPECT_GT(colours.size(), 8u) << name << ": sky, grass, hero and interface";
        EXPECT_EQ(PixelAt(*shot, 600, 20), (Rgba{89, 153, 230, 255})) << name << ": the background colour";
        EXPECT_EQ(PixelAt(*shot, 5, 5), (Rgba{255, 128, 0, 255})) << name << ": the interface box";
        EXPECT_NE(PixelAt(*shot, 5, 25), (Rgba{255, 128, 0, 255})) << name << ": the box is 20 high";
        // The grass's top edge at y = -2 is 64 logical pixels below the middle; the hero stands on it
        // with its 32-pixel frame from x = 1.5 to 2.5.
        EXPECT_NE(PixelAt(*shot, 100, 180 + 64 + 16), PixelAt(*shot, 100, 180 + 64 - 16))
            << name << ": ground";
        // The hero's frame starts at x = 1.5, which is 48 pixels right of the middle. Its feet are
        // at 180 + 64 = 244, so its top row is 32 higher, at 212.
        ExpectHeroAt(*shot, *art, frame, 320 + 48, 180 + 64 - 32, false, name);
    }
}

// The shake belongs to the camera's view, so ground and hero shift together while the interface
// box keeps its corner.
TEST_F(ScreenshotTest, TheCameraShakeMovesTheWholeWorld)
{
    BuildScene({2, -2, 0});
    t.Step(1);
    Camera::Main()->SetShakeOffset({0.5f, -0.25f});
    std::string error;
    ASSERT_TRUE(SaveScreenshot(app(), dir / "shake.png", error)) << error;
    SurfacePtr shot = Load(dir / "shake.png");
    SurfacePtr art = Load(t.SourceDirAssets() / "sprites/hero.png");
    ASSERT_TRUE(shot && art);
    // The view moves half a unit right and a quarter down, so the world moves 16 left and 8 up.
    ExpectHeroAt(*shot, *art, hero->GetSprite()->rect, 320 + 48 - 16, 180 + 64 - 32 - 8, false, "shaken");
    EXPECT_EQ(PixelAt(*shot, 5, 5), (Rgba{255, 128, 0, 255})) << "the interface does not shake";
}

TEST_F(ScreenshotTest, MirroringTheHeroFlipsItsPixelsAboutItsPivot)
{
    BuildScene({2, -2, 0});
    SurfacePtr art = Load(t.SourceDirAssets() / "sprites/hero.png");
    ASSERT_TRUE(art);
    struct Case
    {
        const char* label;
        bool flipX;
        float turnY;
        bool mirrored;
    };
    // Each of the two ways mirrors once, so both together give the art unmirrored. The pivot is at
    // the middle of the frame's width, so the left edge stays at 320 + 48 in all three.
    const Case cases[] = {
        {"flipX", true, 0, true},
        {"half turn about y", false, 180, true},
        {"flipX and a half turn cancel", true, 180, false},
    };
    for (const Case& c : cases)
    {
        hero->SetFlipX(c.flipX);
        hero->GetTransform().SetRotation(Quaternion::Euler(0, c.turnY, 0));
        SurfacePtr shot = DrawFrame(app());
        ExpectHeroAt(*shot, *art, hero->GetSprite()->rect, 320 + 48, 180 + 64 - 32, c.mirrored, c.label);
    }
}

// A refusal must return false and name the file or folder at fault in the error text, so that a
// user can act on it.
TEST_F(ScreenshotTest, RefusesOtherEndingsAndUnwritablePaths)
{
    BuildScene({0, 0, 0});
    std::string error;
    EXPECT_FALSE(SaveScreenshot(app(), dir / "shot.jpg", error));
    EXPECT_NE(error.find("shot.jpg"), std::string::npos) << error;
    EXPECT_NE(error.find(".png or .bmp"), std::string::npos) << error;
    // Emptied so that the next check reads only what the second call reports.
    error.clear();
    EXPECT_FALSE(SaveScreenshot(app(), dir / "no such folder" / "shot.png", error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

} // namespace
} // namespace backendtest
