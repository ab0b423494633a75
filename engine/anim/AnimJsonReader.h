#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace engine
{

/// Checked access to the values of one controller file. Every failure throws AnimDataError whose message
/// is "<source>: <where>: <what>", so a fault deep in the file still names the file and its place.
class AnimJsonReader
{
public:
    /// `source` starts every message (normally the file's path).
    explicit AnimJsonReader(std::string source) : m_source(std::move(source)) {}

    /// The name given at construction.
    const std::string& Source() const { return m_source; }

    /// Throws AnimDataError; `where` may be empty for the file as a whole.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
    /// Fails unless `value` is a JSON object.
    void ExpectObject(const nlohmann::json& value, const std::string& where) const;
    /// Fails on the first key of `object` that is not in `allowed`: a misspelt key must not be ignored.
    void CheckKeys(const nlohmann::json& object, const std::string& where,
                   std::initializer_list<const char*> allowed) const;
    /// The array under `key`; an empty one when it is missing and not `required`.
    const nlohmann::json& Array(const nlohmann::json& object, const char* key, const std::string& where,
                                bool required) const;
    /// The non-empty string under `key`; `*fallback` when missing, or a failure when `fallback` is null.
    std::string String(const nlohmann::json& object, const char* key, const std::string& where,
                       const std::string* fallback = nullptr) const;
    /// The finite number under `key`, or `fallback` when it is missing.
    float Number(const nlohmann::json& object, const char* key, const std::string& where,
                 float fallback) const;
    /// The boolean under `key`, or `fallback` when it is missing.
    bool Bool(const nlohmann::json& object, const char* key, const std::string& where, bool fallback) const;
    /// Whether `value` is a JSON integer that fits an int (1.0 does not count).
    static bool IsInt(const nlohmann::json& value);
    /// `name` in single quotes, the way messages show names.
    static std::string Quote(const std::string& name) { return "'" + name + "'"; }

private:
    std::string m_source;
};

} // namespace engine
