#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

/// Standard base64 with padding, as map editors write tile data; for building map fixtures.
inline std::string Base64(const std::vector<uint8_t>& bytes)
{
    static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        uint32_t n = uint32_t(bytes[i]) << 16;
        n |= i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0;
        n |= i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0;
        out += k[(n >> 18) & 63];
        out += k[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? k[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? k[n & 63] : '=';
    }
    return out;
}

} // namespace testsupport
