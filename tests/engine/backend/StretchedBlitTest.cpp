/*
 * Compares the engine's stretched drawing with SDL's, pixel by pixel. Two targets start with the
 * same pattern; BlitQuad draws into one, and a plain SDL_RenderCopyF with the matching tint and
 * blend mode draws into the other, after which no pixel may differ. Further tests watch the cache
 * of stretched pictures: when it keeps one, how many bytes it holds, and whether a kept picture
 * follows a new tint. Both renderers must be flushed before their surfaces are read, since SDL may
 * still hold queued draws.
 */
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
    // Declared ahead of the renderer because the renderer's initialiser draws on it. The format
    // has 32 bits a pixel, with the top byte carrying no colour.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 160, 90, 32, SDL_PIXELFORMAT_RGB888),
                       SDL_FreeSurface};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());

    Target()
    {
        for (int y = 0; y < surface->h; ++y)
        {
            // The pitch is in bytes and may exceed the width times four, so the row is found by
            // byte address and only then read as pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    size_t(y) * size_t(surface->pitch));
            for (int x = 0; x < surface->w; ++x)
            {
                // Each step changes all three channels by different amounts: pixel (1, 0) is 7 *
                // 0x010305 = 0x071523. A pixel left undrawn or blended wrongly therefore rarely
                // matches by chance.
                row[x] = uint32_t(x * 7 + y * 13) * 0x010305u;
            }
        }
    }
    // The destructor body runs before the members are released, so the renderer goes while its
    // surface still exists.
    ~Target() { SDL_DestroyRenderer(renderer); }
    // A copy would hold the same renderer pointer and destroy it a second time.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Counts pixels whose colours differ. The other target must be of the same size, as this one's
    // width and height drive the loop.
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
                // The mask drops the unused top byte, which the two ways of drawing may fill
                // differently without any visible change.
                n += (a[x] & 0xffffffu) != (b[x] & 0xffffffu) ? 1 : 0;
            }
        }
        return n;
    }
};

using StretchedBlitTest = BackendFixture;

