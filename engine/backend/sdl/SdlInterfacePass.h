#pragma once

#include "engine/backend/sdl/FrameSignature.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/LogicalScreen.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine
{

class GameObject;

/// Draws interface elements, in the order given, over the picture: an Image fills its RectLayout's
/// rectangle with its sprite or, without one, its plain colour, tinted by the state colour of a Button
/// on the same object (normal, pressed, disabled); a Text draws its line in DejaVu Sans at its font size
/// in canvas pixels, aligned across the rectangle and centred down it. An element without a RectLayout
/// covers the whole canvas.
class SdlInterfacePass
{
public:
    /// Adds what decides the elements' pixels to `signature`.
    static void Sign(const std::vector<GameObject*>& elements, FrameSignature& signature);
    /// Draws the elements with the canvas at `viewport` (output pixels). `target`, when given, is the
    /// surface a software `renderer` draws into, whose pixels plain see-through panels may be blended
    /// into directly.
    static void Draw(SDL_Renderer* renderer, SdlTextureCache& textures, SdlTextCache& texts,
                     const std::vector<GameObject*>& elements, const Viewport& viewport,
                     SDL_Surface* target = nullptr);
};

} // namespace engine
