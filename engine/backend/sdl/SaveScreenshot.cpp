#include "engine/backend/sdl/SaveScreenshot.h"

#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/render/LogicalScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace engine
{

namespace
{

// The picture is encoded into memory and then written with every write and the close checked: SDL's
// file writer does not report a full disk, and a run would end "successfully" with an empty file.
struct MemoryFile
{
    std::vector<uint8_t> bytes;
    size_t at = 0;
};

MemoryFile& Of(SDL_RWops* rw)
{
    return *static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 MemorySize(SDL_RWops* rw)
{
    return Sint64(Of(rw).bytes.size());
}

Sint64 MemorySeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    MemoryFile& f = Of(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Sint64(f.at)
                                                : Sint64(f.bytes.size());
    if (base + offset < 0)
    {
        return -1;
    }
    f.at = size_t(base + offset);
    return Sint64(f.at);
}

size_t MemoryRead(SDL_RWops*, void*, size_t, size_t)
{
    return 0;
}

size_t MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    MemoryFile& f = Of(rw);
    const size_t n = size * count;
    if (f.bytes.size() < f.at + n)
    {
        f.bytes.resize(f.at + n);
    }
    std::memcpy(f.bytes.data() + f.at, data, n);
    f.at += n;
    return count;
}

int MemoryClose(SDL_RWops*)
{
    return 0;
}

} // namespace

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
        drawer.Draw(app, Viewport{0.0f, 0.0f, float(w), float(h), 1.0f});
        SDL_RenderPresent(renderer.get());
    }
    MemoryFile encoded;
    std::unique_ptr<SDL_RWops, void (*)(SDL_RWops*)> rw(SDL_AllocRW(), SDL_FreeRW);
    if (!rw)
    {
        error = "cannot save a screenshot as " + file.string() + ": " + SDL_GetError();
        return false;
    }
    rw->size = MemorySize;
    rw->seek = MemorySeek;
    rw->read = MemoryRead;
    rw->write = MemoryWrite;
    rw->close = MemoryClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &encoded;
    const int rc = ending == ".png" ? IMG_SavePNG_RW(surface.get(), rw.get(), 0)
                                    : SDL_SaveBMP_RW(surface.get(), rw.get(), 0);
    if (rc != 0 || encoded.bytes.empty())
    {
        error = "cannot encode the screenshot " + file.string() + ": " + SDL_GetError();
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.bytes.data()), std::streamsize(encoded.bytes.size()));
    out.close();
    if (!out)
    {
        error = "cannot write the screenshot " + file.string() + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

} // namespace engine
