#include "engine/backend/sdl/DirectBlend.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine
{

bool CanBlendInto(const SDL_Surface& target)
{
    return target.format->format == SDL_PIXELFORMAT_RGB888;
}

namespace
{

// As many whole fours of pixels as there are in `count`, blended at once; returns how many were done.
// Sixteen-bit lanes hold every product of a pixel's channel and what the alpha leaves of it (at most
// 255 × 255), and (x + 1 + (x >> 8)) >> 8 is x / 255 rounded down for all of them, so the result is
// the one-by-one blend's to the bit. The picture's channels sit in the bytes the window's do.
int BlendFour(const uint32_t* from, uint32_t* to, int count)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i colour = _mm_set1_epi32(0xffffff);
    for (; x + 4 <= count; x += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        const __m128i rest = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        __m128i restLow = _mm_unpacklo_epi32(rest, rest);
        __m128i restHigh = _mm_unpackhi_epi32(rest, rest);
        restLow = _mm_or_si128(restLow, _mm_slli_epi32(restLow, 16));
        restHigh = _mm_or_si128(restHigh, _mm_slli_epi32(restHigh, 16));
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), restLow);
        __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), restHigh);
        low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, one), _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, one), _mm_srli_epi16(high, 8)), 8);
        low = _mm_add_epi16(low, _mm_unpacklo_epi8(s, zero));
        high = _mm_add_epi16(high, _mm_unpackhi_epi8(s, zero));
        const __m128i out = _mm_and_si128(_mm_packus_epi16(low, high), colour);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), out);
    }
#else
    (void)from;
    (void)to;
    (void)count;
#endif
    return x;
}

} // namespace

bool DrawnArea(SDL_Renderer* renderer, const SDL_Surface& target, const SDL_Rect& rect, SDL_Rect& area)
{
    SDL_Rect bounds{0, 0, target.w, target.h};
    if (SDL_RenderIsClipEnabled(renderer))
    {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&clip, &bounds, &inside))
        {
            return false;
        }
        bounds = inside;
    }
    return SDL_IntersectRect(&rect, &bounds, &area) == SDL_TRUE;
}

bool DirectBlend(SDL_Renderer* renderer, SDL_Surface& target, const uint32_t* picture, int width, int height,
                 const SDL_FRect& dst)
{
    if (!CanBlendInto(target))
    {
        return false;
    }
    // Whole pixels as the renderer takes them.
    const SDL_Rect at{int(dst.x), int(dst.y), width, height};
    SDL_Rect area{};
    if (!DrawnArea(renderer, target, at, area))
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
        int x = BlendFour(from, to, area.w);
        for (; x < area.w; ++x)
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
