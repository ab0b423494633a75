// Every kind of component and animation state hook the game ships is used by some level (or, for the
// menus' own kinds, by a menu scene): a kind no shipped scene reaches is either dead code or a piece a
// level designer forgot to place.
#include "engine/Engine.h"
#include "engine/anim/StateHook.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "game/Game.h"
#include "support/Support.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{

namespace fs = std::filesystem;

fs::path Assets()
{
    return testsupport::SourceDir() / "assets";
}

engine::Json Read(const fs::path& file)
{
    std::ifstream in(file);
    return engine::Json::parse(in);
}

std::set<std::string> RegisteredNames(bool withGame)
{
    testsupport::TestApp t;
    auto& registry = engine::InstallEngine(t.app(), {Assets(), std::nullopt});
    if (withGame)
    {
        game::RegisterGameComponents(t.app());
    }
    const auto names = registry.Names();
    return {names.begin(), names.end()};
}

/// Collects the component types a scene's data reaches: its own objects, the prefabs it names
/// anywhere (a cannon's bullet, a monster's drop), the objects its maps place, and the state hooks of
/// the animation controllers those name.
class Reach
{
public:
    void Scene(const std::string& file) { Walk(Read(Assets() / "scenes" / file)); }

    std::set<std::string> kinds;

private:
    void Walk(const engine::Json& j)
    {
        if (j.is_object())
        {
            for (const auto& [key, value] : j.items())
            {
                if ((key == "type" || key == "hook") && value.is_string())
                {
                    kinds.insert(value.get<std::string>());
                }
                if (key == "hooks" && value.is_array())
                {
                    for (const auto& hook : value)
                    {
                        if (hook.is_string())
                        {
                            kinds.insert(hook.get<std::string>());
                        }
                    }
                }
                if (key == "map" && value.is_string())
                {
                    Map(value.get<std::string>());
                }
                Walk(value);
            }
        }
        else if (j.is_array())
        {
            for (const auto& item : j)
            {
                Walk(item);
            }
        }
        else if (j.is_string())
        {
            Named(j.get<std::string>());
        }
    }

    // A string may name a prefab, a controller or both (the hero's prefab and controller share a
    // name); each file is walked once.
    void Named(const std::string& name)
    {
        if (name.empty() || name.size() > 64)
        {
            return;
        }
        for (const fs::path& candidate : {Assets() / "prefabs" / (name + ".json"),
                                          Assets() / (name + ".json"), Assets() / "anim" / (name + ".json")})
        {
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && m_seen.insert(candidate.string()).second)
            {
                Walk(Read(candidate));
            }
        }
    }

    void Map(const std::string& path)
    {
        const engine::Json map = Read(Assets() / path);
        for (const auto& layer : map.value("layers", engine::Json::array()))
        {
            // A layer property "Kind.field" gives the layer a component of that kind.
            for (const auto& property : layer.value("properties", engine::Json::array()))
            {
                const std::string name = property.value("name", "");
                if (const auto dot = name.find('.'); dot != std::string::npos)
                {
                    kinds.insert(name.substr(0, dot));
                }
            }
            for (const auto& object : layer.value("objects", engine::Json::array()))
            {
                for (const auto& property : object.value("properties", engine::Json::array()))
                {
                    if (property.value("name", "") == "prefab" && property["value"].is_string())
                    {
                        Named(property["value"].get<std::string>());
                    }
                }
            }
        }
    }

    std::set<std::string> m_seen;
};

TEST(LevelCoverage, EveryKindTheGameShipsIsUsedByALevelOrAMenu)
{
    const std::set<std::string> engineOnly = RegisteredNames(false);
    std::set<std::string> gameKinds;
    for (const auto& name : RegisteredNames(true))
    {
        if (engineOnly.count(name) == 0)
        {
            gameKinds.insert(name);
        }
    }
    // State hooks are registered apart from components (the engine has none of its own); the
    // animation controllers name them.
    testsupport::TestApp t;
    engine::InstallEngine(t.app(), {Assets(), std::nullopt});
    game::RegisterGameComponents(t.app());
    const auto* hooks = t.app().Get<engine::StateHookRegistry>();
    ASSERT_NE(hooks, nullptr);
    for (const auto& name : hooks->Names())
    {
        gameKinds.insert(name);
    }

    Reach levels;
    for (int level = 1; level <= 10; ++level)
    {
        levels.Scene("Level" + std::to_string(level) + ".json");
    }
    Reach menus;
    for (const char* scene : {"Title.json", "MainMenu.json", "LevelSelect.json"})
    {
        menus.Scene(scene);
    }
    // Kinds the game ships with no honest place in a shipped scene.
    const std::set<std::string> exempt = {
        // An alternative hero controller that bypasses the motor; the hero uses the motor's own.
        "PlayerMovement",
        // A rewarded button that runs the ad service in test mode, which no released screen may show.
        "KestraAdsButton",
    };
    for (const auto& kind : exempt)
    {
        EXPECT_EQ(gameKinds.count(kind), 1u) << "exempt kind " << kind << " is no longer registered";
    }
    std::set<std::string> unused;
    for (const auto& kind : gameKinds)
    {
        if (exempt.count(kind) == 0 && levels.kinds.count(kind) == 0 && menus.kinds.count(kind) == 0)
        {
            unused.insert(kind);
        }
    }
    std::string list;
    for (const auto& kind : unused)
    {
        list += " " + kind;
    }
    EXPECT_TRUE(unused.empty()) << "kinds no level or menu uses:" << list;
    EXPECT_GT(levels.kinds.size(), 40u) << "the walk found too little to be trusted";
}

} // namespace
