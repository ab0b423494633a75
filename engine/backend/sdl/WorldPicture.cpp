/*
 * Keeps a logical-size picture in a memory surface and enlarges it into a 32-bit output by
 * repeating pixels. Ensure builds the surface, a software renderer drawing into it and a texture
 * cache on that renderer, and has to succeed before the cache or ScaleInto is used. ScaleInto then
 * flushes the renderer and chooses between the row magnifier and SDL's scaler. SoftwareOutput uses
 * none of that state.
 */
#include "engine/backend/sdl/WorldPicture.h"

#include <SDL.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine
{

// Goes in the reverse of the order Ensure builds: the cache was made on the renderer, and the
// renderer draws into the surface.
WorldPicture::~WorldPicture()
{
    m_textures.reset();
    if (m_renderer != nullptr)
    {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface != nullptr)
    {
        SDL_FreeSurface(m_surface);
    }
}

bool WorldPicture::Ensure(int width, int height, uint32_t pixelFormat)
{
    // Only the format decides whether the picture is kept; width and height count when one is
    // made.
    if (m_surface != nullptr && m_surface->format->format == pixelFormat)
    {
        return true;
    }
    if (m_failed)
    {
        return false;
    }
    // A new format replaces all three, as the renderer is tied to the old surface and the textures
    // to the old renderer.
    m_textures.reset();
    if (m_renderer != nullptr)
    {
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    if (m_surface != nullptr)
    {
        SDL_FreeSurface(m_surface);
    }
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
    if (m_surface != nullptr)
    {
        // Copied out as it stands: its alpha is not a see-through mask over the window.
        SDL_SetSurfaceBlendMode(m_surface, SDL_BLENDMODE_NONE);
    }
    m_renderer = m_surface != nullptr ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    if (m_renderer == nullptr)
    {
        m_failed = true;
        return false;
    }
    m_textures = std::make_unique<SdlTextureCache>(m_renderer);
    return true;
}

namespace
{

// Exchanges the lowest and third bytes and leaves green and alpha in place: 0xff332211 becomes
// 0xff112233.
uint32_t SwapRedBlue(uint32_t p)
{
    return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
}

// One row of the picture, each pixel twice. Four pixels a step where the processor has 128-bit lanes:
// this is most of the cost of a large window's frame.
template <bool swapRedBlue> void DoubleRow(const uint32_t* row, int width, uint8_t* to)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i greenAlpha = _mm_set1_epi32(int(0xff00ff00u));
    const __m128i low = _mm_set1_epi32(0xff);
    // Whole groups of four only: a width of 10 leaves two pixels to the loop below, since another
    // load would read past the row.
    for (; x + 4 <= width; x += 4)
    {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if constexpr (swapRedBlue)
        {
            v = _mm_or_si128(_mm_and_si128(v, greenAlpha),
                             _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16),
                                          _mm_and_si128(_mm_srli_epi32(v, 16), low)));
        }
        // Pixels a b c d become a a b b here and c c d d in the next store.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + size_t(x) * 8u), _mm_unpacklo_epi32(v, v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + size_t(x) * 8u + 16u), _mm_unpackhi_epi32(v, v));
    }
#endif
    for (; x < width; ++x)
    {
        const uint32_t p = swapRedBlue ? SwapRedBlue(row[x]) : row[x];
        const uint64_t pair = uint64_t(p) | uint64_t(p) << 32;
        std::memcpy(to + size_t(x) * 8u, &pair, 8);
    }
}

template <bool swapRedBlue> void MagnifyRow(const uint32_t* row, int width, int factor, uint8_t* to)
{
    for (int x = 0; x < width; ++x)
    {
        const uint32_t p = swapRedBlue ? SwapRedBlue(row[x]) : row[x];
        for (int i = 0; i < factor; ++i)
        {
            std::memcpy(to + (size_t(x) * size_t(factor) + size_t(i)) * 4u, &p, 4);
        }
    }
}

// Each picture pixel becomes a factor × factor block; `swapRedBlue` turns the picture's byte order (red
// first) into the output's (blue first) on the way.
template <bool swapRedBlue>
void Magnify(const SDL_Surface& from, SDL_Surface& out, const SDL_Rect& dst, int factor)
{
    const auto* src = static_cast<const uint8_t*>(from.pixels);
    auto* to = static_cast<uint8_t*>(out.pixels) + size_t(dst.y) * size_t(out.pitch) + size_t(dst.x) * 4u;
    // The width of `dst`, not the pitch, so the row copies leave the output beside `dst` alone.
    const size_t rowBytes = size_t(dst.w) * 4u;
    for (int y = 0; y < from.h; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(from.pitch));
        uint8_t* first = to;
        if (factor == 2)
        {
            DoubleRow<swapRedBlue>(row, from.w, first);
        }
        else
        {
            MagnifyRow<swapRedBlue>(row, from.w, factor, first);
        }
        to += size_t(out.pitch);
        // Only the first row of a block is converted; the rest are copies. At factor 3 one row is
        // written and two are copied, which leaves `to` three rows on, at the next block.
        for (int i = 1; i < factor; ++i, to += size_t(out.pitch))
        {
            std::memcpy(to, first, rowBytes);
        }
    }
}

} // namespace

void WorldPicture::ScaleInto(SDL_Surface& out, const SDL_Rect& dst)
{
    SDL_RenderFlush(m_renderer);
    const int w = m_surface->w;
    const int h = m_surface->h;
    // Rounds down, so the product is checked next: 320 into 960 gives 3 and fits, 320 into 1000
    // also gives 3 but 960 is not 1000. The bounds are part of the test because Magnify does not
    // clip.
    const int factor = w > 0 ? dst.w / w : 0;
    const bool whole = factor >= 2 && dst.w == factor * w && dst.h == factor * h && dst.x >= 0 &&
                       dst.y >= 0 && dst.x + dst.w <= out.w && dst.y + dst.h <= out.h;
    const uint32_t format = out.format->format;
    const bool same = format == m_surface->format->format;
    // The picture holds red in its lowest byte; these outputs hold blue there, and ignore or want an
    // opaque top byte, which the picture's full alpha gives.
    const bool swapped = m_surface->format->format == SDL_PIXELFORMAT_ABGR8888 &&
                         (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
    if (!whole || !(same || swapped))
    {
        // A copy, because SDL_BlitScaled writes the clipped rectangle back.
        SDL_Rect to = dst;
        SDL_BlitScaled(m_surface, nullptr, &out, &to);
        return;
    }
    if (SDL_MUSTLOCK(&out) && SDL_LockSurface(&out) != 0)
    {
        return;
    }
    if (same)
    {
        Magnify<false>(*m_surface, out, dst, factor);
    }
    else
    {
        Magnify<true>(*m_surface, out, dst, factor);
    }
    if (SDL_MUSTLOCK(&out))
    {
        SDL_UnlockSurface(&out);
    }
}

SDL_Surface* WorldPicture::SoftwareOutput(SDL_Renderer* renderer, SDL_Surface* given)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
    {
        return nullptr;
    }
    SDL_Surface* out = given;
    if (out == nullptr)
    {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        out = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    }
    return out != nullptr && out->format->BytesPerPixel == 4 ? out : nullptr;
}

} // namespace engine
