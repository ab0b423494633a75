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

/// The whole of `text` as a finite float; false for anything else ("nan", "1.5s", "").
inline bool ParseFloat(const std::string& text, float& out)
{
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
    {
        return false;
    }
    out = v;
    return true;
}

} // namespace app
