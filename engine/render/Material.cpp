/*
 * Holds the built-in materials and shades colours by their effect. Find, Names, Default and the
 * asset loader all read the table in BuiltIn, so equal names give the same shared object, and an
 * entry added there is also listed in the loader's error.
 */
#include "engine/render/Material.h"

#include "engine/data/Assets.h"

#include <array>

namespace engine
{

namespace
{

const std::array<std::shared_ptr<const Material>, 3>& BuiltIn()
{
    // Built once, on the first call, and kept from then on, which lets Default return a reference
    // into it. Default relies on its material staying at index 0.
    static const std::array<std::shared_ptr<const Material>, 3> all = {
        std::make_shared<const Material>("Default", MaterialEffect::Default),
        std::make_shared<const Material>("WhiteFlash", MaterialEffect::WhiteFlash),
        std::make_shared<const Material>("RedFlash", MaterialEffect::RedFlash),
    };
    return all;
}

} // namespace

std::shared_ptr<const Material> Material::Find(std::string_view name)
{
    for (const auto& m : BuiltIn())
    {
        if (m->GetName() == name)
        {
            return m;
        }
    }
    return nullptr;
}

const std::shared_ptr<const Material>& Material::Default()
{
    return BuiltIn()[0];
}

std::vector<std::string> Material::Names()
{
    std::vector<std::string> out;
    for (const auto& m : BuiltIn())
    {
        out.push_back(m->GetName());
    }
    return out;
}

void Material::RegisterAssets(Assets& assets)
{
    assets.RegisterLoader<Material>(
        [](Assets& a, const std::string& name)
        {
            auto m = Material::Find(name);
            // Find reports an unknown name with null; the loader turns that into an error that
            // lists the valid names.
            if (!m)
            {
                std::string known;
                for (const std::string& n : Names())
                {
                    known += (known.empty() ? "" : ", ") + n;
                }
                throw DataError(a.Root().string(), name,
                                "unknown material \"" + name + "\" (known: " + known + ")");
            }
            return m;
        });
}

Color Material::Shade(Color texel, Color tint) const
{
    const Color tinted{texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a};
    switch (m_effect)
    {
    case MaterialEffect::WhiteFlash:
        // Only the tinted alpha survives, so transparent texels stay transparent during the flash.
        return {1.0f, 1.0f, 1.0f, tinted.a};
    case MaterialEffect::RedFlash:
        // Mixes half the tinted colour with half pure red: (0.2, 0.4, 0.6) becomes (0.6, 0.2,
        // 0.3).
        return {0.5f * tinted.r + 0.5f, 0.5f * tinted.g, 0.5f * tinted.b, tinted.a};
    case MaterialEffect::Default:
        break;
    }
    return tinted;
}

} // namespace engine
