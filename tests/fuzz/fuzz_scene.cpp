// Scenes and prefabs, checked as --check does: every object built, every error collected, nothing left.

#include "FuzzSupport.h"

#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = fuzz::WriteScratch("scene.json", fuzz::Text(data, size));
    fuzz::GameApp app;
    const size_t before = app.App().GetActiveScene().ObjectCount();
    engine::SceneLoader::Check(app.App(), file);
    if (app.App().GetActiveScene().ObjectCount() != before)
    {
        std::abort(); // a check builds nothing that stays
    }
    return 0;
}
