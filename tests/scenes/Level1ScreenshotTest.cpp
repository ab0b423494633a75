/*
 * Checks what level 1 really draws by saving screenshots and comparing their pixels. The fixture
 * has the engine write a BMP, reads it back into a Picture and deletes the file. The test takes
 * three shots without stepping frames between them: complete, with the hero switched off, and with
 * the map switched off. Where two shots differ, the pixels belong to the hidden object, and the
 * camera's projection of the hero's position tells where to look.
 */
#include "engine/backend/sdl/SaveScreenshot.h"
#include "engine/render/Camera.h"
#include "scenes/Level1Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace
{

/// A decoded screenshot: 8-bit RGB, top row first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y * width + x)]; }
};

// Each byte is widened before its shift, so a top byte of 0x80 or more does not reach the sign bit
// of an int. There is no bounds check here: the caller first makes sure of the 54 header bytes.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Reads the uncompressed 24- or 32-bit BMP that the screenshot writes.
Picture ReadBmp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture p;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
    {
        return p;
    }
    uint32_t offset = Le32(b, 10);
    int32_t w = int32_t(Le32(b, 18));
    int32_t h = int32_t(Le32(b, 22));
    int bpp = b[28] | b[29] << 8;
    if ((bpp != 24 && bpp != 32) || w <= 0 || h == 0)
    {
        return p;
    }
    bool bottomUp = h > 0;
    int height = bottomUp ? h : -h;
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes and take 16,
    // while 640 pixels are 1920 and need no padding.
    size_t stride = (size_t(w) * size_t(bpp / 8) + 3) & ~size_t(3);
    p.width = w;
    p.height = height;
    p.rgb.resize(size_t(w) * size_t(height));
    for (int y = 0; y < height; ++y)
    {
        // A positive header height means the bottom row is stored first, so with 360 rows picture
        // row 0 comes from stored row 359.
        size_t row = offset + size_t(bottomUp ? height - 1 - y : y) * stride;
        for (int x = 0; x < w; ++x)
        {
            size_t at = row + size_t(x) * size_t(bpp / 8);
            // A file cut short yields an empty picture rather than a half-filled one.
            if (at + 2 >= b.size())
            {
                return Picture{};
            }
            // The file stores blue, green, red; the result is 0xRRGGBB, and the fourth byte of a
            // 32-bit pixel is ignored.
            p.rgb[size_t(y * w + x)] = uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 1]) << 8 | b[at];
        }
    }
    return p;
}

class Level1Shot : public level1::Level1
{
protected:
    Picture Shot(const char* name)
    {
        std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("eb-shot-" + std::to_string(::getpid()) + "-" + name + ".bmp");
        std::string error;
        EXPECT_TRUE(engine::SaveScreenshot(t.app(), file, error)) << error;
        Picture p = ReadBmp(file);
        std::filesystem::remove(file);
        return p;
    }

    /// Pixels that differ between two pictures inside a box around a screen point.
    static int Differences(const Picture& a, const Picture& b, int cx, int cy, int half)
    {
        // Only a's size clips the box, so b must be at least as large. The far edges are excluded:
        // half 20 covers at most 40 by 40 pixels.
        int n = 0;
        for (int y = std::max(0, cy - half); y < std::min(a.height, cy + half); ++y)
        {
            for (int x = std::max(0, cx - half); x < std::min(a.width, cx + half); ++x)
            {
                n += a.At(x, y) != b.At(x, y) ? 1 : 0;
            }
        }
        return n;
    }
};

} // namespace

TEST_F(Level1Shot, TheFirstFrameShowsTheHeroOnTheGroundAtTheLogicalSize)
{
    Frames(30);
    ASSERT_TRUE(Grounded());
    Picture full = Shot("full");
    ASSERT_EQ(full.width, 640);
    ASSERT_EQ(full.height, 360);
    std::set<uint32_t> colours(full.rgb.begin(), full.rgb.end());
    EXPECT_GE(colours.size(), 16u) << "a drawn level, not a blank frame";

    // Where the hero stands on screen, from the camera that drew the picture.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Vector2 feet = camera->WorldToScreen(hero->GetTransform().GetPosition().XY());
    int hx = int(feet.x);
    int hy = int(feet.y);
    ASSERT_TRUE(hx > 20 && hx < 620 && hy > 20 && hy < 340) << hx << "," << hy;

    hero->SetActive(false);
    Picture noHero = Shot("nohero");
    hero->SetActive(true);
    // Screen y grows downwards, so hy - 16 centres the box on the hero's body: rows hy - 36 to hy
    // + 3. The next check covers rows hy + 18 to hy + 29, clear of the feet.
    EXPECT_GT(Differences(full, noHero, hx, hy - 16, 20), 60) << "the hero's pixels stand above its feet";
    EXPECT_EQ(Differences(full, noHero, hx, hy + 24, 6), 0) << "and nothing of it below them";

    level1::Find("Map").SetActive(false);
    Picture noGround = Shot("noground");
    level1::Find("Map").SetActive(true);
    EXPECT_GT(Differences(full, noGround, hx, hy + 24, 16), 200) << "ground tiles under the hero's feet";
}
