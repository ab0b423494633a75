/*
 * Reads typed values out of a controller's JSON and turns each fault into an AnimDataError that
 * names its place. The getters share one pattern: look the key up, deal with a missing one, check
 * the type, then convert. A fallback or an empty array stands in only for a missing key; a key
 * that is present with the wrong type, null included, fails.
 */
#include "engine/anim/AnimJsonReader.h"

#include "engine/anim/AnimDataError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine
{

using Json = nlohmann::json;

// With source a.json, place "state 'Run'" and fault "unknown key 'x'" the message is: a.json:
// state 'Run': unknown key 'x'. An empty place drops out together with its colon.
void AnimJsonReader::Fail(const std::string& where, const std::string& what) const
{
    throw AnimDataError(m_source + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Call this before the getters: find on a value that is not an object finds nothing, so a wrong
// type would pass for missing keys.
void AnimJsonReader::ExpectObject(const Json& value, const std::string& where) const
{
    if (!value.is_object())
    {
        Fail(where, "wrong type: expected an object");
    }
}

void AnimJsonReader::CheckKeys(const Json& object, const std::string& where,
                               std::initializer_list<const char*> allowed) const
{
    for (const auto& item : object.items())
    {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* key) { return item.key() == key; });
        if (!known)
        {
            Fail(where, "unknown key " + Quote(item.key()));
        }
    }
}

// Returns a reference into the caller's document, which must outlive its use.
const Json& AnimJsonReader::Array(const Json& object, const char* key, const std::string& where,
                                  bool required) const
{
    // Static, so that the reference returned for a missing key stays valid after the call.
    static const Json empty = Json::array();
    const auto it = object.find(key);
    if (it == object.end())
    {
        if (required)
        {
            Fail(where, std::string("missing key '") + key + "'");
        }
        return empty;
    }
    if (!it->is_array())
    {
        Fail(where, std::string("wrong type: '") + key + "' must be an array");
    }
    return *it;
}

// A null fallback makes the key required. The fallback itself is not checked, so it may be empty
// although a value in the file may not.
std::string AnimJsonReader::String(const Json& object, const char* key, const std::string& where,
                                   const std::string* fallback) const
{
    const auto it = object.find(key);
    if (it == object.end())
    {
        if (fallback == nullptr)
        {
            Fail(where, std::string("missing key '") + key + "'");
        }
        return *fallback;
    }
    // The type is tested first because get_ref throws the library's own exception on anything but
    // a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
    {
        Fail(where, std::string("wrong type: '") + key + "' must be a non-empty string");
    }
    return it->get<std::string>();
}

// Integers are accepted as well. 1e39 is a valid double but infinite as a float, so it fails.
float AnimJsonReader::Number(const Json& object, const char* key, const std::string& where,
                             float fallback) const
{
    const auto it = object.find(key);
    if (it == object.end())
    {
        return fallback;
    }
    // A value beyond float range would arrive as infinity and poison every comparison after it.
    if (!it->is_number() || !std::isfinite(it->get<float>()))
    {
        Fail(where, std::string("wrong type: '") + key + "' must be a number");
    }
    return it->get<float>();
}

// Strict: 0, 1 and "true" are failures, not booleans.
bool AnimJsonReader::Bool(const Json& object, const char* key, const std::string& where, bool fallback) const
{
    const auto it = object.find(key);
    if (it == object.end())
    {
        return fallback;
    }
    if (!it->is_boolean())
    {
        Fail(where, std::string("wrong type: '") + key + "' must be true or false");
    }
    return it->get<bool>();
}

bool AnimJsonReader::IsInt(const Json& value)
{
    // Unsigned values are compared as unsigned. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned())
    {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    // Negative numbers arrive here: -2147483648 fits, -2147483649 does not. A number stored as
    // floating point is not an integer to the library.
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

} // namespace engine
