#include "engine/backend/sdl/StretchCache.h"

#include <SDL.h>

#include <algorithm>

namespace engine
{

namespace
{

size_t BytesOf(int width, int height)
{
    return size_t(width) * size_t(height) * 4u;
}

} // namespace

StretchCache::~StretchCache()
{
    for (Entry& e : m_entries)
    {
        SDL_DestroyTexture(e.texture);
    }
}

SDL_Texture* StretchCache::Get(SDL_Texture* like, const SDL_Surface& pixels, const PixelRect& source,
                               int width, int height)
{
    ++m_clock;
    for (Entry& e : m_entries)
    {
        if (e.like == like && e.width == width && e.height == height && e.source.x == source.x &&
            e.source.y == source.y && e.source.width == source.width && e.source.height == source.height)
        {
            e.lastUse = m_clock;
            return e.texture;
        }
    }
    const size_t bytes = BytesOf(width, height);
    if (width <= 0 || height <= 0 || bytes > kBudgetBytes)
    {
        return nullptr;
    }
    uint32_t likeFormat = 0;
    if (SDL_QueryTexture(like, &likeFormat, nullptr, nullptr, nullptr) != 0)
    {
        return nullptr;
    }
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixels.format->format);
    if (stretched == nullptr)
    {
        return nullptr;
    }
    // The source is only ever read: a blit from it needs a mutable surface but leaves its pixels alone.
    auto* from = const_cast<SDL_Surface*>(&pixels);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(from, &mode);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect src{source.x, source.y, source.width, source.height};
    const bool drawn = SDL_BlitScaled(from, &src, stretched, nullptr) == 0;
    SDL_SetSurfaceBlendMode(from, mode);
    SDL_Texture* texture = drawn ? SDL_CreateTextureFromSurface(m_renderer, stretched) : nullptr;
    SDL_FreeSurface(stretched);
    uint32_t format = 0;
    if (texture != nullptr &&
        (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || format != likeFormat))
    {
        // Copied across formats, the blend would not be the one SDL's own stretch takes.
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (texture == nullptr)
    {
        return nullptr;
    }
    Evict(bytes);
    m_entries.push_back({like, source, width, height, texture, m_clock});
    m_bytes += bytes;
    return texture;
}

void StretchCache::Evict(size_t needed)
{
    while (!m_entries.empty() && m_bytes + needed > kBudgetBytes)
    {
        auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        m_bytes -= BytesOf(oldest->width, oldest->height);
        m_entries.erase(oldest);
    }
}

} // namespace engine
