#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace engine
{

/// Where the logical screen lands in a window: whole-window pixels, the logical picture scaled
/// uniformly and centred, with bars on the two sides that do not fit.
struct Viewport
{
    float x = 0.0f;      ///< left edge, window pixels
    float y = 0.0f;      ///< top edge, window pixels
    float width = 0.0f;  ///< window pixels
    float height = 0.0f; ///< window pixels
    float scale = 1.0f;  ///< window pixels per logical pixel
};

/// The game draws at one fixed logical resolution and is letterboxed into any window, so every layout,
/// camera and touch works in the same units whatever the device.
class LogicalScreen
{
public:
    static constexpr float kWidth = 640.0f;  ///< logical pixels
    static constexpr float kHeight = 360.0f; ///< logical pixels

    /// The letterboxed viewport of a `logicalWidth` × `logicalHeight` picture in a window of that many
    /// pixels. A window without area gives a viewport without area.
    static Viewport Fit(float windowWidth, float windowHeight, float logicalWidth = kWidth,
                        float logicalHeight = kHeight);
    /// A window point (pixels, y down) as a normalised screen point (0..1 each, (0, 0) the top-left of
    /// the logical picture), or none when it falls on a bar.
    static std::optional<Vector2> WindowToNormalised(const Viewport& viewport, Vector2 windowPoint);
};

} // namespace engine
