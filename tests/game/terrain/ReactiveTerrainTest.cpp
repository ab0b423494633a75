/*
 * Checks that platforms, springs, falling bodies and pickups react correctly to the hero in a
 * stepped physics world. Most tests spawn terrain from JSON component lists, put a hero on or
 * above it, feed input and step frames, then compare positions, flags or log lines with exact
 * expectations. References that the JSON leaves out, such as the plank's animator or the spring's
 * player, are assigned by hand after spawning and before the frames that need them. The one-way
 * plank tests share a fixture that builds the plank in SetUp and lets each test decide whether to
 * wire the hero to it.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "game/pickups/CoinCollecting.h"
#include "game/terrain/FallDown.h"
#include "game/terrain/MoveOnTouch.h"
#include "game/terrain/PlatformClone.h"
#include "game/terrain/SpringJump.h"
#include "game/terrain/TerrainWorld.h"
#include "game/terrain/VerticalPlatform.h"
#include "game/terrain/lvl2PlatfrmCLone.h"

#include <gtest/gtest.h>

using namespace engine;
using terraintest::TerrainWorld;

namespace
{

class OneWay : public TerrainWorld
{
protected:
    // A thin one-way plank above solid ground, low enough to jump back up through.
    void SetUp() override
    {
        Ground({0, -1.8f}, {30, 1});
        plank = &Platform({0, 0, 0}, {{{"type", "PlatformEffector2D"}}, {{"type", "VerticalPlatform"}}},
                          {6, 0.2f});
        // Platform() appends the box with only a type and a size, so the flag that hands its
        // contacts to the effector is set here. The plank is 0.2 high and centred on y = 0, which
        // puts its top at 0.1, the height where the hero's feet come to rest.
        plank->GetComponent<BoxCollider2D>()->SetUsedByEffector(true);
    }

    void Board(const char* name = "Player", const char* tag = "Player")
    {
        Hero({0, 0.3f, 0});
        hero->SetName(name);
        hero->SetTag(tag);
        // The plank reads the animator of the hero now standing on it, so each new hero has to be
        // wired again. The test without an animator calls Hero() directly to leave this reference
        // empty.
        plank->GetComponent<game::VerticalPlatform>()->animator = hero->GetComponent<Animator>();
        ASSERT_TRUE(Landed());
    }

    float Offset() const { return plank->GetComponent<PlatformEffector2D>()->GetRotationalOffset(); }
    float Feet() const { return hero->GetTransform().GetPosition().y; }

    GameObject* plank = nullptr;
};

} // namespace

TEST_F(OneWay, HoldingDownWhileStandingDropsTheHeroThroughAndJumpRestoresThePlank)
{
    Board();
    Hold("down");
    Frames(30);
    Release("down");
    EXPECT_EQ(Offset(), 180.0f);
    EXPECT_LT(Feet(), -1.0f) << "fell through to the ground below";

    Tap("Jump");
    Frames(2);
    EXPECT_EQ(Offset(), 0.0f);
    // The jump from the ground carries the hero up through the plank, which then holds him.
    Frames(80);
    // The feet are back at the plank's top, 0.1, which is possible only if the hero passed up
    // through the plank and was then held by it.
    EXPECT_NEAR(Feet(), 0.1f, 0.05f);
    EXPECT_TRUE(Motor().m_Grounded);
}

TEST_F(OneWay, OnlyAStandingColliderNamedPlayerDrops)
{
    struct Row
    {
        const char* name;
        const char* tag;
        bool running;
        bool drops;
    };
    // Each row after the first changes one thing. The tag makes no difference, while another name
    // or the running state keeps the plank solid.
    const Row rows[] = {
        {"Player", "Player", false, true},
        {"Player", "Untagged", false, true},
        {"Hero", "Player", false, false},
        {"Player", "Player", true, false},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(std::string(r.name) + " tagged " + r.tag + (r.running ? ", running" : ", standing"));
        Board(r.name, r.tag);
        if (r.running)
        {
            Axis(0.3f);
            Frames(10);
            // Proves that the run state was reached before Down is held; otherwise the last row
            // would only repeat the standing case with a different expectation.
            ASSERT_EQ(hero->GetComponent<Animator>()->CurrentStateName(0), "Player_run");
        }
        Hold("down");
        Frames(10);
        EXPECT_EQ(Offset(), r.drops ? 180.0f : 0.0f);
        Release("down");
        Axis(0.0f);
        // A dropped plank stays at 180 until a jump resets it, so the jump comes before the hero
        // is destroyed. The assertion at the end of the loop makes sure that the next row starts
        // with a solid plank.
        Tap("Jump");
        Frames(2);
        Object::Destroy(hero);
        Frames(1);
        ASSERT_EQ(Offset(), 0.0f);
    }
}

TEST_F(OneWay, WithoutTheHerosAnimatorThePlankWarnsOnceAndStaysSolid)
{
    Hero({0, 0.3f, 0});
    ASSERT_TRUE(Landed());
    Hold("down");
    Frames(20);
    EXPECT_EQ(Offset(), 0.0f);
    EXPECT_EQ(Warnings("object \"Platform\": VerticalPlatform.animator is empty; the component stays idle"),
              1u);
}

TEST_F(TerrainWorld, ATouchPlatformCarriesTheHeroAsItsChildAndLetsGoWhenHeStepsOff)
{
    Ground({0, -3}, {60, 1});
    GameObject& p = Platform({0, 0, 0}, {{{"type", "MoveOnTouch"}}});
    auto& mover = *p.GetComponent<game::MoveOnTouch>();
    Frames(5);
    EXPECT_FALSE(mover.isMoving);
    EXPECT_EQ(p.GetTransform().GetPosition().x, 0.0f);

    Hero({0, 0.4f, 0});
    ASSERT_TRUE(Landed());
    ASSERT_TRUE(mover.isMoving);
    ASSERT_EQ(hero->GetTransform().GetParent(), &p.GetTransform());
    // The platform is already moving when Landed() returns, since that takes several standing
    // frames. Both baselines are therefore taken here and not from the spawn positions.
    const float boarded = p.GetTransform().GetPosition().x;
    const float heroFromPlatform = hero->GetTransform().GetPosition().x - boarded;
    Frames(150); // 3 s at 1 unit/s
    EXPECT_NEAR(p.GetTransform().GetPosition().x - boarded, 3.0f, 0.03f);
    // As a child of the platform the hero keeps his offset from it, so he must have travelled the
    // same 3 units without any input of his own.
    EXPECT_NEAR(hero->GetTransform().GetPosition().x - p.GetTransform().GetPosition().x, heroFromPlatform,
                0.03f);

    Tap("Jump");
    Axis(1.0f);
    Frames(40);
    Axis(0.0f);
    EXPECT_EQ(hero->GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(mover.isMoving);
    // Taken only once the platform reports that it has stopped, so the exact comparison after 50
    // more frames catches even a slight drift.
    const float left = p.GetTransform().GetPosition().x;
    Frames(50);
    EXPECT_EQ(p.GetTransform().GetPosition().x, left) << "stops where the hero left it";
}

TEST_F(TerrainWorld, ASpringCancelsTheFallSoEveryLaunchIsTheSame)
{
    Ground({0, -0.5f}, {60, 1});
    const float speed = 500.0f;
    std::vector<float> launches;
    float mass = 0.0f;
    // With a spring top at 0.4, the three drops arrive at clearly different falling speeds. If the
    // spring added its impulse to the fall instead of cancelling it, the higher drops would launch
    // more slowly.
    const float heights[] = {0.6f, 3.0f, 6.0f};
    float x = -20.0f;
    for (float h : heights)
    {
        SCOPED_TRACE("dropped from " + std::to_string(h));
        Hero({x, h, 0});
        GameObject& spring = Spawn({{"name", "Spring"},
                                    {"components",
                                     {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1, 0.4}}},
                                      {{"type", "Animator"}, {"controller", "Spring"}},
                                      {{"type", "SpringJump"}, {"speed", speed}, {"animator", "."}}}}},
                                   {x, 0.2f, 0});
        // Every pass has a new hero, so every pass also gets its own spring pointing at that
        // hero's body. The 15-unit spacing (x = -20, -5, 10) keeps the hero away from the springs
        // left by earlier passes.
        spring.GetComponent<game::SpringJump>()->player = &Body();
        float best = 0.0f;
        // Stops at the first frame with upward velocity, before gravity can eat into the launch
        // speed. If the spring never fires, best stays 0 and the checks after the loop fail.
        for (int i = 0; i < 120 && best == 0.0f; ++i)
        {
            Frames(1);
            if (Body().GetVelocity().y > 0.0f)
            {
                best = Body().GetVelocity().y;
            }
        }
        launches.push_back(best);
        mass = Body().GetMass();
        Object::Destroy(hero);
        Frames(1);
        x += 15.0f;
    }
    // The impulse is speed x the fixed step on a 1 kg hero, from a vertical speed of 0.
    EXPECT_NEAR(launches[0], speed * kStep / mass, 1e-3f);
    EXPECT_NEAR(launches[1], launches[0], 1e-4f);
    EXPECT_NEAR(launches[2], launches[0], 1e-4f);
}

TEST_F(TerrainWorld, PlatformRowsLayOutTheirPiecesAtFixedWorldPositions)
{
    // The pieces are kinematic, so gravity cannot move them from where the row placed them during
    // the stepped frame.
    auto piece = std::make_shared<const Prefab>(
        Prefab{"Piece",
               "inline test prefab",
               {{"name", "Piece"}, {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}}}}}});
    // The row object stands at (5, 5), yet the expected coordinates contain no trace of that
    // offset, and the pieces have no parent. This shows that the layout is in world space.
    GameObject& a = Spawn({{"name", "RowA"}, {"components", {{{"type", "PlatformClone"}}}}}, {5, 5, 0});
    a.GetComponent<game::PlatformClone>()->platformTemplate = piece;
    Frames(1);
    std::vector<GameObject*> pieces;
    for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
    {
        if (o->GetName() == "Piece" || o->GetName() == "Piece(Clone)")
        {
            pieces.push_back(o);
        }
    }
    ASSERT_EQ(pieces.size(), 11u);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (GameObject* o : pieces)
    {
        const Vector3 p = o->GetTransform().GetPosition();
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
        EXPECT_FLOAT_EQ(p.y, -2.7998f);
        EXPECT_EQ(o->GetTransform().GetParent(), nullptr);
    }
    EXPECT_FLOAT_EQ(lowest, 22.64f);
    // Eleven pieces from 22.64 to 11 x 22.64 = 249.04 fit a row that starts one spacing away from
    // zero, unlike the second row, whose first piece is at 0.
    EXPECT_FLOAT_EQ(highest, 11 * 22.64f);

    // The second count goes by the same names, so the 11 pieces of the first row have to go first
    // or they would be added to the expected 20.
    for (GameObject* o : pieces)
    {
        Object::Destroy(o);
    }
    GameObject& b = Spawn({{"name", "RowB"}, {"components", {{{"type", "lvl2PlatfrmCLone"}}}}}, {5, 5, 0});
    b.GetComponent<game::lvl2PlatfrmCLone>()->Platfrom = piece;
    Frames(1);
    size_t count = 0;
    float first = 1e9f;
    for (GameObject* o : t.app().GetActiveScene().GetAllObjects())
    {
        if (o->GetName() == "Piece" || o->GetName() == "Piece(Clone)")
        {
            ++count;
            first = std::min(first, o->GetTransform().GetPosition().x);
        }
    }
    EXPECT_EQ(count, 20u);
    EXPECT_EQ(first, 0.0f);
}

TEST_F(TerrainWorld, FallDownLogsEachFallingFrameAndLeavesFallFalseAfterEveryStep)
{
    GameObject& body = Spawn({{"name", "Faller"},
                              {"components",
                               {{{"type", "Rigidbody2D"}},
                                {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}},
                                {{"type", "Animator"}, {"controller", "Hero"}},
                                {{"type", "FallDown"}}}}},
                             {0, 10, 0});
    auto& fall = *body.GetComponent<game::FallDown>();
    // Counted after spawning, so that only lines written during the 20 frames enter the
    // comparison.
    const size_t linesBefore = Log::Lines().size();
    int fallingFrames = 0;
    for (int i = 0; i < 20; ++i)
    {
        Frames(1);
        EXPECT_FALSE(body.GetComponent<Animator>()->GetBool("Fall"));
        // The body starts at height 10 and must pass this test in more than 15 of 20 frames, so
        // the field cannot hold its world height.
        fallingFrames += fall.currentYPosition < -0.1f ? 1 : 0;
    }
    EXPECT_TRUE(fall.isFalling);
    EXPECT_GT(fallingFrames, 15);
    EXPECT_EQ(Log::Lines().size() - linesBefore, size_t(fallingFrames));
    // The last line has to begin with the number itself, because std::stof parses from the start
    // of the text and throws if it finds no number.
    EXPECT_NEAR(std::stof(Log::Lines().back().text), fall.currentYPosition, 1e-4f);
}

TEST_F(TerrainWorld, TheSpringProbeAtTheHerosSolesNeverCollectsAPickupASecondTime)
{
    Ground({0, -0.5f}, {60, 1});
    // Coins lying on the ground, landed on from above and walked into: the soles and the body touch each
    // in the same step.
    const float xs[] = {0.0f, 4.0f};
    for (float x : xs)
    {
        Instantiate(*t.app().Get<Assets>()->Load<Prefab>("GoldCoin"), {x, 0.3f, 0}, Quaternion::Identity());
    }
    // The score is static and outlives a single test, so it is reset before the hero can touch a
    // coin.
    game::CoinCollecting::ScoreText = 0;
    Hero({0, 1.5f, 0});
    ASSERT_TRUE(Landed());
    // One coin is worth 10, so a coin counted once by the soles and once by the body would show 20
    // here. The walk to the coin at x = 4 then adds exactly 10 more.
    EXPECT_EQ(game::CoinCollecting::ScoreText, 10);
    Axis(1.0f);
    Frames(60);
    EXPECT_EQ(game::CoinCollecting::ScoreText, 20);
}
