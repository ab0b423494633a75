/*
 * Loads JSON data files and turns the failures of file access and parsing into DataError. A file
 * passes checks on its kind and size before it is read, then a nesting scan, then the nlohmann
 * parser. The other helpers serve the field readers: one shortens a value for messages, the other
 * extracts whole numbers without wrapping large ones.
 */
#include "engine/data/Json.h"

#include "engine/data/DataError.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine
{

namespace
{

// The line of byte `at` (1-based), for messages.
long LineAt(const std::string& text, size_t at)
{
    size_t upTo = std::min(text.size(), at);
    return 1 + long(std::count(text.begin(), text.begin() + long(upTo), '\n'));
}

// Scans the text once, outside strings, so a file nested thousands deep fails before any parsing.
void CheckDepth(const std::string& text, const std::string& fileName)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it stay uncounted.
            if (c == '\\')
            {
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            // Level 128 passes and the 129th opening bracket throws. Brackets are counted but not
            // matched; pairing them is left to the parser.
            if (++depth > kMaxJsonDepth)
            {
                throw DataError(fileName, "line " + std::to_string(LineAt(text, i)),
                                "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            }
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
    }
}

} // namespace

Json ParseJson(const std::string& text, const std::string& fileName)
{
    CheckDepth(text, fileName);
    try
    {
        return Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        // parse_error derives from Json::exception, so this handler has to come before the general
        // one.
        std::string what = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] parse error at line ..., column ...: "
        size_t colon = what.find(": ", what.find("column"));
        std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        // The parser counts bytes from 1 and LineAt from 0; the test keeps a byte of 0 from
        // wrapping round.
        throw DataError(fileName, "line " + std::to_string(LineAt(text, e.byte > 0 ? e.byte - 1 : 0)),
                        "not valid JSON: " + detail);
    }
    catch (const Json::exception& e)
    {
        // A number beyond a double, for one, is reported this way.
        std::string what = e.what();
        // Drops the "[json.exception...]" prefix. This exception carries no byte offset, so no
        // line is given.
        size_t bracket = what.find("] ");
        throw DataError(fileName, "",
                        "not valid JSON: " +
                            (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }
}

Json ReadJsonFile(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status))
    {
        throw DataError(file.string(), "", "cannot open file");
    }
    // Checked before opening, since a directory cannot be read as text and opening a pipe could
    // block.
    if (!std::filesystem::is_regular_file(status))
    {
        throw DataError(file.string(), "", "not a regular file");
    }
    if (std::filesystem::file_size(file, ec) > kMaxJsonFileBytes || ec)
    {
        throw DataError(file.string(), "", "larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MB");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw DataError(file.string(), "", "cannot open file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        throw DataError(file.string(), "", "cannot read file");
    }
    return ParseJson(text.str(), file.string());
}

// Compact output escapes newlines, which keeps the text on one line. Bytes that are not valid
// UTF-8 are replaced, because dump would otherwise throw while an error message is being built.
std::string Excerpt(const Json& v)
{
    constexpr size_t kMax = 60;
    // A value built by the parser is at most kMaxJsonDepth deep, so this dump's recursion is bounded.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMax)
    {
        text = text.substr(0, kMax) + "...";
    }
    return text;
}

std::optional<int64_t> IntegerIn(const Json& v, int64_t minimum, int64_t maximum)
{
    // A number written as 3.0 is stored as a float and gives nothing here.
    if (!v.is_number_integer())
    {
        return std::nullopt;
    }
    if (v.is_number_unsigned())
    {
        // The parser stores non-negative integers as unsigned. Comparing before the cast keeps a
        // value above the int64_t range from turning negative.
        const uint64_t u = v.get<uint64_t>();
        if (maximum < 0 || u > uint64_t(maximum))
        {
            return std::nullopt;
        }
        return int64_t(u);
    }
    const int64_t n = v.get<int64_t>();
    if (n < minimum || n > maximum)
    {
        return std::nullopt;
    }
    return n;
}

} // namespace engine
