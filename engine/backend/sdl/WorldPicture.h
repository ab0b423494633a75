#pragma once

#include "engine/backend/sdl/SdlTextureCache.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace engine
{

/// The world's logical-size picture drawn by a software renderer of its own into pixels this program can
/// reach, so that it can be scaled into a software window's surface by whole pixels: a 2 × picture is
/// every pixel written four times, without the per-pixel stepping of a general scaler, and turned into
/// the window's byte order on the way.
class WorldPicture
{
public:
    WorldPicture() = default;
    ~WorldPicture();
    WorldPicture(const WorldPicture&) = delete;
    WorldPicture& operator=(const WorldPicture&) = delete;

    /// Makes the picture (width × height, in the 32-bit `pixelFormat`) on first use; false when SDL
    /// refuses it, and from then on.
    bool Ensure(int width, int height, uint32_t pixelFormat);
    SDL_Renderer* Renderer() const { return m_renderer; }
    SdlTextureCache& Textures() { return *m_textures; }

    /// Copies the drawn picture into `out` at `dst` (whole pixels): each pixel repeated when `dst` is a whole
    /// multiple of its size inside `out` and `out` is in its byte order or the blue-first one of most
    /// windows (ARGB8888, RGB888), else through SDL's own scaler. The picture's renderer is flushed first.
    void ScaleInto(SDL_Surface& out, const SDL_Rect& dst);

    /// The surface a software renderer draws into: `given`, else the surface of the renderer's window;
    /// null for any other renderer (its pixels are not ours to write) or a format that is not 32-bit.
    static SDL_Surface* SoftwareOutput(SDL_Renderer* renderer, SDL_Surface* given);

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlTextureCache> m_textures;
    bool m_failed = false;
};

} // namespace engine
