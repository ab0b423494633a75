/*
 * Answers overlap and ray queries on the running app's physics world and forwards layer and
 * gravity settings to PhysicsSystem. Both kinds of query first flush pending colliders, so those
 * enabled since the last step are built, then let Box2D call back once per candidate fixture. The
 * callbacks gather handles rather than colliders, and these are resolved once the world has
 * finished its walk. Everything goes through PhysicsSystem::Get, which throws when physics is not
 * installed.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureHandle.h"
#include "engine/physics/PhysicsSystem.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine
{

namespace
{
// Box2D needs a finite segment; this is far beyond any level.
constexpr float kMaxRayLength = 1.0e5f;

class CircleQuery final : public b2QueryCallback
{
public:
    // `found` refers to the caller's storage, so whatever an earlier query left there is cleared
    // first. The circle already sits at its world position, hence the identity transform.
    CircleQuery(Vector2 center, float radius, LayerMask mask, std::vector<Handle>& found)
        : found(found), m_mask(mask)
    {
        found.clear();
        m_circle.m_p.Set(center.x, center.y);
        m_circle.m_radius = radius;
        m_origin.SetIdentity();
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        // categoryBits holds a layer number, not a bit mask. Returning true keeps the query going;
        // false would end it.
        if (!m_mask.Contains(fixture->GetFilterData().categoryBits))
        {
            return true;
        }
        Handle h = FixtureHandle(fixture);
        // A collider with several fixtures is listed once. One whose earlier fixture missed the
        // circle is not in the list yet, so its other fixtures still get tested.
        if (h.IsEmpty() || std::find(found.begin(), found.end(), h) != found.end())
        {
            return true;
        }
        // The broad phase only knows boxes; the shapes themselves must meet.
        if (b2TestOverlap(&m_circle, 0, fixture->GetShape(), 0, m_origin, fixture->GetBody()->GetTransform()))
        {
            found.push_back(h);
        }
        return true;
    }

    std::vector<Handle>& found;

private:
    LayerMask m_mask;
    b2CircleShape m_circle;
    b2Transform m_origin;
};

class FirstHit final : public b2RayCastCallback
{
public:
    explicit FirstHit(LayerMask mask) : m_mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        Handle h = FixtureHandle(fixture);
        // Skipped fixtures must not clip the ray, or they would hide accepted ones behind them.
        if (h.IsEmpty() || !m_mask.Contains(fixture->GetFilterData().categoryBits))
        {
            return -1.0f; // ignore this fixture and go on
        }
        // Returning the fraction clips the ray, so every later report is nearer than this one.
        hit = h;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;
    }

    Handle hit;
    b2Vec2 hitPoint;
    b2Vec2 hitNormal;
    float hitFraction = 1.0f;

private:
    LayerMask m_mask;
};

void CheckLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        throw std::out_of_range("physics layer " + std::to_string(layer) + " outside 0..31");
    }
}
} // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask)
{
    std::vector<Collider2D*> out;
    OverlapCircleAll(center, radius, mask, out);
    return out;
}

void Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out)
{
    PhysicsSystem& physics = PhysicsSystem::Get();
    physics.FlushPending();
    out.clear();
    // Written as a negation so that NaN is turned away along with negative radii; zero passes.
    if (!(radius >= 0.0f))
    {
        return;
    }
    CircleQuery query(center, radius, mask, physics.QueryScratch());
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    physics.GetWorld().QueryAABB(&query, box);
    for (Handle h : query.found)
    {
        if (auto* c = static_cast<Collider2D*>(Object::Resolve(h)))
        {
            out.push_back(c);
        }
    }
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask)
{
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, mask);
    // First in broad-phase order, which need not be the nearest to the center.
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    PhysicsSystem& physics = PhysicsSystem::Get();
    physics.FlushPending();
    float length = std::min(distance, kMaxRayLength);
    float dirLength = direction.Magnitude();
    // Rejects zero, negative and NaN lengths before the division below.
    if (!(length > 0.0f) || !(dirLength > 0.0f))
    {
        return {};
    }
    // With direction (3, 4) and distance 10 the scale is 10 / 5 = 2, so the ray ends at origin +
    // (6, 8).
    Vector2 end = origin + direction * (length / dirLength);
    FirstHit callback(mask);
    physics.GetWorld().RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    RaycastHit2D hit;
    hit.collider = static_cast<Collider2D*>(Object::Resolve(callback.hit));
    // After a miss hitPoint and hitNormal were never set, so this return must come before they are
    // read.
    if (hit.collider == nullptr)
    {
        return {};
    }
    hit.point = {callback.hitPoint.x, callback.hitPoint.y};
    hit.normal = {callback.hitNormal.x, callback.hitNormal.y};
    hit.fraction = callback.hitFraction;
    // The fraction is relative to the capped length, not to `distance`, which may be infinite:
    // 0.25 of a length of 10 gives 2.5.
    hit.distance = callback.hitFraction * length;
    return hit;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore)
{
    PhysicsSystem::Get().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b)
{
    // Checked before the system is fetched, so a bad layer throws std::out_of_range even when
    // physics is not installed.
    CheckLayer(a);
    CheckLayer(b);
    return PhysicsSystem::Get().GetIgnoreLayerCollision(a, b);
}

Vector2 Physics2D::GetGravity()
{
    return PhysicsSystem::Get().GetGravity();
}

void Physics2D::SetGravity(Vector2 gravity)
{
    PhysicsSystem::Get().SetGravity(gravity);
}

} // namespace engine
