#pragma once

#include "engine/data/DataError.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine
{

/// Named game assets (prefabs, clips, sprites, controllers, materials) loaded once and shared.
/// Each asset type registers a loader that turns a name into the asset; scene data refers to
/// assets by those names.
class Assets
{
public:
    /// `root` is the assets folder (assets/).
    explicit Assets(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }

    /// Registers how to load an asset of type T by name. The loader throws DataError when the asset
    /// is missing or bad.
    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<const T>(Assets&, const std::string&)> f)
    {
        m_loaders[std::type_index(typeid(T))] = [f](Assets& a,
                                                    const std::string& name) -> std::shared_ptr<const void>
        {
            return f(a, name);
        };
    }

    /// The asset named `name`, loaded on first use. Throws DataError when there is no loader for T or
    /// the asset cannot be loaded.
    template <class T> std::shared_ptr<const T> Load(const std::string& name)
    {
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), name));
    }

    template <class T> bool HasLoader() const { return m_loaders.count(std::type_index(typeid(T))) != 0; }

    /// Forgets every loaded asset (tests, hot reload).
    void Clear() { m_cache.clear(); }

private:
    std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& name);

    std::filesystem::path m_root;
    std::map<std::type_index, std::function<std::shared_ptr<const void>(Assets&, const std::string&)>>
        m_loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> m_cache;
};

} // namespace engine
