#include "engine/backend/sdl/WorldPicture.h"

#include <SDL.h>

#include <cstring>

namespace engine
{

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
    if (m_surface != nullptr && m_surface->format->format == pixelFormat)
    {
        return true;
    }
    if (m_failed)
    {
        return false;
    }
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
    m_renderer = m_surface != nullptr ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    if (m_renderer == nullptr)
    {
        m_failed = true;
        return false;
    }
    m_textures = std::make_unique<SdlTextureCache>(m_renderer);
    return true;
}

void WorldPicture::ScaleInto(SDL_Surface& out, const SDL_Rect& dst)
{
    SDL_RenderFlush(m_renderer);
    const int w = m_surface->w;
    const int h = m_surface->h;
    const bool doubled = dst.w == 2 * w && dst.h == 2 * h && dst.x >= 0 && dst.y >= 0 &&
                         dst.x + dst.w <= out.w && dst.y + dst.h <= out.h &&
                         out.format->format == m_surface->format->format;
    if (!doubled)
    {
        SDL_Rect to = dst;
        SDL_BlitScaled(m_surface, nullptr, &out, &to);
        return;
    }
    if (SDL_MUSTLOCK(&out) && SDL_LockSurface(&out) != 0)
    {
        return;
    }
    const auto* src = static_cast<const uint8_t*>(m_surface->pixels);
    auto* to = static_cast<uint8_t*>(out.pixels) + size_t(dst.y) * size_t(out.pitch) + size_t(dst.x) * 4u;
    for (int y = 0; y < h; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(m_surface->pitch));
        auto* first = reinterpret_cast<uint32_t*>(to);
        for (int x = 0; x < w; ++x)
        {
            first[2 * x] = row[x];
            first[2 * x + 1] = row[x];
        }
        std::memcpy(to + out.pitch, to, size_t(dst.w) * 4u);
        to += 2 * size_t(out.pitch);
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
