/*
 * Builds a PNG in memory and leaves saving it to the caller. Encode sets the chunk order: header,
 * pixel data, end marker. FilterRows prepares the pixels so that zlib can pack them tighter, and
 * PutChunk frames each block with its length and the checksum from ChunkCrc.
 */
#include "tools/pixelart/PngWriter.h"

#include <cstdlib>
#include <stdexcept>
#include <zlib.h>

namespace pixelart
{

namespace
{

// PNG stores integers with the high byte first; shifting gives that on any host. 1000 becomes 00
// 00 03 E8.
void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// The 13-byte header therefore takes 25 bytes in all.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data)
{
    PutBe32(out, uint32_t(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, PngWriter::ChunkCrc(type, data));
}

// Picks the neighbour nearest to a + b - c. Ties must go to a, then b, then c, as decoders do the
// same: a = 50, b = 80, c = 60 gives p = 70, where b and c tie at 10, so 80 is returned.
uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
    {
        return uint8_t(a);
    }
    return uint8_t(pb <= pc ? b : c);
}

// Each row gets the filter whose output has the smallest sum of magnitudes, the usual heuristic for
// true-colour images; flat pixel-art rows mostly pick "sub" or "up" and shrink well.
std::vector<uint8_t> FilterRows(const Image& image)
{
    const size_t stride = size_t(image.Width()) * 4;
    const std::vector<uint8_t>& px = image.Bytes();
    std::vector<uint8_t> out;
    // Each row carries one extra byte in front for its filter type.
    out.reserve((stride + 1) * size_t(image.Height()));
    std::vector<uint8_t> candidate(stride);
    std::vector<uint8_t> best(stride);
    for (int y = 0; y < image.Height(); ++y)
    {
        const uint8_t* row = px.data() + size_t(y) * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        uint64_t bestScore = UINT64_MAX;
        uint8_t bestType = 0;
        for (uint8_t type = 0; type < 5; ++type)
        {
            uint64_t score = 0;
            for (size_t i = 0; i < stride; ++i)
            {
                // Four bytes back is the same channel of the pixel to the left. Neighbours outside
                // the image count as 0, and all are read from the original pixels, not from
                // filtered output.
                const int a = i >= 4 ? row[i - 4] : 0;
                const int b = up ? up[i] : 0;
                const int c = up && i >= 4 ? up[i - 4] : 0;
                int predictor = 0;
                switch (type)
                {
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    predictor = (a + b) / 2;
                    break;
                case 4:
                    predictor = Paeth(a, b, c);
                    break;
                default:
                    break;
                }
                // The difference wraps modulo 256 and the decoder's addition undoes it: 5 - 250 is
                // stored as 11.
                candidate[i] = uint8_t(row[i] - predictor);
                // Read as signed, 255 counts as 1, so small steps down score as low as small steps
                // up.
                score += uint64_t(std::abs(int(int8_t(candidate[i]))));
            }
            // Strictly less means the lowest type wins a tie; an all-zero row scores 0 at once and
            // stays unfiltered.
            if (score < bestScore)
            {
                bestScore = score;
                bestType = type;
                best.swap(candidate);
                candidate.resize(stride);
            }
        }
        out.push_back(bestType);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

} // namespace

uint32_t PngWriter::ChunkCrc(std::string_view type, const std::vector<uint8_t>& data)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(type.data()), uInt(type.size()));
    // zlib treats a null buffer as a request for the initial value, which would reset the sum.
    if (!data.empty())
    {
        crc = crc32(crc, data.data(), uInt(data.size()));
    }
    return uint32_t(crc);
}

std::vector<uint8_t> PngWriter::Encode(const Image& image)
{
    // PNG forbids zero sizes, and negative ones would turn huge in the unsigned casts below.
    if (image.Width() < 1 || image.Height() < 1)
    {
        throw std::invalid_argument("a PNG needs at least one pixel");
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    std::vector<uint8_t> header;
    PutBe32(header, uint32_t(image.Width()));
    PutBe32(header, uint32_t(image.Height()));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // depth 8, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);

    const std::vector<uint8_t> raw = FilterRows(image);
    // This is the worst-case size; compress2 replaces it with the real length, to which the buffer
    // is then cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    {
        throw std::runtime_error("zlib could not compress the image");
    }
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace pixelart
