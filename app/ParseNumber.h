#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app
{

/// The whole of `text` as an integer of type T; false for anything else ("12x", "", out of range).
template <class T> bool ParseInteger(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

/// The whole of `text` as a finite float in plain decimal form ("0.5", "-2", "1e-3"); false for anything
/// else: spaces, a '+', hexadecimal, "nan", "inf", "1.5s", "". The same syntax as ParseInteger's, so
/// that every number of the command line and of scripts reads alike.
inline bool ParseFloat(const std::string& text, float& out)
{
    const char* end = text.data() + text.size();
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(v))
    {
        return false;
    }
    out = v;
    return true;
}

} // namespace app
