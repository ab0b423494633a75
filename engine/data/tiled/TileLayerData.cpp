/*
 * Decodes a Tiled layer's tile ids from a JSON list or from base64 text, which may be compressed
 * with zlib or gzip. Read picks the route from the layer's encoding and compression; the base64
 * route runs DecodeBase64, then Inflate if needed, and joins four bytes into each id. Both routes
 * check the amount of data against the cell count, so the result has exactly one id per cell.
 * Problems are reported through layer.Fail, and the code after those calls relies on it not
 * returning.
 */
#include "engine/data/tiled/TileLayerData.h"

#include "engine/data/tiled/TiledJsonReader.h"

#include <zlib.h>

#include <algorithm>

namespace engine
{

namespace
{

// Gives the 6-bit value of a character in the standard base64 alphabet, such as 0 for 'A', 26 for
// 'a' and 52 for '0'. Everything else gives -1; the caller handles '=' and whitespace before
// asking.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return -1;
}

std::vector<uint32_t> FromList(const TiledJsonReader& layer, const Json& data, size_t cellCount)
{
    if (data.size() != cellCount)
    {
        layer.Fail("\"data\" holds " + std::to_string(data.size()) + " tiles, the layer has " +
                   std::to_string(cellCount) + " cells");
    }
    std::vector<uint32_t> ids;
    ids.reserve(cellCount);
    for (size_t i = 0; i < data.size(); ++i)
    {
        const Json& id = data[i];
        // Ids may use all 32 bits, so the range is tested in 64 bits before narrowing: 4294967295
        // passes, while -1 and 4294967296 are refused instead of wrapping to another id.
        if (!id.is_number_integer() || id.get<int64_t>() < 0 || id.get<int64_t>() > 0xffffffffll)
        {
            layer.Fail("\"data\" entry " + std::to_string(i) + " is not a tile id: " + Excerpt(id));
        }
        ids.push_back(uint32_t(id.get<int64_t>()));
    }
    return ids;
}

} // namespace

