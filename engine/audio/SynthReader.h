#pragma once

#include "engine/audio/Oscillator.h"
#include "engine/data/Json.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine
{

/// Reads the members of one sound description, failing with a DataError that names the file and the
/// member's path (e.g. "voices[1].envelope.attack") as soon as something is missing, mistyped, out of
/// range or unknown. Unknown members are errors so that a misspelt "freqEnd" is not silently ignored.
class SynthReader
{
public:
    explicit SynthReader(std::string file) : m_file(std::move(file)) {}

    /// The file named in every error.
    const std::string& File() const { return m_file; }

    /// Fails unless `value` is a JSON object whose members are all in `allowed`. `path` names the object
    /// ("" for the top level).
    void ExpectObject(const Json& value, const std::string& path,
                      std::initializer_list<const char*> allowed) const;
    /// The number `object[key]` in [min, max], or `fallback` when the member is absent.
    float Number(const Json& object, const std::string& path, const char* key, float fallback, float min,
                 float max) const;
    /// As Number, but the member must be present.
    float RequiredNumber(const Json& object, const std::string& path, const char* key, float min,
                         float max) const;
    /// The wave named by `object[key]`, or `fallback` when absent.
    Wave WaveOf(const Json& object, const std::string& path, const char* key, Wave fallback) const;
    /// The boolean `object[key]`, or `fallback` when absent.
    bool Bool(const Json& object, const std::string& path, const char* key, bool fallback) const;
    /// The noise seed `object["seed"]`, a whole number 0 to 2^32 - 1; 1 when absent.
    uint32_t Seed(const Json& object, const std::string& path) const;
    /// The text `object[key]`; it must be present.
    std::string Text(const Json& object, const std::string& path, const char* key) const;

    /// Throws DataError(file, field, message).
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;
    /// `path` + "." + `key`, or just `key` at the top level.
    static std::string Join(const std::string& path, const std::string& key);

private:
    std::string m_file;
};

} // namespace engine
