#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace backendtest
{

/// One pixel as 8-bit channels.
struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

/// True when every channel of `a` is within `tolerance` of `b`'s (alpha ignored).
inline bool Near(Rgba a, Rgba b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

/// A picture read back in RGBA32, whatever format it was stored in.
inline SurfacePtr ToRgba(SDL_Surface* s)
{
    SurfacePtr in(s, SDL_FreeSurface);
    if (!in)
    {
        return {nullptr, SDL_FreeSurface};
    }
    return {SDL_ConvertSurfaceFormat(in.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

inline Rgba PixelAt(const SDL_Surface& s, int x, int y)
{
    const auto* p = static_cast<const uint8_t*>(s.pixels) + size_t(y) * size_t(s.pitch) + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

/// A headless app with the engine and the game's components over the shipped assets, a main camera at
/// the origin that shows one world unit as 32 logical pixels (so shipped 32-pixel art lands 1:1), and a
/// scratch folder.
class BackendFixture : public ::testing::Test
{
protected:
    static constexpr float kOrthoSize = 5.625f; // 360 / (2 · 32)

    BackendFixture()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("eb_backend_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }

    ~BackendFixture() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    engine::App& app() { return t.app(); }

    engine::Camera& MainCamera(engine::Color background = {0, 0, 0, 1})
    {
        engine::GameObject& go = engine::GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        auto& camera = go.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(kOrthoSize);
        camera.SetBackgroundColor(background);
        return camera;
    }

    /// Writes a `width` × `height` PNG whose pixels are given row by row from the top.
    std::filesystem::path WritePng(const std::string& name, int width, int height,
                                   const std::vector<Rgba>& pixels)
    {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                auto* p = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * 4;
                const Rgba& c = pixels[size_t(y * width + x)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        const std::filesystem::path file = dir / name;
        EXPECT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << IMG_GetError();
        return file;
    }

    /// A sprite of a whole image, standing on its bottom middle.
    static engine::SpriteRef WholeImage(const std::filesystem::path& image, int width, int height,
                                        float pixelsPerUnit)
    {
        auto s = std::make_shared<engine::Sprite>();
        s->name = "test/" + image.stem().string();
        s->image = image;
        s->rect = {0, 0, width, height};
        s->pivot = {0.5f, 0.0f};
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }

    engine::SpriteRenderer& SpriteAt(engine::SpriteRef sprite, engine::Vector3 position,
                                     const char* name = "Sprite")
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        return r;
    }

    testsupport::GameApp t;
    std::filesystem::path dir;
};

/// Draws the app's frame through SDL's software renderer into a fresh 640 × 360 picture.
SurfacePtr DrawFrame(engine::App& app, int frames = 1);

} // namespace backendtest
