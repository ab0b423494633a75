#pragma once

#include "engine/anim/StateHook.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefab.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/EnemyDamage.h"
#include "game/player/ITakeDamage.h"
#include "support/HeroWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace enemytest
{

/// Records every hit instead of reacting to it.
class DamageDummy : public engine::Component, public game::ITakeDamage
{
public:
    std::vector<std::string> sources;
    void TakeDamage(int damage, std::string layerName) override
    {
        for (int i = 0; i < damage; ++i)
        {
            sources.push_back(layerName);
        }
    }
};

/// A real physics world on flat ground, with the monster components registered.
class EnemyWorld : public testsupport::HeroWorld
{
protected:
    void SetUp() override
    {
        // Until the game registers the monsters itself, the tests do; afterwards this is a no-op.
        if (t.registry.Find("EnemyDamage") == nullptr)
        {
            game::RegisterEnemyComponents(t.registry, *t.app().Get<engine::StateHookRegistry>());
        }
        t.registry.Register<DamageDummy>("DamageDummy");
        Ground({0, -0.5f}, {60, 1});
        sounds = t.app().Get<engine::AudioRecorder>();
    }

    static engine::PrefabRef Inline(engine::Json desc)
    {
        return std::make_shared<const engine::Prefab>(engine::Prefab{"inline", "inline test prefab", desc});
    }

    /// A monster standing at `position`: a kinematic body whose one collider is its trigger region (so a
    /// sword stroke meets it once), a sprite drawn with a non-default material, a drop point above it, and
    /// a monster component of `type` with `fields`. `extra` components come before the monster component,
    /// so that its fields may refer to them.
    engine::GameObject& Monster(engine::Vector3 position, engine::Json fields = engine::Json::object(),
                                const char* type = "EnemyDamage",
                                const engine::Json& extra = engine::Json::array())
    {
        fields["type"] = type;
        engine::Json components = {
            {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
            {{"type", "BoxCollider2D"}, {"size", {0.5, 0.8}}, {"offset", {0, 0.4}}, {"isTrigger", true}},
            {{"type", "SpriteRenderer"}, {"material", "RedFlash"}}};
        for (const engine::Json& c : extra)
        {
            components.push_back(c);
        }
        components.push_back(fields);
        return Spawn({{"name", "Monster"},
                      {"layer", "Enemy"},
                      {"components", components},
                      {"children", {{{"name", "DropPoint"}, {"position", {0, 0.5}}}}}},
                     position);
    }

    /// Live objects of the active scene with this name, in creation order.
    std::vector<engine::GameObject*> Named(const std::string& name)
    {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : t.app().GetActiveScene().GetAllObjects())
        {
            if (go->GetName() == name)
            {
                out.push_back(go);
            }
        }
        return out;
    }

    engine::AudioRecorder* sounds = nullptr;
};

} // namespace enemytest
