/*
 * Gives typed, range-checked access to the members of one JSON object. The getters look a member
 * up with Find, treat its absence as an error or use the fallback, and check the JSON type before
 * converting. The required forms of Int and String only test for presence and then call the
 * optional forms, so the checks live in one place. A member that is present but null does not
 * count as absent and fails the type check.
 */
#include "engine/data/tiled/TiledJsonReader.h"

#include "engine/data/tiled/TiledMap.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace engine
{

TiledJsonReader::TiledJsonReader(const Json& value, std::string file, std::string where)
    : m_value(value), m_file(std::move(file)), m_where(std::move(where))
{
    // Checked after the members are set, because Fail reads the file and place from them.
    if (!m_value.is_object())
    {
        Fail("expects a JSON object, got " + Excerpt(m_value));
    }
}

void TiledJsonReader::Fail(const std::string& message) const
{
    throw DataError(m_file, m_where, message);
}

const Json* TiledJsonReader::Find(const char* key) const
{
    auto it = m_value.find(key);
    return it == m_value.end() ? nullptr : &*it;
}

int64_t TiledJsonReader::Int(const char* key, int64_t minimum, int64_t maximum) const
{
    if (Find(key) == nullptr)
    {
        Fail(std::string("missing field \"") + key + "\"");
    }
    // The last argument only fills the fallback slot; the member is known to be present.
    return Int(key, minimum, maximum, minimum);
}

int64_t TiledJsonReader::Int(const char* key, int64_t minimum, int64_t maximum, int64_t fallback) const
{
    const Json* v = Find(key);
    if (v == nullptr)
    {
        // The fallback is not checked against the range.
        return fallback;
    }
    // The editor writes whole numbers as integers, but hand-edited files may say 16.0.
    const bool whole =
        v->is_number_integer() || (v->is_number_float() && std::floor(v->get<double>()) == v->get<double>() &&
                                   std::fabs(v->get<double>()) < 9e15);
    // Below 9e15 a double holds whole numbers exactly, so the cast that follows loses nothing:
    // 16.0 becomes 16, while 16.5, infinity and NaN are refused.
    if (!whole)
    {
        Fail(std::string("\"") + key + "\" expects a whole number, got " + Excerpt(*v));
    }
    const int64_t n = v->is_number_integer() ? v->get<int64_t>() : int64_t(v->get<double>());
    if (n < minimum || n > maximum)
    {
        Fail(std::string("\"") + key + "\" must be from " + std::to_string(minimum) + " to " +
             std::to_string(maximum) + ", got " + Excerpt(*v));
    }
    return n;
}

double TiledJsonReader::Number(const char* key, double fallback) const
{
    return Number(key, fallback, -TiledLimits::kMaxPixelCoordinate, TiledLimits::kMaxPixelCoordinate);
}

double TiledJsonReader::Number(const char* key, double fallback, double minimum, double maximum) const
{
    const Json* v = Find(key);
    if (v == nullptr)
    {
        return fallback;
    }
    if (!v->is_number())
    {
        Fail(std::string("\"") + key + "\" expects a number, got " + Excerpt(*v));
    }
    const double d = v->get<double>();
    // NaN compares false with both bounds, so it needs the separate finite test.
    if (!std::isfinite(d) || d < minimum || d > maximum)
    {
        std::ostringstream range;
        // With the default six digits the pixel limit would print as 1e+08; ten digits give
        // 100000000.
        range << std::setprecision(10) << minimum << " to " << maximum;
        Fail(std::string("\"") + key + "\" must be from " + range.str() + ", got " + Excerpt(*v));
    }
    return d;
}

std::string TiledJsonReader::String(const char* key) const
{
    if (Find(key) == nullptr)
    {
        Fail(std::string("missing field \"") + key + "\"");
    }
    return String(key, "");
}

std::string TiledJsonReader::String(const char* key, const std::string& fallback) const
{
    const Json* v = Find(key);
    if (v == nullptr)
    {
        return fallback;
    }
    if (!v->is_string())
    {
        Fail(std::string("\"") + key + "\" expects text, got " + Excerpt(*v));
    }
    return v->get<std::string>();
}

bool TiledJsonReader::Bool(const char* key, bool fallback) const
{
    const Json* v = Find(key);
    if (v == nullptr)
    {
        return fallback;
    }
    if (!v->is_boolean())
    {
        Fail(std::string("\"") + key + "\" expects true or false, got " + Excerpt(*v));
    }
    return v->get<bool>();
}

} // namespace engine
