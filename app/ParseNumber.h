#pragma once

#include <cerrno>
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
    // The syntax is checked here and the C library converts: the browser build's standard library has no
    // floating-point from_chars. The program never changes the C locale, so the point is always '.'.
    const auto digit = [&](size_t i)
    {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    size_t i = text.starts_with('-') ? 1 : 0;
    size_t digits = 0;
    for (; digit(i); ++i, ++digits)
    {
    }
    if (i < text.size() && text[i] == '.')
    {
        for (++i; digit(i); ++i, ++digits)
        {
        }
    }
    if (digits == 0)
    {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        {
            ++i;
        }
        const size_t exponentStart = i;
        for (; digit(i); ++i)
        {
        }
        if (i == exponentStart)
        {
            return false;
        }
    }
    if (i != text.size())
    {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v))
    {
        return false;
    }
    out = v;
    return true;
}

} // namespace app
