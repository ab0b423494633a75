/*
 * Answers Box2D's pair filter from the layer numbers in categoryBits alone; groupIndex and
 * maskBits play no part.
 */
#include "engine/physics/LayerMatrix.h"

#include <box2d/b2_fixture.h>

namespace engine
{

bool LayerMatrix::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    return Collide(fixtureA->GetFilterData().categoryBits, fixtureB->GetFilterData().categoryBits);
}

void LayerMatrix::Set(int a, int b, bool collide)
{
    if (collide)
    {
        // Both mirrored bits change, so Collide(2, 5) and Collide(5, 2) agree afterwards.
        m_masks[size_t(a)] |= 1u << b;
        m_masks[size_t(b)] |= 1u << a;
    }
    else
    {
        m_masks[size_t(a)] &= ~(1u << b);
        m_masks[size_t(b)] &= ~(1u << a);
    }
}

} // namespace engine
