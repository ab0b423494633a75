/*
 * Renders a map larger than the logical screen by moving the main camera over it in screen-sized
 * steps, drawing each step into one reused surface and copying that into the full picture. The
 * checks and allocations come first, so their failures leave the camera untouched. The camera's
 * position, size and shake are remembered before the steps and put back after them. Crosses for
 * bare objects go straight onto the assembled picture, which is then written out.
 */
#include "engine/backend/sdl/SaveOverview.h"

#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/backend/sdl/WritePicture.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/TilemapRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>

namespace engine
{

namespace
{

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Pictures wider or taller than this are refused rather than allocated: no map of ours comes near it.
constexpr int kLargestSide = 16384;

std::optional<Aabb2D> MapBounds(App& app)
{
    // Stays empty until a tile layer turns up, which tells a scene without a map from one whose
    // map has no size.
    std::optional<Aabb2D> bounds;
    for (GameObject* object : app.GetActiveScene().GetAllObjects())
    {
        for (TilemapRenderer* tiles : object->GetComponents<TilemapRenderer>())
        {
            const Aabb2D b = tiles->GetBounds();
            if (!bounds)
            {
                bounds = b;
            }
            else
            {
                bounds->Encapsulate(b.min);
                bounds->Encapsulate(b.max);
            }
        }
    }
    return bounds;
}

void FillRect(SDL_Surface& picture, int x, int y, int w, int h, uint32_t colour)
{
    const SDL_Rect r{x, y, w, h};
    // SDL trims the rectangle to the surface, so a cross at or beyond the picture's edge needs no
    // check by the caller.
    SDL_FillRect(&picture, &r, colour);
}

// A marker is an object that only stands somewhere: nothing drawn, nothing running, nothing below it.
void DrawMarkers(App& app, SDL_Surface& picture, const Aabb2D& bounds, float pixelsPerUnit)
{
    const uint32_t ink = SDL_MapRGBA(picture.format, 255, 0, 255, 255);
    const uint32_t rim = SDL_MapRGBA(picture.format, 0, 0, 0, 255);
    for (GameObject* object : app.GetActiveScene().GetAllObjects())
    {
        if (!object->GetAllComponents().empty() || !object->GetTransform().GetChildren().empty())
        {
            continue;
        }
        const Vector3 at = object->GetTransform().GetPosition();
        // The map's top left corner is pixel (0, 0) and y is turned over. At 8 pixels per unit
        // with bounds.min.x = -10 and bounds.max.y = 5, an object at (-8, 4) lands on (16, 8).
        const int x = int(std::lround((at.x - bounds.min.x) * pixelsPerUnit));
        const int y = int(std::lround((bounds.max.y - at.y) * pixelsPerUnit));
        // The black bars go first and reach one pixel further on every side, leaving a rim around
        // the coloured cross.
        FillRect(picture, x - 4, y - 1, 9, 3, rim);
        FillRect(picture, x - 1, y - 4, 3, 9, rim);
        FillRect(picture, x - 3, y, 7, 1, ink);
        FillRect(picture, x, y - 3, 1, 7, ink);
    }
}

} // namespace

bool SaveOverview(App& app, const std::filesystem::path& file, std::string& error, float pixelsPerUnit)
{
    auto fail = [&](const std::string& why)
    {
        error = "cannot save an overview as " + file.string() + ": " + why;
        return false;
    };
    std::string ending = file.extension().string();
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ending != ".png")
    {
        return fail("the name must end in .png");
    }
    const std::optional<Aabb2D> bounds = MapBounds(app);
    if (!bounds)
    {
        return fail("the scene has no map");
    }
    Camera* camera = Camera::Main();
    if (camera == nullptr)
    {
        return fail("the scene has no camera");
    }
    const Vector2 size = bounds->Size();
    // Rounded up so that a partly covered last column or row is kept: 10.1 units at 8 pixels per
    // unit is 80.8, giving 81.
    const int width = int(std::ceil(size.x * pixelsPerUnit));
    const int height = int(std::ceil(size.y * pixelsPerUnit));
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
    {
        return fail("a map of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels is out of range");
    }
    const int frameW = int(LogicalScreen::kWidth);
    const int frameH = int(LogicalScreen::kHeight);
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, frameW, frameH, 32, SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
    if (!picture || !frame)
    {
        return fail(SDL_GetError());
    }
    // Draws into the memory of `frame`, so it is declared after it and thus destroyed before it.
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(frame.get()),
                                                                    SDL_DestroyRenderer);
    if (!renderer)
    {
        return fail(SDL_GetError());
    }

    Transform& eye = camera->GetTransform();
    const Vector3 placed = eye.GetPosition();
    const float lens = camera->GetOrthographicSize();
    const Vector2 shake = camera->GetShakeOffset();
    // Half the frame's height in world units: 360 pixels at 8 per unit give 360 / 16 = 22.5.
    camera->SetOrthographicSize(float(frameH) / (2.0f * pixelsPerUnit));
    // A shake in progress would shift the steps away from the places they are copied to.
    camera->SetShakeOffset({0.0f, 0.0f});
    {
        // The drawer's textures belong to this renderer and go before it.
        SdlDrawer drawer(renderer.get());
        drawer.SetInterfaceShown(false);
        const Viewport whole{0.0f, 0.0f, float(frameW), float(frameH), 1.0f};
        for (int top = 0; top < height; top += frameH)
        {
            // The last step may run past the picture, where the blit trims it: a width of 1500
            // takes steps at 0, 640 and 1280, the last adding 220 columns.
            for (int left = 0; left < width; left += frameW)
            {
                // The camera looks at the middle of its step: with bounds.min.x = -10 and 8 pixels
                // per unit, the first is centred on -10 + 320 / 8 = 30.
                const float cx = bounds->min.x + (float(left) + float(frameW) * 0.5f) / pixelsPerUnit;
                const float cy = bounds->max.y - (float(top) + float(frameH) * 0.5f) / pixelsPerUnit;
                eye.SetPosition({cx, cy, placed.z});
                drawer.Draw(app, whole);
                // SDL queues drawing, so it must be carried out before the pixels of `frame` are
                // copied.
                SDL_RenderPresent(renderer.get());
                // Built anew for each step, since SDL_BlitSurface writes the trimmed rectangle
                // back into it.
                SDL_Rect to{left, top, frameW, frameH};
                // Without blending the pixels are copied as they are, alpha included.
                SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE);
                SDL_BlitSurface(frame.get(), nullptr, picture.get(), &to);
            }
        }
    }
    // The camera belongs to the running scene, so an early return added between the changes above
    // and here would leave it moved.
    eye.SetPosition(placed);
    camera->SetOrthographicSize(lens);
    camera->SetShakeOffset(shake);

    // Drawn after all the steps, as a later step's copy would cut off a cross that reaches over
    // its edge.
    DrawMarkers(app, *picture, *bounds, pixelsPerUnit);
    return WritePicture(picture.get(), file, true, error);
}

} // namespace engine
