#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class TiledJsonReader;

/// The cells of a tile layer as the map editor stores them: "data" is a list of ids, or base64 text
/// (encoding "base64") of little-endian 32-bit ids, optionally compressed ("zlib" or "gzip").
class TileLayerData
{
public:
    /// Reads `cellCount` ids from the layer's "data", "encoding" and "compression" members. Fails through
    /// `layer` when the data is malformed, compressed in an unsupported way, or holds the wrong number of
    /// ids.
    static std::vector<uint32_t> Read(const TiledJsonReader& layer, size_t cellCount);

    /// Decodes standard base64 (with or without padding; whitespace is ignored). Returns false at the
    /// first character outside the alphabet or a truncated group.
    static bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out);
    /// Inflates a zlib (`gzip` false) or gzip stream that must hold exactly `expected` bytes. Returns an
    /// empty string on success, else what went wrong.
    static std::string Inflate(const std::vector<uint8_t>& in, bool gzip, size_t expected,
                               std::vector<uint8_t>& out);
};

} // namespace engine
