#pragma once

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace engine
{

class Collider2D;
class Component;
class ContactTracker;
struct Collision2D;
class LayerMatrix;
class Rigidbody2D;
struct BodyShape;
struct ContactReport;

/// The app's 2D physics: one Box2D world (gravity (0, -9.81) world units per second squared), the layer
/// collision matrix and the contact reports.
///
/// Each fixed step: bodies and colliders that code moved are pushed to the world, the world steps once
/// (8 velocity and 3 position iterations), bodies are pulled back into their transforms, then the contact
/// reports go out to the components of both objects of each pair (the collider's object, and its body's
/// object when that differs): enter once when a pair starts touching, stay in every step it touches (the
/// first included), exit when it stops. A pair with a trigger in it calls the trigger hooks, any other
/// pair the collision hooks. Reports are collected while the world is locked and handed out after the
/// step, so hooks may create, move or destroy anything; a report whose collider has been freed meanwhile
/// is dropped.
class PhysicsSystem final : public AppSystem
{
public:
    /// `collisionMatrix`: bit j of entry i set = layers i and j collide.
    explicit PhysicsSystem(const std::array<uint32_t, 32>& collisionMatrix);
    ~PhysicsSystem() override;

    /// The running app's physics; throws std::logic_error when it was not installed.
    static PhysicsSystem& Get();

    void PhysicsStep(App& app, float fixedDeltaTime) override;

    /// World gravity in world units per second squared.
    Vector2 GetGravity() const;
    void SetGravity(Vector2 gravity);

    /// Switches collisions between two layers (0..31) off or back on, triggers included. Takes effect in
    /// the next fixed step: touching pairs then receive their exit, pairs switched back on their enter.
    /// Throws std::out_of_range for a layer outside 0..31.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Bit j set = layer `layer` collides with layer j.
    uint32_t GetLayerCollisionMask(int layer) const;

    /// Builds colliders enabled since the last step, so that queries find them before it runs.
    void FlushPending();

    // Internal, used by bodies, colliders and queries.
    b2World& GetWorld() { return *m_world; }
    const b2World& GetWorld() const { return *m_world; }
    ContactTracker& GetContacts() { return *m_contacts; }
    const ContactTracker& GetContacts() const { return *m_contacts; }
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    /// A collider that needs building before the next step or query.
    void MarkPending(Collider2D& collider);
    /// Makes the next step look for new touching pairs at its start instead of its end, so that a pair
    /// switched back on by a filter change meets in that step.
    void RequestNewPairs();
    /// Rebuilds the colliders at and below `root` (a body appeared or went away there).
    void ReattachColliders(GameObject& root);
    /// Storage an overlap query may reuse for the handles it finds (one query at a time).
    std::vector<Handle>& QueryScratch() { return m_queryScratch; }
    /// Storage a collider build may reuse for its shapes (one build at a time).
    std::vector<BodyShape>& ShapeScratch() { return m_shapeScratch; }
    /// Counts colliders and bodies that left the world. While it stands still, pointers to colliders,
    /// bodies and their objects fetched earlier are still good: none of them can be freed without one of
    /// these going first.
    uint64_t GetDepartures() const { return m_departures; }

private:
    void Deliver(const ContactReport& report, uint64_t departuresSeen);
    /// True when a hook ran.
    bool DeliverToSide(const ContactReport& report, bool sideA, Collider2D& self, Collider2D& other);
    /// Calls the hook of the report's kind on `c`; `other` is the other party's collider.
    static void Dispatch(const ContactReport& report, Component& c, Collision2D& collision,
                         Collider2D& other);
    /// Looks the report's colliders up again after hooks ran; false when one of them is gone.
    bool Reresolve(const ContactReport& report, Collider2D*& a, Collider2D*& b);

    std::unique_ptr<LayerMatrix> m_layers;
    std::unique_ptr<ContactTracker> m_contacts;
    std::unique_ptr<b2World> m_world;
    b2Body* m_anchor = nullptr; // lets RequestNewPairs poke the world
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<Collider2D*> m_pending;
    std::vector<ContactReport> m_reports;
    std::vector<Handle> m_queryScratch;
    std::vector<BodyShape> m_shapeScratch;
    uint64_t m_departures = 0;
};

/// Adds the physics system to `app` and registers the physics components (Rigidbody2D, BoxCollider2D,
/// CircleCollider2D, CapsuleCollider2D, TileBoxesCollider2D, PlatformEffector2D) in the app's component
/// registry when one is installed. The initial layer matrix comes from the project settings when they are
/// installed, else every layer meets every layer.
PhysicsSystem& InstallPhysics(App& app);

} // namespace engine
