/*
 * Fits a logical picture into a window and maps window points back to it.
 */
#include "engine/render/LogicalScreen.h"

#include <algorithm>

namespace engine
{

Viewport LogicalScreen::Fit(float windowWidth, float windowHeight, float logicalWidth, float logicalHeight)
{
    // The negated test also turns NaN sizes into an empty viewport.
    if (!(windowWidth > 0.0f && windowHeight > 0.0f && logicalWidth > 0.0f && logicalHeight > 0.0f))
    {
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    // The smaller ratio wins: 640 × 360 in 1280 × 960 gives scale 2, a 1280 × 720 picture and y =
    // 120.
    const float scale = std::min(windowWidth / logicalWidth, windowHeight / logicalHeight);
    const float w = logicalWidth * scale;
    const float h = logicalHeight * scale;
    return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h, scale};
}

std::optional<Vector2> LogicalScreen::WindowToNormalised(const Viewport& v, Vector2 p)
{
    if (!(v.width > 0.0f && v.height > 0.0f))
    {
        return std::nullopt;
    }
    const Vector2 n{(p.x - v.x) / v.width, (p.y - v.y) / v.height};
    if (n.x < 0.0f || n.x > 1.0f || n.y < 0.0f || n.y > 1.0f)
    {
        return std::nullopt;
    }
    return n;
}

} // namespace engine
