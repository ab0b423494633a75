/*
 * Reads the first 24 bytes of a file, checks that they open a PNG and decodes the two sizes,
 * throwing DataError on each failure.
 */
#include "engine/render/ImageSize.h"

#include "engine/data/DataError.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine
{

ImageSize ImageSize::ReadPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw DataError(file.string(), "", "cannot open the image");
    }
    // Signature (8), IHDR chunk length (4), "IHDR" (4), width (4, big-endian), height (4).
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes fails here, and the signature loop then does not run.
    bool ok = in.gcount() == std::streamsize(head.size());
    for (size_t i = 0; ok && i < 8; ++i)
    {
        ok = head[i] == kSignature[i];
    }
    ok = ok && head[12] == 'I' && head[13] == 'H' && head[14] == 'D' && head[15] == 'R';
    if (!ok)
    {
        throw DataError(file.string(), "", "not a PNG image");
    }
    // Bytes 00 00 02 80 give 640; widening before the shift keeps a high top byte out of the sign
    // bit.
    auto be32 = [&](size_t at)
    {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    uint32_t w = be32(16);
    uint32_t h = be32(20);
    // The upper limit keeps the conversion to int below from changing the value.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
    {
        throw DataError(file.string(), "", "the PNG header gives an impossible size");
    }
    return {int(w), int(h)};
}

} // namespace engine