// Stretched pictures take shortcuts on a software renderer (one colour becomes a fill; a picture that
// overhangs the edge, or whose pixels are each opaque or clear, is stretched once and kept): every pixel
// must still be what SDL's own stretch of the texture draws, wherever the picture lands and however it
// is tinted.
TEST_F(StretchedBlitTest, StretchedPicturesDrawWhatSdlsOwnStretchDraws)
{
    // A 4 × 4 patch of one opaque colour; a pattern with partly see-through pixels; one whose pixels are
    // each opaque or wholly see-through, as pixel art is.
    std::vector<Rgba> pixels;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 12; ++x)
        {
            // Every third pixel along a diagonal is clear; the rest are 180 in columns 4 to 7 and
            // 255 from column 8 on. In row 0, x = 5 gives 180, x = 9 gives 0 and x = 10 gives 255.
            // Columns 0 to 3 ignore this value.
            const uint8_t seeThrough = (x + y) % 3 == 0 ? 0 : (x < 8 ? 180 : 255);
            pixels.push_back(x < 4 ? Rgba{40, 90, 200, 255}
                                   : Rgba{uint8_t(20 * x), uint8_t(50 * y), 30, seeThrough});
        }
    }
    const auto png = WritePng("patches.png", 12, 4, pixels);
    const PixelRect uniform{0, 0, 4, 4};
    const PixelRect patterned{4, 0, 4, 4};
    const PixelRect allOrNothing{8, 0, 4, 4};
    const PixelRect opaqueStripe{0, 0, 5, 1}; // one colour and the pattern's first, opaque pixel
    // One draw to compare. `dst` is in target pixels and may reach past the 160 by 90 target;
    // `clipped` adds a clip rectangle on both sides.
    struct Case
    {
        const char* label;
        PixelRect source;
        SDL_FRect dst;
        Color tint;
        bool clipped;
    };
    // The rows vary one thing at a time: which kind of source, inside or overhanging, clipped or
    // not, tinted or faded. That way a failing label points to the path that went wrong.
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
        {"pattern inside", patterned, {30, 30, 37, 23}, Color::White(), false},
        {"pattern inside, faded", patterned, {30, 30, 37, 23}, {1, 1, 1, 0.6f}, false},
        {"pattern inside, tinted", patterned, {30, 30, 37, 23}, {0.2f, 0.9f, 0.6f, 1}, false},
        {"pattern inside a clip, faded", patterned, {30, 30, 37, 23}, {1, 1, 1, 0.6f}, true},
        {"all-or-nothing pattern inside", allOrNothing, {30, 30, 37, 23}, Color::White(), false},
        {"all-or-nothing pattern inside, faded", allOrNothing, {31, 12, 48, 48}, {1, 1, 1, 0.6f}, false},
        {"all-or-nothing pattern inside, tinted",
         allOrNothing,
         {31, 12, 48, 48},
         {0.9f, 0.5f, 0.7f, 1},
         false},
        {"all-or-nothing pattern under a clip", allOrNothing, {0, 30, 48, 48}, {1, 1, 1, 0.6f}, true},
    };
    // Drawn through the renderer, and with the window's pixels at hand (as a large software window's
    // interface is), where kept pictures are blended by hand.
    for (const bool direct : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(direct ? "into the pixels" : "through the renderer");
            // New targets and caches for each case: both sides start from the same pattern, and no
            // stretch kept by an earlier case can hide a fault in making one.
            Target ours;
            Target sdl;
            SdlTextureCache textures(ours.renderer);
            SdlTextureCache reference(sdl.renderer);
            // Smaller than the target on every side, so a shortcut that ignored the clip would
            // write pixels the reference leaves alone.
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
                // The last argument is null when drawing goes through the renderer. Given the
                // surface, BlitQuad may write to the pixels directly.
                BlitQuad(ours.renderer, textures.Get(png, *Material::Default(), c.tint), c.source, q,
                         textures.Stretches(), direct ? ours.surface.get() : nullptr);
            }
            // The second cache supplies only the unstretched texture. Tint, fade and blend mode
            // are then set here by hand, and SDL does the stretching.
            const SdlTextureCache::Lookup look = reference.Get(png, *Material::Default(), c.tint);
            ASSERT_NE(look.texture, nullptr);
            SDL_SetTextureColorMod(look.texture, ChannelToByte(c.tint.r), ChannelToByte(c.tint.g),
                                   ChannelToByte(c.tint.b));
            SDL_SetTextureAlphaMod(look.texture, ChannelToByte(c.tint.a));
            // With no fade and a source rectangle that is opaque throughout, blending would give
            // the same result as copying, so the reference copies. A fade or one see-through pixel
            // calls for blending.
            SDL_SetTextureBlendMode(look.texture, c.tint.a == 1.0f && look.IsOpaque(c.source)
                                                      ? SDL_BLENDMODE_NONE
                                                      : SDL_BLENDMODE_BLEND);
            const SDL_Rect src{c.source.x, c.source.y, c.source.width, c.source.height};
            // Drawn twice as well: a see-through picture blended twice is denser than one blended
            // once, so the counts must match.
            for (int i = 0; i < 2; ++i)
            {
                SDL_RenderCopyF(sdl.renderer, look.texture, &src, &c.dst);
            }
            // Only after the flush do the surfaces hold everything drawn so far.
            SDL_RenderFlush(ours.renderer);
            SDL_RenderFlush(sdl.renderer);
            EXPECT_EQ(ours.DifferingPixels(sdl), 0) << c.label;
            // A new Target holds the untouched pattern. Without this check the case would also
            // pass if both sides had drawn nothing.
            EXPECT_GT(Target().DifferingPixels(ours), 0) << c.label << ": something should have been drawn";
        }
}

