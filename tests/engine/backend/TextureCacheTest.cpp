// Sheets are decoded once and kept once: a software renderer's texture holds the only copy of the pixels
// that flashes are derived from.
#include "BackendFixture.h"

#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/Material.h"

#include <malloc.h>

using namespace engine;

namespace backendtest
{
namespace
{

// Gives each test a small software renderer over a surface it can read back. Shown turns a texture
// into a list of pixels, which the tests compare with the ones they wrote to the file.
class TextureCacheTest : public BackendFixture
{
protected:
    // Members are initialised in the order they are declared, so `target` is ready when the
    // renderer is made on it.
    TextureCacheTest()
        : target(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32),
                 SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(target.get()))
    {
    }
    // Runs before `target` is released, so the renderer never outlives the surface it draws on.
    ~TextureCacheTest() override { SDL_DestroyRenderer(renderer); }

    // What `texture` shows, copied 1:1 over a cleared target without blending.
    std::vector<Rgba> Shown(SDL_Texture* texture, int w, int h)
    {
        // Cleared to zero alpha, so a texture that fails to draw reads back as clear pixels.
        // Without blending the copy carries alpha over unchanged, and so the texture's alpha can
        // be checked too.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect rect{0, 0, w, h};
        SDL_RenderCopy(renderer, texture, &rect, &rect);
        SDL_RenderFlush(renderer);
        // Leaves the texture blending, whichever mode it came with.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        std::vector<Rgba> out;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                out.push_back(PixelAt(*target, x, y));
            }
        }
        return out;
    }

    // Side of the target in pixels; a texture passed to Shown must fit within it.
    static constexpr int kSize = 16;
    SurfacePtr target;
    SDL_Renderer* renderer;
};

// Runs the same checks on a sheet with alpha and one without. The flash must be white in every
// pixel yet keep the sheet's alpha.
TEST_F(TextureCacheTest, SheetsSavedWithOrWithoutAlphaShowTheirPixelsAndFlashFromThem)
{
    // An odd width, so a row is not a power of two long; one pixel half see-through.
    constexpr int w = 5;
    constexpr int h = 3;
    std::vector<Rgba> pixels;
    for (int i = 0; i < w * h; ++i)
    {
        // No two pixels are alike, so a shifted or swapped one shows. Pixel 7, for one, is 40,
        // 119, 187.
        pixels.push_back({uint8_t(40 * (i % 6)), uint8_t(17 * i), uint8_t(250 - 9 * i), 255});
    }
    pixels[7].a = 128;
    std::vector<Rgba> opaque = pixels;
    // RGB24 has no room for alpha, so the half see-through pixel comes back from that file as
    // fully opaque.
    opaque[7].a = 255;

    // Saved as RGB, the sheet takes the decoder's other form and is converted on load.
    SurfacePtr rgba = ToRgba(IMG_Load(WritePng("rgba.png", w, h, pixels).c_str()));
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    const std::filesystem::path rgbFile = dir / "rgb.png";
    ASSERT_EQ(IMG_SavePNG(rgb.get(), rgbFile.c_str()), 0) << IMG_GetError();

    struct Case
    {
        std::filesystem::path file;
        std::vector<Rgba> expected;
    };
    const Case cases[] = {{dir / "rgba.png", pixels}, {rgbFile, opaque}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.filename().string());
        // A cache of its own for each file, so the plain lookup has to load it.
        SdlTextureCache cache(renderer);
        const SdlTextureCache::Lookup plain = cache.Get(c.file, *Material::Find("Default"), Color::White());
        ASSERT_NE(plain.texture, nullptr);
        EXPECT_EQ(Shown(plain.texture, w, h), c.expected);
        // True for the RGB file alone: one pixel of alpha 128 is enough to make the other sheet's
        // whole rectangle not opaque.
        EXPECT_EQ(plain.IsOpaque({0, 0, w, h}), c.expected == opaque);

        const SdlTextureCache::Lookup flash =
            cache.Get(c.file, *Material::Find("WhiteFlash"), Color::White());
        ASSERT_NE(flash.texture, nullptr);
        const std::vector<Rgba> flashed = Shown(flash.texture, w, h);
        for (size_t i = 0; i < flashed.size(); ++i)
        {
            // Pixel 7 of the alpha sheet must become white at alpha 128, not solid white.
            EXPECT_EQ(flashed[i], (Rgba{255, 255, 255, c.expected[i].a})) << "pixel " << i;
        }
    }
}

