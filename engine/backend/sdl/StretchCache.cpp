/*
 * Keeps pictures already stretched to a given size, so that a software renderer can copy them
 * instead of scaling them on each draw. Get finds or creates the entry for a texture, source
 * rectangle and target size, and has Make build the picture when none is held. Premultiplied takes
 * a texture that Get returned and keeps its pixels modulated and multiplied by alpha. Entries
 * share a use clock and a byte total, by which the least recently used give way. A null result
 * means the cache has nothing to offer for that request.
 */
#include "engine/backend/sdl/StretchCache.h"

#include <SDL.h>

#include <cstddef>

namespace engine
{

namespace
{

// Widening each factor before multiplying keeps a large size from overflowing int: 1280 x 720
// gives 3,686,400 bytes. Both sizes must be positive, since a negative one would wrap to a huge
// value.
size_t BytesOf(int width, int height)
{
    return size_t(width) * size_t(height) * 4u;
}

// True when no pixel in the rectangle is partly transparent. It expects four bytes a pixel with
// alpha last and does no bounds check, so Get tests the rectangle against the surface first.
bool AllOrNothing(const SDL_Surface& pixels, const PixelRect& r)
{
    for (int y = r.y; y < r.y + r.height; ++y)
    {
        const auto* row = static_cast<const uint8_t*>(pixels.pixels) + size_t(y) * size_t(pixels.pitch);
        for (int x = r.x; x < r.x + r.width; ++x)
        {
            const uint8_t a = row[size_t(x) * 4u + 3u];
            if (a != 0 && a != 255)
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The renderer must still exist here, because destroying it takes its textures with it.
StretchCache::~StretchCache()
{
    for (Entry& e : m_entries)
    {
        if (e.texture != nullptr)
        {
            SDL_DestroyTexture(e.texture);
        }
    }
}

SDL_Texture* StretchCache::Get(SDL_Texture* like, const SDL_Surface& pixels, const PixelRect& source,
                               int width, int height, bool anyPixels)
{
    ++m_clock;
    size_t index = m_entries.size();
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const Entry& e = m_entries[i];
        // The surface is not part of the key, so a given `like` has to come with the same pixels
        // each time.
        if (e.like == like && e.width == width && e.height == height && e.source.x == source.x &&
            e.source.y == source.y && e.source.width == source.width && e.source.height == source.height)
        {
            index = i;
            break;
        }
    }
    if (index == m_entries.size())
    {
        // Refused requests leave no entry behind. The size limit also guarantees that the eviction
        // loop below can end: with every other picture freed, this one fits.
        if (width <= 0 || height <= 0 || BytesOf(width, height) > kBudgetBytes || source.x < 0 ||
            source.y < 0 || source.width <= 0 || source.height <= 0 || source.x + source.width > pixels.w ||
            source.y + source.height > pixels.h)
        {
            return nullptr;
        }
        // Making room comes before the push, as erasing shifts the later entries and would leave a
        // new index pointing wrongly.
        if (m_entries.size() >= kMaxEntries)
        {
            Drop(OldestOf(false));
        }
        m_entries.push_back(
            {like, source, width, height, nullptr, AllOrNothing(pixels, source), false, 0, {}, 0});
        index = m_entries.size() - 1;
    }
    m_entries[index].lastUse = m_clock;
    // An entry refused for its partial alpha stays in the list, so the pixel scan is not repeated
    // for the same request, and a later call with `anyPixels` can still fill it.
    if ((!anyPixels && !m_entries[index].allOrNothing) || m_entries[index].failed)
    {
        return nullptr;
    }
    if (m_entries[index].texture == nullptr)
    {
        SDL_Texture* texture = Make(like, pixels, source, width, height);
        if (texture == nullptr)
        {
            // Not tried again: a failed attempt costs more than the stretch it would have saved.
            m_entries[index].failed = true;
            return nullptr;
        }
        const size_t bytes = BytesOf(width, height);
        // Only pictures are let go here, not their entries, so `index` stays put.
        while (m_bytes + bytes > kBudgetBytes)
        {
            // The current entry has no texture yet, so it cannot be picked, and a total above zero
            // means that some other entry has one.
            FreePicture(m_entries[OldestOf(true)]);
        }
        m_entries[index].texture = texture;
        m_bytes += bytes;
    }
    return m_entries[index].texture;
}

// Gives the entry count when nothing qualifies, which callers must not use as an index.
size_t StretchCache::OldestOf(bool withPicture) const
{
    size_t oldest = m_entries.size();
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if ((!withPicture || m_entries[i].texture != nullptr) &&
            (oldest == m_entries.size() || m_entries[i].lastUse < m_entries[oldest].lastUse))
        {
            oldest = i;
        }
    }
    return oldest;
}

void StretchCache::FreePicture(Entry& e)
{
    if (e.texture != nullptr)
    {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        m_bytes -= BytesOf(e.width, e.height);
    }
    // An empty buffer no longer matches the pixel count, so old pixels cannot be taken for those
    // of a picture made later.
    e.premultiplied = {};
}

void StretchCache::Drop(size_t index)
{
    FreePicture(m_entries[index]);
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
}

// Holds one colour per picture: a call with another modulation overwrites the buffer that earlier
// pointers refer to. The pointer also ends with the picture.
const uint32_t* StretchCache::Premultiplied(SDL_Texture* stretched, uint8_t r, uint8_t g, uint8_t b,
                                            uint8_t a)
{
    Entry* found = nullptr;
    for (Entry& e : m_entries)
    {
        if (e.texture == stretched && stretched != nullptr)
        {
            found = &e;
            break;
        }
    }
    if (found == nullptr)
    {
        return nullptr;
    }
    const uint32_t key = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    const size_t count = size_t(found->width) * size_t(found->height);
    if (found->premultiplied.size() == count && found->premultipliedFor == key)
    {
        return found->premultiplied.data();
    }
    void* pixels = nullptr;
    int pitch = 0;
    // Locking works on streaming textures only, so a picture that Make created from a surface ends
    // here with null.
    if (SDL_LockTexture(stretched, nullptr, &pixels, &pitch) != 0)
    {
        return nullptr;
    }
    found->premultiplied.resize(count);
    found->premultipliedFor = key;
    // SDL's blend, step by step and each step rounded down: the texel modulated, then its colour
    // premultiplied by its (modulated) alpha.
    uint32_t* out = found->premultiplied.data();
    for (int y = 0; y < found->height; ++y)
    {
        const auto* texel = static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch);
        for (int x = 0; x < found->width; ++x, texel += 4)
        {
            // For texel (200, 100, 50, 128) under modulation (255, 128, 255, 255), alpha stays 128
            // and the colour becomes (200, 50, 50), then (100, 25, 25) after the alpha step. The
            // packed result is 0x80641919, alpha in the top byte.
            const unsigned alpha = unsigned(texel[3]) * a / 255u;
            unsigned sr = unsigned(texel[0]) * r / 255u;
            unsigned sg = unsigned(texel[1]) * g / 255u;
            unsigned sb = unsigned(texel[2]) * b / 255u;
            if (alpha < 255)
            {
                sr = sr * alpha / 255u;
                sg = sg * alpha / 255u;
                sb = sb * alpha / 255u;
            }
            *out++ = uint32_t(sr) << 16 | uint32_t(sg) << 8 | uint32_t(sb) | uint32_t(alpha) << 24;
        }
    }
    SDL_UnlockTexture(stretched);
    return found->premultiplied.data();
}

// Scales on the processor into a temporary surface, then uploads it. The result has the same pixel
// format as `like`, or is null, and the caller owns it.
SDL_Texture* StretchCache::Make(SDL_Texture* like, const SDL_Surface& pixels, const PixelRect& source,
                                int width, int height)
{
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
    // With blending left on, the blit would mix the texels into the empty target rather than copy
    // their colour and alpha. The surface's own mode is put back right after.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect src{source.x, source.y, source.width, source.height};
    const bool drawn = SDL_BlitScaled(from, &src, stretched, nullptr) == 0;
    SDL_SetSurfaceBlendMode(from, mode);
    SDL_Texture* texture = nullptr;
    if (drawn && likeFormat == pixels.format->format)
    {
        // Streaming, so that its pixels can be read back where they are blended into a window by hand.
        texture = SDL_CreateTexture(m_renderer, likeFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture != nullptr &&
            SDL_UpdateTexture(texture, nullptr, stretched->pixels, stretched->pitch) != 0)
        {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    else if (drawn)
    {
        texture = SDL_CreateTextureFromSurface(m_renderer, stretched);
    }
    SDL_FreeSurface(stretched);
    uint32_t format = 0;
    if (texture != nullptr &&
        (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || format != likeFormat))
    {
        // Copied across formats, the blend would not be the one SDL's own stretch takes.
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

} // namespace engine
