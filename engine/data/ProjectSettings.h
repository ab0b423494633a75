#pragma once

#include "engine/data/Json.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The project's fixed data: scene build order, layers, tags, which layers collide, fixed step.
/// Loaded from assets/settings/project.json.
struct ProjectSettings
{
    std::vector<std::string> scenes;            ///< scene file per build index, relative to the assets folder
    std::array<std::string, 32> layers{};       ///< layer names; empty = unused
    std::vector<std::string> tags;              ///< tags objects may carry ("Untagged" is always allowed)
    std::array<uint32_t, 32> collisionMatrix{}; ///< bit j of entry i: layers i and j collide
    float fixedDeltaTime = 0.02f;               ///< seconds

    /// Reads the file; throws DataError naming the file and the bad entry.
    static ProjectSettings Load(const std::filesystem::path& file);
    /// Reads settings from a parsed document that came from `file` (for messages); throws DataError.
    static ProjectSettings Read(const Json& doc, const std::string& file);
    /// Layer number of a name, or nullopt.
    std::optional<int> LayerNumber(std::string_view name) const;
    bool HasTag(std::string_view tag) const;
    bool LayersCollide(int a, int b) const { return (collisionMatrix[size_t(a)] >> b) & 1u; }

private:
    static ProjectSettings ReadChecked(const Json& doc, const std::string& file);
};

/// A set of physics layers, bit n = layer n.
struct LayerMask
{
    uint32_t value = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u); }
    static constexpr LayerMask Of(std::initializer_list<int> layers)
    {
        LayerMask m;
        for (int l : layers)
        {
            m.value |= 1u << l;
        }
        return m;
    }
    /// Layer number by name through the running app's project settings, -1 when unknown.
    static int NameToLayer(std::string_view name);
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace engine
