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

class TextureCacheTest : public BackendFixture
{
protected:
    TextureCacheTest()
        : target(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32),
                 SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(target.get()))
    {
    }
    ~TextureCacheTest() override { SDL_DestroyRenderer(renderer); }

    // What `texture` shows, copied 1:1 over a cleared target without blending.
    std::vector<Rgba> Shown(SDL_Texture* texture, int w, int h)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect rect{0, 0, w, h};
        SDL_RenderCopy(renderer, texture, &rect, &rect);
        SDL_RenderFlush(renderer);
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

    static constexpr int kSize = 16;
    SurfacePtr target;
    SDL_Renderer* renderer;
};

TEST_F(TextureCacheTest, SheetsSavedWithOrWithoutAlphaShowTheirPixelsAndFlashFromThem)
{
    // An odd width, so a row is not a power of two long; one pixel half see-through.
    constexpr int w = 5;
    constexpr int h = 3;
    std::vector<Rgba> pixels;
    for (int i = 0; i < w * h; ++i)
    {
        pixels.push_back({uint8_t(40 * (i % 6)), uint8_t(17 * i), uint8_t(250 - 9 * i), 255});
    }
    pixels[7].a = 128;
    std::vector<Rgba> opaque = pixels;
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
        SdlTextureCache cache(renderer);
        const SdlTextureCache::Lookup plain = cache.Get(c.file, *Material::Find("Default"), Color::White());
        ASSERT_NE(plain.texture, nullptr);
        EXPECT_EQ(Shown(plain.texture, w, h), c.expected);
        EXPECT_EQ(plain.IsOpaque({0, 0, w, h}), c.expected == opaque);

        const SdlTextureCache::Lookup flash =
            cache.Get(c.file, *Material::Find("WhiteFlash"), Color::White());
        ASSERT_NE(flash.texture, nullptr);
        const std::vector<Rgba> flashed = Shown(flash.texture, w, h);
        for (size_t i = 0; i < flashed.size(); ++i)
        {
            EXPECT_EQ(flashed[i], (Rgba{255, 255, 255, c.expected[i].a})) << "pixel " << i;
        }
    }
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(TextureCacheTest, ASoftwareRenderersSheetIsHeldOnce)
{
    constexpr int side = 256;
    const std::vector<Rgba> pixels(size_t(side * side), Rgba{10, 200, 30, 255});
    const std::filesystem::path file = WritePng("big.png", side, side, pixels);
    constexpr size_t kImageBytes = size_t(side) * side * 4;

    SdlTextureCache cache(renderer);
    const auto held = []
    {
        return mallinfo2().uordblks + mallinfo2().hblkhd;
    };
    const size_t before = held();
    ASSERT_NE(cache.Get(file, *Material::Find("Default"), Color::White()).texture, nullptr);
    const size_t growth = held() - before;
    // The texture's pixels and the opacity table of the same size; a second copy would make it three.
    EXPECT_LT(growth, kImageBytes * 5 / 2);
    EXPECT_GT(growth, kImageBytes) << "the texture itself is counted";
}
#endif

} // namespace
} // namespace backendtest
