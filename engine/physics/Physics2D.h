#pragma once

#include "engine/core/Math.h"
#include "engine/data/ProjectSettings.h"

#include <limits>
#include <vector>

namespace engine
{

class Collider2D;

/// The first thing a ray met.
struct RaycastHit2D
{
    Collider2D* collider = nullptr; ///< null when nothing was hit; valid during the current call only
    Vector2 point;                  ///< world point where the ray met the surface
    Vector2 normal;                 ///< surface normal there, unit length
    float distance = 0.0f;          ///< world units from the origin
    float fraction = 0.0f;          ///< distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

/// Queries on the running app's 2D world and its layer matrix. Queries see colliders as of the last fixed
/// step, plus colliders enabled since; triggers are included.
class Physics2D
{
public:
    static constexpr LayerMask kAllLayers{0xffffffffu};
    /// Every layer except 2 ("Ignore Raycast").
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

    /// Every collider on `mask` whose shape overlaps the circle (world units), each once, in the order the
    /// world's broad phase finds them. The pointers are valid during the current call only.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     LayerMask mask = kAllLayers);
    /// The same into `out` (cleared first), whose storage a caller that asks every step can reuse.
    static void OverlapCircleAll(Vector2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
    /// The first collider that OverlapCircleAll would return, or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = kAllLayers);
    /// The nearest collider on `mask` along the ray from `origin` in `direction` (any length but 0) for
    /// `distance` world units. A shape the ray starts inside is not reported.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                LayerMask mask = kDefaultRaycastLayers);

    /// Switches collisions between layers a and b (0..31) off (or back on), triggers included; takes effect
    /// in the next fixed step and lasts for the rest of the run. Throws std::out_of_range for bad layers.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// World units per second squared.
    static Vector2 GetGravity();
    static void SetGravity(Vector2 gravity);
};

} // namespace engine
