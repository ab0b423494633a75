/*
 * Checks when coroutines started on a component resume and what ends them. The routines of Timed
 * raise one counter around their waits, so its value tells how far they got. Tests start a
 * routine, step the app by known frame times and compare the counter. Deactivating or destroying
 * the object ends its routines, while disabling just the component does not.
 */
#include "engine/core/Routine.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class Timed : public Component
{
public:
    int steps = 0;
    // The counter is raised by one on start and again once the wait is over, measured in scaled
    // game time.
    Routine Scaled(double seconds)
    {
        ++steps;
        co_await WaitSeconds(seconds);
        ++steps;
    }
    Routine Real(double seconds)
    {
        ++steps;
        co_await WaitRealSeconds(seconds);
        ++steps;
    }
    // Counts only after a wait, so starting it leaves the counter at zero.
    Routine Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            co_await NextFrame();
            ++steps;
        }
    }
    Routine DeactivateSelfThenContinue()
    {
        GetGameObject().SetActive(false);
        co_await NextFrame();
        ++steps; // must never run: the object was deactivated
    }
};

Timed& MakeTimed()
{
    return GameObject::Create("timed").AddComponent<Timed>();
}

} // namespace

TEST(Routine, FirstStepRunsInsideStartRoutineAndTheRestAfterTheWait)
{
    testsupport::TestApp t;
    Timed& c = MakeTimed();
    c.StartRoutine(c.Scaled(0.1));
    EXPECT_EQ(c.steps, 1);
    t.Step(5, 0.02f); // 0.10 s
    EXPECT_EQ(c.steps, 2);
    EXPECT_EQ(c.RunningRoutineCount(), 0u);
}

TEST(Routine, TimeScaleZeroStopsScaledWaitsButNotRealOnes)
{
    testsupport::TestApp t;
    Timed& scaled = MakeTimed();
    Timed& real = MakeTimed();
    scaled.StartRoutine(scaled.Scaled(1.0));
    real.StartRoutine(real.Real(1.0));
    Time::SetTimeScale(0.0f);
    // 70 frames of 1/60 s are about 1.17 s: enough for the real wait of one second, while scaled
    // time stands still.
    t.Step(70, 1.0f / 60.0f);
    EXPECT_EQ(scaled.steps, 1);
    EXPECT_EQ(real.steps, 2);
    Time::SetTimeScale(1.0f);
    // 61 frames give about 1.02 s of scaled time, just past the full second still to wait.
    t.Step(61, 1.0f / 60.0f);
    EXPECT_EQ(scaled.steps, 2);
}

TEST(Routine, ZeroWaitResumesInALaterFrameNotTheSameOne)
{
    testsupport::TestApp t;
    Timed& c = MakeTimed();
    t.Step(1);
    c.StartRoutine(c.Scaled(0.0));
    EXPECT_EQ(c.steps, 1);
    t.Step(1);
    EXPECT_EQ(c.steps, 2);
}

TEST(Routine, NextFrameResumesOncePerFrame)
{
    testsupport::TestApp t;
    Timed& c = MakeTimed();
    c.StartRoutine(c.Frames(3));
    EXPECT_EQ(c.steps, 0);
    t.Step(1);
    EXPECT_EQ(c.steps, 1);
    t.Step(2);
    EXPECT_EQ(c.steps, 3);
}

TEST(Routine, DeactivatingTheObjectEndsItsRoutinesEvenFromInsideOne)
{
    testsupport::TestApp t;
    Timed& c = MakeTimed();
    c.StartRoutine(c.Scaled(0.05));
    // Runs up to its first wait inside StartRoutine, so the object goes inactive while one of its
    // own routines is executing. Both routines are gone when the call returns.
    c.StartRoutine(c.DeactivateSelfThenContinue());
    EXPECT_EQ(c.RunningRoutineCount(), 0u);
    // Active again, so a routine that had wrongly survived would get its chance to resume and
    // raise the counter.
    c.GetGameObject().SetActive(true);
    t.Step(10, 0.02f);
    EXPECT_EQ(c.steps, 1) << "neither routine may resume after the deactivation";
}

TEST(Routine, DisablingTheComponentKeepsItsRoutines)
{
    testsupport::TestApp t;
    Timed& c = MakeTimed();
    c.StartRoutine(c.Scaled(0.05));
    c.SetEnabled(false);
    t.Step(5, 0.02f);
    EXPECT_EQ(c.steps, 2);
}

TEST(Routine, DestroyingTheComponentEndsItsRoutines)
{
    testsupport::TestApp t;
    Timed& c = MakeTimed();
    c.StartRoutine(c.Scaled(0.05));
    // The object goes at the end of the first frame, 0.02 s in, while the routine is still waiting
    // for its 0.05 s.
    Object::Destroy(&c.GetGameObject());
    t.Step(10, 0.02f); // under ASan a resumed frame of a freed component would be caught here
    EXPECT_TRUE(t.app().GetActiveScene().GetAllObjects().empty());
}
