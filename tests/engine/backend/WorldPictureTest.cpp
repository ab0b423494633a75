#include "engine/backend/sdl/SdlDrawer.h"
#include "support/GameFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace engine;

namespace
{

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Level 1 drawn into a window-sized software picture, once through the renderer's own scaling and once
// with the world written straight into the picture's pixels: every pixel must agree, at the exact double
// size and at sizes that scale by fractions or letterbox.
SurfacePtr Draw(App& app, int width, int height, bool direct)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                       SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    {
        SdlDrawer drawer(renderer, SDL_PIXELFORMAT_RGB888, direct ? surface.get() : nullptr);
        drawer.Draw(app);
    }
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}

TEST(WorldPicture, WritingTheWorldIntoTheWindowDrawsWhatTheRendererWould)
{
    testsupport::GameApp t;
    t.app().LoadSceneNow(3);
    t.Step(30, 1.0f / 60.0f);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 700}, std::pair{1920, 1080}})
    {
        SurfacePtr viaRenderer = Draw(t.app(), w, h, false);
        SurfacePtr direct = Draw(t.app(), w, h, true);
        long differing = 0;
        long lit = 0;
        for (int y = 0; y < h; ++y)
        {
            const auto* a = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(viaRenderer->pixels) + size_t(y) * size_t(viaRenderer->pitch));
            const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(direct->pixels) +
                                                              size_t(y) * size_t(direct->pitch));
            for (int x = 0; x < w; ++x)
            {
                differing += (a[x] & 0xffffffu) != (b[x] & 0xffffffu) ? 1 : 0;
                lit += (b[x] & 0xffffffu) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << w << "x" << h;
        EXPECT_GT(lit, long(w) * h / 2) << w << "x" << h << ": the level should fill the picture";
    }
}

} // namespace
