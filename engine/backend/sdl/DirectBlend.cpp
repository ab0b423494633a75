#include "engine/backend/sdl/DirectBlend.h"

#include <SDL.h>

namespace engine
{

bool CanBlendInto(const SDL_Surface& target)
{
    return target.format->format == SDL_PIXELFORMAT_RGB888;
}

bool DirectBlend(SDL_Renderer* renderer, SDL_Surface& target, SDL_Texture* picture, const SDL_FRect& dst,
                 uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    uint32_t format = 0;
    int access = 0;
    int w = 0;
    int h = 0;
    if (!CanBlendInto(target) || SDL_QueryTexture(picture, &format, &access, &w, &h) != 0 ||
        format != SDL_PIXELFORMAT_RGBA32 || access != SDL_TEXTUREACCESS_STREAMING)
    {
        return false;
    }
    // Whole pixels as the renderer takes them, trimmed to its clip and the surface.
    const SDL_Rect at{int(dst.x), int(dst.y), w, h};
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
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0)
    {
        return false;
    }
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0)
    {
        SDL_UnlockTexture(picture);
        return false;
    }
    // SDL's blend of a texel over a pixel, each step rounded down: modulate, premultiply by the alpha,
    // then add what the alpha leaves of the pixel.
    for (int y = area.y; y < area.y + area.h; ++y)
    {
        const auto* from = reinterpret_cast<const uint8_t*>(static_cast<const uint8_t*>(pixels) +
                                                            size_t(y - at.y) * size_t(pitch)) +
                           size_t(area.x - at.x) * 4u;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                               size_t(y) * size_t(target.pitch)) +
                   area.x;
        for (int x = 0; x < area.w; ++x, from += 4)
        {
            const unsigned alpha = unsigned(from[3]) * a / 255u;
            if (alpha == 0)
            {
                continue;
            }
            unsigned sr = unsigned(from[0]) * r / 255u;
            unsigned sg = unsigned(from[1]) * g / 255u;
            unsigned sb = unsigned(from[2]) * b / 255u;
            if (alpha < 255)
            {
                sr = sr * alpha / 255u;
                sg = sg * alpha / 255u;
                sb = sb * alpha / 255u;
                const unsigned rest = 255u - alpha;
                const uint32_t p = to[x];
                sr += rest * ((p >> 16) & 0xffu) / 255u;
                sg += rest * ((p >> 8) & 0xffu) / 255u;
                sb += rest * (p & 0xffu) / 255u;
            }
            to[x] = uint32_t(sr) << 16 | uint32_t(sg) << 8 | uint32_t(sb);
        }
    }
    if (SDL_MUSTLOCK(&target))
    {
        SDL_UnlockSurface(&target);
    }
    SDL_UnlockTexture(picture);
    return true;
}

} // namespace engine
