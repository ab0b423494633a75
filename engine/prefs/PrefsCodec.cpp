#include "engine/prefs/PrefsCodec.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

namespace engine
{

PrefsParseResult PrefsCodec::Parse(std::string_view text)
{
    using nlohmann::json;
    PrefsParseResult result;

    // The DOM keeps only the last of repeated keys, so they have to be caught while parsing; a file
    // with two different values for one key has no single meaning and counts as damaged.
    std::set<std::string, std::less<>> seen;
    std::string repeated;
    auto watchKeys = [&](int depth, json::parse_event_t event, json& parsed)
    {
        if (event == json::parse_event_t::key && depth == 1 && repeated.empty())
        {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second)
            {
                repeated = key;
            }
        }
        return true;
    };
    const json doc = json::parse(text.begin(), text.end(), watchKeys, false);

    if (doc.is_discarded())
    {
        result.problem = "not valid JSON";
        return result;
    }
    if (!doc.is_object())
    {
        result.problem = std::string("holds a JSON ") + doc.type_name() + ", not one object";
        return result;
    }
    if (!repeated.empty())
    {
        result.problem = "key \"" + repeated + "\" appears more than once";
        return result;
    }
    // One unreadable value costs only its own key: the player keeps every coin and unlock stored beside it.
    for (const auto& [key, value] : doc.items())
    {
        if (!value.is_number_integer())
        {
            const std::string type = value.type_name();
            const bool vowel = type.find_first_of("aeiou") == 0;
            result.dropped.emplace(key, (vowel ? "an " : "a ") + type + ", not an integer");
            continue;
        }
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                              : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits)
        {
            result.dropped.emplace(key, "outside the 32-bit range");
            continue;
        }
        result.values.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
    }
    result.ok = true;
    return result;
}

bool PrefsCodec::Format(const std::map<std::string, int32_t>& values, std::string& out, std::string& problem)
{
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values)
    {
        doc[key] = value;
    }
    try
    {
        out = doc.dump(2);
    }
    catch (const nlohmann::json::type_error& e)
    {
        problem = std::string("cannot write the preferences as JSON: ") + e.what();
        return false;
    }
    out += '\n';
    return true;
}

} // namespace engine
