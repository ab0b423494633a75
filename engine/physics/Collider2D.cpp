/*
 * Puts a collider's shapes into the Box2D world as fixtures and keeps them in step with its
 * object. Build picks the body, creates one fixture per shape and records the layer, transform
 * version, placement and ancestors. SyncIfChanged compares the object with those records and does
 * the least that brings the world up to date, while Refresh reshapes fixtures in place and falls
 * back to Build when the body or the number or kinds of shapes differ. Box2D owns the fixtures, so
 * m_fixtures has to be emptied whenever they are freed.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{

namespace
{
// The walk starts at the object itself, so its own body wins over an ancestor's. A body that
// cannot attach is passed over and the search goes on upward.
Rigidbody2D* FindBody(const GameObject& object)
{
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent())
    {
        for (const auto& c : t->GetGameObject().GetAllComponents())
        {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            if (rb != nullptr && rb->CanAttach())
            {
                return rb;
            }
        }
    }
    return nullptr;
}

/// Wakes every body with a fixture in the box: Box2D leaves a pair of resting bodies alone, so a shape
/// that appears or moves next to a sleeping body would otherwise go unnoticed until it stirs.
class WakeInBox final : public b2QueryCallback
{
public:
    bool ReportFixture(b2Fixture* fixture) override
    {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

// Images in the body's frame of the shapes' local origin and unit axes.
struct ShapeFrame
{
    Vector2 origin;
    Vector2 x;
    Vector2 y;
};

// The axes are differences of transformed points, so they carry scale and flips as well as
// rotation. With an unturned body at (10, 0) and shapes at (12, 0) scaled by 2, the origin is (2,
// 0) and x is (4, 0) - (2, 0) = (2, 0).
ShapeFrame FrameOf(const Transform& shapes, const Transform& bodyOwner)
{
    BodyFrame frame = BodyFrame::Of(bodyOwner);
    Vector2 origin = frame.ToLocal(shapes.TransformPoint({0.0f, 0.0f, 0.0f}).XY());
    Vector2 x = frame.ToLocal(shapes.TransformPoint({1.0f, 0.0f, 0.0f}).XY());
    Vector2 y = frame.ToLocal(shapes.TransformPoint({0.0f, 1.0f, 0.0f}).XY());
    return {origin, x - origin, y - origin};
}

ShapeBuilder MakeBuilder(const ShapeFrame& f, std::vector<BodyShape>& storage)
{
    return ShapeBuilder(f.origin, f.x, f.y, storage);
}

// Within what moving an object far from the origin does to the last bits of its axes; a real turn, flip,
// scale or shift under the body is far larger.
bool Near(Vector2 a, Vector2 b)
{
    constexpr float kTolerance = 1e-5f;
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance;
}

bool SameFrame(const ShapeFrame& a, const ShapeFrame& b)
{
    return Near(a.origin, b.origin) && Near(a.x, b.x) && Near(a.y, b.y);
}
} // namespace

Collider2D::~Collider2D()
{
    // Must run while m_system is still usable, because destroying the collider's own body goes
    // through its world.
    TearDown();
    if (m_system != nullptr)
    {
        m_system->Remove(*this);
    }
}

void Collider2D::OnEnable()
{
    Build();
}

void Collider2D::OnDisable()
{
    TearDown();
}

// Starting with TearDown lets this run on a collider that is already built, but it ends the old
// fixtures' contacts, so a touching pair gets an exit and a fresh enter.
void Collider2D::Build()
{
    TearDown();
    // Registration happens once, at the first build. The collider stays registered while disabled,
    // until its destructor removes it.
    if (m_system == nullptr)
    {
        m_system = &PhysicsSystem::Get();
        m_system->Add(*this);
    }
    Rigidbody2D* rb = FindBody(GetGameObject());
    b2Body* body = rb != nullptr ? rb->EnsureBody() : nullptr;
    if (body == nullptr)
    {
        // EnsureBody can give null even when a component was found; clearing rb makes the rest of
        // the method treat the collider as having no rigid body.
        rb = nullptr;
        BodyFrame frame = BodyFrame::Of(GetTransform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(frame.position.x, frame.position.y);
        def.angle = frame.angle;
        m_ownBody = m_system->GetWorld().CreateBody(&def);
        body = m_ownBody;
    }
    const ShapeFrame shapeFrame =
        FrameOf(GetTransform(), rb != nullptr ? rb->GetTransform() : GetTransform());
    // The shapes sit in a scratch vector of the system, so they must be used before another
    // builder fills it. CreateFixture clones each shape, so nothing points into the vector
    // afterwards.
    ShapeBuilder builder = MakeBuilder(shapeFrame, m_system->ShapeScratch());
    AddShapes(builder);
    int layer = GetGameObject().GetLayer();
    for (const BodyShape& shape : builder.GetShapes())
    {
        b2FixtureDef def;
        def.shape = &shape.Get();
        def.isSensor = m_isTrigger;
        def.friction = m_friction;
        def.restitution = m_bounciness;
        // With no density CreateFixture leaves the body's mass alone; UpdateMass is called once
        // below, when all fixtures exist.
        def.density = 0.0f;
        // The layer is stored as a plain number, not as a bit: layer 5 is written as 5, not 32.
        // Code reading this filter has to compare numbers rather than test masks.
        def.filter.categoryBits = uint16(layer);
        def.filter.groupIndex = m_usedByEffector ? LayerMatrix::kOneWayGroup : int16(0);
        // Contact callbacks get from a fixture to its collider through this handle, which they
        // resolve and check for null instead of following a raw pointer.
        def.userData.pointer = decltype(def.userData.pointer)(GetHandle().Encode());
        m_fixtures.push_back(body->CreateFixture(&def));
    }
    if (rb != nullptr)
    {
        m_rigidbody = rb;
        rb->Attach(*this);
        rb->UpdateMass();
    }
    m_built = true;
    m_builtLayer = layer;
    m_seenVersion = GetTransform().GetVersion();
    RememberPlacement(shapeFrame.origin, shapeFrame.x, shapeFrame.y);
    WakeNeighbours();
}

// The ancestor pointers are only ever compared, never followed, so an entry may outlive its
// transform.
void Collider2D::RememberPlacement(Vector2 origin, Vector2 axisX, Vector2 axisY)
{
    m_shapeOrigin = origin;
    m_shapeAxisX = axisX;
    m_shapeAxisY = axisY;
    m_ancestors.clear();
    for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    {
        m_ancestors.push_back(t);
    }
}

bool Collider2D::SameAncestors() const
{
    size_t i = 0;
    for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent(), ++i)
    {
        if (i >= m_ancestors.size() || m_ancestors[i] != t)
        {
            return false;
        }
    }
    // Catches a chain that became shorter: with two recorded ancestors and one left, the loop ends
    // at i = 1 and the sizes differ.
    return i == m_ancestors.size();
}

void Collider2D::WakeNeighbours() const
{
    WakeInBox wake;
    for (b2Fixture* f : m_fixtures)
    {
        b2Body* body = f->GetBody();
        // Box2D keeps no broad-phase entries for a disabled body, so its fixtures have no
        // neighbours to wake.
        if (!body->IsEnabled())
        {
            continue;
        }
        body->SetAwake(true);
        b2AABB box;
        // Child index 0 covers the whole shape, since circles and polygons have a single child.
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        m_system->GetWorld().QueryAABB(&wake, box);
    }
}

// Can be called repeatedly, as the pointers are cleared after use. A rigid body whose b2Body is
// already gone took its fixtures with it, so they are not destroyed again. Detach comes before
// UpdateMass so that the mass is worked out without this collider.
void Collider2D::TearDown()
{
    if (m_rigidbody != nullptr)
    {
        if (b2Body* body = m_rigidbody->GetBody())
        {
            for (b2Fixture* f : m_fixtures)
            {
                body->DestroyFixture(f);
            }
        }
        m_rigidbody->Detach(*this);
        m_rigidbody->UpdateMass();
        m_rigidbody = nullptr;
    }
    if (m_ownBody != nullptr)
    {
        // Destroying the body frees its fixtures too, so they need no calls of their own.
        m_system->GetWorld().DestroyBody(m_ownBody);
        m_ownBody = nullptr;
    }
    m_fixtures.clear();
    m_built = false;
}

void Collider2D::ReleaseFixtures()
{
    // Dropping the fixtures and the body pointer without destroying or detaching anything keeps a
    // later TearDown from touching what the body has freed by then.
    m_fixtures.clear();
    m_rigidbody = nullptr;
    m_built = false;
    if (m_system != nullptr)
    {
        m_system->MarkPending(*this);
    }
}

void Collider2D::SyncIfChanged()
{
    if (!m_built)
    {
        return;
    }
    if (GetGameObject().GetLayer() != m_builtLayer)
    {
        // This leaves m_seenVersion alone, so a move made together with the layer change is still
        // noticed below.
        UpdateFilter();
    }
    if (GetTransform().GetVersion() == m_seenVersion)
    {
        return;
    }
    // A move that leaves the shapes where they were under their body (the object itself moved, with its
    // body) changes no shape; only a collider standing on a body of its own moves that body along.
    // Anything else (a turn, flip or scale of the shapes, a new parent that may bring another body) is a
    // full refresh.
    const Transform& owner = m_rigidbody != nullptr ? m_rigidbody->GetTransform() : GetTransform();
    if (!SameAncestors() ||
        !SameFrame(FrameOf(GetTransform(), owner), {m_shapeOrigin, m_shapeAxisX, m_shapeAxisY}))
    {
        Refresh();
        return;
    }
    if (m_ownBody != nullptr)
    {
        const BodyFrame frame = BodyFrame::Of(GetTransform());
        const b2Vec2 at(frame.position.x, frame.position.y);
        // The transform version can rise without changing the body's pose; the exact comparison
        // then avoids waking resting neighbours for nothing.
        if (!(m_ownBody->GetPosition() == at) || m_ownBody->GetAngle() != frame.angle)
        {
            m_ownBody->SetTransform(at, frame.angle);
            WakeNeighbours();
        }
    }
    m_seenVersion = GetTransform().GetVersion();
}

// Works on the existing fixtures, so contacts the new layer still allows carry on without an exit
// and enter. Call it only on a built collider, since it uses m_system unchecked.
void Collider2D::UpdateFilter()
{
    m_builtLayer = GetGameObject().GetLayer();
    for (b2Fixture* f : m_fixtures)
    {
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = uint16(m_builtLayer);
        filter.groupIndex = m_usedByEffector ? LayerMatrix::kOneWayGroup : int16(0);
        f->SetFilterData(filter);
    }
    m_system->RequestNewPairs();
    WakeNeighbours();
}

// Tries the cheapest way that fits. An inactive collider is taken down; a missing build, another
// body or other kinds of shapes lead to Build; otherwise the fixtures are kept. A circle that only
// grows is overwritten in its fixture, while a circle replaced by a polygon is rebuilt.
void Collider2D::Refresh()
{
    if (!IsActiveAndEnabled())
    {
        TearDown();
        return;
    }
    Rigidbody2D* rb = FindBody(GetGameObject());
    if (!m_built || rb != m_rigidbody)
    {
        Build();
        return;
    }
    if (GetGameObject().GetLayer() != m_builtLayer)
    {
        UpdateFilter();
    }
    const ShapeFrame shapeFrame =
        FrameOf(GetTransform(), rb != nullptr ? rb->GetTransform() : GetTransform());
    ShapeBuilder builder = MakeBuilder(shapeFrame, m_system->ShapeScratch());
    AddShapes(builder);
    const std::vector<BodyShape>& shapes = builder.GetShapes();
    // Build creates fixtures in the order of the shapes, so shape i belongs to fixture i.
    // AddShapes must keep a stable order for this pairing to hold.
    bool sameKinds = shapes.size() == m_fixtures.size();
    for (size_t i = 0; sameKinds && i < shapes.size(); ++i)
    {
        sameKinds = shapes[i].type == m_fixtures[i]->GetType();
    }
    if (!sameKinds)
    {
        Build();
        return;
    }
    // Reshaping in place keeps the contacts (and so the reports) of a pair whose shapes only shifted, as
    // when a symmetric collider turns round with its object.
    bool reshaped = false;
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        b2Shape* current = m_fixtures[i]->GetShape();
        if (shapes[i].Matches(*current))
        {
            continue;
        }
        if (shapes[i].type == b2Shape::e_circle)
        {
            *static_cast<b2CircleShape*>(current) = shapes[i].circle;
        }
        else
        {
            *static_cast<b2PolygonShape*>(current) = shapes[i].polygon;
        }
        // Box2D does not notice a shape being overwritten, so this flag forces the SetTransform
        // below even when the pose is unchanged.
        reshaped = true;
    }
    b2Body* body = rb != nullptr ? rb->GetBody() : m_ownBody;
    // A rigid body keeps its simulated pose, and setting it again merely refreshes the boxes. A
    // static body takes its pose from the object instead.
    BodyFrame frame = rb != nullptr
                          ? BodyFrame{{body->GetPosition().x, body->GetPosition().y}, body->GetAngle()}
                          : BodyFrame::Of(GetTransform());
    b2Vec2 at(frame.position.x, frame.position.y);
    if (reshaped || !(body->GetPosition() == at) || body->GetAngle() != frame.angle)
    {
        // Setting the pose refreshes the broad-phase boxes of every fixture on the body.
        body->SetTransform(at, frame.angle);
        if (rb != nullptr && reshaped)
        {
            rb->UpdateMass();
        }
        WakeNeighbours();
    }
    m_seenVersion = GetTransform().GetVersion();
    RememberPlacement(shapeFrame.origin, shapeFrame.x, shapeFrame.y);
}

// Needs a full rebuild because ContactTracker fixes a pair's trigger flag when the pair begins;
// the old pair has to end before one with the new flag can start.
void Collider2D::SetTrigger(bool trigger)
{
    m_isTrigger = trigger;
    if (m_built)
    {
        Build();
    }
}

// The one-way mark lives in the filter's group index, so updating the filters is enough.
void Collider2D::SetUsedByEffector(bool used)
{
    m_usedByEffector = used;
    if (m_built)
    {
        UpdateFilter();
    }
}

void Collider2D::SetOffset(Vector2 offset)
{
    m_offset = offset;
    if (m_built)
    {
        Refresh();
    }
}

// Box2D mixes friction into a contact when the contact is created, so the fixtures are rebuilt to
// give touching pairs the new value too.
void Collider2D::SetFriction(float friction)
{
    m_friction = friction;
    if (m_built)
    {
        Build();
    }
}

// Rebuilds for the same reason as friction: existing contacts keep the restitution they were
// created with.
void Collider2D::SetBounciness(float bounciness)
{
    m_bounciness = bounciness;
    if (m_built)
    {
        Build();
    }
}

Bounds2D Collider2D::GetBounds() const
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first grow sets every side. A circle at (2, 1) with radius
    // 0.5 gives (1.5, 0.5) to (2.5, 1.5).
    Bounds2D b{{inf, inf}, {-inf, -inf}};
    auto grow = [&](b2Vec2 p, float r)
    {
        b.min = {std::min(b.min.x, p.x - r), std::min(b.min.y, p.y - r)};
        b.max = {std::max(b.max.x, p.x + r), std::max(b.max.y, p.y + r)};
    };
    for (const b2Fixture* f : m_fixtures)
    {
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (f->GetType() == b2Shape::e_circle)
        {
            const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            grow(b2Mul(xf, circle->m_p), circle->m_radius);
        }
        else if (f->GetType() == b2Shape::e_polygon)
        {
            const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int32 i = 0; i < polygon->m_count; ++i)
            {
                grow(b2Mul(xf, polygon->m_vertices[i]), 0.0f);
            }
        }
    }
    // Without fixtures the box is still infinite and inside out, so a point at the object is
    // returned instead.
    if (m_fixtures.empty())
    {
        Vector3 p = GetTransform().GetPosition();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    return b;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const
{
    b2Vec2 p(worldPoint.x, worldPoint.y);
    return std::any_of(m_fixtures.begin(), m_fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

// Answers from the pairs settled by the tracker, not from the shapes' current positions. A
// collider that was never built has no system and touches nothing.
bool Collider2D::IsTouching(const Collider2D& other) const
{
    return m_system != nullptr && m_system->GetContacts().AreTouching(GetHandle(), other.GetHandle());
}

} // namespace engine
