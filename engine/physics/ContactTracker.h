#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class b2Contact;

namespace engine
{

/// Box2D's state behind a touching contact at the moment it was reported, as plain copies: the geometry
/// is worked out from it only when a hook asks, and an earlier hook that ends, moves or reshapes the
/// contact in the same step cannot change or break the answer.
struct ContactSnapshot
{
    // Box2D's fixture order.
    b2Manifold manifold;
    b2Transform transformA;
    b2Transform transformB;
    float radiusA;
    float radiusB;
    // The report's order: body A carries the report's collider `a`.
    b2Vec2 velocityA;
    b2Vec2 velocityB;
    float spinA;
    float spinB;
    b2Vec2 centerA;
    b2Vec2 centerB;
    bool flipped = false; // the report's `a` is Box2D's fixture B
};

/// One contact report for a pair of colliders, as seen from collider `a` (normal from a toward b).
struct ContactReport
{
    enum class Kind
    {
        Enter,
        Stay,
        Exit,
    };
    // Not "= default": a vector's emplace_back() would then zero the whole report, snapshot included,
    // for every touching pair in every step, while triggers and exits never read the snapshot.
    ContactReport() {} // NOLINT(modernize-use-equals-default)

    Kind kind = Kind::Stay;
    bool trigger = false;
    Handle a;
    Handle b;
    /// The colliders behind `a` and `b` when the report was collected: valid until a collider or body
    /// leaves the world (see PhysicsSystem::GetDepartures), after which only the handles may be trusted.
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    /// Enter and stay reports of solid pairs: the contact as it stood when collected, for hooks that ask
    /// for its geometry (most never do, so it is not worked out here).
    ContactSnapshot contact;
};

/// Follows Box2D's touching contacts and turns them into per-collider-pair reports: a pair touches while
/// at least one of its fixture contacts touches and is not being passed through a one-way platform.
/// Box2D calls in while the world is locked (and when fixtures go away); the reports wait for Collect.
class ContactTracker final : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// One-way platforms: a contact whose other party comes from the pass-through side is switched off
    /// until it stops touching, so a body half way through never snaps back on top.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    /// After a step: decides the contacts that began or changed side in it (enter and exit reports). True
    /// when enter or exit reports are waiting.
    bool Settle();
    /// Appends the waiting enter and exit reports in the order they happened, then a stay report for every
    /// touching pair, and forgets the waiting ones. Reports whose colliders are gone are left out; the
    /// others carry their colliders, looked up once here. With `listenedOnly` the stays of pairs that no
    /// component on either side could hear (no stay hook of the pair's kind on the colliders' objects or
    /// their bodies' objects) are left out too: a resting world costs a look at each touching pair, not a
    /// report.
    void Collect(std::vector<ContactReport>& out, bool listenedOnly);
    /// True when a component on the collider's object or on its body's object may have `stayHook`.
    static bool MayHear(const Collider2D& collider, uint32_t stayHook)
    {
        const Rigidbody2D* body = collider.GetAttachedRigidbody();
        return collider.GetGameObject().MayHaveHook(stayHook) ||
               (body != nullptr && body->GetGameObject().MayHaveHook(stayHook));
    }
    /// True while the two colliders touch.
    bool AreTouching(Handle a, Handle b) const;

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct ContactState
    {
        PairKey key;
        bool passing = false;
        bool counted = false;
    };
    struct Pair
    {
        PairKey key;
        Handle a;
        Handle b;
        bool trigger = false;
        std::vector<b2Contact*> contacts; // touching, counted contacts of this pair
    };

    static PairKey KeyOf(Handle a, Handle b);
    /// The first pair whose key is not below `key`.
    std::vector<Pair>::iterator LowerBound(const PairKey& key);
    std::vector<Pair>::const_iterator LowerBound(const PairKey& key) const;
    // True for a contact on a capsule's straight middle part that is not one of its flat sides.
    static bool OffTheCapsuleSides(b2Contact* contact);
    void Count(b2Contact* contact, ContactState& state);
    void Uncount(b2Contact* contact, ContactState& state);
    static void Snapshot(ContactReport& report, b2Contact* contact);
    static bool PassesThrough(b2Contact* contact);

    std::unordered_map<b2Contact*, ContactState> m_contacts;
    // Sorted by key, which is the order stays go out in: a pair begins or ends far less often than it is
    // walked, and a walk over one block of memory beats chasing tree nodes.
    std::vector<Pair> m_pairs;
    std::vector<b2Contact*> m_changed;
    std::vector<ContactReport> m_events;
};

} // namespace engine
