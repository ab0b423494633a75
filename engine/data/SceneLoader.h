#pragma once

#include "engine/data/DataError.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine
{

class App;
class Scene;

/// Reads scene files ({"name": ..., "objects": [<object>, ...]}, see ObjectBuilder) into the active
/// scene, and validates data files without running them.
class SceneLoader
{
public:
    /// Builds the objects of `file` into the active scene; throws DataError on the first error.
    static void Build(App& app, const std::filesystem::path& file);
    /// Makes `app` load scenes by build index from its ProjectSettings and Assets, and scene files outside
    /// the build order through App::LoadSceneFile.
    static void Install(App& app);

    /// One line per checked file, or the errors found.
    struct CheckResult
    {
        std::string summary;
        std::vector<DataError> errors;
    };
    /// Loads a scene or prefab file as the game would, without starting any component, and reports
    /// every error it finds. Leaves nothing behind in the app.
    static CheckResult Check(App& app, const std::filesystem::path& file);
};

/// Registers the prefab loader (assets/prefabs/<name>.json).
void RegisterPrefabAssets(class Assets& assets);

} // namespace engine
