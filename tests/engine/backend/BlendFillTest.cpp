/*
 * Fills the same box on two identical pictures, once through engine::BlendFillRgb888 and once
 * through SDL's software renderer, and compares the pixels. Each case starts from two fresh
 * copies, sets the same clip on both sides, flushes both renderers and expects no differing pixel.
 * A second test passes a surface of another pixel format and expects the function to return false.
 */
#include "engine/backend/sdl/BlendFill.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// A window-format picture holding every channel value somewhere, so any rounding difference shows.
SurfacePtr Busy()
{
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    for (int y = 0; y < s->h; ++y)
    {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
        {
            // Red is x itself; green and blue wrap at 256, and as 7 is odd each row still runs
            // through all 256 greens. At x 10, y 2 the pixel is red 10, green 76, blue 247.
            row[x] = uint32_t(x) << 16 | uint32_t((x * 7 + y * 3) & 255) << 8 | uint32_t((255 - x + y) & 255);
        }
    }
    return s;
}

long Differing(const SDL_Surface& a, const SDL_Surface& b)
{
    long n = 0;
    for (int y = 0; y < a.h; ++y)
    {
        const auto* pa = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a.pixels) +
                                                           size_t(y) * size_t(a.pitch));
        const auto* pb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.pixels) +
                                                           size_t(y) * size_t(b.pitch));
        for (int x = 0; x < a.w; ++x)
        {
            // RGB888 takes 32 bits a pixel but leaves the top byte unused, so only the low 24 bits
            // are compared.
            n += (pa[x] & 0xffffffu) != (pb[x] & 0xffffffu) ? 1 : 0;
        }
    }
    return n;
}

// A see-through panel blended straight into a software window's pixels must leave exactly what SDL's own
// blended fill leaves, for any colour and alpha, across the edges and under a clip.
TEST(BlendFill, LeavesWhatSdlsBlendedFillLeaves)
{
    struct Case
    {
        const char* label;
        SDL_Color colour;
        SDL_FRect box;
        bool clipped;
    };
    const Case cases[] = {
        {"dark and faint", {23, 18, 28, 153}, {10, 5, 200, 40}, false},
        {"bright, nearly opaque", {250, 200, 90, 254}, {0, 0, 256, 64}, false},
        {"barely there", {255, 255, 255, 1}, {30, 10, 100, 50}, false},
        {"opaque", {12, 34, 56, 255}, {30, 10, 100, 50}, false},
        {"past every edge", {90, 160, 40, 128}, {-20, -10, 300, 100}, false},
        {"under a clip", {200, 30, 120, 100}, {-5, 3, 180, 70}, true},
    };
    for (const Case& c : cases)
    {
        SurfacePtr ours = Busy();
        SurfacePtr sdl = Busy();
        SDL_Renderer* a = SDL_CreateSoftwareRenderer(ours.get());
        SDL_Renderer* b = SDL_CreateSoftwareRenderer(sdl.get());
        // The clipped case's box spans x -5..175 and y 3..73, so it covers the whole clip and at
        // most 150 × 40 pixels may change.
        const SDL_Rect clip{17, 9, 150, 40};
        if (c.clipped)
        {
            SDL_RenderSetClipRect(a, &clip);
            SDL_RenderSetClipRect(b, &clip);
        }
        ASSERT_TRUE(engine::BlendFillRgb888(a, *ours, c.box, c.colour.r, c.colour.g, c.colour.b, c.colour.a))
            << c.label;
        // SDL's default draw blend mode is none, which would overwrite the picture instead of
        // blending into it.
        SDL_SetRenderDrawBlendMode(b, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(b, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRectF(b, &c.box);
        // SDL may hold drawing commands back until a flush, so both are flushed before the pixels
        // are read.
        SDL_RenderFlush(a);
        SDL_RenderFlush(b);
        EXPECT_EQ(Differing(*ours, *sdl), 0) << c.label;
        // Two fills that both did nothing would match as well, so the result is also held against
        // an untouched picture.
        EXPECT_GT(Differing(*ours, *Busy()), 0) << c.label << ": the panel should show";
        SDL_DestroyRenderer(a);
        SDL_DestroyRenderer(b);
    }
}

TEST(BlendFill, OtherFormatsAreLeftToSdl)
{
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    EXPECT_FALSE(engine::BlendFillRgb888(r, *s, {0, 0, 8, 8}, 1, 2, 3, 100));
    SDL_DestroyRenderer(r);
}

} // namespace
