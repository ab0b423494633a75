#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;

namespace engine
{

/// Whether DirectBlend can draw into `target` at all.
bool CanBlendInto(const SDL_Surface& target);

/// Copies a streaming RGBA32 texture of a software renderer, unscaled, onto the renderer's RGB888 target
/// surface at `dst` (output pixels), modulated by colour (r, g, b) and alpha `a` and blended over what is
/// there, with the arithmetic of SDL's stretching blend (which SDL also copies faded or tinted pictures
/// with), done here so that wholly clear pixels are skipped and opaque ones written at once. The
/// renderer's clip applies and its queued drawing is flushed first. False (nothing drawn) when the
/// formats are other or the texture's pixels cannot be read.
bool DirectBlend(SDL_Renderer* renderer, SDL_Surface& target, SDL_Texture* picture, const SDL_FRect& dst,
                 uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace engine
