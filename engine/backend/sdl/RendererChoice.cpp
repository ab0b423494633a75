#include "engine/backend/sdl/RendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine
{

namespace
{

// A render node (or a card node) that this process may open means a driver that draws on the card; without
// one the graphics library would fall back to rasterising on the processor, at several times the memory
// and time of SDL's software renderer.
bool HasUsableGpuNode()
{
    std::error_code ec;
    std::filesystem::directory_iterator it("/dev/dri", ec);
    if (ec)
    {
        return false;
    }
    for (const auto& entry : it)
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) != 0 && name.rfind("card", 0) != 0)
        {
            continue;
        }
        const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
        {
            ::close(fd);
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<RendererMode> ParseRendererMode(std::string_view text)
{
    if (text == "auto")
    {
        return RendererMode::Auto;
    }
    if (text == "gpu")
    {
        return RendererMode::Gpu;
    }
    if (text == "software")
    {
        return RendererMode::Software;
    }
    return std::nullopt;
}

RenderEnvironment ProbeRenderEnvironment()
{
    RenderEnvironment env;
    env.gpuDevice = HasUsableGpuNode();
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    env.forcedSoftware = forced != nullptr && *forced != '\0' && std::string_view(forced) != "0";
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view video = driver != nullptr ? driver : "";
    env.virtualVideo = video == "offscreen" || video == "dummy" || video == "evdev";
    return env;
}

RendererMode ResolveRendererMode(RendererMode requested, const RenderEnvironment& env)
{
    if (requested != RendererMode::Auto)
    {
        return requested;
    }
    return env.gpuDevice && !env.forcedSoftware && !env.virtualVideo ? RendererMode::Gpu
                                                                     : RendererMode::Software;
}

} // namespace engine
