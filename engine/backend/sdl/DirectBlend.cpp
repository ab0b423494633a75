#include "engine/backend/sdl/DirectBlend.h"

#include <SDL.h>

namespace engine
{

bool CanBlendInto(const SDL_Surface& target)
{
    return target.format->format == SDL_PIXELFORMAT_RGB888;
}

bool DirectBlend(SDL_Renderer* renderer, SDL_Surface& target, const uint32_t* picture, int width, int height,
                 const SDL_FRect& dst)
{
    if (!CanBlendInto(target))
    {
        return false;
    }
    // Whole pixels as the renderer takes them, trimmed to its clip and the surface.
    const SDL_Rect at{int(dst.x), int(dst.y), width, height};
    SDL_Rect bounds{0, 0, target.w, target.h};
    if (SDL_RenderIsClipEnabled(renderer))
    {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&clip, &bounds, &inside))
        {
            return true;
        }
        bounds = inside;
    }
    SDL_Rect area{};
    if (!SDL_IntersectRect(&at, &bounds, &area))
    {
        return true;
    }
    SDL_RenderFlush(renderer);
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0)
    {
        return false;
    }
    for (int y = area.y; y < area.y + area.h; ++y)
    {
        const uint32_t* from = picture + size_t(y - at.y) * size_t(width) + size_t(area.x - at.x);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                               size_t(y) * size_t(target.pitch)) +
                   area.x;
        for (int x = 0; x < area.w; ++x)
        {
            const uint32_t s = from[x];
            const unsigned alpha = s >> 24;
            if (alpha == 0)
            {
                continue;
            }
            if (alpha == 255)
            {
                to[x] = s & 0xffffffu;
                continue;
            }
            // What the alpha leaves of the pixel, rounded down, added to the premultiplied colour.
            const unsigned rest = 255u - alpha;
            const uint32_t p = to[x];
            const uint32_t red = ((s >> 16) & 0xffu) + rest * ((p >> 16) & 0xffu) / 255u;
            const uint32_t green = ((s >> 8) & 0xffu) + rest * ((p >> 8) & 0xffu) / 255u;
            const uint32_t blue = (s & 0xffu) + rest * (p & 0xffu) / 255u;
            to[x] = red << 16 | green << 8 | blue;
        }
    }
    if (SDL_MUSTLOCK(&target))
    {
        SDL_UnlockSurface(&target);
    }
    return true;
}

} // namespace engine
