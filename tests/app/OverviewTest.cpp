/*
 * Draws a level into a picture with --overview, loads the file back through SDL_image and checks
 * its size and a few telling pixels. A scene that has no map must fail with a message and leave no
 * picture. The tests share a fixture that appends the headless and save flags to each run; a test
 * creates the folder itself, and TearDown removes it.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace
{

struct Rgb
{
    int r, g, b;
};

class Overview : public ::testing::Test
{
protected:
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Returns the exit status of the run, or -1 when the arguments do not parse, so that a refused
    // command line matches neither expected status. Only the run's error stream is handed back.
    int Run(std::vector<std::string> args, std::string& errors)
    {
        args.insert(args.end(), {"--headless", "--prefs", (dir / "prefs.json").string()});
        std::string error;
        auto o = app::ParseCommandLine(args, error);
        EXPECT_TRUE(o) << error;
        std::ostringstream out, err;
        const int rc = o ? app::RunGame(*o, out, err) : -1;
        errors = err.str();
        return rc;
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("eb-overview-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

Rgb PixelAt(SDL_Surface& s, int x, int y)
{
    uint8_t r = 0, g = 0, b = 0;
    // Rows are pitch bytes apart, which can be more than width times pixel size because of
    // padding.
    const auto* row = static_cast<const uint8_t*>(s.pixels) + y * s.pitch;
    uint32_t p = 0;
    // Copies just the bytes of one pixel, since a 3-byte pixel has no integer type of its own and
    // may be unaligned. The rest of p stays 0.
    std::memcpy(&p, row + x * s.format->BytesPerPixel, s.format->BytesPerPixel);
    SDL_GetRGB(p, s.format, &r, &g, &b);
    return {r, g, b};
}

TEST_F(Overview, LevelOneIsDrawnWholeAtAQuarterScaleWithItsMarkers)
{
    std::filesystem::create_directories(dir);
    const auto file = dir / "level1.png";
    std::string errors;
    ASSERT_EQ(Run({"--scene", "3", "--overview", file.string()}, errors), app::kExitOk) << errors;
    // The deleter frees the surface even when a failed assertion leaves the test early.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 150 * 8) << "150 tiles at 8 pixels each";
    EXPECT_EQ(picture->h, 24 * 8);

    // The start marker stands at tile (16, 15) from the top-left: a magenta cross on a black rim.
    const Rgb start = PixelAt(*picture, 16 * 8, 15 * 8);
    EXPECT_EQ(start.r, 255);
    EXPECT_EQ(start.g, 0);
    EXPECT_EQ(start.b, 255);
    // Four pixels left of the centre, at x 124, red drops from 255 to 0, so the cross has ended
    // and the rim shows.
    EXPECT_EQ(PixelAt(*picture, 16 * 8 - 4, 15 * 8).r, 0) << "the rim";

    // The ground row at the bottom is tiles, not the camera's background, over the map's whole width,
    // including the part that lies beyond the first frame's 640 pixels.
    for (int x : {20, 700, 1190})
    {
        const Rgb ground = PixelAt(*picture, x, 24 * 8 - 4);
        // The background's channels add up to 170 and would pass the brightness check below, so it
        // is ruled out by its exact colour; the sum then rules out undrawn black.
        EXPECT_FALSE(ground.r == 0x1f && ground.g == 0x2f && ground.b == 0x5c) << "x " << x;
        EXPECT_GT(ground.r + ground.g + ground.b, 60) << "x " << x;
    }
}

TEST_F(Overview, ASceneWithoutAMapIsAnErrorNamingTheFile)
{
    std::filesystem::create_directories(dir);
    const auto file = dir / "title.png";
    std::string errors;
    EXPECT_EQ(Run({"--scene", "0", "--overview", file.string()}, errors), app::kExitFailure);
    EXPECT_NE(errors.find("title.png"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no map"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(file));

    std::string error;
    // A name ending in .jpg is refused while parsing, before any scene is loaded.
    EXPECT_FALSE(app::ParseCommandLine({"--overview", "map.jpg"}, error));
    EXPECT_NE(error.find("--overview"), std::string::npos) << error;
}

} // namespace
