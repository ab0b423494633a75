#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine
{

using Json = nlohmann::json;

/// Reads and parses a JSON file. Throws DataError naming the file and, for syntax errors, the line.
Json ReadJsonFile(const std::filesystem::path& file);
/// Parses `text` that came from `fileName` (for messages).
Json ParseJson(const std::string& text, const std::string& fileName);

} // namespace engine
