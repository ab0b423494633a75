/*
 * Keeps pixels in one flat byte vector, four bytes each, and reaches single pixels through At and
 * Set, which assert that the coordinates are inside. Blit clips before calling them; Scaled,
 * RepeatedAcross and Over fill a new image and leave this one unchanged.
 */
#include "tools/pixelart/Image.h"

#include <cassert>
#include <cstddef>

namespace pixelart
{

Image::Image(int width, int height)
    : m_width(width), m_height(height), m_bytes(size_t(width) * size_t(height) * 4, 0)
{
    assert(width >= 0 && height >= 0);
}

Rgba Image::At(int x, int y) const
{
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height);
    // Offset of the red byte: in an image 10 wide, (3, 2) gives (2 * 10 + 3) * 4 = 92.
    const size_t i = (size_t(y) * size_t(m_width) + size_t(x)) * 4;
    return {m_bytes[i], m_bytes[i + 1], m_bytes[i + 2], m_bytes[i + 3]};
}

void Image::Set(int x, int y, Rgba colour)
{
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height);
    const size_t i = (size_t(y) * size_t(m_width) + size_t(x)) * 4;
    m_bytes[i] = colour.r;
    m_bytes[i + 1] = colour.g;
    m_bytes[i + 2] = colour.b;
    m_bytes[i + 3] = colour.a;
}

void Image::Blit(const Image& source, int x, int y)
{
    for (int sy = 0; sy < source.Height(); ++sy)
    {
        for (int sx = 0; sx < source.Width(); ++sx)
        {
            const int dx = x + sx;
            const int dy = y + sy;
            // Clipping happens per pixel, so x and y may be negative: x = -2 drops the first two
            // source columns.
            if (dx >= 0 && dy >= 0 && dx < m_width && dy < m_height)
            {
                Set(dx, dy, source.At(sx, sy));
            }
        }
    }
}

Image Image::Scaled(int factor) const
{
    assert(factor >= 1);
    Image out(m_width * factor, m_height * factor);
    for (int y = 0; y < out.Height(); ++y)
    {
        for (int x = 0; x < out.Width(); ++x)
        {
            // Integer division picks the source pixel: with factor 3, columns 3, 4 and 5 read
            // column 1.
            out.Set(x, y, At(x / factor, y / factor));
        }
    }
    return out;
}

Image Image::RepeatedAcross(int times) const
{
    assert(times >= 1);
    Image out(m_width * times, m_height);
    for (int i = 0; i < times; ++i)
    {
        out.Blit(*this, i * m_width, 0);
    }
    return out;
}

Image Image::Over(const Image& under) const
{
    assert(under.Width() == m_width && under.Height() == m_height);
    Image out(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            const Rgba top = At(x, y);
            const Rgba bottom = under.At(x, y);
            auto mix = [&](uint8_t t, uint8_t b)
            {
                // Adding 127 rounds to nearest: t = 200, b = 100 and alpha 128 give 38427 / 255 =
                // 150.
                return uint8_t((t * top.a + b * (255 - top.a) + 127) / 255);
            };
            // The result is opaque whatever alpha `under` has.
            out.Set(x, y, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255});
        }
    }
    return out;
}

} // namespace pixelart
