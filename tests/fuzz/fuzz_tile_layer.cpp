// Tile-layer data as the map editor stores it: the first byte picks the encoding, the next two the
// layer's size in cells, the rest is the data (raw bytes are base64-encoded here for the compressed and
// binary forms, so the decoder sees real streams).

#include "FuzzSupport.h"

#include "engine/data/DataError.h"
#include "engine/data/tiled/TileLayerData.h"
#include "engine/data/tiled/TiledJsonReader.h"
#include "support/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
    {
        return 0;
    }
    const int mode = data[0] % 5;
    const size_t width = data[1] % 64;
    const size_t height = data[2] % 64;
    const std::string_view rest = fuzz::Text(data + 3, size - 3);
    const std::vector<uint8_t> raw(rest.begin(), rest.end());
    engine::Json layer = {{"name", "L"}, {"width", width}, {"height", height}};
    switch (mode)
    {
    case 0:
        layer["data"] = engine::Json::parse(rest, nullptr, false);
        break;
    case 1:
        layer["encoding"] = "base64";
        layer["data"] = std::string(rest);
        break;
    case 2:
        layer["encoding"] = "base64";
        layer["data"] = testsupport::Base64(raw);
        break;
    default:
        layer["encoding"] = "base64";
        layer["compression"] = mode == 3 ? "zlib" : "gzip";
        layer["data"] = testsupport::Base64(raw);
        break;
    }
    try
    {
        const engine::TiledJsonReader reader(layer, "fuzz.tmj", "layer \"L\"");
        const std::vector<uint32_t> ids = engine::TileLayerData::Read(reader, width * height);
        if (ids.size() != width * height)
        {
            std::abort();
        }
    }
    catch (const engine::DataError&)
    {
    }
    return 0;
}
