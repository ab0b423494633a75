#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

/// A rectangle of an image in pixels, measured from the image's top-left corner, y down (as image
/// editors show it).
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

/// One frame of a sprite sheet: where it sits in the sheet's image and how it maps to the world. Pixels
/// are not decoded here; the drawing backend loads the image itself.
struct Sprite
{
    std::string name;            ///< asset name, "sheet/frame"
    std::string sheet;           ///< sheet name, the part before the last '/'
    std::string frame;           ///< frame name within the sheet
    std::filesystem::path image; ///< the sheet's image file
    PixelRect rect;              ///< the frame's pixels in the image
    /// The point the object's position stands on, as fractions of the frame: (0, 0) is the bottom-left
    /// corner, (0.5, 0) the middle of the bottom edge.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f; ///< image pixels per world unit, > 0

    /// Size of the frame in world units (rect / pixelsPerUnit).
    Vector2 WorldSize() const
    {
        return {float(rect.width) / pixelsPerUnit, float(rect.height) / pixelsPerUnit};
    }
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace engine
