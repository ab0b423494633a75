#pragma once

#include <cstdint>
#include <vector>

namespace pixelart
{

/// One 8-bit RGBA pixel, straight (not premultiplied) alpha.
struct Rgba
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Rgba&) const = default;
};

/// A width x height grid of RGBA pixels, row by row from the top-left, all transparent at first.
class Image
{
public:
    Image() = default;
    /// Both sizes in pixels, >= 0.
    Image(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// The pixel at column x, row y; both must lie inside the image.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba colour);
    /// Copies `source` with its top-left corner at (x, y), replacing pixels (alpha included); parts
    /// outside this image are dropped.
    void Blit(const Image& source, int x, int y);
    /// Every pixel becomes a `factor` x `factor` block (factor >= 1), the nearest-neighbour enlargement.
    Image Scaled(int factor) const;
    /// The image laid `times` times side by side (times >= 1).
    Image RepeatedAcross(int times) const;
    /// Draws this image over `under` (same size) with ordinary alpha blending; used for previews.
    Image Over(const Image& under) const;
    /// The pixels as R, G, B, A bytes, row by row.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_bytes;
};

} // namespace pixelart
