#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine
{

using Json = nlohmann::json;

/// The deepest nesting of arrays and objects a data file may have. Real files stay far below it; a
/// deeper one is refused before it is parsed, so no reader or message ever recurses that far.
constexpr int kMaxJsonDepth = 128;
/// The largest data file read, in bytes.
constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

/// Reads and parses a JSON file. Throws DataError naming the file and, for syntax errors, the line;
/// a file that is not a regular file, too large, or nested deeper than kMaxJsonDepth is refused.
Json ReadJsonFile(const std::filesystem::path& file);
/// Parses `text` that came from `fileName` (for messages). Every parse failure (syntax, a number beyond
/// a double, too deep) is a DataError.
Json ParseJson(const std::string& text, const std::string& fileName);

/// A short, single-line excerpt of `v` for messages (at most about 60 characters).
std::string Excerpt(const Json& v);

/// `v` as a whole number in [minimum, maximum], or nothing (not an integer, or out of range).
std::optional<int64_t> IntegerIn(const Json& v, int64_t minimum, int64_t maximum);

} // namespace engine
