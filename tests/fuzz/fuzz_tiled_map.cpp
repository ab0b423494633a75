// Maps and tilesets of the map editor, read and built as --check does: a document of "type" "tileset"
// is read as an embedded tileset, anything else as a map beside the shipped ones (so its external
// tilesets resolve), then built into objects.

#include "FuzzSupport.h"

#include "engine/data/DataError.h"
#include "engine/data/tiled/TiledMap.h"
#include "engine/data/tiled/TiledMaps.h"
#include "engine/data/tiled/TiledTilesetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path mapFile = fuzz::AssetsRoot() / "maps" / "fuzz.tmj";
    engine::Json doc;
    try
    {
        doc = engine::ParseJson(std::string(fuzz::Text(data, size)), mapFile.string());
    }
    catch (const engine::DataError&)
    {
        return 0;
    }
    try
    {
        if (doc.is_object() && doc.value("type", engine::Json()) == "tileset")
        {
            doc["firstgid"] = 1;
            engine::TiledTilesetReader::Read(doc, mapFile);
            return 0;
        }
        const engine::TiledMap map = engine::TiledMap::FromJson(doc, mapFile);
        fuzz::GameApp app;
        engine::CheckTiledMap(app.App(), map);
    }
    catch (const engine::DataError&)
    {
    }
    return 0;
}
