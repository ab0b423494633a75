#pragma once

#include <optional>
#include <string_view>

namespace engine
{

/// Which of SDL's renderers draws into the window.
enum class RendererMode
{
    Auto,     ///< the graphics card when there is one, else SDL's own software renderer
    Gpu,      ///< an accelerated renderer (falling back to software only when none opens)
    Software, ///< SDL's software renderer writing straight into the window's pixels
};

/// "auto", "gpu" or "software"; nothing for any other text.
std::optional<RendererMode> ParseRendererMode(std::string_view text);

/// What the machine offers for deciding on `auto` without opening a graphics driver.
struct RenderEnvironment
{
    bool gpuDevice = false;      ///< a direct-rendering device node is there and can be opened
    bool forcedSoftware = false; ///< the graphics library was told to rasterise on the processor
    bool virtualVideo = false;   ///< SDL's video driver has no real display (offscreen, dummy)
};

/// Looks at /dev/dri, LIBGL_ALWAYS_SOFTWARE and SDL's current video driver (call after SDL's video
/// subsystem started).
RenderEnvironment ProbeRenderEnvironment();

/// Gpu or Software: `requested` unless it is Auto, which takes the card only where one can draw.
RendererMode ResolveRendererMode(RendererMode requested, const RenderEnvironment& env);

} // namespace engine
