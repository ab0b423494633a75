#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/CharacterController2D.h"
#include "game/player/PlayerMovTarvix.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace testsupport
{

/// A real physics world with the shipped hero prefab in it, stepped one fixed step per frame.
class HeroWorld : public ::testing::Test
{
protected:
    static constexpr float kStep = 0.02f;

    engine::InputSystem& Input() { return *t.app().Get<engine::InputSystem>(); }

    engine::GameObject& Spawn(const engine::Json& desc, engine::Vector3 position)
    {
        engine::Prefab p{"inline", "inline test object", desc};
        return engine::Instantiate(p, position, engine::Quaternion::Identity());
    }

    /// A static box on the ground layer; its top edge at center.y + size.y / 2.
    engine::GameObject& Ground(engine::Vector2 center, engine::Vector2 size, const char* layer = "Ground")
    {
        return Spawn({{"name", "Ground"},
                      {"layer", layer},
                      {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}}}},
                     {center.x, center.y, 0});
    }

    engine::GameObject& Hero(engine::Vector3 position)
    {
        hero = &engine::Instantiate(*t.app().Get<engine::Assets>()->Load<engine::Prefab>("Hero"), position,
                                    engine::Quaternion::Identity());
        return *hero;
    }

    game::CharacterController2D& Motor() { return *hero->GetComponent<game::CharacterController2D>(); }
    engine::Rigidbody2D& Body() { return *hero->GetComponent<engine::Rigidbody2D>(); }

    void Hold(const char* button) { Input().SetButton(button, true, engine::InputSource::Script); }
    void Release(const char* button) { Input().SetButton(button, false, engine::InputSource::Script); }
    /// A press seen in the next frame only.
    void Tap(const char* button)
    {
        Hold(button);
        Release(button);
    }
    void Axis(float value) { Input().SetAxis("Horizontal", value, engine::InputSource::Script); }

    void Frames(int n, float dt = kStep) { t.Step(n, dt); }

    /// Steps until the hero stands on ground (at most `limit` frames).
    bool SettleOnGround(int limit = 200)
    {
        for (int i = 0; i < limit; ++i)
        {
            Frames(1);
            if (Motor().m_Grounded && std::abs(Body().GetVelocity().y) < 0.05f)
            {
                Frames(2);
                return true;
            }
        }
        return false;
    }

    GameApp t;
    engine::GameObject* hero = nullptr;
};

} // namespace testsupport
