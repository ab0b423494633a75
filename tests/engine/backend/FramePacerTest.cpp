#include "engine/backend/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace backendtest
{
namespace
{

// A hand-driven clock in microseconds: work advances it, and so does the pacer's sleep.
struct FakeTime
{
    uint64_t now = 1000;
    std::vector<double> sleeps;

    FramePacer Pacer()
    {
        return FramePacer(
            1.0 / 60.0, [this] { return now; }, 1000000,
            [this](double s)
            {
                sleeps.push_back(s);
                now += uint64_t(s * 1e6 + 0.5);
            });
    }
    void Work(double seconds) { now += uint64_t(seconds * 1e6 + 0.5); }
};

TEST(FramePacer, SleepsOutShortFramesAndReportsTheWholeFrame)
{
    FakeTime time;
    FramePacer pacer = time.Pacer();
    EXPECT_NEAR(pacer.GetFrameSeconds(), 1.0 / 60.0, 1e-9) << "before the first frame";

    struct Case
    {
        const char* label;
        double work;     // seconds the frame was busy
        double sleep;    // expected sleep, 0 for none
        double measured; // expected frame time
    };
    const Case cases[] = {
        {"an idle frame sleeps the rest", 0.002, 1.0 / 60.0 - 0.002, 1.0 / 60.0},
        {"a slow frame does not sleep", 0.030, 0.0, 0.030},
        {"a frame held by vsync just under the target sleeps the sliver", 0.0165, 1.0 / 60.0 - 0.0165,
         1.0 / 60.0},
        {"a stall is reported whole for the app to clamp", 0.5, 0.0, 0.5},
    };
    for (const Case& c : cases)
    {
        time.sleeps.clear();
        time.Work(c.work);
        const double measured = pacer.EndFrame();
        EXPECT_NEAR(measured, c.measured, 2e-6) << c.label;
        EXPECT_EQ(pacer.GetFrameSeconds(), measured) << c.label;
        if (c.sleep > 0.0)
        {
            ASSERT_EQ(time.sleeps.size(), 1u) << c.label;
            EXPECT_NEAR(time.sleeps[0], c.sleep, 2e-6) << c.label;
        }
        else
        {
            EXPECT_TRUE(time.sleeps.empty()) << c.label;
        }
    }
}

TEST(FramePacer, EachFrameIsMeasuredFromTheEndOfThePreviousOne)
{
    FakeTime time;
    FramePacer pacer = time.Pacer();
    time.Work(0.1); // loading before the first frame counts towards it
    EXPECT_NEAR(pacer.EndFrame(), 0.1, 1e-6);
    // A second frame right away: the time of the first, sleep included, does not count again.
    time.Work(0.004);
    EXPECT_NEAR(pacer.EndFrame(), 1.0 / 60.0, 2e-6);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 60.0 - 0.004, 2e-6);
}

} // namespace
} // namespace backendtest
