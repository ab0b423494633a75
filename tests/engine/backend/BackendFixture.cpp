/*
 * Draws an app's frames off screen with SDL's software renderer and returns the picture, so tests
 * can read its pixels without a window.
 */
#include "BackendFixture.h"

#include "engine/backend/sdl/SdlDrawer.h"

namespace backendtest
{

SurfacePtr DrawFrame(engine::App& app, int frames)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    {
        // The inner scope destroys the drawer while its renderer still exists.
        engine::SdlDrawer drawer(renderer);
        for (int i = 0; i < frames; ++i)
        {
            drawer.Draw(app, engine::Viewport{0, 0, 640, 360, 1});
        }
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

} // namespace backendtest
