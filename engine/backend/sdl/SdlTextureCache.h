#pragma once

#include "engine/backend/sdl/StretchCache.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

/// The images of sprite sheets and tilesets as textures of one renderer, each loaded from its PNG file on
/// first use and kept. A material other than "Default" draws from a texture derived from the image's
/// pixels through Material::Shade, made once per image, material and tint colour and kept too.
class SdlTextureCache
{
public:
    /// What to draw with: the texture and the colour and alpha modulation to set on it (0..1 each).
    struct Lookup
    {
        SDL_Texture* texture = nullptr; ///< null when the image could not be loaded
        Color modulate = Color::White();
        /// One bit a pixel, set where it is short of full alpha: rows of (w + 63) / 64 words, the lowest
        /// bit leftmost. An image's size again in bits, not in counters: for a backdrop, megabytes.
        const std::vector<uint64_t>* seeThrough = nullptr;
        int imageWidth = 0;
        int imageHeight = 0;
        /// The image's own pixels (RGBA32) when the texture shows them unchanged; null for a material's
        /// derived picture.
        const SDL_Surface* pixels = nullptr;

        /// True when every pixel of `rect` has full alpha, so it may be copied without blending.
        bool IsOpaque(const PixelRect& rect) const;
        /// True when `rect` lies inside the image and all its pixels are one colour, given as 8-bit
        /// channels; false without the image's own pixels.
        bool IsUniform(const PixelRect& rect, uint8_t (&rgba)[4]) const;
    };

    /// `renderer` is not owned and must outlive the cache.
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The texture that shows `image` drawn with `material` under `tint` once modulated as returned.
    /// Default: the image itself modulated by the tint (texel × tint, as Shade has it). Other materials:
    /// a derived texture holding Shade(texel, tint with alpha 1), modulated by the tint's alpha only
    /// (every material multiplies alpha alone). A file that cannot be loaded logs one error naming it
    /// and gives a null texture from then on.
    Lookup Get(const std::filesystem::path& image, const Material& material, Color tint);

    /// Stretched copies of this renderer's pictures, kept for a software renderer; null for any other
    /// (a graphics card stretches as it draws).
    StretchCache* Stretches() { return m_software ? &m_stretches : nullptr; }

    /// Number of derived textures held now.
    size_t DerivedCount() const;

    /// Derived textures kept per image; the oldest makes room for a new tint beyond that.
    static constexpr size_t kDerivedPerImage = 8;

private:
    struct Derived
    {
        MaterialEffect effect;
        uint32_t rgb; ///< the tint colour, 8 bits a channel
        SDL_Texture* texture;
    };
    struct Entry
    {
        SDL_Surface* pixels = nullptr; ///< RGBA32, kept to derive from
        SDL_Texture* base = nullptr;
        std::vector<uint64_t> seeThrough; ///< see Lookup
        std::vector<Derived> derived;
        size_t nextSlot = 0;
    };
    struct PathHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Entry& Load(const std::filesystem::path& image);
    SDL_Texture* Derive(Entry& entry, const Material& material, uint32_t rgb);

    SDL_Renderer* m_renderer;
    bool m_software = false;
    std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> m_images;
    // Declared last: its textures go before the images'.
    StretchCache m_stretches;
};

} // namespace engine
