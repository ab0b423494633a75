#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TileBoxesCollider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine
{

namespace
{
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

void CheckLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        throw std::out_of_range("physics layer " + std::to_string(layer) + " outside 0..31");
    }
}

template <class T> void Erase(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

PhysicsSystem::PhysicsSystem(const std::array<uint32_t, 32>& collisionMatrix)
    : m_layers(std::make_unique<LayerMatrix>(collisionMatrix)),
      m_contacts(std::make_unique<ContactTracker>()), m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f)))
{
    m_world->SetContactFilter(m_layers.get());
    m_world->SetContactListener(m_contacts.get());
    b2BodyDef anchor;
    m_anchor = m_world->CreateBody(&anchor);
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Get()
{
    App* app = App::TryInstance();
    PhysicsSystem* physics = app != nullptr ? app->Get<PhysicsSystem>() : nullptr;
    if (physics == nullptr)
    {
        throw std::logic_error("2D physics is not installed in the running app (see InstallPhysics)");
    }
    return *physics;
}

void PhysicsSystem::PhysicsStep(App&, float fixedDeltaTime)
{
    FlushPending();
    for (size_t i = 0; i < m_bodies.size(); ++i)
    {
        if (m_bodies[i]->NeedsPush())
        {
            m_bodies[i]->PushIfMoved(fixedDeltaTime);
        }
    }
    for (size_t i = 0; i < m_colliders.size(); ++i)
    {
        if (m_colliders[i]->NeedsSync())
        {
            m_colliders[i]->SyncIfChanged();
        }
    }
    m_world->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < m_bodies.size(); ++i)
    {
        m_bodies[i]->Pull();
    }
    // Enter and exit hooks may add components that listen to stays, which are then owed this step's: only
    // a step without them may leave out the pairs nobody hears.
    const bool changed = m_contacts->Settle();
    // Hooks may disable or destroy colliders, which queues further reports; those wait for the next step.
    std::vector<ContactReport> reports = std::move(m_reports);
    reports.clear();
    m_contacts->Collect(reports, !changed);
    const uint64_t departures = m_departures;
    for (const ContactReport& report : reports)
    {
        Deliver(report, departures);
    }
    m_reports = std::move(reports);
}

bool PhysicsSystem::Reresolve(const ContactReport& report, Collider2D*& a, Collider2D*& b)
{
    a = static_cast<Collider2D*>(Object::Resolve(report.a));
    b = a != nullptr ? static_cast<Collider2D*>(Object::Resolve(report.b)) : nullptr;
    return b != nullptr;
}

void PhysicsSystem::Deliver(const ContactReport& report, uint64_t departuresSeen)
{
    // The colliders were looked up when the report was collected; only a collider or body that left the
    // world since (a hook may free objects on the spot) makes them be looked up again.
    Collider2D* a = report.colliderA;
    Collider2D* b = report.colliderB;
    if (m_departures != departuresSeen && !Reresolve(report, a, b))
    {
        return;
    }
    // Most stays have a side where nobody listens (the ground under a walker): it is passed over here.
    const bool stay = report.kind == ContactReport::Kind::Stay;
    const uint32_t stayHook = report.trigger ? kHookTriggerStay : kHookCollisionStay;
    if ((!stay || ContactTracker::MayHear(*a, stayHook)) && DeliverToSide(report, true, *a, *b) &&
        m_departures != departuresSeen && !Reresolve(report, a, b))
    {
        return;
    }
    if (!stay || ContactTracker::MayHear(*b, stayHook))
    {
        DeliverToSide(report, false, *b, *a);
    }
}

