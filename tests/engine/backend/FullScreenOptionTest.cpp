/*
 * Drives a real SdlWindowBackend through its frame calls to check that the stored option and the
 * window stay in step. A change travels one way: it is written to DeviceOptionsStore, and the next
 * BeginFrame applies it to the window.
 */
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/prefs/DeviceOptionsStore.h"
#include "support/GameFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace backendtest
{
namespace
{

// The full-screen option drives the window from the next frame, and F11 changes the option itself so
// the choice is remembered.
TEST(FullScreenOption, TheOptionSwitchesTheWindowAndF11ChangesTheOption)
{
    // SDL reads this when video starts, so it must be set before the window is created. The dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    testsupport::GameApp g;
    std::unique_ptr<SdlWindowBackend> window;
    try
    {
        SdlWindowBackend::Options options;
        options.sound = false;
        options.pacing = false;
        window = std::make_unique<SdlWindowBackend>(options);
    }
    catch (const std::exception& e)
    {
        GTEST_SKIP() << "SDL cannot run here: " << e.what();
    }
    DeviceOptionsStore& store = *g.app().Get<DeviceOptionsStore>();
    window->BeginFrame(g.app());
    EXPECT_FALSE(window->IsFullscreen());

    // Changes a copy and stores it whole, so the other options keep their values.
    DeviceOptions o = store.Get();
    o.fullscreen = true;
    store.Set(o);
    window->BeginFrame(g.app());
    EXPECT_TRUE(window->IsFullscreen());

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // The event names this window as a real key press would.
    e.key.windowID = SDL_GetWindowID(window->GetWindow());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    window->PumpEvents(g.app());
    // PumpEvents has changed only the option so far; the BeginFrame below carries it to the
    // window.
    EXPECT_FALSE(store.Get().fullscreen) << "F11 goes through the option";
    window->BeginFrame(g.app());
    EXPECT_FALSE(window->IsFullscreen());
    window.reset();
}

} // namespace
} // namespace backendtest
