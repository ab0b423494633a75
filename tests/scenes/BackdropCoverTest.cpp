/*
 * Verifies, for ten levels, that the backdrop alone fills the camera's picture at the edges of the
 * map. The test measures the level's tilemaps, sets the camera's clear colour to one the backdrops
 * do not use, and switches off every root object except the backdrop and the camera rig. It then
 * moves the camera to six points on the map's left and right edges, saves a screenshot at each and
 * counts the pixels still in the clear colour. A single such pixel fails the check.
 */
#include "engine/backend/sdl/SaveScreenshot.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TilemapRenderer.h"
#include "support/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

// A colour no backdrop uses: wherever it survives into the picture, nothing was drawn.
constexpr uint8_t kClearR = 255, kClearG = 0, kClearB = 255;

// Walks the map's whole object tree with an explicit stack and grows one box around every tilemap
// found. The box starts inverted (min 1e9, max -1e9), so the first tilemap replaces both ends.
// With no tilemap it stays inverted, which the test detects by comparing min.y with max.y.
engine::Aabb2D MapBounds(engine::GameObject& map)
{
    engine::Aabb2D box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    std::vector<engine::GameObject*> open{&map};
    while (!open.empty())
    {
        engine::GameObject* go = open.back();
        open.pop_back();
        if (const engine::TilemapRenderer* tiles = go->GetComponent<engine::TilemapRenderer>())
        {
            box.Encapsulate(tiles->GetBounds().min);
            box.Encapsulate(tiles->GetBounds().max);
        }
        for (engine::Transform* child : go->GetTransform().GetChildren())
        {
            open.push_back(&child->GetGameObject());
        }
    }
    return box;
}

class BackdropCover : public ::testing::TestWithParam<int>
{
protected:
    /// Pixels of the picture the camera would show from `at` that nothing covered.
    int Uncovered(engine::Vector2 at)
    {
        engine::Camera* camera = engine::Camera::Main();
        engine::Vector3 p = camera->GetTransform().GetPosition();
        // Only x and y change; the camera keeps its own depth.
        camera->GetTransform().SetPosition({at.x, at.y, p.z});
        t.Step(2, 1.0f / 60.0f);

        // The process id and level number keep test processes running in parallel from overwriting
        // each other's picture. The positions within one level reuse the name, since the file is
        // removed after each load.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("eb-backdrop-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()) + ".bmp");
        std::string error;
        EXPECT_TRUE(engine::SaveScreenshot(t.app(), file, error)) << error;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(SDL_LoadBMP(file.c_str()), SDL_FreeSurface);
        // SDL has read the pixels into memory by now, so the file can go. Removing it before the
        // null check also cleans up after a failed load.
        std::filesystem::remove(file);
        if (!shot)
        {
            ADD_FAILURE() << "no picture: " << SDL_GetError();
            // Zero would mean fully covered, so a missing picture returns -1 and fails the
            // caller's comparison too.
            return -1;
        }
        // Conversion to a 32-bit format lets the loop read one uint32_t per pixel, whatever depth
        // the bitmap was saved in.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(
            SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        int n = 0;
        for (int y = 0; y < rgb->h; ++y)
        {
            // Rows are pitch bytes apart, which may be more than four times the width, so each row
            // start is computed in bytes.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                                size_t(y) * size_t(rgb->pitch));
            for (int x = 0; x < rgb->w; ++x)
            {
                uint8_t r, g, b;
                SDL_GetRGB(row[x], rgb->format, &r, &g, &b);
                n += (r == kClearR && g == kClearG && b == kClearB) ? 1 : 0;
            }
        }
        return n;
    }

    testsupport::GameApp t;
};

} // namespace

// The camera can stand anywhere over the map, and half a view past its edges, when the hero runs, falls
// or climbs to them; the backdrop alone must fill the picture there, with the level itself hidden.
TEST_P(BackdropCover, TheBackdropFillsTheViewAtEveryCornerOfTheLevel)
{
    const int level = GetParam();
    // Levels sit two places later in the scene order: level 1 is scene 3 and level 10 is scene 12.
    t.app().LoadSceneNow(level + 2);
    t.Step(2, 1.0f / 60.0f);
    engine::Scene& scene = t.app().GetActiveScene();
    engine::GameObject* map = scene.FindByPath("Map");
    ASSERT_NE(map, nullptr);
    const engine::Aabb2D bounds = MapBounds(*map);
    ASSERT_LT(bounds.min.y, bounds.max.y) << "level " << level << " has no tiles";

    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->SetBackgroundColor(engine::Color{kClearR / 255.0f, kClearG / 255.0f, kClearB / 255.0f, 1.0f});
    // The camera goes where the test puts it, and only the backdrop is drawn.
    for (engine::GameObject* root : scene.GetRootObjects())
    {
        const std::string& name = root->GetName();
        if (name != "Backdrop" && name != "CameraRig")
        {
            root->SetActive(false);
        }
    }
    scene.FindByPath("CameraRig/VirtualCamera")->SetActive(false);

    for (float y : {bounds.min.y, 0.5f * (bounds.min.y + bounds.max.y), bounds.max.y})
    {
        for (float x : {bounds.min.x, bounds.max.x})
        {
            EXPECT_EQ(Uncovered({x, y}), 0) << "level " << level << ", camera at " << x << "," << y;
        }
    }
}

// Range leaves out its end value, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, BackdropCover, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Level" + std::to_string(info.param); });
