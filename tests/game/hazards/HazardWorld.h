#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "game/enemies/EnemySwordSwingHit.h"
#include "game/enemies/SmallFireEnemySpit.h"
#include "game/hazards/FireTrap.h"
#include "game/hazards/RBTraps.h"
#include "game/hazards/SpikeAttack.h"
#include "support/DamageRecorder.h"
#include "support/HeroWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace hazardtest
{

/// A real physics world on flat ground with a damage recorder that can stand in for the hero.
class HazardWorld : public testsupport::HeroWorld
{
protected:
    void SetUp() override
    {
        t.registry.Register<testsupport::DamageRecorder>("DamageRecorder");
        Ground({0, -0.5f}, {80, 1});
    }

    static engine::PrefabRef Inline(engine::Json desc)
    {
        return std::make_shared<const engine::Prefab>(engine::Prefab{"inline", "inline test prefab", desc});
    }

    /// A weightless body the size of the hero with a damage recorder, tagged `tag`. A second collider
    /// (a circle at its head) when `twoColliders`.
    testsupport::DamageRecorder& Visitor(engine::Vector3 at, const char* tag = "Player",
                                         bool twoColliders = false, float gravity = 0.0f)
    {
        engine::Json components = {
            {{"type", "Rigidbody2D"}, {"gravityScale", gravity}, {"freezeRotation", true}},
            {{"type", "BoxCollider2D"}, {"size", {0.6, 0.9}}, {"offset", {0, 0.45}}},
            {{"type", "DamageRecorder"}}};
        if (twoColliders)
        {
            components.push_back({{"type", "CircleCollider2D"}, {"radius", 0.25}, {"offset", {0, 0.7}}});
        }
        engine::GameObject& v = Spawn({{"name", "Visitor"}, {"tag", tag}, {"components", components}}, at);
        return *v.GetComponent<testsupport::DamageRecorder>();
    }

    /// A trigger region of `size` (bottom at the object's y) carrying a component of `type` with `fields`.
    engine::GameObject& Region(const std::string& type, engine::Json fields, engine::Vector3 at,
                               engine::Vector2 size = {1.0f, 1.0f})
    {
        fields["type"] = type;
        return Spawn({{"name", type},
                      {"layer", "Trap"},
                      {"components",
                       {{{"type", "BoxCollider2D"},
                         {"size", {size.x, size.y}},
                         {"offset", {0, size.y / 2}},
                         {"isTrigger", true}},
                        fields}}},
                     at);
    }

    /// The cool-down flag of whichever contact-damage component `go` carries.
    static bool Ready(const engine::GameObject& go)
    {
        if (auto* c = go.GetComponent<game::FireTrap>())
        {
            return c->canTakeDamage;
        }
        if (auto* c = go.GetComponent<game::SpikeAttack>())
        {
            return c->canTakeDamage;
        }
        if (auto* c = go.GetComponent<game::RBTraps>())
        {
            return c->canTakeDamage;
        }
        if (auto* c = go.GetComponent<game::SmallFireEnemySpit>())
        {
            return c->canTakeDamage;
        }
        if (auto* c = go.GetComponent<game::EnemySwordSwingHit>())
        {
            return c->canTakeDamage;
        }
        ADD_FAILURE() << go.GetName() << " carries no contact-damage component";
        return false;
    }

    /// Steps `frames` frames and returns the frames (1-based, relative to now) in which `who` was hurt.
    std::vector<int> HitFrames(const testsupport::DamageRecorder& who, int frames)
    {
        std::vector<int> out;
        int before = who.taken;
        for (int f = 1; f <= frames; ++f)
        {
            Frames(1);
            for (; before < who.taken; ++before)
            {
                out.push_back(f);
            }
        }
        return out;
    }

    /// Live objects of the active scene with this name.
    size_t CountNamed(const std::string& name)
    {
        size_t n = 0;
        for (engine::GameObject* go : t.app().GetActiveScene().GetAllObjects())
        {
            n += go->GetName() == name && !go->IsDestroyPending() ? 1 : 0;
        }
        return n;
    }

    static size_t Warnings(const std::string& text)
    {
        size_t n = 0;
        for (const engine::LogLine& line : engine::Log::Lines())
        {
            n += line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

} // namespace hazardtest