// Gathers 6 bits per character and writes three bytes after every fourth: "TWFu" has the values
// 19, 22, 5 and 46 and gives 0x4D 0x61 0x6E. Padding may be left out, since the number of leftover
// characters alone decides the tail. On false, out may hold the bytes decoded so far.
bool TileLayerData::DecodeBase64(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (char c : text)
    {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
        {
            continue;
        }
        if (c == '=')
        {
            ++padding;
            continue;
        }
        const int v = Base64Value(c);
        // Anything after padding means the text was cut and pasted wrongly.
        if (v < 0 || padding > 0)
        {
            return false;
        }
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4)
        {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover character carries only 6 bits, too few for a byte, and valid base64 has at
    // most two padding characters.
    if (count == 1 || padding > 2)
    {
        return false;
    }
    if (count == 2)
    {
        // Two characters carry 12 bits, of which the top 8 are the byte and the low 4 are dropped:
        // "TQ" gives 0x4D0, so the byte is 0x4D.
        out.push_back(uint8_t(bits >> 4));
    }
    else if (count == 3)
    {
        // Three characters carry 18 bits: two whole bytes, with the low 2 bits dropped.
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return true;
}

// Returns an empty string on success, when out holds exactly `expected` bytes, and otherwise the
// problem as text for the caller's message. After a failure out may hold partial output, so it
// must not be used.
std::string TileLayerData::Inflate(const std::vector<uint8_t>& in, bool gzip, size_t expected,
                                   std::vector<uint8_t>& out)
{
    out.clear();
    z_stream z{};
    // A window size of 15 makes zlib expect its own header and trailer; adding 16 makes it expect
    // the gzip format instead.
    if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK)
    {
        return "cannot start decompression";
    }
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    // The output grows with what the stream really holds, never to the declared size up front: a few
    // bytes of data must not be able to ask for gigabytes. One byte past `expected` tells a longer layer.
    constexpr size_t kChunk = 64 * 1024;
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= expected)
    {
        const size_t had = out.size();
        // Offers up to 64 KiB more per pass, capped at one byte past the limit. For an expected
        // 100000 bytes, the buffer is sized to 65536 and, if that fills up, to 100001. The loop
        // condition guarantees room for at least one byte.
        out.resize(std::min(expected + 1, had + kChunk));
        z.next_out = out.data() + had;
        z.avail_out = uInt(out.size() - had);
        rc = inflate(&z, Z_NO_FLUSH);
        // Trims the buffer to what was really written, so its size is both the running total and
        // the place where the next pass continues.
        out.resize(out.size() - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
        {
            break;
        }
        // Z_OK with no new output and no input left means the stream is waiting for bytes that
        // will not come.
        if (rc == Z_OK && out.size() == had && z.avail_in == 0)
        {
            break;
        }
    }
    // Both values are taken before inflateEnd closes the stream, because the error text below
    // still needs them.
    const std::string message = z.msg != nullptr ? z.msg : "";
    const bool inputUsedUp = z.avail_in == 0;
    inflateEnd(&z);
    const size_t produced = out.size();
    if (produced > expected)
    {
        out.clear();
        return "decompresses to more than the layer's " + std::to_string(expected) + " bytes";
    }
    if (rc == Z_STREAM_END)
    {
        if (produced == expected)
        {
            return "";
        }
        return "decompresses to " + std::to_string(produced) + " bytes, the layer needs " +
               std::to_string(expected);
    }
    // Running out of input before Z_STREAM_END means truncated data; a zlib error such as a bad
    // header or checksum falls through to the "damaged" message.
    if ((rc == Z_BUF_ERROR || rc == Z_OK) && inputUsedUp)
    {
        return "the compressed data is cut short";
    }
    return "the compressed data is damaged" + (message.empty() ? "" : " (" + message + ")");
}

std::vector<uint32_t> TileLayerData::Read(const TiledJsonReader& layer, size_t cellCount)
{
    const Json* data = layer.Find("data");
    if (data == nullptr)
    {
        if (layer.Find("chunks") != nullptr)
        {
            layer.Fail("the layer is stored in chunks, as infinite maps are; turn \"Infinite\" off");
        }
        layer.Fail("missing field \"data\"");
    }
    const std::string encoding = layer.String("encoding", "csv");
    const std::string compression = layer.String("compression", "");
    if (encoding == "csv")
    {
        if (!data->is_array())
        {
            layer.Fail("\"data\" expects a list of tile ids (encoding \"csv\"), got " +
                       std::string(data->type_name()));
        }
        if (!compression.empty())
        {
            layer.Fail("compression \"" + compression + "\" needs base64 encoding");
        }
        return FromList(layer, *data, cellCount);
    }
    if (encoding != "base64")
    {
        layer.Fail("unknown encoding \"" + encoding + "\" (expected \"csv\" or \"base64\")");
    }
    if (!data->is_string())
    {
        layer.Fail("\"data\" expects base64 text (encoding \"base64\")");
    }
    if (!compression.empty() && compression != "zlib" && compression != "gzip")
    {
        layer.Fail("unknown compression \"" + compression + "\" (supported: none, \"zlib\", \"gzip\")");
    }
    std::vector<uint8_t> bytes;
    if (!DecodeBase64(data->get<std::string>(), bytes))
    {
        layer.Fail("\"data\" is not valid base64");
    }
    // Each cell takes a 32-bit id, so a layer of 10 by 10 cells needs 400 bytes.
    const size_t expected = cellCount * 4;
    if (!compression.empty())
    {
        std::vector<uint8_t> raw;
        const std::string problem = Inflate(bytes, compression == "gzip", expected, raw);
        if (!problem.empty())
        {
            layer.Fail("\"data\" (" + compression + "): " + problem);
        }
        bytes = std::move(raw);
    }
    // This is the only size check for uncompressed data; Inflate has already enforced the same
    // size for compressed data. It keeps the loop below from reading past the end of the bytes.
    if (bytes.size() != expected)
    {
        layer.Fail("\"data\" holds " + std::to_string(bytes.size()) + " bytes, the layer's " +
                   std::to_string(cellCount) + " cells need " + std::to_string(expected));
    }
    std::vector<uint32_t> ids(cellCount);
    for (size_t i = 0; i < cellCount; ++i)
    {
        // The ids are stored low byte first, and building them with shifts gives the same result
        // on any host byte order. The bytes 01 02 00 00 give 0x0201, which is 513.
        ids[i] = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 | uint32_t(bytes[i * 4 + 2]) << 16 |
                 uint32_t(bytes[i * 4 + 3]) << 24;
    }
    return ids;
}

} // namespace engine
