#include "engine/backend/sdl/Blit.h"

#include "engine/backend/sdl/ColorBytes.h"
#include "engine/backend/sdl/DirectBlend.h"

#include <cmath>

namespace engine
{

void SetDrawColour(SDL_Renderer* renderer, Color c)
{
    SDL_SetRenderDrawColor(renderer, ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b),
                           ChannelToByte(c.a));
}

namespace
{

// Whether a rectangle reaches past the picture being drawn into, which is where a software renderer
// stretches into a scratch picture first (the renderer's viewport is always the whole target here).
bool Overhangs(SDL_Renderer* r, const SDL_FRect& dst)
{
    SDL_Rect target{};
    SDL_RenderGetViewport(r, &target);
    const int x = int(dst.x);
    const int y = int(dst.y);
    return x < 0 || y < 0 || x + int(dst.w) > target.w || y + int(dst.h) > target.h;
}

bool InsideClip(SDL_Renderer* r, const SDL_FRect& dst)
{
    if (!SDL_RenderIsClipEnabled(r))
    {
        return true;
    }
    SDL_Rect clip{};
    SDL_RenderGetClipRect(r, &clip);
    const int x = int(dst.x);
    const int y = int(dst.y);
    return x >= clip.x && y >= clip.y && x + int(dst.w) <= clip.x + clip.w &&
           y + int(dst.h) <= clip.y + clip.h;
}

struct Modulation
{
    uint8_t r, g, b, a;
};

// Draws a stretch from a kept picture where that gives exactly SDL's own pixels; false when SDL must
// stretch it itself. SDL stretches inside the target with one blend, and copies a faded or tinted
// picture with the same one, but copies a plain see-through one with another that rounds differently;
// by hand, the stretching blend is done for every case.
bool KeptStretch(SDL_Renderer* r, const SdlTextureCache::Lookup& look, const PixelRect& source,
                 const SDL_FRect& dst, Modulation m, bool opaque, StretchCache& stretches,
                 SDL_Surface* target)
{
    const bool enlarged = dst.w >= float(source.width) && dst.h >= float(source.height) &&
                          (dst.w != float(source.width) || dst.h != float(source.height));
    const bool overhangs = enlarged && Overhangs(r, dst);
    // Inside the target but across the clip, SDL trims the stretch's source to the clip and samples
    // other pixels than the whole stretch does.
    if (!enlarged || (!overhangs && !InsideClip(r, dst)))
    {
        return false;
    }
    const bool modulated = (m.r & m.g & m.b & m.a) != 255;
    const bool byHand = target != nullptr && !opaque && (modulated || !overhangs) && CanBlendInto(*target);
    SDL_Texture* stretched = stretches.Get(look.texture, *look.pixels, source, int(dst.w), int(dst.h),
                                           overhangs || modulated || byHand);
    if (stretched == nullptr)
    {
        return false;
    }
    if (byHand)
    {
        const uint32_t* ready = stretches.Premultiplied(stretched, m.r, m.g, m.b, m.a);
        return ready != nullptr && DirectBlend(r, *target, ready, int(dst.w), int(dst.h), dst);
    }
    SDL_SetTextureColorMod(stretched, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(stretched, m.a);
    SDL_SetTextureBlendMode(stretched, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, stretched, nullptr, &dst);
    return true;
}

} // namespace

SDL_FRect SnapRect(float x, float y, float w, float h)
{
    const float left = std::round(x);
    const float top = std::round(y);
    return {left, top, std::round(x + w) - left, std::round(y + h) - top};
}

void BlitQuad(SDL_Renderer* r, const SdlTextureCache::Lookup& look, const PixelRect& source,
              const QuadPlacement& q, StretchCache* stretches, SDL_Surface* target)
{
    if (look.texture == nullptr)
    {
        SetDrawColour(r, {1.0f, 0.0f, 1.0f, 1.0f});
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const SDL_FRect box = SnapRect(q.x, q.y, q.width, q.height);
        SDL_RenderFillRectF(r, &box);
        return;
    }
    const uint8_t alpha = ChannelToByte(look.modulate.a);
    const uint8_t red = ChannelToByte(look.modulate.r);
    const uint8_t green = ChannelToByte(look.modulate.g);
    const uint8_t blue = ChannelToByte(look.modulate.b);
    const bool opaque = alpha == 255 && look.IsOpaque(source);
    if (q.angleDegrees == 0.0 && opaque && (red & green & blue) == 255)
    {
        // A patch of one colour stretched over a wide area (the fills above and below a backdrop) is
        // that colour wherever it lands: a fill writes exactly the pixels the stretch would, many
        // times faster, and without the scratch picture a software renderer makes for a stretch that
        // overhangs the output.
        const SDL_FRect dst = SnapRect(q.x, q.y, q.width, q.height);
        uint8_t texel[4];
        if ((dst.w != float(source.width) || dst.h != float(source.height)) && look.IsUniform(source, texel))
        {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, texel[0], texel[1], texel[2], 255);
            SDL_RenderFillRectF(r, &dst);
            return;
        }
    }
    SDL_SetTextureColorMod(look.texture, red, green, blue);
    SDL_SetTextureAlphaMod(look.texture, alpha);
    // Opaque pictures skip blending: a software renderer copies them several times faster.
    SDL_SetTextureBlendMode(look.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    const int flip = (q.flipH ? SDL_FLIP_HORIZONTAL : 0) | (q.flipV ? SDL_FLIP_VERTICAL : 0);
    if (q.angleDegrees == 0.0)
    {
        const SDL_FRect dst = SnapRect(q.x, q.y, q.width, q.height);
        if (flip == 0)
        {
            if (!(stretches != nullptr && look.pixels != nullptr &&
                  KeptStretch(r, look, source, dst, {red, green, blue, alpha}, opaque, *stretches, target)))
            {
                SDL_RenderCopyF(r, look.texture, &src, &dst);
            }
        }
        else
        {
            SDL_RenderCopyExF(r, look.texture, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        }
        return;
    }
    const SDL_FRect dst{q.x, q.y, q.width, q.height};
    SDL_RenderCopyExF(r, look.texture, &src, &dst, q.angleDegrees, nullptr, SDL_RendererFlip(flip));
}

} // namespace engine
