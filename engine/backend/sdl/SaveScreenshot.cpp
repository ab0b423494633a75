/*
 * Takes a picture without a window: a software renderer draws one frame into a surface of the
 * logical screen's size, and WritePicture saves that surface. The ending is checked before
 * anything is allocated, and each failure found here sets the error and returns false.
 */
#include "engine/backend/sdl/SaveScreenshot.h"

#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/backend/sdl/WritePicture.h"
#include "engine/render/LogicalScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine
{

bool SaveScreenshot(App& app, const std::filesystem::path& file, std::string& error)
{
    std::string ending = file.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ending != ".png" && ending != ".bmp")
    {
        error = "cannot save a screenshot as " + file.string() + ": the name must end in .png or .bmp";
        return false;
    }
    const int w = int(LogicalScreen::kWidth);
    const int h = int(LogicalScreen::kHeight);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface)
    {
        error = "cannot save a screenshot as " + file.string() + ": " + SDL_GetError();
        return false;
    }
    // Declared after the surface it draws into, so that it is destroyed first.
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                    SDL_DestroyRenderer);
    if (!renderer)
    {
        error = "cannot save a screenshot as " + file.string() + ": " + SDL_GetError();
        return false;
    }
    {
        // The drawer's textures belong to this renderer and go before it.
        SdlDrawer drawer(renderer.get());
        // The viewport fills the surface, so one logical pixel becomes one picture pixel.
        drawer.Draw(app, Viewport{0.0f, 0.0f, float(w), float(h), 1.0f});
        // Carries out SDL's queued drawing, which must reach the surface before it is written.
        SDL_RenderPresent(renderer.get());
    }
    // The ending is in lower case by now, so ".PNG" passes true as well, and false can only mean
    // ".bmp".
    return WritePicture(surface.get(), file, ending == ".png", error);
}

} // namespace engine
