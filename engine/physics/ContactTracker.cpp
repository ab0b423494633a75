/*
 * Turns Box2D's contact callbacks into enter, stay and exit reports per pair of colliders, however
 * many fixture contacts a pair has. BeginContact and PreSolve note changed contacts during the
 * step, and Settle then counts them into m_pairs, a vector sorted by key. A pair's first counted
 * contact raises an enter and the loss of its last an exit. Collect hands out these events and
 * adds stays for pairs in touch. PreSolve also switches off contacts that should not push.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureHandle.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <utility>

namespace engine
{

// Sorting the two values makes the key independent of the order: (7, 3) and (3, 7) both give {3,
// 7}. A report's a and b therefore follow handle order, not Box2D's fixture order.
ContactTracker::PairKey ContactTracker::KeyOf(Handle a, Handle b)
{
    uint64_t x = a.Encode();
    uint64_t y = b.Encode();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

std::vector<ContactTracker::Pair>::iterator ContactTracker::LowerBound(const PairKey& key)
{
    return std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                            [](const Pair& pair, const PairKey& k) { return pair.key < k; });
}

std::vector<ContactTracker::Pair>::const_iterator ContactTracker::LowerBound(const PairKey& key) const
{
    return std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                            [](const Pair& pair, const PairKey& k) { return pair.key < k; });
}

void ContactTracker::BeginContact(b2Contact* contact)
{
    Handle a = FixtureHandle(contact->GetFixtureA());
    Handle b = FixtureHandle(contact->GetFixtureB());
    // A contact left out here has no entry in m_contacts, and the later callbacks skip it for that
    // reason.
    if (a.IsEmpty() || b.IsEmpty())
    {
        return;
    }
    m_contacts[contact] = ContactState{KeyOf(a, b)};
    // Counting waits for Settle because PreSolve may still find in this step that the contact
    // passes through a platform, in which case no enter may be raised.
    m_changed.push_back(contact);
}

// The pointer may remain in m_changed after this; Settle looks it up in m_contacts before using
// it. A contact that ends before it was counted leaves no report.
void ContactTracker::EndContact(b2Contact* contact)
{
    auto it = m_contacts.find(contact);
    if (it == m_contacts.end())
    {
        return;
    }
    if (it->second.counted)
    {
        Uncount(contact, it->second);
    }
    m_contacts.erase(it);
}

// Either fixture may be a one-way platform, and one that lets the other through is enough. With
// the platform as fixture B and a body resting on top as A, Box2D's normal is (0, -1) and the
// effector is asked about (0, 1).
bool ContactTracker::PassesThrough(b2Contact* contact)
{
    b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
    b2WorldManifold manifold;
    bool haveManifold = false;
    for (int side = 0; side < 2; ++side)
    {
        if (fixtures[side]->GetFilterData().groupIndex != LayerMatrix::kOneWayGroup)
        {
            continue;
        }
        auto* platform = static_cast<Collider2D*>(Object::Resolve(FixtureHandle(fixtures[side])));
        const PlatformEffector2D* effector =
            platform ? platform->GetComponent<PlatformEffector2D>() : nullptr;
        if (effector == nullptr || !effector->IsActiveAndEnabled() || !effector->GetUseOneWay())
        {
            continue;
        }
        // The world manifold is worked out only once an active one-way effector needs it, and is
        // shared by both sides.
        if (!haveManifold)
        {
            contact->GetWorldManifold(&manifold);
            haveManifold = true;
        }
        // Box2D's normal points from fixture A to fixture B; the effector wants it from the platform out.
        Vector2 out = side == 0 ? Vector2{manifold.normal.x, manifold.normal.y}
                                : Vector2{-manifold.normal.x, -manifold.normal.y};
        if (!effector->IsSolidFrom(out))
        {
            return true;
        }
    }
    return false;
}

bool ContactTracker::OffTheCapsuleSides(b2Contact* contact)
{
    b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
    for (int side = 0; side < 2; ++side)
    {
        b2Fixture* f = fixtures[side];
        if (f->GetType() != b2Shape::e_polygon || f->GetBody()->GetType() == b2_staticBody || f->IsSensor())
        {
            continue;
        }
        const auto* collider = static_cast<const Collider2D*>(Object::Resolve(FixtureHandle(f)));
        if (collider == nullptr || !collider->HasRoundEnds())
        {
            continue;
        }
        // This cast relies on m_roundEnds being set by capsules alone; another collider type
        // setting it would be read as the wrong class.
        const auto* capsule = static_cast<const CapsuleCollider2D*>(collider);
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The normal is not turned to suit the side, so it may point into the capsule or out of
        // it.
        if (!capsule->IsSideContact({manifold.normal.x, manifold.normal.y}))
        {
            return true;
        }
    }
    return false;
}

// Box2D enables a contact again at each update, so the switch-off has to be repeated every step. A
// contact disabled for missing a capsule's sides is not marked as passing and still counts as
// touching.
void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*)
{
    if (OffTheCapsuleSides(contact))
    {
        contact->SetEnabled(false);
        return;
    }
    if (contact->GetFixtureA()->GetFilterData().groupIndex != LayerMatrix::kOneWayGroup &&
        contact->GetFixtureB()->GetFilterData().groupIndex != LayerMatrix::kOneWayGroup)
    {
        return;
    }
    auto it = m_contacts.find(contact);
    if (it == m_contacts.end())
    {
        return;
    }
    ContactState& state = it->second;
    // Once passing, a contact stays so until it ends; a body halfway through a platform is not
    // caught when the normal changes.
    if (!state.passing && PassesThrough(contact))
    {
        state.passing = true;
        m_changed.push_back(contact);
    }
    if (state.passing)
    {
        contact->SetEnabled(false);
    }
}

bool ContactTracker::Settle()
{
    // A contact can be listed twice, by BeginContact and PreSolve. The counted flag makes the
    // second visit do nothing, and contacts that have ended are no longer found.
    for (b2Contact* contact : m_changed)
    {
        auto it = m_contacts.find(contact);
        if (it == m_contacts.end())
        {
            continue;
        }
        ContactState& state = it->second;
        bool touching = !state.passing;
        if (touching && !state.counted)
        {
            Count(contact, state);
        }
        else if (!touching && state.counted)
        {
            Uncount(contact, state);
        }
    }
    m_changed.clear();
    // Also true for exits that EndContact raised directly, without an entry in m_changed.
    return !m_events.empty();
}

void ContactTracker::Count(b2Contact* contact, ContactState& state)
{
    auto it = LowerBound(state.key);
    const bool created = it == m_pairs.end() || it->key != state.key;
    if (created)
    {
        // Inserting at the lower bound keeps m_pairs sorted, which the binary searches depend on.
        it = m_pairs.insert(it, Pair{});
    }
    Pair& pair = *it;
    if (created)
    {
        pair.key = state.key;
        pair.a = Handle::Decode(state.key.first);
        pair.b = Handle::Decode(state.key.second);
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        ContactReport report;
        report.kind = ContactReport::Kind::Enter;
        report.trigger = pair.trigger;
        report.a = pair.a;
        report.b = pair.b;
        // Sensor contacts have no manifold to copy. For the others, report.a must be set by now
        // because Snapshot compares fixture A with it.
        if (!pair.trigger)
        {
            Snapshot(report, contact);
        }
        m_events.push_back(report);
    }
    pair.contacts.push_back(contact);
    state.counted = true;
}

// With three contacts in a pair, the first two removals only shorten the list and the third raises
// the exit. No pair stays in m_pairs with an empty list, so Collect can take the front contact
// unchecked.
void ContactTracker::Uncount(b2Contact* contact, ContactState& state)
{
    state.counted = false;
    auto it = LowerBound(state.key);
    if (it == m_pairs.end() || it->key != state.key)
    {
        return;
    }
    Pair& pair = *it;
    pair.contacts.erase(std::remove(pair.contacts.begin(), pair.contacts.end(), contact),
                        pair.contacts.end());
    if (!pair.contacts.empty())
    {
        return;
    }
    ContactReport report;
    report.kind = ContactReport::Kind::Exit;
    report.trigger = pair.trigger;
    report.a = pair.a;
    report.b = pair.b;
    m_events.push_back(report);
    m_pairs.erase(it);
}

void ContactTracker::Snapshot(ContactReport& report, b2Contact* contact)
{
    ContactSnapshot& s = report.contact;
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const b2Body* bodyA = fixtureA->GetBody();
    const b2Body* bodyB = fixtureB->GetBody();
    // What b2Contact::GetWorldManifold reads.
    s.manifold = *contact->GetManifold();
    s.transformA = bodyA->GetTransform();
    s.transformB = bodyB->GetTransform();
    s.radiusA = fixtureA->GetShape()->m_radius;
    s.radiusB = fixtureB->GetShape()->m_radius;
    s.flipped = !(FixtureHandle(fixtureA) == report.a);
    // The manifold, transforms and radii stay in fixture order, as b2WorldManifold::Initialize
    // expects, while the velocities, spins and centres below follow the report's order. If fixture
    // A has handle 7 and B has 3, report.a is 3 and the bodies are swapped.
    if (s.flipped)
    {
        std::swap(bodyA, bodyB);
    }
    s.velocityA = bodyA->GetLinearVelocity();
    s.velocityB = bodyB->GetLinearVelocity();
    s.spinA = bodyA->GetAngularVelocity();
    s.spinB = bodyB->GetAngularVelocity();
    s.centerA = bodyA->GetWorldCenter();
    s.centerB = bodyB->GetWorldCenter();
}

// Appends to out without clearing it. Enters and exits are passed on whatever listenedOnly says;
// it thins out the stays alone. A report is dropped when either collider no longer resolves.
void ContactTracker::Collect(std::vector<ContactReport>& out, bool listenedOnly)
{
    for (const ContactReport& event : m_events)
    {
        auto* a = static_cast<Collider2D*>(Object::Resolve(event.a));
        auto* b = a != nullptr ? static_cast<Collider2D*>(Object::Resolve(event.b)) : nullptr;
        if (b != nullptr)
        {
            ContactReport& report = out.emplace_back(event);
            report.colliderA = a;
            report.colliderB = b;
        }
    }
    m_events.clear();
    // A pair that entered in this round is already in m_pairs, so its stay can follow its enter in
    // the same collection.
    for (const Pair& pair : m_pairs)
    {
        auto* a = static_cast<Collider2D*>(Object::Resolve(pair.a));
        auto* b = a != nullptr ? static_cast<Collider2D*>(Object::Resolve(pair.b)) : nullptr;
        const uint32_t hook = pair.trigger ? kHookTriggerStay : kHookCollisionStay;
        if (b == nullptr || (listenedOnly && !MayHear(*a, hook) && !MayHear(*b, hook)))
        {
            continue;
        }
        ContactReport& report = out.emplace_back();
        report.kind = ContactReport::Kind::Stay;
        report.trigger = pair.trigger;
        report.a = pair.a;
        report.b = pair.b;
        report.colliderA = a;
        report.colliderB = b;
        if (!pair.trigger)
        {
            Snapshot(report, pair.contacts.front());
        }
    }
}

// The sorted key makes the order of the arguments irrelevant.
bool ContactTracker::AreTouching(Handle a, Handle b) const
{
    const PairKey key = KeyOf(a, b);
    auto it = LowerBound(key);
    return it != m_pairs.end() && it->key == key;
}

} // namespace engine