bool PhysicsSystem::DeliverToSide(const ContactReport& report, bool sideA, Collider2D& self,
                                  Collider2D& other)
{
    const uint32_t stayHook = report.trigger ? kHookTriggerStay : kHookCollisionStay;
    const bool stay = report.kind == ContactReport::Kind::Stay;
    // The collider's own object, then its body's object when that is another one; for a stay only those
    // with a component that has the stay hook.
    GameObject* objects[2] = {};
    GameObject& own = self.GetGameObject();
    if (!stay || own.MayHaveHook(stayHook))
    {
        objects[0] = &own;
    }
    if (Rigidbody2D* rb = self.GetAttachedRigidbody(); rb != nullptr)
    {
        GameObject& bodyObject = rb->GetGameObject();
        if (&bodyObject != &own && (!stay || bodyObject.MayHaveHook(stayHook)))
        {
            objects[1] = &bodyObject;
        }
    }
    if (objects[0] == nullptr && objects[1] == nullptr)
    {
        return false;
    }
    const Handle targets[2] = {objects[0] != nullptr ? objects[0]->GetHandle() : Handle{},
                               objects[1] != nullptr ? objects[1]->GetHandle() : Handle{}};
    Collision2D collision;
    collision.thisCollider = &self;
    if (!report.trigger && report.kind != ContactReport::Kind::Exit)
    {
        collision.SetContact(report.contact, sideA);
    }

    bool called = false;
    // Pointers fetched before a hook stay good unless a collider or body left the world meanwhile: a hook
    // may free objects on the spot, and then everything is looked up again.
    const uint64_t atEntry = m_departures;
    uint64_t trusted = atEntry;
    Collider2D* otherNow = &other;
    for (int t = 0; t < 2 && otherNow != nullptr; ++t)
    {
        if (targets[t].IsEmpty())
        {
            continue;
        }
        GameObject* object =
            m_departures != atEntry ? static_cast<GameObject*>(Object::Resolve(targets[t])) : objects[t];
        for (size_t i = 0; object != nullptr && i < object->GetAllComponents().size(); ++i)
        {
            Component& c = *object->GetAllComponents()[i];
            if ((stay && (c.GetHookBits() & stayHook) == 0) || !c.IsEnabled() || !object->ActiveInHierarchy())
            {
                continue;
            }
            called = true;
            Dispatch(report, c, collision, *otherNow);
            if (m_departures != trusted)
            {
                trusted = m_departures;
                object = static_cast<GameObject*>(Object::Resolve(targets[t]));
                otherNow = static_cast<Collider2D*>(Object::Resolve(sideA ? report.b : report.a));
                collision.thisCollider =
                    static_cast<Collider2D*>(Object::Resolve(sideA ? report.a : report.b));
                if (otherNow == nullptr)
                {
                    break;
                }
            }
        }
    }
    return called;
}

void PhysicsSystem::Dispatch(const ContactReport& report, Component& c, Collision2D& collision,
                             Collider2D& other)
{
    if (report.trigger)
    {
        switch (report.kind)
        {
        case ContactReport::Kind::Enter:
            c.OnTriggerEnter2D(other);
            break;
        case ContactReport::Kind::Stay:
            c.OnTriggerStay2D(other);
            break;
        case ContactReport::Kind::Exit:
            c.OnTriggerExit2D(other);
            break;
        }
        return;
    }
    collision.collider = &other;
    collision.rigidbody = other.GetAttachedRigidbody();
    collision.gameObject =
        collision.rigidbody != nullptr ? &collision.rigidbody->GetGameObject() : &other.GetGameObject();
    switch (report.kind)
    {
    case ContactReport::Kind::Enter:
        c.OnCollisionEnter2D(collision);
        break;
    case ContactReport::Kind::Stay:
        c.OnCollisionStay2D(collision);
        break;
    case ContactReport::Kind::Exit:
        c.OnCollisionExit2D(collision);
        break;
    }
}

