/*
 * Validates data files without playing them. Each path is classified, handed to the loader for its
 * kind, and reduced to a one-line summary or a list of errors. The kind comes from the extension
 * first and then from the members of the parsed JSON, so parsing has to come before classification
 * for files without a Tiled extension. Loaders that report trouble by throwing run inside a
 * wrapper that turns the exception into an error entry, so the loop can go on to the next file.
 * All checks share one App, which gets the engine and the game's components before the first file
 * is looked at.
 */
#include "app/Runner.h"

#include "engine/Engine.h"
#include "engine/anim/AnimatorControllerData.h"
#include "engine/audio/Synth.h"
#include "engine/core/App.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/tiled/TiledMap.h"
#include "engine/data/tiled/TiledMaps.h"
#include "engine/data/tiled/TiledTilesetReader.h"
#include "engine/render/SpriteSheet.h"
#include "engine/services/AdSettings.h"
#include "game/Game.h"
#include "game/menus/LevelSelectUI.h"

#include <cstdio>
#include <functional>
#include <iostream>

namespace app
{

namespace
{

using engine::Json;
using engine::SceneLoader;

/// The kinds of file the game reads, told apart by extension or by the members only that kind has.
enum class Kind
{
    Map,
    Tileset,
    Scene,
    Prefab,
    Controller,
    SpriteSheet,
    Sound,
    Settings,
    AdSettings,
    LevelRecord,
    // The fallback when no rule matches; CheckOne turns it into an error that lists the accepted
    // kinds.
    Unknown,
};

// The first rule that matches wins, so the order of the tests is part of the result. The extension
// must be tested first, because CheckOne passes an empty document for .tmj and .tsj files.
Kind KindOf(const std::filesystem::path& file, const Json& doc)
{
    if (file.extension() == ".tmj")
    {
        return Kind::Map;
    }
    if (file.extension() == ".tsj")
    {
        return Kind::Tileset;
    }
    // The tests below ask for members, which only an object has; a top-level array, number or
    // string ends here.
    if (!doc.is_object())
    {
        return Kind::Unknown;
    }
    // A missing "type" gives a null value, which equals neither string, so the file falls through
    // to the member tests.
    const Json type = doc.value("type", Json());
    if (type == "map")
    {
        return Kind::Map;
    }
    if (type == "tileset")
    {
        return Kind::Tileset;
    }
    if (doc.contains("objects"))
    {
        return Kind::Scene;
    }
    if (doc.contains("scenes"))
    {
        return Kind::Settings;
    }
    // A "layers" array marks a controller only when "components" is absent; a file with both goes
    // on to the later tests and can still end as a prefab.
    if (doc.contains("layers") && doc["layers"].is_array() && !doc.contains("components"))
    {
        return Kind::Controller;
    }
    if (doc.contains("frames") && doc.contains("image"))
    {
        return Kind::SpriteSheet;
    }
    if (doc.contains("kind"))
    {
        return Kind::Sound;
    }
    if (doc.contains("gameId") || doc.contains("placements"))
    {
        return Kind::AdSettings;
    }
    // As with "layers", "components" takes precedence: it keeps a prefab that happens to have a
    // "Level" member from being read as a record.
    if (doc.contains("Level") && !doc.contains("components"))
    {
        return Kind::LevelRecord;
    }
    // The broadest test stands last, since "name" alone is enough. {"name": "x"} is a prefab,
    // while {"name": "x", "kind": "y"} has already been returned as a sound. A new kind whose
    // files carry a name must be tested above this line.
    if (doc.contains("components") || doc.contains("prefab") || doc.contains("children") ||
        doc.contains("name"))
    {
        return Kind::Prefab;
    }
    return Kind::Unknown;
}

/// Runs `read` (which returns the summary) and turns whatever it throws into an error naming the file.
SceneLoader::CheckResult Guarded(const std::filesystem::path& file, const std::function<std::string()>& read)
{
    SceneLoader::CheckResult r;
    try
    {
        // The summary is assigned only after read() has returned, so a throw leaves it empty and
        // the result holds just the error.
        r.summary = file.string() + ": " + read();
    }
    catch (const engine::DataError& e)
    {
        r.errors.push_back(e);
    }
    catch (const std::exception& e)
    {
        // A DataError is kept as thrown, but the text of other exceptions need not say which file
        // was being read, so the name is added here.
        r.errors.push_back(engine::DataError(file.string(), "", e.what()));
    }
    return r;
}

SceneLoader::CheckResult CheckOne(engine::App& app, const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code form reports a failed lookup through the status instead of throwing. A path
    // that does not exist fails exists(), skips this refusal and is left to the reader further
    // down.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    {
        SceneLoader::CheckResult r;
        r.errors.emplace_back(file.string(), "",
                              std::filesystem::is_directory(status) ? "a folder, not a data file"
                                                                    : "not a regular file");
        return r;
    }
    Json doc;
    // The map and tileset readers are given the path and need no parsed document, so doc stays
    // null for these two extensions.
    if (file.extension() != ".tmj" && file.extension() != ".tsj")
    {
        try
        {
            doc = engine::ReadJsonFile(file);
        }
        catch (const engine::DataError& e)
        {
            SceneLoader::CheckResult r;
            r.errors.push_back(e);
            return r;
        }
    }
    switch (KindOf(file, doc))
    {
    case Kind::Map:
        return engine::CheckTiledMap(app, file);
    // Scenes and prefabs share one checker, so the line KindOf draws between them does not affect
    // the outcome.
    case Kind::Scene:
    case Kind::Prefab:
        return SceneLoader::Check(app, file);
    case Kind::Tileset:
        // The reader expects a tileset entry as found in a map, so one is made up. For
        // art/tiles.tsj the source is "tiles.tsj", and the tileset's own path stands in for the
        // map's, as both would be in the same folder.
        return Guarded(file,
                       [&]
                       {
                           // Read as a map next to it would read it.
                           const engine::TiledTileset ts = engine::TiledTilesetReader::Read(
                               Json{{"firstgid", 1}, {"source", file.filename().string()}}, file);
                           return "tileset \"" + ts.name + "\", " + std::to_string(ts.tileCount) + " tiles";
                       });
    case Kind::Controller:
        return Guarded(file,
                       [&]
                       {
                           const engine::AnimatorControllerData data =
                               engine::AnimatorControllerData::LoadFile(file);
                           size_t states = 0;
                           for (const auto& layer : data.layers)
                           {
                               // States are summed over the layers: two layers with 3 and 2 states
                               // give "2 layers, 5 states".
                               states += layer.states.size();
                           }
                           return "controller, " + std::to_string(data.layers.size()) + " layers, " +
                                  std::to_string(states) + " states";
                       });
    case Kind::SpriteSheet:
        return Guarded(file,
                       [&]
                       {
                           const auto sheet = engine::SpriteSheet::Load(file, file.stem().string());
                           return "sprite sheet, " + std::to_string(sheet->Frames().size()) + " frames";
                       });
    case Kind::Sound:
        return Guarded(file,
                       [&]
                       {
                           // The one loader here that works from the document already parsed; the
                           // path is passed only as text.
                           const engine::SynthOutput sound = engine::Synth::Measure(doc, file.string());
                           char seconds[32];
                           // The cast makes this a floating-point division, so a sample count of
                           // one and a half times kSampleRate prints as 1.50 and not 1.00.
                           std::snprintf(seconds, sizeof seconds, "%.2f",
                                         double(sound.sampleCount) / engine::Synth::kSampleRate);
                           return std::string(sound.loop ? "music, " : "sound, ") + seconds + " s";
                       });
    case Kind::Settings:
        return Guarded(file,
                       [&]
                       {
                           const engine::ProjectSettings s = engine::ProjectSettings::Load(file);
                           return "project settings, " + std::to_string(s.scenes.size()) + " scenes, " +
                                  std::to_string(s.tags.size()) + " tags";
                       });
    case Kind::AdSettings:
        return Guarded(file,
                       [&]
                       {
                           const engine::AdSettings ads = engine::AdSettings::Load(file);
                           return "ad settings, " + std::to_string(ads.placements.size()) + " placements";
                       });
    case Kind::LevelRecord:
        return Guarded(file,
                       [&]() -> std::string
                       {
                           // Records are read by name from the game's own folder, with its sprites.
                           engine::Assets* assets = app.Get<engine::Assets>();
                           // The null test must come first, because the comparison uses assets.
                           // Both folders are made canonical so that a relative path or a symbolic
                           // link to the same place still compares equal.
                           if (assets == nullptr ||
                               std::filesystem::weakly_canonical(file.parent_path()) !=
                                   std::filesystem::weakly_canonical(assets->Root() / "levelselect"))
                           {
                               throw engine::DataError(
                                   file.string(), "",
                                   "a level-select record is checked where the game reads it, in " +
                                       (AssetsRoot() / "levelselect").string());
                           }
                           // The loader gets only the stem, not the path. Without the folder test
                           // above, a file from elsewhere would be judged by the contents of the
                           // record of the same name in the game's folder.
                           const auto record = game::LevelSelectUI::Load(*assets, file.stem().string());
                           return "level-select record, level " + std::to_string(record->Level);
                       });
    case Kind::Unknown:
        break;
    }
    SceneLoader::CheckResult r;
    r.errors.emplace_back(file.string(), "",
                          "not a kind of file --check knows (scene, prefab, map, tileset, sprite sheet, "
                          "controller, sound, project settings, ad settings, level-select record)");
    return r;
}

} // namespace

// Goes through the whole list even after a failure, so one run shows the errors of all the files.
// An empty list counts as success.
int CheckFiles(const std::vector<std::filesystem::path>& files, std::ostream& out, std::ostream& err)
{
    engine::AppConfig config;
    config.echoLog = false;
    engine::App app(config);
    engine::InstallEngine(app, {AssetsRoot(), std::nullopt});
    game::RegisterGameComponents(app);
    bool ok = true;
    for (const auto& file : files)
    {
        const SceneLoader::CheckResult r = CheckOne(app, file);
        // An empty error list is what marks success. Summaries go to out and errors to err, so a
        // script can separate them.
        if (r.errors.empty())
        {
            out << r.summary << "\n";
            continue;
        }
        ok = false;
        // One file may bring several errors, and each gets its own prefixed line.
        for (const engine::DataError& e : r.errors)
        {
            err << kErrorPrefix << e.what() << "\n";
        }
    }
    return ok ? kExitOk : kExitBadInput;
}

} // namespace app
