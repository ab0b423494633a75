/*
 * Checks and extracts the members of a parsed JSON object, turning the first problem found into a
 * DataError. A fallback is used only when the member is absent; one that is present, even as null,
 * must have the right type. The readers of single members do not test that they were given an
 * object, so callers establish that first.
 */
#include "engine/audio/SynthReader.h"

#include "engine/data/DataError.h"

#include <cmath>
#include <sstream>

namespace engine
{

namespace
{

// The stream drops trailing zeros, so a bound of 0.01 prints as 0.01, where std::to_string would
// give 0.010000.
std::string Range(float min, float max)
{
    std::ostringstream out;
    out << "a number from " << min << " to " << max;
    return out.str();
}

} // namespace

std::string SynthReader::Join(const std::string& path, const std::string& key)
{
    return path.empty() ? key : path + "." + key;
}

void SynthReader::Fail(const std::string& field, const std::string& message) const
{
    throw DataError(m_file, field, message);
}

void SynthReader::ExpectObject(const Json& value, const std::string& path,
                               std::initializer_list<const char*> allowed) const
{
    if (!value.is_object())
    {
        Fail(path.empty() ? "(top level)" : path, "expects an object, got " + Excerpt(value));
    }
    for (const auto& [key, member] : value.items())
    {
        bool known = false;
        for (const char* name : allowed)
        {
            known = known || key == name;
        }
        if (!known)
        {
            Fail(Join(path, key), "unknown member \"" + key + "\"");
        }
        (void)member;
    }
}

// The fallback is returned as it is, without a range check.
float SynthReader::Number(const Json& object, const std::string& path, const char* key, float fallback,
                          float min, float max) const
{
    if (!object.contains(key))
    {
        return fallback;
    }
    return RequiredNumber(object, path, key, min, max);
}

float SynthReader::RequiredNumber(const Json& object, const std::string& path, const char* key, float min,
                                  float max) const
{
    if (!object.contains(key))
    {
        Fail(Join(path, key), "is required (" + Range(min, max) + ")");
    }
    const Json& v = object[key];
    // The type test comes first because get would throw the JSON library's own error on text. NaN
    // compares false with both bounds, so it needs isfinite to be caught. Values are compared as
    // doubles with float bounds: 0.99f lies slightly above 0.99, so 0.99 in a file passes.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max)
    {
        Fail(Join(path, key), "expects " + Range(min, max) + ", got " + Excerpt(v));
    }
    return v.get<float>();
}

Wave SynthReader::WaveOf(const Json& object, const std::string& path, const char* key, Wave fallback) const
{
    if (!object.contains(key))
    {
        return fallback;
    }
    const Json& v = object[key];
    std::optional<Wave> wave = v.is_string() ? WaveFromName(v.get<std::string>()) : std::nullopt;
    if (!wave)
    {
        Fail(Join(path, key), "expects one of square, sine, triangle, saw, noise, got " + Excerpt(v));
    }
    return *wave;
}

bool SynthReader::Bool(const Json& object, const std::string& path, const char* key, bool fallback) const
{
    if (!object.contains(key))
    {
        return fallback;
    }
    const Json& v = object[key];
    // Numbers are not converted: 0 and 1 are refused.
    if (!v.is_boolean())
    {
        Fail(Join(path, key), "expects true or false, got " + Excerpt(v));
    }
    return v.get<bool>();
}

uint32_t SynthReader::Seed(const Json& object, const std::string& path) const
{
    if (!object.contains("seed"))
    {
        return 1;
    }
    const Json& v = object["seed"];
    // The parser stores non-negative integers as unsigned, so -1 and 1.0 are both refused. Reading
    // 64 bits lets 4294967296 be seen as too large instead of wrapping to 0.
    if (!v.is_number_unsigned() || v.get<uint64_t>() > 0xffffffffu)
    {
        Fail(Join(path, "seed"), "expects a whole number from 0 to 4294967295, got " + Excerpt(v));
    }
    return uint32_t(v.get<uint64_t>());
}

std::string SynthReader::Text(const Json& object, const std::string& path, const char* key) const
{
    if (!object.contains(key))
    {
        Fail(Join(path, key), "is required (text)");
    }
    // Empty text passes; what the text may say is left to the caller.
    if (!object[key].is_string())
    {
        Fail(Join(path, key), "expects text, got " + Excerpt(object[key]));
    }
    return object[key].get<std::string>();
}

} // namespace engine
