#include "engine/data/Json.h"

#include "engine/data/DataError.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine
{

Json ParseJson(const std::string& text, const std::string& fileName)
{
    try
    {
        return Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        size_t upTo = std::min(text.size(), size_t(e.byte > 0 ? e.byte - 1 : 0));
        long line = 1 + std::count(text.begin(), text.begin() + long(upTo), '\n');
        std::string what = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] parse error at line ..., column ...: "
        size_t colon = what.find(": ", what.find("column"));
        std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        throw DataError(fileName, "line " + std::to_string(line), "not valid JSON: " + detail);
    }
}

Json ReadJsonFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw DataError(file.string(), "", "cannot open file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file.string());
}

} // namespace engine
