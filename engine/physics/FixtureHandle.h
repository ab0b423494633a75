#pragma once

#include "engine/core/Object.h"

#include <box2d/b2_fixture.h>

#include <cstdint>

namespace engine
{

// Desktop Box2D keeps a pointer-sized integer; the browser build's is built with 64-bit user data.
static_assert(sizeof(b2FixtureUserData::pointer) >= sizeof(uint64_t),
              "fixture user data must hold an encoded handle");

/// The collider a fixture belongs to; empty for the world's own helper fixtures.
inline Handle FixtureHandle(b2Fixture* fixture)
{
    return Handle::Decode(uint64_t(fixture->GetUserData().pointer));
}

} // namespace engine
