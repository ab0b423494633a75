#pragma once

#include "engine/render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine
{
class Assets;
}

namespace game
{

/// The designer's record of one level tile: the number it shows and the pictures of its three cage
/// icons. One file per level under assets/levelselect/, named by asset name ("Level3").
struct LevelSelectUI
{
    int32_t Level = 0;
    engine::SpriteRef Cage1;
    engine::SpriteRef Cage2;
    engine::SpriteRef Cage3;

    /// Reads assets/levelselect/NAME.json; throws DataError naming the file and field when it is bad.
    static std::shared_ptr<const LevelSelectUI> Load(engine::Assets& assets, const std::string& name);
};

} // namespace game
