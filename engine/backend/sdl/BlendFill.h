#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_FRect;

namespace engine
{

/// Fills `box` (output pixels) of a software renderer's RGB888 target surface with a colour of 8-bit
/// channels laid over what is there at alpha `a`, writing exactly the pixels SDL's own blended fill would,
/// through one table per channel instead of three multiplications a pixel. The renderer's clip applies and
/// its queued drawing is flushed first. False (nothing drawn) for any other surface format; the caller
/// then fills through SDL.
bool BlendFillRgb888(SDL_Renderer* renderer, SDL_Surface& target, const SDL_FRect& box, uint8_t r, uint8_t g,
                     uint8_t b, uint8_t a);

} // namespace engine
