/*
 * Spawns coin and potion pickups and checks their throw: how the random roll is distributed, what
 * velocity the first frame gives, and where dropped prefabs come to rest. The first two tests
 * build bare drops from data, once per row of the fixture's table of kinds, and read the roll back
 * through one helper. The last loads prefabs by name and lets them fall onto a ground.
 */
#include "engine/physics/Rigidbody2D.h"
#include "game/pickups/CoinForce.h"
#include "game/pickups/MagicPortionForce.h"
#include "game/pickups/PickupComponents.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace
{

class Throws : public testsupport::HeroWorld
{
protected:
    struct Kind
    {
        const char* component;
        const char* upwardField;
    };
    static constexpr Kind kKinds[] = {{"CoinForce", "CoinJumpForce"},
                                      {"MagicPortionForce", "PortionJumpForce"}};

    // Gravity is scaled to 0 so that the velocity after a frame comes from the impulse alone. A
    // different x keeps a new drop from touching an older one.
    GameObject& Thrown(const Kind& kind, float upward, float x = 0.0f)
    {
        return Spawn({{"name", "Drop"},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"mass", 2}, {"gravityScale", 0}},
                        {{"type", "CircleCollider2D"}, {"radius", 0.2}},
                        {{"type", kind.component}, {"rb", "."}, {kind.upwardField, upward}}}}},
                     {x, 0.0f, 0.0f});
    }

    // The object must carry one of the two components.
    static int Roll(const GameObject& o)
    {
        if (auto* c = o.GetComponent<game::CoinForce>())
        {
            return c->ranNum;
        }
        return o.GetComponent<game::MagicPortionForce>()->ranNum;
    }
};

} // namespace

TEST_F(Throws, TheRollIsMinusTwoToOneEachAboutAsOftenAsTheOthers)
{
    for (const Kind& kind : kKinds)
    {
        SCOPED_TRACE(kind.component);
        std::map<int, int> seen;
        for (int i = 0; i < 400; ++i)
        {
            // No frame runs between spawning and reading, so the roll must already be set when
            // Thrown returns.
            seen[Roll(Thrown(kind, 0.0f))]++;
        }
        // Four distinct whole numbers, the lowest -2 and the highest 1, can only be -2, -1, 0 and
        // 1.
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen.begin()->first, -2);
        EXPECT_EQ(seen.rbegin()->first, 1);
        for (auto [roll, count] : seen)
        {
            // An even spread gives 400 / 4 = 100 per value; the band of 61 to 139 leaves room for
            // chance.
            EXPECT_GT(count, 60) << roll;
            EXPECT_LT(count, 140) << roll;
        }
    }
}

TEST_F(Throws, TheImpulseIsRollTimes200AndTheUpwardPartScaledByTheFirstFramesTime)
{
    float x = 0.0f;
    for (const Kind& kind : kKinds)
    {
        for (float upward : {300.0f, 0.0f})
        {
            for (float frame : {1.0f / 60.0f, 0.04f})
            {
                SCOPED_TRACE(std::string(kind.component) + " upward " + std::to_string(upward) + " frame " +
                             std::to_string(frame));
                x += 2.0f; // clear of the previous drop, which goes only at the end of the frame
                GameObject& drop = Thrown(kind, upward, x);
                Frames(1, frame);
                Vector2 v = drop.GetComponent<Rigidbody2D>()->GetVelocity();
                // Impulse: velocity changes by J / mass, mass 2.
                EXPECT_NEAR(v.x, Roll(drop) * 200.0f * frame / 2.0f, 1e-3f);
                // Upward 300 with a frame of 0.04 s gives 300 * 0.04 / 2 = 6, and with 1/60 s it
                // gives 2.5.
                EXPECT_NEAR(v.y, upward * frame / 2.0f, 1e-3f);
                Object::Destroy(&drop);
            }
        }
    }
}

TEST_F(Throws, DroppedPickupsComeToRestOnTheGround)
{
    Ground({0, -0.5f}, {40, 1});
    for (const char* prefab : {"GoldCoinDrop", "SilverCoinDrop", "MagicPortionDrop"})
    {
        SCOPED_TRACE(prefab);
        // The Ref turns false once its object is destroyed, so the assert after three seconds
        // shows the pickup still exists.
        Ref<GameObject> drop =
            &Instantiate(*t.app().Get<Assets>()->Load<Prefab>(prefab), {0, 0.5f, 0}, Quaternion::Identity());
        t.StepSeconds(3.0f, kStep);
        ASSERT_TRUE(drop);
        EXPECT_NEAR(drop->GetTransform().GetPosition().y, 0.2f, 0.05f)
            << "resting on the ground, not through it";
        EXPECT_LT(std::abs(drop->GetComponent<Rigidbody2D>()->GetVelocity().x), 0.05f);
        Object::Destroy(drop.Get());
        // Lets the destroy take effect before the next prefab appears in the same place.
        Frames(1);
    }
}
