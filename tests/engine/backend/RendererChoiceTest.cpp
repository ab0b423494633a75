/*
 * Checks how the choice between drawing on the graphics card and in software is made. The first
 * test feeds requests and environments to the resolving function as plain values and needs no
 * window. The second opens a real window on SDL's dummy video driver and reads the outcome from
 * its flags and the log.
 */
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "support/GameFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace
{

TEST(RendererChoice, AutoTakesTheCardOnlyWhereItCanDraw)
{
    struct Case
    {
        RendererMode requested;
        RenderEnvironment env;
        RendererMode want;
    };
    // A named request wins whatever the environment holds. Auto gives Gpu for true, false, false
    // alone; changing one of the three flags turns it to Software.
    const Case cases[] = {
        {RendererMode::Auto, {true, false, false}, RendererMode::Gpu},
        {RendererMode::Auto, {false, false, false}, RendererMode::Software},
        {RendererMode::Auto, {true, true, false}, RendererMode::Software},
        {RendererMode::Auto, {true, false, true}, RendererMode::Software},
        {RendererMode::Gpu, {false, false, false}, RendererMode::Gpu},
        {RendererMode::Software, {true, false, false}, RendererMode::Software},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ResolveRendererMode(c.requested, c.env), c.want)
            << int(c.requested) << " " << c.env.gpuDevice << c.env.forcedSoftware << c.env.virtualVideo;
    }
    EXPECT_EQ(ParseRendererMode("software"), RendererMode::Software);
    // Mode names are matched by exact case, so a capital S yields no mode.
    EXPECT_FALSE(ParseRendererMode("Software"));
}

// On a display without a graphics card the window draws in software from the start, is shown once the
// renderer is in place, and says so in one log line.
TEST(RendererChoice, WindowWithoutACardDrawsInSoftwareAndIsShown)
{
    // SDL reads this variable when its video starts, so it must be set before the window is made.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    testsupport::GameApp t;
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
    EXPECT_TRUE(window->IsSoftwareRenderer());
    EXPECT_NE(SDL_GetWindowFlags(window->GetWindow()) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_FALSE(SDL_GetWindowFlags(window->GetWindow()) & SDL_WINDOW_OPENGL);
    int lines = 0;
    for (const LogLine& line : Log::Lines())
    {
        // rfind from position 0 can match only at the start, so this counts lines that begin with
        // the text.
        lines += line.text.rfind("drawing with SDL's", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

} // namespace