// Follows the cache through its byte count, which grows when a stretch is kept and stands still
// when one is reused or left to SDL. Later it fills the cache far beyond its budget.
TEST_F(StretchedBlitTest, AStretchIsMadeOnceAndKeptWithinItsBudget)
{
    // Left half opaque, right half faintly see-through.
    std::vector<Rgba> pixels(32 * 16);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // The column, i % 32, decides the alpha. The colour values wrap round at 256, which only
        // makes the pattern busier.
        pixels[i] = {uint8_t(i), uint8_t(3 * i), 90, uint8_t(i % 32 < 16 ? 255 : 200)};
    }
    const auto png = WritePng("tile.png", 32, 16, pixels);
    Target target;
    SdlTextureCache textures(target.renderer);
    ASSERT_NE(textures.Stretches(), nullptr) << "a software renderer keeps stretched pictures";
    const SdlTextureCache::Lookup look = textures.Get(png, *Material::Default(), Color::White());
    // Draws with one lookup throughout and no surface, so the byte count changes only through what
    // the stretch cache decides.
    const auto draw = [&](PixelRect source, float x, float y, float w, float h)
    {
        QuadPlacement q;
        q.x = x;
        q.y = y;
        q.width = w;
        q.height = h;
        BlitQuad(target.renderer, look, source, q, textures.Stretches());
    };
    const PixelRect opaque{0, 0, 16, 16};
    const PixelRect faint{16, 0, 16, 16};
    draw(opaque, -10, -10, 200, 100);
    // Moved by two pixels but of the same source and size, so the first stretch serves again and
    // the count stays at 200 * 100 * 4 = 80,000 bytes.
    draw(opaque, -12, -10, 200, 100);
    EXPECT_EQ(textures.Stretches()->Bytes(), size_t(200 * 100 * 4)) << "one picture for the same stretch";
    // From (10, 10) to (50, 50) lies wholly inside the 160 by 90 target.
    draw(faint, 10, 10, 40, 40);
    EXPECT_EQ(textures.Stretches()->Bytes(), size_t(200 * 100 * 4))
        << "a faint picture copied plainly inside the target is left to SDL, whose blend there differs";
    // Starting at x = -10 it hangs over the left edge, and its 40 * 40 * 4 = 6,400 bytes bring the
    // total to 86,400.
    draw(faint, -10, 10, 40, 40);
    EXPECT_EQ(textures.Stretches()->Bytes(), size_t(200 * 100 * 4 + 40 * 40 * 4))
        << "overhanging, it is kept";

    // Stretches far past the budget in total: the oldest make room, the kept bytes stay bounded.
    StretchCache& kept = *textures.Stretches();
    const int side = 1024; // 4 MiB each
    for (int i = 0; i < 8; ++i)
    {
        // Each width, 1024 to 1031, is a different stretch, so no call can be answered by an
        // earlier picture. The call must succeed even when older ones have to leave first.
        ASSERT_NE(kept.Get(look.texture, *look.pixels, opaque, side + i, side, true), nullptr) << i;
        EXPECT_LE(kept.Bytes(), StretchCache::kBudgetBytes) << i;
    }
    // 8192 * 8192 * 4 is 256 MiB. The caller must be ready for a null result.
    EXPECT_EQ(kept.Get(look.texture, *look.pixels, opaque, 8192, 8192, true), nullptr)
        << "a picture bigger than the whole budget is left to SDL";
}

} // namespace
} // namespace backendtest

namespace backendtest
{
namespace
{

// A button's tint changes as it is pressed: the picture blended by hand must follow the new tint.
TEST_F(StretchedBlitTest, AKeptPictureBlendedByHandFollowsAChangedTint)
{
    // Alphas are 0 or between 101 and 163, so no pixel is opaque and the reference below can
    // always blend.
    std::vector<Rgba> pixels(8 * 8);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = {uint8_t(30 * i), 200, uint8_t(7 * i), uint8_t(i % 5 == 0 ? 0 : 100 + i)};
    }
    const auto png = WritePng("button.png", 8, 8, pixels);
    Target ours;
    Target sdl;
    SdlTextureCache textures(ours.renderer);
    SdlTextureCache reference(sdl.renderer);
    QuadPlacement q;
    q.x = 20;
    q.y = 10;
    q.width = 56;
    q.height = 48;
    const SDL_FRect dst{20, 10, 56, 48};
    const SDL_Rect src{0, 0, 8, 8};
    // The third tint is the first again, so a copy still coloured for the second would show. The
    // targets carry on from one tint to the next, both with the same layers on them.
    for (const Color tint : {Color{1, 1, 1, 0.6f}, Color{0.7f, 0.7f, 0.7f, 0.6f}, Color{1, 1, 1, 0.6f}})
    {
        // The same cache serves all three tints at one size, so the later draws meet the picture
        // kept by the first.
        BlitQuad(ours.renderer, textures.Get(png, *Material::Default(), tint), {0, 0, 8, 8}, q,
                 textures.Stretches(), ours.surface.get());
        const SdlTextureCache::Lookup look = reference.Get(png, *Material::Default(), tint);
        SDL_SetTextureColorMod(look.texture, ChannelToByte(tint.r), ChannelToByte(tint.g),
                               ChannelToByte(tint.b));
        SDL_SetTextureAlphaMod(look.texture, ChannelToByte(tint.a));
        SDL_SetTextureBlendMode(look.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(sdl.renderer, look.texture, &src, &dst);
        SDL_RenderFlush(ours.renderer);
        SDL_RenderFlush(sdl.renderer);
        EXPECT_EQ(ours.DifferingPixels(sdl), 0) << tint.r;
    }
}

} // namespace
} // namespace backendtest
