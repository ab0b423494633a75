/*
 * Checks PngWriter by round trip: Pattern draws an image, the writer encodes it, and Decode, which
 * relies on zlib but not on the writer, turns the bytes back into pixels for comparison. Decode
 * throws on a malformed file, which fails the running test.
 */
#include "tools/pixelart/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace pixelart
{
namespace
{

// The caller must leave four readable bytes at `at`. The casts come before the shifts because a
// uint8_t promotes to signed int, which a byte of 0x80 or more shifted by 24 would not fit.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Ties go to a, then b, then c, and the order decides the result: a 6, b 12, c 10 gives p 8 with
// distances 2, 4, 2, so 6 is returned, not 10.
int PaethOf(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

struct Decoded
{
    int width = 0;
    int height = 0;
    std::vector<std::string> chunks;
    std::vector<uint8_t> rgba;
};

// An independent reader for what the writer promises (8-bit RGBA, no interlace): walks the chunks
// checking each CRC with zlib's own crc32, inflates the IDAT data and undoes all five row filters.
Decoded Decode(const std::vector<uint8_t>& png)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin()))
    {
        throw std::runtime_error("no PNG signature");
    }
    Decoded out;
    std::vector<uint8_t> packed;
    for (size_t at = 8; at < png.size();)
    {
        const uint32_t length = Be32(png, at);
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        uLong crc = crc32(0L, Z_NULL, 0);
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from at + 4.
        crc = crc32(crc, png.data() + at + 4, uInt(length + 4));
        if (uint32_t(crc) != Be32(png, at + 8 + length))
        {
            throw std::runtime_error("bad CRC on " + type);
        }
        const uint8_t* data = png.data() + at + 8;
        if (type == "IHDR")
        {
            out.width = int(Be32(png, at + 8));
            out.height = int(Be32(png, at + 12));
            if (length != 13 || data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 ||
                data[12] != 0)
            {
                throw std::runtime_error("not plain 8-bit RGBA");
            }
        }
        else if (type == "IDAT")
        {
            packed.insert(packed.end(), data, data + length);
        }
        out.chunks.push_back(type);
        at += 12 + length;
    }
    const size_t stride = size_t(out.width) * 4;
    std::vector<uint8_t> raw((stride + 1) * size_t(out.height));
    // Capacity going in, inflated size coming out: too much data makes uncompress fail, too little
    // leaves rawSize short of the buffer.
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK ||
        rawSize != raw.size())
    {
        throw std::runtime_error("IDAT does not inflate to the image size");
    }
    out.rgba.resize(stride * size_t(out.height));
    for (int y = 0; y < out.height; ++y)
    {
        const uint8_t type = raw[size_t(y) * (stride + 1)];
        const uint8_t* in = raw.data() + size_t(y) * (stride + 1) + 1;
        uint8_t* row = out.rgba.data() + size_t(y) * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i)
        {
            // The neighbours are already decoded bytes, four back for the same channel of the
            // pixel to the left; outside the image they count as 0.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= 4 ? up[i - 4] : 0;
            const int predictor = type == 0   ? 0
                                  : type == 1 ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                  : type == 4 ? PaethOf(a, b, c)
                                              : -1;
            if (predictor < 0)
            {
                throw std::runtime_error("unknown filter type " + std::to_string(type));
            }
            // The sum wraps modulo 256: 250 + 10 is stored as 4.
            row[i] = uint8_t(in[i] + predictor);
        }
    }
    return out;
}

// Flat runs, gradients and noise side by side, with partial alpha, so that rows pick different
// filters and any slip in one of them changes pixels.
Image Pattern(int width, int height)
{
    Image image(width, height);
    // Fixed start, so equal sizes give equal images; the same-bytes test relies on it.
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            seed = seed * 1664525u + 1013904223u;
            Rgba c;
            // Cells of 5x3 pixels cycle through the three fills: x 7, y 4 gives 1 + 1 = 2, the
            // noise.
            switch ((x / 5 + y / 3) % 3)
            {
            case 0:
                c = {200, 40, 60, 255};
                break;
            case 1:
                // The casts wrap: alpha climbs to 255 at x 127 and restarts from 0 at x 128.
                c = {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x * y), uint8_t(128 + x)};
                break;
            default:
                c = {uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), uint8_t(seed)};
                break;
            }
            image.Set(x, y, c);
        }
    }
    return image;
}

TEST(PngWriter, DecodesBackToTheSamePixels)
{
    // 1x1 has no neighbours, 1x40 no left one and 40x1 no upper one, so the filters also meet the
    // image edges.
    const struct
    {
        int width, height;
    } sizes[] = {{1, 1}, {1, 40}, {40, 1}, {37, 23}, {256, 64}};
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const Image image = Pattern(s.width, s.height);
        const Decoded back = Decode(PngWriter::Encode(image));
        EXPECT_EQ(back.width, s.width);
        EXPECT_EQ(back.height, s.height);
        EXPECT_EQ(back.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_EQ(back.rgba, image.Bytes());
    }
}

TEST(PngWriter, SamePixelsGiveSameBytesAndAnEmptyImageIsRefused)
{
    EXPECT_EQ(PngWriter::Encode(Pattern(30, 30)), PngWriter::Encode(Pattern(30, 30)));
    EXPECT_THROW(PngWriter::Encode(Image(0, 4)), std::invalid_argument);
}

} // namespace
} // namespace pixelart
