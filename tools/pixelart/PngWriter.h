#pragma once

#include "tools/pixelart/Image.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pixelart
{

/// Encodes images as PNG files: 8-bit RGBA, no interlace, one IDAT chunk, no timestamp or text chunks,
/// so the same pixels always give the same bytes (for one zlib build).
class PngWriter
{
public:
    /// The whole file: signature, IHDR, IDAT, IEND. The image must be at least 1 x 1.
    static std::vector<uint8_t> Encode(const Image& image);
    /// The CRC-32 a PNG chunk carries, over its type and data.
    static uint32_t ChunkCrc(std::string_view type, const std::vector<uint8_t>& data);
};

} // namespace pixelart
