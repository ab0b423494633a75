#pragma once

#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <cstdint>
#include <string>

namespace engine
{

/// Reads the members of one object of a map editor's JSON file. Every failure is a DataError naming
/// the file, the place in it (a layer, an object, a tileset) and what is wrong.
class TiledJsonReader
{
public:
    /// `value` must outlive the reader; `where` is "" for the map itself or e.g. `layer "Ground"`.
    TiledJsonReader(const Json& value, std::string file, std::string where);

    /// The object being read, its file and its place, as given.
    const Json& Value() const { return m_value; }
    const std::string& File() const { return m_file; }
    const std::string& Where() const { return m_where; }

    /// Throws a DataError at this place.
    [[noreturn]] void Fail(const std::string& message) const;

    /// The member `key`, or null when it is absent.
    const Json* Find(const char* key) const;
    /// A required whole number in [minimum, maximum].
    int64_t Int(const char* key, int64_t minimum, int64_t maximum) const;
    /// An optional whole number in [minimum, maximum].
    int64_t Int(const char* key, int64_t minimum, int64_t maximum, int64_t fallback) const;
    /// An optional number of pixels (positions, offsets, sizes, angles), finite and at most
    /// TiledLimits::kMaxPixelCoordinate in magnitude.
    double Number(const char* key, double fallback) const;
    /// An optional number in [minimum, maximum].
    double Number(const char* key, double fallback, double minimum, double maximum) const;
    /// A required text.
    std::string String(const char* key) const;
    /// An optional text.
    std::string String(const char* key, const std::string& fallback) const;
    /// An optional true/false.
    bool Bool(const char* key, bool fallback) const;

private:
    const Json& m_value;
    std::string m_file;
    std::string m_where;
};

} // namespace engine
