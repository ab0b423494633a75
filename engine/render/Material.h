#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Assets;

/// How a material changes the pixels of what it draws.
enum class MaterialEffect
{
    Default,    ///< texel × tint colour
    WhiteFlash, ///< a white silhouette: colour channels forced to 1, alpha kept
    RedFlash,   ///< tinted as Default, then pulled halfway toward pure red
};

/// A named drawing effect. The set is built in ("Default", "WhiteFlash", "RedFlash"); loading any
/// other name is a DataError. Instances are shared and immutable.
class Material
{
public:
    Material(std::string name, MaterialEffect effect) : m_name(std::move(name)), m_effect(effect) {}

    /// The built-in material of that name, or null.
    static std::shared_ptr<const Material> Find(std::string_view name);
    /// The material every renderer starts with.
    static const std::shared_ptr<const Material>& Default();
    /// Names accepted by Find, in a fixed order.
    static std::vector<std::string> Names();
    /// Registers the loader: materials are asset names like any other, so data refers to them by name.
    static void RegisterAssets(Assets& assets);

    const std::string& GetName() const { return m_name; }
    MaterialEffect GetEffect() const { return m_effect; }

    /// The colour drawn for one image pixel `texel` under the renderer's `tint`; the backend calls this
    /// (or does the same on the graphics card), so the rule lives in one place.
    Color Shade(Color texel, Color tint) const;

private:
    std::string m_name;
    MaterialEffect m_effect;
};

using MaterialRef = std::shared_ptr<const Material>;

} // namespace engine
