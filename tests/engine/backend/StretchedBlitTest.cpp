#include "BackendFixture.h"

#include "engine/backend/sdl/Blit.h"
#include "engine/backend/sdl/ColorBytes.h"
#include "engine/backend/sdl/SdlTextureCache.h"

#include <string>

using namespace engine;

namespace backendtest
{
namespace
{

// A software picture that already holds a busy pattern, so blending and missed pixels both show.
struct Target
{
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 160, 90, 32, SDL_PIXELFORMAT_RGB888),
                       SDL_FreeSurface};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());

    Target()
    {
        for (int y = 0; y < surface->h; ++y)
        {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    size_t(y) * size_t(surface->pitch));
            for (int x = 0; x < surface->w; ++x)
            {
                row[x] = uint32_t(x * 7 + y * 13) * 0x010305u;
            }
        }
    }
    ~Target() { SDL_DestroyRenderer(renderer); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    long DifferingPixels(const Target& other) const
    {
        long n = 0;
        for (int y = 0; y < surface->h; ++y)
        {
            const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                              size_t(y) * size_t(surface->pitch));
            const auto* b =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(other.surface->pixels) +
                                                  size_t(y) * size_t(other.surface->pitch));
            for (int x = 0; x < surface->w; ++x)
            {
                n += (a[x] & 0xffffffu) != (b[x] & 0xffffffu) ? 1 : 0;
            }
        }
        return n;
    }
};

using StretchedBlitTest = BackendFixture;

// Stretched pictures take shortcuts on a software renderer (one colour becomes a fill; a picture that
// overhangs the edge is stretched once and kept): every pixel must still be what SDL's own stretch of
// the texture draws, wherever the picture lands and however it is tinted.
TEST_F(StretchedBlitTest, StretchedPicturesDrawWhatSdlsOwnStretchDraws)
{
    // Left half: a 4 × 4 patch of one opaque colour; right half: a pattern with see-through pixels.
    std::vector<Rgba> pixels;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            pixels.push_back(
                x < 4 ? Rgba{40, 90, 200, 255}
                      : Rgba{uint8_t(60 * x), uint8_t(50 * y), 30, uint8_t((x + y) % 3 == 0 ? 0 : 180)});
        }
    }
    const auto png = WritePng("patches.png", 8, 4, pixels);
    const PixelRect uniform{0, 0, 4, 4};
    const PixelRect patterned{4, 0, 4, 4};
    const PixelRect opaqueStripe{0, 0, 5, 1}; // one colour and the pattern's first, opaque pixel
    struct Case
    {
        const char* label;
        PixelRect source;
        SDL_FRect dst;
        Color tint;
        bool clipped;
    };
    const Case cases[] = {
        {"one colour inside", uniform, {10, 10, 50, 30}, Color::White(), false},
        {"one colour overhanging every edge", uniform, {-20, -15, 200, 120}, Color::White(), false},
        {"one colour under a clip", uniform, {-5, 5, 100, 40}, Color::White(), true},
        {"one colour tinted", uniform, {-5, 5, 100, 40}, {0.5f, 1.0f, 0.25f, 1.0f}, false},
        {"one colour half see-through", uniform, {-5, 5, 100, 40}, {1, 1, 1, 0.5f}, false},
        {"pattern overhanging", patterned, {-13, 20, 90, 77}, Color::White(), false},
        {"pattern overhanging, tinted and faded",
         patterned,
         {100, -7, 75, 61},
         {0.3f, 0.8f, 1.0f, 0.6f},
         false},
        {"pattern overhanging a clip", patterned, {120, 50, 64, 64}, Color::White(), true},
        {"opaque stripe overhanging", opaqueStripe, {-3, 40, 171, 9}, Color::White(), false},
        {"pattern inside", patterned, {30, 30, 37, 23}, {1, 1, 1, 0.8f}, false},
    };
    for (const Case& c : cases)
    {
        Target ours;
        Target sdl;
        SdlTextureCache textures(ours.renderer);
        SdlTextureCache reference(sdl.renderer);
        const SDL_Rect clip{7, 9, 130, 60};
        if (c.clipped)
        {
            SDL_RenderSetClipRect(ours.renderer, &clip);
            SDL_RenderSetClipRect(sdl.renderer, &clip);
        }
        QuadPlacement q;
        q.x = c.dst.x;
        q.y = c.dst.y;
        q.width = c.dst.w;
        q.height = c.dst.h;
        // Twice: the second draw takes the kept picture.
        for (int i = 0; i < 2; ++i)
        {
            BlitQuad(ours.renderer, textures.Get(png, *Material::Default(), c.tint), c.source, q,
                     textures.Stretches());
        }
        const SdlTextureCache::Lookup look = reference.Get(png, *Material::Default(), c.tint);
        ASSERT_NE(look.texture, nullptr);
        SDL_SetTextureColorMod(look.texture, ChannelToByte(c.tint.r), ChannelToByte(c.tint.g),
                               ChannelToByte(c.tint.b));
        SDL_SetTextureAlphaMod(look.texture, ChannelToByte(c.tint.a));
        SDL_SetTextureBlendMode(look.texture, c.tint.a == 1.0f && look.IsOpaque(c.source)
                                                  ? SDL_BLENDMODE_NONE
                                                  : SDL_BLENDMODE_BLEND);
        const SDL_Rect src{c.source.x, c.source.y, c.source.width, c.source.height};
        for (int i = 0; i < 2; ++i)
        {
            SDL_RenderCopyF(sdl.renderer, look.texture, &src, &c.dst);
        }
        SDL_RenderFlush(ours.renderer);
        SDL_RenderFlush(sdl.renderer);
        EXPECT_EQ(ours.DifferingPixels(sdl), 0) << c.label;
        EXPECT_GT(Target().DifferingPixels(ours), 0) << c.label << ": something should have been drawn";
    }
}

