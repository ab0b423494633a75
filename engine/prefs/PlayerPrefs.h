#pragma once

#include <cstdint>
#include <string_view>

namespace engine
{

/// The saved preferences of the running app, as game code sees them: text key to int32. Reads are a
/// hash lookup in memory; writes reach the disk at the end of the frame.
class PlayerPrefs
{
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    /// Adds `delta` to the value under `key` (0 when absent), held at the int32 limits; returns the result.
    static int32_t AddInt(std::string_view key, int32_t delta);
    static bool HasKey(std::string_view key);
    static void DeleteAll();
    /// Changes whenever a read may return something else (a write that changed a value, a clear, a load):
    /// a component that mirrors keys every frame reads them again only then.
    static uint64_t Revision();
};

} // namespace engine
