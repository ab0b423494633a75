#pragma once

#include <string>
#include <string_view>

namespace game
{

/// Every key the game keeps in the preferences store, and the one place that builds the composite ones.
/// All values are integers; a flag counts as set only when it equals 1.
struct SaveKeys
{
    static constexpr std::string_view Coin = "Coin";
    static constexpr std::string_view SFX = "SFX";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view isSpellEnabled = "isSpellEnabled";
    static constexpr std::string_view isExtraHealthPurchased = "isExtraHealthPurchased";
    static constexpr std::string_view isExtraSpellPurchases = "isExtraSpellPurchases";

    /// "Level" n "," cageName, e.g. "Level3,2"; n in decimal without leading zeros.
    static std::string CageKey(int level, std::string_view cageName);
    /// "isLevel" m "Unlocked", e.g. "isLevel2Unlocked".
    static std::string UnlockKey(int level);
    /// The level number of a scene index (scene 3 is level 1).
    static constexpr int LevelOfScene(int sceneIndex) { return sceneIndex - 2; }

    /// True when the one-shot sound setting is on ("SFX" read with default 1 equals 1).
    static bool SoundEffectsOn();
};

} // namespace game
