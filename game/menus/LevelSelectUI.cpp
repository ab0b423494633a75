/*
 * Turns a level tile's JSON file into a read-only record. The checks run from the outside in: the
 * root must be an object, then the key names, then the level number, which is required. The three
 * sprites come last and are optional. Whatever breaks a rule throws, so a caller never gets a
 * half-filled record.
 */
#include "game/menus/LevelSelectUI.h"

#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <limits>

namespace game
{

std::shared_ptr<const LevelSelectUI> LevelSelectUI::Load(engine::Assets& assets, const std::string& name)
{
    const std::filesystem::path file = assets.Root() / "levelselect" / (name + ".json");
    const std::string where = file.string();
    const engine::Json j = engine::ReadJsonFile(file);
    if (!j.is_object())
    {
        throw engine::DataError(where, name, "a level record is an object");
    }
    for (const auto& [key, value] : j.items())
    {
        // Without this check a misspelt key such as "cage1" would pass unnoticed and leave that
        // picture empty.
        if (key != "Level" && key != "Cage1" && key != "Cage2" && key != "Cage3")
        {
            throw engine::DataError(where, key, "unknown field (known: Level, Cage1, Cage2, Cage3)");
        }
        (void)value;
    }
    auto record = std::make_shared<LevelSelectUI>();
    // A number beyond 32 bits would otherwise be cut to its low bits and name another level.
    const std::optional<int64_t> level =
        j.contains("Level") ? engine::IntegerIn(j["Level"], std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max())
                            : std::nullopt;
    if (!level)
    {
        throw engine::DataError(where, "Level", "expects the level number as a 32-bit integer");
    }
    record->Level = int32_t(*level);
    auto sprite = [&](const char* field) -> engine::SpriteRef
    {
        // contains comes first, so a missing key is never indexed. Missing and null both give a
        // null sprite, while a number or an object throws.
        if (!j.contains(field) || j[field].is_null())
        {
            return nullptr;
        }
        if (!j[field].is_string())
        {
            throw engine::DataError(where, field, "expects a sprite name \"sheet/frame\"");
        }
        return assets.Load<engine::Sprite>(j[field].get<std::string>());
    };
    record->Cage1 = sprite("Cage1");
    record->Cage2 = sprite("Cage2");
    record->Cage3 = sprite("Cage3");
    return record;
}

} // namespace game
