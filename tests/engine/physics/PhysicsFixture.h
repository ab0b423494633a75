/*
 * Gives physics tests a fresh app and short helpers that put objects with colliders into it. gtest
 * builds a new fixture object for each test, so the constructor has installed the engine before
 * the test body runs; the static makers then add objects and Steps moves time on. A ContactLog
 * added to an object turns the hooks it receives into strings that a test can compare or count.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physicstest
{

/// Writes every contact hook it receives as "<hook> <other collider's object>".
class ContactLog : public engine::Component
{
public:
    std::vector<std::string> events;
    // A copy of the contact from the latest collision hook, be it enter, stay or exit. Trigger
    // hooks do not touch it, and Clear leaves it as it is.
    engine::Collision2D lastCollision;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Add("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Add("CollisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Add("CollisionExit", c); }

    // Matches the whole string, so the event needs both hook and name, as in "CollisionEnter
    // Ground"; the hook alone counts 0.
    int Count(const std::string& event) const
    {
        int n = 0;
        for (const std::string& e : events)
        {
            n += e == event ? 1 : 0;
        }
        return n;
    }
    void Clear() { events.clear(); }

private:
    void Add(const char* hook, engine::Collider2D& other)
    {
        events.push_back(std::string(hook) + " " + other.GetGameObject().GetName());
    }
    void Add(const char* hook, const engine::Collision2D& c)
    {
        lastCollision = c;
        Add(hook, *c.collider);
    }
};

/// A headless app with the engine and physics installed; one frame is exactly one fixed step.
class PhysicsTest : public ::testing::Test
{
protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() { engine::InstallEngine(t.app(), {EB_SOURCE_DIR "/assets", std::nullopt}); }

    // Advances n frames of 0.02 s, so Steps(50) is one second of simulated time.
    void Steps(int n = 1) { t.Step(n, kStep); }

    static engine::GameObject& Make(const std::string& name, engine::Vector2 at,
                                    engine::GameObject* parent = nullptr)
    {
        engine::GameObject& o = engine::GameObject::Create(name, parent);
        // The position is set before Ground and Crate add their components, so a collider starts
        // out in its place.
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        return o;
    }
    /// A static box (no rigid body) of `size` centred at `at`.
    static engine::GameObject& Ground(const std::string& name, engine::Vector2 at, engine::Vector2 size)
    {
        engine::GameObject& o = Make(name, at);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return o;
    }
    /// A dynamic body with a unit box collider.
    static engine::GameObject& Crate(const std::string& name, engine::Vector2 at)
    {
        engine::GameObject& o = Make(name, at);
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::BoxCollider2D>();
        return o;
    }

    testsupport::TestApp t;
};

} // namespace physicstest
