#pragma once

#include "engine/data/SceneLoader.h"

#include <filesystem>

namespace engine
{

class App;
struct TiledMap;

/// Lets scene data embed maps made with the Tiled editor: registers the object kind "map"
/// ({"map": "maps/level1.tmj", "name": "Map", "position": [0, 0], ...}, the file relative to the assets
/// folder; see TiledMapBuilder) and the map asset loader (maps are read once and shared). Needs
/// InstallEngine first (throws std::logic_error otherwise); the components maps use come from the render
/// and physics installs.
void InstallTiledMaps(App& app);

/// True for a file the editor saved as a map: a .tmj file, or a .json file whose "type" is "map".
bool IsTiledMapFile(const std::filesystem::path& file);

/// Loads a map with its tilesets as the game would and, when the app has the engine installed, builds
/// it without starting anything, then removes what it built. The summary reads
/// "FILE: map, N layers, M tiles, K objects" (tile and object layers, non-empty cells, map objects);
/// `errors` lists every problem found.
SceneLoader::CheckResult CheckTiledMap(App& app, const std::filesystem::path& file);
/// The same for a map already read (its `file` names it in messages).
SceneLoader::CheckResult CheckTiledMap(App& app, const TiledMap& map);

} // namespace engine
