#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "support/HeroWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace terraintest
{

/// The hero's real physics world, with helpers to build platforms and watch a rider.
class TerrainWorld : public testsupport::HeroWorld
{
protected:
    /// An empty marker object.
    engine::GameObject& Marker(const char* name, engine::Vector3 at) { return Spawn({{"name", name}}, at); }

    /// A platform box `size` wide and high on the "Platform" layer, with `components` before the box.
    engine::GameObject& Platform(engine::Vector3 at, engine::Json components,
                                 engine::Vector2 size = {3, 0.5f})
    {
        components.push_back({{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}});
        return Spawn({{"name", "Platform"}, {"layer", "Platform"}, {"components", components}}, at);
    }

    static engine::Json Kinematic() { return {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}}; }

    /// Steps until the hero has stood on something for a few frames running, moving or not.
    bool Landed(int limit = 200)
    {
        int standing = 0;
        for (int i = 0; i < limit && standing < 5; ++i)
        {
            Frames(1);
            standing = Motor().m_Grounded ? standing + 1 : 0;
        }
        return standing >= 5;
    }

    /// Number of log lines that are exactly `text` at warning level.
    static size_t Warnings(const std::string& text)
    {
        size_t n = 0;
        for (const engine::LogLine& l : engine::Log::Lines())
        {
            n += l.level == engine::LogLevel::Warning && l.text == text ? 1 : 0;
        }
        return n;
    }

    struct Ride
    {
        engine::Vector2 drift;  ///< the largest change of the rider's offset from the platform
        engine::Vector2 jitter; ///< the largest change of that offset from one frame to the next
    };

    /// Watches the hero's offset from `platform` for `frames` frames (x and y apart).
    Ride Watch(engine::GameObject& platform, int frames)
    {
        auto offset = [&]
        {
            return hero->GetTransform().GetPosition() - platform.GetTransform().GetPosition();
        };
        const engine::Vector3 start = offset();
        engine::Vector3 last = start;
        Ride r;
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            const engine::Vector3 now = offset();
            r.drift.x = std::max(r.drift.x, std::abs(now.x - start.x));
            r.drift.y = std::max(r.drift.y, std::abs(now.y - start.y));
            r.jitter.x = std::max(r.jitter.x, std::abs(now.x - last.x));
            r.jitter.y = std::max(r.jitter.y, std::abs(now.y - last.y));
            last = now;
        }
        return r;
    }
};

} // namespace terraintest
