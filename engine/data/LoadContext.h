#pragma once

#include "engine/core/Object.h"
#include "engine/data/DataError.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class Assets;
class GameObject;
class ComponentRegistry;

/// State of one scene, prefab or map load: where we are (for messages), how paths resolve, and the
/// reference fix-ups that run once every object of the load exists.
class LoadContext
{
public:
    LoadContext(std::string file, Assets& assets, ComponentRegistry& registry)
        : file(std::move(file)), assets(assets), registry(registry)
    {
    }

    std::string file;           ///< the data file being read, for messages
    std::string objectPath;     ///< the object being built, for messages
    GameObject* root = nullptr; ///< prefab root that relative paths start from; null = scene paths
    Assets& assets;
    ComponentRegistry& registry;
    std::vector<std::function<void()>> fixups;
    /// Prefabs being built around the current object, outermost first: a prefab may not contain itself.
    std::vector<std::string> prefabChain;
    /// Every object this load created, so a failed load can take them all back.
    std::vector<engine::Handle> created;
    /// In check mode errors are collected instead of thrown, so one run reports all of them.
    bool collectErrors = false;
    std::vector<DataError>* errors = nullptr;

    /// Throws (or records) an error at the current object naming `name`.
    [[noreturn]] void Fail(const std::string& name, const std::string& message) const;
    /// Runs `f`, turning a thrown DataError into a recorded one in check mode.
    void Guard(const std::function<void()>& f) const;
    /// The object a reference path names: relative to `root` for prefabs ("." is the root itself),
    /// else a scene path; a leading "/" always means a scene path. Throws DataError when missing.
    GameObject& ResolvePath(const std::string& path, const std::string& fieldName) const;
    /// Runs and clears the fix-ups.
    void RunFixups();
    /// Fails (or records, in check mode) one error for each required reference left empty on the
    /// components this load created; call after RunFixups.
    void CheckRequiredReferences();
};

} // namespace engine
