#pragma once

#include "engine/core/Math.h"
#include "engine/render/LogicalScreen.h"

namespace engine
{

class Camera;
class Transform;

/// An object's local plane as seen in the world: world = origin + x · xAxis + y · yAxis (world units).
struct PlaneFrame
{
    Vector2 origin;
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};

    /// The plane of a transform's local x and y axes, its whole parent chain (scale, rotation, mirroring)
    /// included.
    static PlaneFrame Of(const Transform& transform);
};

/// World points to output pixels through a camera and the viewport the logical picture fills.
struct WorldToOutput
{
    Vector2 view;               ///< the camera's view centre, shake included, world units
    float pixelsPerUnit = 1.0f; ///< logical pixels per world unit
    Vector2 logicalSize{LogicalScreen::kWidth, LogicalScreen::kHeight};
    Viewport viewport;

    static WorldToOutput Of(const Camera& camera, const Viewport& viewport);
    /// A world point in output pixels (y down).
    Vector2 Point(Vector2 world) const;
    /// Output pixels per world unit.
    float Scale() const { return pixelsPerUnit * viewport.width / logicalSize.x; }
};

/// A rectangle of a local plane the way SDL draws a picture: an upright destination rectangle in output
/// pixels, turned clockwise about its centre by `angleDegrees`, the picture flipped before turning.
struct QuadPlacement
{
    float x = 0.0f; ///< left edge before turning, output pixels
    float y = 0.0f; ///< top edge before turning, output pixels
    float width = 0.0f;
    float height = 0.0f;
    double angleDegrees = 0.0;
    bool flipH = false;
    bool flipV = false;
    /// The plane itself is mirrored (a half turn about the vertical axis or a negative scale); a quarter
    /// turn of the picture inside it then runs the other way.
    bool mirrored = false;
    bool visible = false; ///< false when the plane has no area or the rectangle misses the viewport

    /// Places the local rectangle [x0, x1] × [y0, y1] (x0 < x1, y0 < y1) whose picture's left edge is at
    /// x0 and top edge at y1, flipped as asked. Assumes the plane has no shear.
    static QuadPlacement Place(const PlaneFrame& frame, const WorldToOutput& mapping, float x0, float y0,
                               float x1, float y1, bool flipH, bool flipV);
    /// Swaps width and height about the centre and adds a quarter turn clockwise on screen (counter-
    /// clockwise when the plane is mirrored): the picture's columns then run down the rectangle's rows.
    void QuarterTurn();
};

} // namespace engine
