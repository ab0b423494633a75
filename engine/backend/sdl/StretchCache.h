#pragma once

#include "engine/render/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

/// Pictures stretched once and kept, for a software renderer. When a stretched picture overhangs the
/// edge of what it is drawn into, SDL's software renderer stretches the whole of it into a scratch
/// picture and copies that across, every time it is drawn; a backdrop a quarter wider than the screen
/// costs several times the screen's pixels per frame that way. The scratch picture kept here is made
/// the same way (SDL's own nearest-pixel stretch of the unblended pixels), so copying it draws exactly
/// what SDL would have drawn.
class StretchCache
{
public:
    /// Bytes of stretched pictures kept at most; the least recently used go first.
    static constexpr size_t kBudgetBytes = size_t(16) << 20;

    /// `renderer` is not owned and must outlive the cache.
    explicit StretchCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// A texture of `pixels`' `source` rectangle (RGBA32, unblended) stretched to width × height, in the
    /// same texture format as `like`; null when it cannot be made or would not fit the budget.
    /// `like` names the picture: one texture is kept per picture, rectangle and size.
    SDL_Texture* Get(SDL_Texture* like, const SDL_Surface& pixels, const PixelRect& source, int width,
                     int height);

    /// Bytes held now.
    size_t Bytes() const { return m_bytes; }

private:
    struct Entry
    {
        SDL_Texture* like;
        PixelRect source;
        int width;
        int height;
        SDL_Texture* texture;
        uint64_t lastUse;
    };
    void Evict(size_t needed);

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries;
    size_t m_bytes = 0;
    uint64_t m_clock = 0;
};

} // namespace engine