TEST_F(StretchedBlitTest, AnOverhangingStretchIsMadeOnceAndKeptWithinItsBudget)
{
    std::vector<Rgba> pixels(16 * 16);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = {uint8_t(i), uint8_t(3 * i), 90, 255};
    }
    const auto png = WritePng("tile.png", 16, 16, pixels);
    Target target;
    SdlTextureCache textures(target.renderer);
    ASSERT_NE(textures.Stretches(), nullptr) << "a software renderer keeps stretched pictures";
    const SdlTextureCache::Lookup look = textures.Get(png, *Material::Default(), Color::White());
    QuadPlacement q;
    q.x = -10;
    q.y = -10;
    q.width = 200;
    q.height = 100;
    BlitQuad(target.renderer, look, {0, 0, 16, 16}, q, textures.Stretches());
    BlitQuad(target.renderer, look, {0, 0, 16, 16}, q, textures.Stretches());
    EXPECT_EQ(textures.Stretches()->Bytes(), size_t(200 * 100 * 4)) << "one picture for the same stretch";
    q.x = 10;
    q.y = 10;
    q.width = 40;
    q.height = 40;
    BlitQuad(target.renderer, look, {0, 0, 16, 16}, q, textures.Stretches());
    EXPECT_EQ(textures.Stretches()->Bytes(), size_t(200 * 100 * 4))
        << "a stretch inside the picture is SDL's";

    // Stretches far past the budget in total: the oldest make room, the kept bytes stay bounded.
    StretchCache& kept = *textures.Stretches();
    const int side = 1024; // 4 MiB each
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_NE(kept.Get(look.texture, *look.pixels, {0, 0, 16, 16}, side + i, side), nullptr) << i;
        EXPECT_LE(kept.Bytes(), StretchCache::kBudgetBytes) << i;
    }
    EXPECT_EQ(kept.Get(look.texture, *look.pixels, {0, 0, 16, 16}, 8192, 8192), nullptr)
        << "a picture bigger than the whole budget is left to SDL";
}

} // namespace
} // namespace backendtest
