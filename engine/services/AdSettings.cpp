/*
 * Turns the ad settings file and the mode word into checked values. Load starts from the defaults
 * in AdSettings and overwrites only the members present in the file. The first bad member throws
 * DataError, so a caller never receives half-read settings.
 */
#include "engine/services/AdSettings.h"

#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <cmath>

namespace engine
{

namespace
{

float ReadSeconds(const Json& j, const char* name, float fallback, const std::string& file)
{
    if (!j.contains(name))
    {
        return fallback;
    }
    const Json& v = j.at(name);
    // The order matters: is_number() must pass before get<double>() is tried. 600 is accepted; 0
    // and 601 are not.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0.0 ||
        v.get<double>() > 600.0)
    {
        throw DataError(file, name, "must be a number of seconds above 0 and at most 600");
    }
    return v.get<float>();
}

} // namespace

std::optional<AdMode> ParseAdMode(std::string_view text)
{
    if (text == "ready")
    {
        return AdMode::Ready;
    }
    if (text == "never")
    {
        return AdMode::Never;
    }
    if (text == "fail")
    {
        return AdMode::Fail;
    }
    if (text == "skip")
    {
        return AdMode::Skip;
    }
    return std::nullopt;
}

AdSettings AdSettings::Load(const std::filesystem::path& file)
{
    AdSettings s;
    std::error_code ec;
    // With the error_code overload, a failed lookup counts as a missing file and gives the
    // defaults instead of throwing.
    if (!std::filesystem::exists(file, ec))
    {
        return s;
    }
    const std::string name = file.string();
    Json j = ReadJsonFile(file);
    if (!j.is_object())
    {
        throw DataError(name, "", "must be a JSON object");
    }
    if (j.contains("gameId"))
    {
        const Json& id = j.at("gameId");
        // A JSON number such as 123 becomes empty text here and fails the digit check below, just
        // as "12a" does.
        std::string text = id.is_string() ? id.get<std::string>() : std::string();
        bool decimal = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        if (!decimal)
        {
            throw DataError(name, "gameId", "must be a text of decimal digits");
        }
        s.gameId = text;
    }
    if (j.contains("placements"))
    {
        const Json& list = j.at("placements");
        if (!list.is_array())
        {
            throw DataError(name, "placements", "must be a list of names");
        }
        // A list in the file replaces the default names rather than adding to them, so an empty
        // list leaves no placement to fill.
        s.placements.clear();
        for (const Json& p : list)
        {
            if (!p.is_string() || p.get<std::string>().empty())
            {
                throw DataError(name, "placements", "every placement must be a non-empty name");
            }
            s.placements.push_back(p.get<std::string>());
        }
    }
    s.loadSeconds = ReadSeconds(j, "loadSeconds", s.loadSeconds, name);
    s.videoSeconds = ReadSeconds(j, "videoSeconds", s.videoSeconds, name);
    return s;
}

} // namespace engine