// Compares IsOpaque with a plain loop over the pixels, for thousands of rectangles placed in and
// around the sheet.
TEST_F(TextureCacheTest, OpacityOfAnyRectangleIsWhatItsPixelsSay)
{
    // Wider than two words of pixels, so rectangles start, end and lie inside words or cross them.
    constexpr int w = 150;
    constexpr int h = 6;
    std::vector<Rgba> pixels(size_t(w * h), Rgba{90, 90, 90, 255});
    // The holes sit where word arithmetic tends to slip: both sides of the borders at 64 and 128,
    // the first and last columns, and one in the middle of a word.
    const std::pair<int, int> clear[] = {{0, 0}, {63, 1}, {64, 2}, {127, 3}, {128, 3}, {149, 5}, {70, 4}};
    for (auto [x, y] : clear)
    {
        // Odd columns get 254, since a pixel just short of opaque must count as not opaque.
        pixels[size_t(y * w + x)].a = (x % 2 == 0) ? 0 : 254;
    }
    SdlTextureCache cache(renderer);
    const SdlTextureCache::Lookup look =
        cache.Get(WritePng("holes.png", w, h, pixels), *Material::Find("Default"), Color::White());
    ASSERT_NE(look.texture, nullptr);
    // Looks only at the part of the rectangle on the sheet. One that misses the sheet, such as x =
    // -2 with width 1, has no pixel to object and counts as opaque.
    const auto brute = [&](const PixelRect& r)
    {
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, h); ++y)
        {
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, w); ++x)
            {
                if (pixels[size_t(y * w + x)].a != 255)
                {
                    return false;
                }
            }
        }
        return true;
    };
    size_t checked = 0;
    size_t opaque = 0;
    for (int x0 = -2; x0 < w; x0 += 3)
    {
        // Widths just below, at and above 64, some spanning several words, and 200, which is wider
        // than the sheet.
        for (int width : {1, 2, 7, 60, 64, 65, 130, 200})
        {
            for (int y0 : {-1, 0, 1, 3, 5})
            {
                for (int height : {1, 2, 9})
                {
                    const PixelRect r{x0, y0, width, height};
                    ASSERT_EQ(look.IsOpaque(r), brute(r))
                        << "rect " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                    ++checked;
                    opaque += brute(r);
                }
            }
        }
    }
    // If nearly all rectangles gave one answer, a function that always returned it would almost
    // pass.
    EXPECT_GT(opaque, checked / 10) << "both answers are asked for";
    EXPECT_LT(opaque, checked * 9 / 10);
}

#if !defined(__SANITIZE_ADDRESS__)
// Measures how much the heap grows over a single lookup. It is left out under AddressSanitizer,
// which replaces the allocator these figures come from.
TEST_F(TextureCacheTest, ASoftwareRenderersSheetIsHeldOnce)
{
    constexpr int side = 256;
    const std::vector<Rgba> pixels(size_t(side * side), Rgba{10, 200, 30, 255});
    const std::filesystem::path file = WritePng("big.png", side, side, pixels);
    // 262,144 bytes. One copy plus a bit a pixel (8,192) makes 270,336, below the limit of
    // 393,216; two copies, 524,288, would pass it.
    constexpr size_t kImageBytes = size_t(side) * side * 4;

    SdlTextureCache cache(renderer);
    const auto held = []
    {
        // glibc maps large blocks separately and counts them in hblkhd, not in uordblks, so a big
        // texture shows only in the sum.
        return mallinfo2().uordblks + mallinfo2().hblkhd;
    };
    // Taken after the file is written and the cache made, so neither counts towards the growth.
    const size_t before = held();
    ASSERT_NE(cache.Get(file, *Material::Find("Default"), Color::White()).texture, nullptr);
    const size_t growth = held() - before;
    // The texture's pixels and a bit a pixel for opacity; a second copy would make it twice that.
    EXPECT_LT(growth, kImageBytes * 3 / 2);
    EXPECT_GT(growth, kImageBytes) << "the texture itself is counted";
}
#endif

} // namespace
} // namespace backendtest
