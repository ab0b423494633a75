#include "engine/data/Assets.h"

#include "engine/data/Json.h"

namespace engine
{

std::shared_ptr<const void> Assets::LoadErased(std::type_index type, const std::string& name)
{
    auto key = std::make_pair(type, name);
    if (auto it = m_cache.find(key); it != m_cache.end())
    {
        return it->second;
    }
    auto loader = m_loaders.find(type);
    if (loader == m_loaders.end())
    {
        throw DataError(m_root.string(), name, std::string("no loader for assets of type ") + type.name());
    }
    std::shared_ptr<const void> asset;
    try
    {
        asset = loader->second(*this, name);
    }
    catch (const Json::exception& e)
    {
        // A loader that read a value of the wrong JSON type still reports bad data, never aborts the run.
        throw DataError(name, "", e.what());
    }
    m_cache[key] = asset;
    return asset;
}

} // namespace engine
