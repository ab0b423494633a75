#include "engine/backend/sdl/Blit.h"

#include "engine/backend/sdl/ColorBytes.h"

#include <cmath>

namespace engine
{

void SetDrawColour(SDL_Renderer* renderer, Color c)
{
    SDL_SetRenderDrawColor(renderer, ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b),
                           ChannelToByte(c.a));
}

SDL_FRect SnapRect(float x, float y, float w, float h)
{
    const float left = std::round(x);
    const float top = std::round(y);
    return {left, top, std::round(x + w) - left, std::round(y + h) - top};
}

void BlitQuad(SDL_Renderer* r, const SdlTextureCache::Lookup& look, const PixelRect& source,
              const QuadPlacement& q)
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
    SDL_SetTextureColorMod(look.texture, ChannelToByte(look.modulate.r), ChannelToByte(look.modulate.g),
                           ChannelToByte(look.modulate.b));
    SDL_SetTextureAlphaMod(look.texture, alpha);
    // Opaque pictures skip blending: a software renderer copies them several times faster.
    SDL_SetTextureBlendMode(look.texture,
                            alpha == 255 && look.IsOpaque(source) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    const int flip = (q.flipH ? SDL_FLIP_HORIZONTAL : 0) | (q.flipV ? SDL_FLIP_VERTICAL : 0);
    if (q.angleDegrees == 0.0)
    {
        const SDL_FRect dst = SnapRect(q.x, q.y, q.width, q.height);
        if (flip == 0)
        {
            SDL_RenderCopyF(r, look.texture, &src, &dst);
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
