#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_Rect;

namespace engine
{

/// The part of `rect` (output pixels) that drawing through `renderer` into `target` touches: trimmed to
/// the renderer's clip and to the surface. False when nothing of it is left.
bool DrawnArea(SDL_Renderer* renderer, const SDL_Surface& target, const SDL_Rect& rect, SDL_Rect& area);

/// Whether DirectBlend can draw into `target` at all.
bool CanBlendInto(const SDL_Surface& target);

/// Lays a picture of width × height premultiplied pixels (StretchCache::Premultiplied), unscaled, over the
/// renderer's RGB888 target surface at `dst` (output pixels) with the arithmetic of SDL's stretching
/// blend (which SDL also copies faded or tinted pictures with): done here so that wholly clear pixels are
/// skipped, opaque ones written at once and the rest take three products. The renderer's clip applies and
/// its queued drawing is flushed first. False (nothing drawn) for another target format.
bool DirectBlend(SDL_Renderer* renderer, SDL_Surface& target, const uint32_t* picture, int width, int height,
                 const SDL_FRect& dst);

} // namespace engine
