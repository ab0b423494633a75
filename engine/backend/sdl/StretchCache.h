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
///
/// Inside the target SDL stretches and blends in one step. A faded or tinted copy goes through that same
/// blend, but a plain copy of partly see-through pixels takes a faster one that rounds differently; so
/// there the kept picture serves a plain copy only when every pixel of the rectangle is either opaque or
/// fully see-through, which any blend copies or leaves alike (the interface's buttons and hearts in a
/// large window), or when it is blended into the window by hand with the stretching blend (DirectBlend).
/// The drawing tests compare every such case with SDL's own stretch.
class StretchCache
{
public:
    /// Bytes of stretched pictures kept at most; the least recently used go first. A picture blended by
    /// hand also keeps its premultiplied pixels (the interface's few), which go with it.
    static constexpr size_t kBudgetBytes = size_t(16) << 20;
    /// Pictures, rectangles and sizes remembered at most (with or without a kept picture).
    static constexpr size_t kMaxEntries = 256;

    /// `renderer` is not owned and must outlive the cache.
    explicit StretchCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// A texture of `pixels`' `source` rectangle (RGBA32, unblended) stretched to width × height, in the
    /// same texture format as `like`, to be drawn in place of `like` stretched there; null when it cannot
    /// be made, would not fit the budget, or when `anyPixels` is false (a plain copy by SDL wholly inside
    /// the target) and a pixel of the rectangle is partly see-through. Made streaming where it can be, so
    /// its pixels can be read back. `like` names the picture: one texture
    /// is kept per picture, rectangle and size.
    SDL_Texture* Get(SDL_Texture* like, const SDL_Surface& pixels, const PixelRect& source, int width,
                     int height, bool anyPixels);

    /// The pixels of `stretched` (a texture Get gave, streaming) made ready to blend by hand under a
    /// colour and alpha: each texel modulated, premultiplied by its alpha and packed as red, green and
    /// blue in the low three bytes, the alpha in the top one. Kept until the modulation or the texture
    /// changes; null when the texture's pixels cannot be read.
    const uint32_t* Premultiplied(SDL_Texture* stretched, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    /// Bytes held now.
    size_t Bytes() const { return m_bytes; }

private:
    struct Entry
    {
        SDL_Texture* like;
        PixelRect source;
        int width;
        int height;
        SDL_Texture* texture; ///< null until first needed
        bool allOrNothing;    ///< every pixel's alpha is 0 or 255
        bool failed;          ///< SDL refused the picture once
        uint64_t lastUse;
        std::vector<uint32_t> premultiplied; ///< see Premultiplied; empty until asked for
        uint32_t premultipliedFor = 0;       ///< the modulation it was made under, one byte a channel
    };
    void FreePicture(Entry& e);
    SDL_Texture* Make(SDL_Texture* like, const SDL_Surface& pixels, const PixelRect& source, int width,
                      int height);
    /// The least recently used entry, of those holding a picture when `withPicture`; there is one.
    size_t OldestOf(bool withPicture) const;
    void Drop(size_t index);

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries;
    size_t m_bytes = 0;
    uint64_t m_clock = 0;
};

} // namespace engine