Vector2 PhysicsSystem::GetGravity() const
{
    b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 gravity)
{
    m_world->SetGravity(b2Vec2(gravity.x, gravity.y));
    for (b2Body* b = m_world->GetBodyList(); b != nullptr; b = b->GetNext())
    {
        b->SetAwake(true);
    }
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore)
{
    CheckLayer(a);
    CheckLayer(b);
    bool collide = !ignore;
    if (m_layers->Collide(a, b) == collide)
    {
        return;
    }
    m_layers->Set(a, b, collide);
    // Refiltering makes the next step drop the pairs that may no longer meet (their exits follow) and
    // look again at pairs that may meet now.
    for (Collider2D* c : m_colliders)
    {
        for (b2Fixture* f : c->GetFixtures())
        {
            int layer = f->GetFilterData().categoryBits;
            if (layer == a || layer == b)
            {
                f->Refilter();
                if (collide)
                {
                    // A resting pair is not looked at again until one of them wakes.
                    f->GetBody()->SetAwake(true);
                }
            }
        }
    }
    if (collide)
    {
        RequestNewPairs();
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const
{
    CheckLayer(a);
    CheckLayer(b);
    return !m_layers->Collide(a, b);
}

uint32_t PhysicsSystem::GetLayerCollisionMask(int layer) const
{
    CheckLayer(layer);
    return m_layers->Mask(layer);
}

void PhysicsSystem::FlushPending()
{
    if (m_pending.empty())
    {
        return;
    }
    std::vector<Collider2D*> pending = std::move(m_pending);
    m_pending.clear();
    for (Collider2D* c : pending)
    {
        if (!c->IsBuilt() && c->IsActiveAndEnabled())
        {
            c->Refresh();
        }
    }
}

void PhysicsSystem::Add(Rigidbody2D& body)
{
    m_bodies.push_back(&body);
}

void PhysicsSystem::Remove(Rigidbody2D& body)
{
    Erase(m_bodies, &body);
    ++m_departures;
}

void PhysicsSystem::Add(Collider2D& collider)
{
    m_colliders.push_back(&collider);
}

void PhysicsSystem::Remove(Collider2D& collider)
{
    ++m_departures;
    Erase(m_colliders, &collider);
    Erase(m_pending, &collider);
}

void PhysicsSystem::MarkPending(Collider2D& collider)
{
    if (std::find(m_pending.begin(), m_pending.end(), &collider) == m_pending.end())
    {
        m_pending.push_back(&collider);
    }
}

void PhysicsSystem::RequestNewPairs()
{
    // Box2D looks for new pairs at the start of a step only after a fixture was created; a throwaway
    // fixture on the anchor raises that flag without leaving anything behind.
    b2CircleShape point;
    point.m_radius = 0.0f;
    b2FixtureDef def;
    def.shape = &point;
    def.isSensor = true;
    m_anchor->DestroyFixture(m_anchor->CreateFixture(&def));
}

void PhysicsSystem::ReattachColliders(GameObject& root)
{
    std::vector<Transform*> stack{&root.GetTransform()};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& c : t->GetGameObject().GetAllComponents())
        {
            if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->IsBuilt())
            {
                collider->Refresh();
            }
        }
        stack.insert(stack.end(), t->GetChildren().begin(), t->GetChildren().end());
    }
}

PhysicsSystem& InstallPhysics(App& app)
{
    if (PhysicsSystem* existing = app.Get<PhysicsSystem>())
    {
        return *existing;
    }
    std::array<uint32_t, 32> matrix;
    matrix.fill(0xffffffffu);
    if (const auto* settings = app.Get<ProjectSettings>())
    {
        matrix = settings->collisionMatrix;
    }
    PhysicsSystem& physics = app.AddSystem(std::make_unique<PhysicsSystem>(matrix));
    if (auto* registry = app.Get<ComponentRegistry>())
    {
        Rigidbody2D::Register(*registry);
        BoxCollider2D::Register(*registry);
        CircleCollider2D::Register(*registry);
        CapsuleCollider2D::Register(*registry);
        TileBoxesCollider2D::Register(*registry);
        PlatformEffector2D::Register(*registry);
    }
    return physics;
}

} // namespace engine

#ifndef __EMSCRIPTEN__
// Box2D times every step, island and sub-step for its profile (b2World::GetProfile), reading the wall
// clock some thirty times a step; the game never reads that profile, and on its small worlds those reads
// were an eighth of a headless frame. These take the place of the shared library's timer, whose calls go
// through the dynamic linker (the browser build compiles Box2D in and has a timer that reads nothing), so
// the profile reads zero and nothing else changes.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const
{
    return 0.0f;
}
#endif
