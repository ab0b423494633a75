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
    /// True when the text is one JSON object with unique keys (its values may still be dropped).
    bool ok = false;
    /// The keys whose values are int32, filled only when `ok`.
    std::map<std::string, int32_t> values;
    /// The keys whose values are not int32 (another type, a fraction, beyond the range), each with why.
    std::map<std::string, std::string> dropped;
    /// Why the text was refused, filled only when not `ok`.
    std::string problem;
};

/// The on-disk form of the preferences: one JSON object of integers, keys sorted, one key a line.
class PrefsCodec
{
public:
    /// Accepts exactly one JSON object with unique keys; anything else (repeated keys, trailing text, not
    /// JSON) is refused with a reason. Of an accepted object, the int32 values are kept and the others
    /// (other types, fractions, numbers outside int32) listed in `dropped`.
    static PrefsParseResult Parse(std::string_view text);
    /// Writes `values` as indented JSON with a final newline into `out`. Fails (returning false and a
    /// reason in `problem`) only for keys that are not valid UTF-8, which JSON cannot carry.
    static bool Format(const std::map<std::string, int32_t>& values, std::string& out, std::string& problem);
};

} // namespace engine
