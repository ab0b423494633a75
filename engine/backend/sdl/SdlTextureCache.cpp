/*
 * Loads each image once and hands out textures of it for a given material and tint. Load keeps the
 * RGBA pixels, a base texture and a bit map of the pixels that are not opaque. Get returns the
 * base texture for the default effect, leaving the tint to the drawing; for other effects it finds
 * or has Derive make a copy with the effect and the tint's colour baked in, leaving just the
 * alpha. The returned Lookup borrows all of this from the cache and can answer whether a part of
 * the image is opaque or of one colour.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include "engine/backend/sdl/ColorBytes.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine
{

namespace
{

// A software renderer's texture is a surface in memory like any other, and a streaming one hands out its
// own pixels when locked (and keeps them after). Those serve as the kept image, so a sheet is held once
// rather than twice: for a level's backdrop that is megabytes. `view` gets a surface over the texture's
// pixels (it owns none), or stays null on failure.
SDL_Texture* SharingTexture(SDL_Renderer* renderer, SDL_Surface* rgba, SDL_Surface*& view)
{
    // `view` must be null on entry, as it doubles as the sign of success below. The pixels are
    // copied into the texture, so the caller frees `rgba` whatever the outcome.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, rgba->w, rgba->h);
    if (texture == nullptr)
    {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_UpdateTexture(texture, nullptr, rgba->pixels, rgba->pitch) == 0 &&
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0)
    {
        view =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, rgba->w, rgba->h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
        SDL_UnlockTexture(texture);
    }
    // One test covers a failed update, lock or surface: a texture is never returned without its
    // view.
    if (view == nullptr)
    {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer), m_stretches(renderer)
{
    SDL_RendererInfo info{};
    // If the query fails, the renderer counts as not software and Load keeps separate pixels, a
    // way that does not depend on the kind of renderer.
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlTextureCache::~SdlTextureCache()
{
    for (auto& [path, entry] : m_images)
    {
        for (Derived& d : entry.derived)
        {
            SDL_DestroyTexture(d.texture);
        }
        // The pixels may be a view of the base texture's own: the view goes first.
        if (entry.pixels != nullptr)
        {
            SDL_FreeSurface(entry.pixels);
        }
        if (entry.base != nullptr)
        {
            SDL_DestroyTexture(entry.base);
        }
    }
}

size_t SdlTextureCache::DerivedCount() const
{
    size_t n = 0;
    for (const auto& [path, entry] : m_images)
    {
        n += entry.derived.size();
    }
    return n;
}

SdlTextureCache::Entry& SdlTextureCache::Load(const std::filesystem::path& image)
{
    if (auto it = m_images.find(std::string_view(image.native())); it != m_images.end())
    {
        return it->second;
    }
    // Inserted before decoding, so a file that fails leaves an entry without a base texture. Later
    // calls find that entry and neither decode nor log again.
    Entry& entry = m_images[image.native()];
    std::string why;
    SDL_Surface* loaded = SdlImageDecoder::Load(image, why);
    if (loaded == nullptr)
    {
        Log::Error("cannot load image " + image.string() + ": " + why);
        return entry;
    }
    // Sheets are saved as RGBA, which the decoder already gives in the form kept: no copy to convert.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Also true when the conversion failed and `rgba` is null, so the decoded surface is freed in
    // that case too.
    if (rgba != loaded)
    {
        SDL_FreeSurface(loaded);
    }
    if (rgba != nullptr && m_software)
    {
        entry.base = SharingTexture(m_renderer, rgba, entry.pixels);
        SDL_FreeSurface(rgba);
    }
    else if (rgba != nullptr)
    {
        // The entry takes over the surface here, whereas in the branch above it holds a view and
        // the copy is freed.
        entry.pixels = rgba;
        entry.base = SDL_CreateTextureFromSurface(m_renderer, entry.pixels);
    }
    // Beyond this point both base and pixels are set, which is why Get can test base alone.
    if (entry.base == nullptr || entry.pixels == nullptr)
    {
        Log::Error("cannot make a texture of " + image.string() + ": " + SDL_GetError());
        return entry;
    }
    SDL_SetTextureBlendMode(entry.base, SDL_BLENDMODE_BLEND);
    const int w = entry.pixels->w;
    const int h = entry.pixels->h;
    // One bit per pixel, with each row starting on a new 64-bit word: a width of 100 takes (100 +
    // 63) / 64 = 2 words, and x = 70 is bit 6 of word 1. IsOpaque relies on the same layout.
    const size_t stride = (size_t(w) + 63) / 64;
    entry.seeThrough.assign(stride * size_t(h), 0u);
    SDL_LockSurface(entry.pixels);
    for (int y = 0; y < h; ++y)
    {
        const auto* row =
            static_cast<const uint8_t*>(entry.pixels->pixels) + size_t(y) * size_t(entry.pixels->pitch);
        uint64_t* bits = entry.seeThrough.data() + size_t(y) * stride;
        for (int x = 0; x < w; ++x)
        {
            // RGBA32 has alpha in the fourth byte whatever the machine's byte order. A set bit
            // means not fully opaque, so even alpha 254 counts.
            bits[size_t(x) / 64] |= uint64_t(row[size_t(x) * 4 + 3] != 255) << (size_t(x) % 64);
        }
    }
    SDL_UnlockSurface(entry.pixels);
    return entry;
}

// Runs the material over every pixel on the CPU and uploads the result. `rgb` packs the tint as
// red, green, blue from the top: 0xFF8000 splits into 255, 128 and 0. On failure it returns null
// and stores nothing, so the next Get tries again. The entry must have its pixels.
SDL_Texture* SdlTextureCache::Derive(Entry& entry, const Material& material, uint32_t rgb)
{
    SDL_Surface* src = entry.pixels;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr)
    {
        return nullptr;
    }
    // Shaded with the tint as it was keyed, so one entry always holds the same pixels.
    const Color opaqueTint{ByteToChannel(uint8_t(rgb >> 16)), ByteToChannel(uint8_t(rgb >> 8)),
                           ByteToChannel(uint8_t(rgb)), 1.0f};
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    for (int y = 0; y < src->h; ++y)
    {
        // Rows are found by pitch, not width * 4, since a surface may pad its rows, and the two
        // surfaces may pad differently.
        const auto* in = static_cast<const uint8_t*>(src->pixels) + size_t(y) * size_t(src->pitch);
        auto* px = static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch);
        for (int x = 0; x < src->w; ++x, in += 4, px += 4)
        {
            const Color texel{ByteToChannel(in[0]), ByteToChannel(in[1]), ByteToChannel(in[2]),
                              ByteToChannel(in[3])};
            const Color c = material.Shade(texel, opaqueTint);
            px[0] = ChannelToByte(c.r);
            px[1] = ChannelToByte(c.g);
            px[2] = ChannelToByte(c.b);
            px[3] = ChannelToByte(c.a);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, out);
    SDL_FreeSurface(out);
    if (texture == nullptr)
    {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const Derived d{material.GetEffect(), rgb, texture};
    if (entry.derived.size() < kDerivedPerImage)
    {
        entry.derived.push_back(d);
    }
    else
    {
        // A tint that keeps changing under a flash material must not grow the cache without bound.
        Derived& slot = entry.derived[entry.nextSlot];
        // Slots are replaced in turn, oldest first, wrapping to 0 after the last. The texture
        // destroyed here may have come from an earlier Get, so a derived texture should be drawn
        // before others of the same image are asked for.
        SDL_DestroyTexture(slot.texture);
        slot = d;
        entry.nextSlot = (entry.nextSlot + 1) % kDerivedPerImage;
    }
    return texture;
}

bool SdlTextureCache::Lookup::IsOpaque(const PixelRect& r) const
{
    // Without a bit map nothing is known about the pixels, so they are not claimed to be opaque.
    if (seeThrough == nullptr)
    {
        return false;
    }
    const int x0 = std::clamp(r.x, 0, imageWidth);
    const int y0 = std::clamp(r.y, 0, imageHeight);
    const int x1 = std::clamp(r.x + r.width, 0, imageWidth);
    const int y1 = std::clamp(r.y + r.height, 0, imageHeight);
    // No part of the rectangle lies on the image, so there is no see-through pixel to find.
    if (x0 >= x1 || y0 >= y1)
    {
        return true;
    }
    const size_t stride = (size_t(imageWidth) + 63) / 64;
    const size_t firstWord = size_t(x0) / 64;
    const size_t lastWord = size_t(x1 - 1) / 64;
    // The masks trim the first and last word to the columns asked for. For x0 = 70 and x1 = 130
    // the words are 1 and 2; firstMask keeps bits 6 to 63 and lastMask keeps bits 0 and 1, which
    // are columns 128 and 129.
    const uint64_t firstMask = ~uint64_t(0) << (size_t(x0) % 64);
    const uint64_t lastMask = ~uint64_t(0) >> (63 - size_t(x1 - 1) % 64);
    for (int y = y0; y < y1; ++y)
    {
        const uint64_t* row = seeThrough->data() + size_t(y) * stride;
        // When both ends share a word the masks must apply together: x0 = 3 and x1 = 6 leave bits
        // 3, 4 and 5.
        if (firstWord == lastWord)
        {
            if ((row[firstWord] & firstMask & lastMask) != 0)
            {
                return false;
            }
            continue;
        }
        if ((row[firstWord] & firstMask) != 0 || (row[lastWord] & lastMask) != 0)
        {
            return false;
        }
        // Words between the ends are covered completely and need no mask.
        for (size_t i = firstWord + 1; i < lastWord; ++i)
        {
            if (row[i] != 0)
            {
                return false;
            }
        }
    }
    return true;
}

// Tells whether all pixels of `r` are identical and, if so, gives their bytes before any tint.
// `rgba` is written only on success. A rectangle that is empty or reaches outside the image is
// refused, not clipped as in IsOpaque.
bool SdlTextureCache::Lookup::IsUniform(const PixelRect& r, uint8_t (&rgba)[4]) const
{
    if (pixels == nullptr || r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 ||
        r.x + r.width > pixels->w || r.y + r.height > pixels->h)
    {
        return false;
    }
    // Loaded pixels are never locked or encoded, so they can be read in place.
    const auto* base = static_cast<const uint8_t*>(pixels->pixels);
    uint32_t first = 0;
    // A texel is compared as one 32-bit number. Byte order does not matter, since it is tested for
    // equality and copied back unchanged.
    std::memcpy(&first, base + size_t(r.y) * size_t(pixels->pitch) + size_t(r.x) * 4u, 4);
    for (int y = r.y; y < r.y + r.height; ++y)
    {
        const uint8_t* row = base + size_t(y) * size_t(pixels->pitch) + size_t(r.x) * 4u;
        for (int x = 0; x < r.width; ++x)
        {
            uint32_t texel = 0;
            std::memcpy(&texel, row + size_t(x) * 4u, 4);
            if (texel != first)
            {
                return false;
            }
        }
    }
    std::memcpy(rgba, &first, 4);
    return true;
}

SdlTextureCache::Lookup SdlTextureCache::Get(const std::filesystem::path& image, const Material& material,
                                             Color tint)
{
    Entry& entry = Load(image);
    if (entry.base == nullptr)
    {
        return {nullptr, tint};
    }
    if (material.GetEffect() == MaterialEffect::Default)
    {
        // The kept pixels go along here, so IsUniform can work; the derived results below omit
        // them because the kept image does not show the effect.
        return {entry.base, tint, &entry.seeThrough, entry.pixels->w, entry.pixels->h, entry.pixels};
    }
    // The key leaves alpha out, so a fading tint goes on using one derived texture. Tints that
    // round to the same three bytes share it too.
    const uint32_t rgb = uint32_t(ChannelToByte(tint.r)) << 16 | uint32_t(ChannelToByte(tint.g)) << 8 |
                         uint32_t(ChannelToByte(tint.b));
    // Red, green and blue are already baked into the derived texture; applying them again at draw
    // time would tint twice.
    const Color alphaOnly{1.0f, 1.0f, 1.0f, tint.a};
    for (const Derived& d : entry.derived)
    {
        if (d.effect == material.GetEffect() && d.rgb == rgb)
        {
            return {d.texture, alphaOnly, &entry.seeThrough, entry.pixels->w, entry.pixels->h};
        }
    }
    // Every material keeps the texel's alpha, so a derived picture is as see-through as its image.
    SDL_Texture* texture = Derive(entry, material, rgb);
    return {texture, alphaOnly, &entry.seeThrough, entry.pixels->w, entry.pixels->h};
}

} // namespace engine
