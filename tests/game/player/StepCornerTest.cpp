#include "engine/core/Time.h"
#include "support/HeroWorld.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;
using testsupport::HeroWorld;

namespace
{

// A floor with its top at y = 0 and a one-tile step whose face is at x = 5 and whose top is at y = 1.
class StepCornerWorld : public HeroWorld
{
protected:
    static constexpr float kFace = 5.0f;

    void BuildStep()
    {
        Ground({20.0f, -0.5f}, {70.0f, 1.0f});
        Ground({kFace + 20.0f, 0.5f}, {40.0f, 1.0f});
    }

    struct Outcome
    {
        bool grounded;
        int jumpsMade;
        Vector3 position;
    };

    // Holds toward the step from `startX`, taps Jump at each listed frame, then keeps holding for three
    // seconds and says where the hero ended up.
    Outcome RunAtStep(float startX, std::initializer_list<int> jumpFrames)
    {
        Hero({startX, 0.05f, 0.0f});
        EXPECT_TRUE(SettleOnGround());
        Axis(1.0f);
        for (int frame = 0; frame < 200; ++frame)
        {
            for (int j : jumpFrames)
            {
                if (j == frame)
                {
                    Tap("Jump");
                }
            }
            Frames(1);
        }
        Outcome out{Motor().m_Grounded, Motor().numOfJumps, hero->GetTransform().GetPosition()};
        Axis(0.0f);
        Object::Destroy(hero);
        Frames(1);
        return out;
    }
};

} // namespace

// Jumping into a one-tile step and holding toward it used to leave the hero resting on the tile corner
// a little below its top: not grounded, both jumps spent, held there for as long as the stick was held.
// Every rhythm of one or two jumps from every run-up must end with the hero standing somewhere.
TEST_F(StepCornerWorld, HoldingIntoAStepNeverLeavesTheHeroHangingOnItsCorner)
{
    BuildStep();
    const std::initializer_list<int> rhythms[] = {{0}, {0, 8}, {0, 16}, {0, 24}, {0, 32}, {0, 40}};
    int runs = 0;
    int onTop = 0;
    std::ostringstream hung;
    for (int tenth = -120; tenth < 90; ++tenth)
    {
        const float start = tenth * 0.05f;
        for (const auto& rhythm : rhythms)
        {
            Outcome out = RunAtStep(start, rhythm);
            ++runs;
            onTop += out.position.y > 0.9f ? 1 : 0;
            if (!out.grounded)
            {
                hung << " start " << start << " jumps at";
                for (int j : rhythm)
                {
                    hung << ' ' << j;
                }
                hung << " -> (" << out.position.x << ", " << out.position.y << ") jumps made "
                     << out.jumpsMade << ";";
            }
        }
    }
    EXPECT_TRUE(hung.str().empty()) << "hanging, not grounded:" << hung.str();
    // The sweep is only worth something if it both clears the step and falls short of it.
    EXPECT_GT(onTop, runs / 4);
    EXPECT_LT(onTop, runs);
}

// The same catch, set up directly: the hero pressed against the step's face with his widest point at
// every height around the top corner, from where a run-up can leave him. A sweep of run-ups reaches only
// some of these heights, and a catch a few thousandths wide slips between them.
TEST_F(StepCornerWorld, PressedAgainstTheFaceAtAnyHeightNearTheTopTheHeroSlidesOffOrClimbs)
{
    BuildStep();
    std::ostringstream hung;
    for (int mm = 200; mm <= 400; mm += 3)
    {
        const float below = mm * 0.001f; // feet this far below the step's top
        Hero({kFace - 0.31f, 1.0f - below, 0.0f});
        Axis(1.0f);
        Frames(150);
        if (!Motor().m_Grounded)
        {
            Vector3 p = hero->GetTransform().GetPosition();
            hung << " from " << below << " below the top -> (" << p.x << ", " << p.y << ");";
        }
        Axis(0.0f);
        Object::Destroy(hero);
        Frames(1);
    }
    EXPECT_TRUE(hung.str().empty()) << "hanging, not grounded:" << hung.str();
}
