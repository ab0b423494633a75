#include "EnemyWorld.h"
#include "game/enemies/EnemyFlip.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class SlimeUnderfoot : public enemytest::EnemyWorld
{
};

} // namespace

// A hero who came down on a slime used to stand on its solid body: off the ground, so with his jumps spent
// he could not jump off, and the slime, chasing him, stayed underneath while its touch wore his hearts
// away. Its body is only there to stand the slime itself on the ground; the hero falls through it, as he
// walks through every other monster, paying for the touch.
TEST_F(SlimeUnderfoot, AHeroLandingOnASlimeComesDownToTheGroundAndCanJump)
{
    GameObject& slime = Instantiate(*t.app().Get<Assets>()->Load<Prefab>("Slime"), {3.0f, 0.05f, 0.0f},
                                    Quaternion::Identity());
    Hero({3.0f, 1.2f, 0.0f});
    slime.GetComponent<game::EnemyFlip>()->player = hero;
    ASSERT_TRUE(SettleOnGround(120)) << "resting at y " << hero->GetTransform().GetPosition().y;
    EXPECT_LT(hero->GetTransform().GetPosition().y, 0.05f);
    EXPECT_NEAR(slime.GetTransform().GetPosition().y, 0.0f, 0.05f) << "the slime still stands on the ground";
    Tap("Jump");
    Frames(2);
    EXPECT_GT(Body().GetVelocity().y, 5.0f) << "a ground jump";
}
