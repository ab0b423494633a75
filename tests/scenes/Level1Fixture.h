#pragma once

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/CharacterController2D.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace level1
{

/// The object at a path in the running level; throws (failing the test) when there is none.
inline engine::GameObject& Find(const std::string& path)
{
    engine::GameObject* go = engine::App::Instance().GetActiveScene().FindByPath(path);
    if (go == nullptr)
    {
        throw std::runtime_error("level 1 has no object \"" + path + "\"");
    }
    return *go;
}

inline engine::LayerMask GroundMask()
{
    return engine::LayerMask::Of({engine::LayerMask::NameToLayer("Ground")});
}

/// The first ground surface at or below `from`, straight down; none over a bottomless hole.
inline std::optional<float> SurfaceBelow(float x, float from)
{
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({x, from}, {0.0f, -1.0f}, 100.0f, GroundMask());
    return hit.collider != nullptr ? std::optional<float>(hit.point.y) : std::nullopt;
}

/// The floor at `x`: the top of the ground that reaches down to the map's bottom edge, so ledges overhead
/// do not count; none when the column is open all the way down.
inline std::optional<float> FloorAt(float x)
{
    const float bottom = Find("Map").GetTransform().GetPosition().y;
    float lowestAir = bottom + 40.0f;
    for (float y = lowestAir; y > bottom; y -= 0.25f)
    {
        if (engine::Physics2D::OverlapCircle({x, y}, 0.01f, GroundMask()) == nullptr)
        {
            lowestAir = y;
        }
    }
    return SurfaceBelow(x, lowestAir);
}

/// The shipped first level, loaded as the game loads it and stepped at the game's 60 frames a second.
class Level1 : public ::testing::Test
{
protected:
    static constexpr int kScene = 3;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Load(); }

    void Load()
    {
        t.app().LoadSceneNow(kScene);
        hero = t.app().FindWithTag("Player");
        if (hero == nullptr)
        {
            throw std::runtime_error("level 1 has no object tagged Player");
        }
        Frames(1);
    }

    void Frames(int n) { t.Step(n, kFrame); }

    engine::InputSystem& Input() { return *t.app().Get<engine::InputSystem>(); }
    void Run(float axis) { Input().SetAxis("Horizontal", axis, engine::InputSource::Script); }
    /// A jump press seen in the next frame only.
    void TapJump()
    {
        Input().SetButton("Jump", true, engine::InputSource::Script);
        Input().SetButton("Jump", false, engine::InputSource::Script);
    }

    engine::Vector2 HeroAt() const { return hero->GetTransform().GetPosition().XY(); }
    engine::Vector2 Velocity() const { return hero->GetComponent<engine::Rigidbody2D>()->GetVelocity(); }
    bool Grounded() const { return hero->GetComponent<game::CharacterController2D>()->m_Grounded; }
    void PlaceHero(engine::Vector2 at)
    {
        hero->GetTransform().SetPosition({at.x, at.y, 0.0f});
        hero->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
    }

    testsupport::GameApp t;
    engine::GameObject* hero = nullptr;
};

} // namespace level1
