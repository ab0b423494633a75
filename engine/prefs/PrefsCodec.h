#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine
{

/// Outcome of reading the text of a preferences file.
struct PrefsParseResult
{
    /// True when the text is one JSON object whose every value is an int32.
    bool ok = false;
    /// The keys and values, filled only when `ok`.
    std::map<std::string, int32_t> values;
    /// Why the text was refused, filled only when not `ok`.
    std::string problem;
};

/// The on-disk form of the preferences: one JSON object of integers, keys sorted, one key a line.
class PrefsCodec
{
public:
    /// Accepts exactly one JSON object with unique keys and int32 values; anything else (other value
    /// types, fractions, numbers outside int32, repeated keys, trailing text) is refused with a reason.
    static PrefsParseResult Parse(std::string_view text);
    /// Writes `values` as indented JSON with a final newline into `out`. Fails (returning false and a
    /// reason in `problem`) only for keys that are not valid UTF-8, which JSON cannot carry.
    static bool Format(const std::map<std::string, int32_t>& values, std::string& out, std::string& problem);
};

} // namespace engine
