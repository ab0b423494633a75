/*
 * Blends one colour over a rectangle by writing the surface's pixels directly. It clips the box,
 * flushes the renderer, builds a table per channel from old value to blended value, then maps each
 * pixel through the tables.
 */
#include "engine/backend/sdl/BlendFill.h"

#include "engine/backend/sdl/DirectBlend.h"

#include <SDL.h>

#include <array>

namespace engine
{

namespace
{

// SDL's software blend: the colour premultiplied by its alpha, the old pixel scaled by what is left, each
// rounded down.
unsigned Mul(unsigned a, unsigned b)
{
    return a * b / 255u;
}

} // namespace

bool BlendFillRgb888(SDL_Renderer* renderer, SDL_Surface& target, const SDL_FRect& box, uint8_t r, uint8_t g,
                     uint8_t b, uint8_t a)
{
    if (target.format->format != SDL_PIXELFORMAT_RGB888)
    {
        return false;
    }
    // Whole pixels as the renderer takes them.
    const SDL_Rect rect{int(box.x), int(box.y), int(box.w), int(box.h)};
    SDL_Rect area{};
    // Nothing is visible, which counts as done: returning false would make the caller fill through
    // SDL.
    if (!DrawnArea(renderer, target, rect, area))
    {
        return true;
    }
    // Drawing still queued would otherwise run later and land on top of these pixels.
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0)
    {
        return false;
    }
    const unsigned rest = 255u - a;
    std::array<uint32_t, 256> red{};
    std::array<uint32_t, 256> green{};
    std::array<uint32_t, 256> blue{};
    for (unsigned v = 0; v < 256; ++v)
    {
        // The two terms add up to at most (255 - a) + a = 255, so no channel spills into its
        // neighbour. With r = 200, a = 128 and v = 100 the result is 49 + 100 = 149.
        red[v] = (Mul(rest, v) + Mul(r, a)) << 16;
        green[v] = (Mul(rest, v) + Mul(g, a)) << 8;
        blue[v] = Mul(rest, v) + Mul(b, a);
    }
    for (int y = area.y; y < area.y + area.h; ++y)
    {
        // The pitch counts bytes, so the row is found through a byte pointer before stepping
        // area.x whole pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                                size_t(y) * size_t(target.pitch)) +
                    area.x;
        for (int x = 0; x < area.w; ++x)
        {
            const uint32_t p = row[x];
            row[x] = red[(p >> 16) & 0xffu] | green[(p >> 8) & 0xffu] | blue[p & 0xffu];
        }
    }
    if (SDL_MUSTLOCK(&target))
    {
        SDL_UnlockSurface(&target);
    }
    return true;
}

} // namespace engine
