/*
 * Turns a stored contact snapshot into the normal, points and relative velocity a hook reads,
 * once, on first read.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/ContactTracker.h"

namespace engine
{

void Collision2D::WorkOut() const
{
    const ContactSnapshot& s = *m_contact;
    Geometry& g = m_geometry;
    b2WorldManifold world;
    world.normal.SetZero(); // left as it is for a contact without points
    world.Initialize(&s.manifold, s.transformA, s.radiusA, s.transformB, s.radiusB);
    const float sign = s.flipped ? -1.0f : 1.0f;
    const Vector2 normalFromA{world.normal.x * sign, world.normal.y * sign};
    // normalFromA points from a to b, so the report seen from a negates it: with a to the left of
    // b, (1, 0) becomes (-1, 0).
    g.normal = m_fromA ? -normalFromA : normalFromA;
    g.points = {};
    g.pointCount = s.manifold.pointCount;
    for (int i = 0; i < s.manifold.pointCount; ++i)
    {
        g.points[size_t(i)] = {world.points[i].x, world.points[i].y};
    }
    // Both bodies' velocities at the same point, the way b2Body::GetLinearVelocityFromWorldPoint has it.
    const b2Vec2 at = s.manifold.pointCount > 0 ? world.points[0] : s.centerA;
    const b2Vec2 va = s.velocityA + b2Cross(s.spinA, at - s.centerA);
    const b2Vec2 vb = s.velocityB + b2Cross(s.spinB, at - s.centerB);
    const Vector2 velocityA{va.x, va.y};
    const Vector2 velocityB{vb.x, vb.y};
    g.relativeVelocity = m_fromA ? velocityB - velocityA : velocityA - velocityB;
    // Marks the geometry as worked out; from here on the snapshot is no longer needed.
    m_contact = nullptr;
}

} // namespace engine
