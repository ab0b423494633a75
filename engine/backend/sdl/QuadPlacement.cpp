/*
 * Turns a rectangle in an object's local plane into the upright rectangle, clockwise angle and
 * flips that SDL can draw. PlaneFrame carries the plane's origin and axes out of the transform,
 * WorldToOutput carries world points on to pixels, and Place combines the two. QuarterTurn adjusts
 * a finished placement and relies on the mirroring that Place recorded.
 */
#include "engine/backend/sdl/QuadPlacement.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine
{

PlaneFrame PlaneFrame::Of(const Transform& t)
{
    // Subtracting the transformed origin leaves pure directions, with scale and rotation still in
    // their lengths and angles.
    const Vector2 o = t.TransformPoint({0.0f, 0.0f, 0.0f}).XY();
    return {o, t.TransformPoint({1.0f, 0.0f, 0.0f}).XY() - o, t.TransformPoint({0.0f, 1.0f, 0.0f}).XY() - o};
}

WorldToOutput WorldToOutput::Of(const Camera& camera, const Viewport& viewport)
{
    return {camera.GetViewPosition(), camera.PixelsPerUnit(), camera.GetLogicalSize(), viewport};
}

Vector2 WorldToOutput::Point(Vector2 world) const
{
    const Vector2 d = (world - view) * pixelsPerUnit;
    const Vector2 logical{logicalSize.x * 0.5f + d.x, logicalSize.y * 0.5f - d.y};
    return {viewport.x + logical.x * viewport.width / logicalSize.x,
            viewport.y + logical.y * viewport.height / logicalSize.y};
}

QuadPlacement QuadPlacement::Place(const PlaneFrame& frame, const WorldToOutput& mapping, float x0, float y0,
                                   float x1, float y1, bool flipH, bool flipV)
{
    QuadPlacement q;
    Vector2 xAxis = frame.xAxis;
    const float det = xAxis.x * frame.yAxis.y - xAxis.y * frame.yAxis.x;
    const float sx = xAxis.Magnitude();
    // Written as negated comparisons so that NaN fails them too and yields the default, invisible
    // placement.
    if (!(std::abs(det) > 1e-12f) || !(sx > 0.0f))
    {
        return q;
    }
    if (det < 0.0f)
    {
        // Turn the mirrored plane back and flip the picture instead: SDL only turns and flips.
        xAxis = -xAxis;
        // Negating the axis negates local x, so the range [1, 3] becomes [-3, -1] and covers the
        // same world points.
        const float nx0 = -x1;
        x1 = -x0;
        x0 = nx0;
        flipH = !flipH;
        q.mirrored = true;
    }
    // The determinant is the area spanned by the axes: (2, 0) and (0, 3) give 6 / 2 = 3.
    const float sy = std::abs(det) / sx;
    const Vector2 centre = frame.origin + xAxis * ((x0 + x1) * 0.5f) + frame.yAxis * ((y0 + y1) * 0.5f);
    const Vector2 c = mapping.Point(centre);
    const float scale = mapping.Scale();
    q.width = (x1 - x0) * sx * scale;
    q.height = (y1 - y0) * sy * scale;
    q.x = c.x - q.width * 0.5f;
    q.y = c.y - q.height * 0.5f;
    // World angles run counter-clockwise with y up; on screen y runs down, so SDL's clockwise is ours.
    q.angleDegrees = -double(std::atan2(xAxis.y, xAxis.x)) * double(kRadToDeg);
    if (std::abs(q.angleDegrees) < 1e-4)
    {
        // Exactly 0, because the reach below compares with 0.0 to tell an upright rectangle.
        q.angleDegrees = 0.0;
    }
    q.flipH = flipH;
    q.flipV = flipV;
    // A turned rectangle stays within the circle through its corners.
    const float reach = q.angleDegrees == 0.0 ? 0.0f : std::max(q.width, q.height) * 0.5f;
    const Viewport& v = mapping.viewport;
    q.visible = q.x + q.width + reach > v.x && q.x - reach < v.x + v.width && q.y + q.height + reach > v.y &&
                q.y - reach < v.y + v.height;
    return q;
}

void QuadPlacement::QuarterTurn()
{
    // The centre is taken before the swap: 40 × 20 at (0, 0) becomes 20 × 40 at (10, -10).
    const float cx = x + width * 0.5f;
    const float cy = y + height * 0.5f;
    std::swap(width, height);
    x = cx - width * 0.5f;
    y = cy - height * 0.5f;
    angleDegrees += mirrored ? -90.0 : 90.0;
}

} // namespace engine
