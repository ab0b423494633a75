// The menus' own files: the ad settings and the level-select records (with the sprites they name),
// read from a scratch assets folder laid out like the game's. The first byte picks which.

#include "FuzzSupport.h"

#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/render/SpriteSheet.h"
#include "engine/services/AdSettings.h"
#include "game/menus/LevelSelectUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path root = []
    {
        const std::filesystem::path r = fuzz::ScratchFolder() / "assets";
        std::filesystem::create_directories(r / "levelselect");
        std::filesystem::copy(fuzz::AssetsRoot() / "sprites", r / "sprites",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        return r;
    }();
    if (size == 0)
    {
        return 0;
    }
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    try
    {
        if (data[0] % 2 == 0)
        {
            engine::AdSettings::Load(fuzz::WriteScratch("ads.json", text));
        }
        else
        {
            fuzz::WriteScratch("assets/levelselect/Fuzz.json", text);
            engine::Assets assets(root);
            engine::SpriteSheet::RegisterAssets(assets);
            game::LevelSelectUI::Load(assets, "Fuzz");
        }
    }
    catch (const engine::DataError&)
    {
    }
    return 0;
}
