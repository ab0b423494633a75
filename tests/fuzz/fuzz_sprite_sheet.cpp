// Sprite sheets, read beside the shipped sheets so that their images (and their PNG headers) are found.

#include "FuzzSupport.h"

#include "engine/data/DataError.h"
#include "engine/render/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool copied = []
    {
        for (const auto& entry : std::filesystem::directory_iterator(fuzz::AssetsRoot() / "sprites"))
        {
            if (entry.path().extension() == ".png")
            {
                std::filesystem::copy_file(entry.path(), fuzz::ScratchFolder() / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        return true;
    }();
    (void)copied;
    try
    {
        engine::SpriteSheet::Load(fuzz::WriteScratch("sheet.json", fuzz::Text(data, size)), "sheet");
    }
    catch (const engine::DataError&)
    {
    }
    return 0;
}
