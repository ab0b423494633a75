#pragma once

#include "engine/backend/sdl/QuadPlacement.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

namespace engine
{

/// Sets the renderer's draw colour from 0..1 channels.
void SetDrawColour(SDL_Renderer* renderer, Color colour);

/// An upright rectangle with its edges on whole output pixels, so neighbouring tiles never leave a seam.
SDL_FRect SnapRect(float x, float y, float width, float height);

/// Draws the `source` pixels of a looked-up texture at a placement, modulated as the lookup says. A
/// lookup without a texture (an image that failed to load) draws a magenta box instead. `stretches`, when
/// given, keeps stretched pictures that a software renderer would otherwise make anew for every draw;
/// `target`, when given, is the surface that renderer draws into, where a kept picture is then blended
/// by hand.
void BlitQuad(SDL_Renderer* renderer, const SdlTextureCache::Lookup& look, const PixelRect& source,
              const QuadPlacement& placement, StretchCache* stretches = nullptr,
              SDL_Surface* target = nullptr);

} // namespace engine
