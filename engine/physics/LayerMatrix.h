#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>

namespace engine
{

/// Which layers meet, as Box2D's pair filter. A fixture carries its collider object's layer in
/// categoryBits (Box2D's 16 bits cannot hold 32 layers as a mask) and a one-way mark in groupIndex.
class LayerMatrix final : public b2ContactFilter
{
public:
    /// groupIndex of fixtures that a platform effector may switch off.
    static constexpr int16 kOneWayGroup = 1;

    explicit LayerMatrix(const std::array<uint32_t, 32>& masks) : m_masks(masks) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    bool Collide(int a, int b) const { return (m_masks[size_t(a)] >> b) & 1u; }
    void Set(int a, int b, bool collide);
    uint32_t Mask(int layer) const { return m_masks[size_t(layer)]; }

private:
    std::array<uint32_t, 32> m_masks;
};

} // namespace engine
