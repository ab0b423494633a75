// Counts every heap allocation the game makes while level 1 runs a steady frame: a frame that starts,
// moves, animates and reports contacts but creates and destroys nothing must reuse its storage.
#include "Level1Fixture.h"
#include "support/allocations/CountingNew.h"

namespace level1
{
namespace
{

class SteadyFrame : public Level1
{
protected:
    /// Heap allocations made by `frames` frames.
    long AllocationsOver(int frames)
    {
        allocations::Reset();
        allocations::Start();
        Frames(frames);
        allocations::Stop();
        return allocations::Count();
    }
};

TEST_F(SteadyFrame, CountsTheAllocationsItIsShown)
{
    allocations::Reset();
    allocations::Start();
    // Held in a volatile so the compiler cannot drop an allocation nothing reads.
    int* volatile probe = new int(7);
    allocations::Stop();
    delete probe;
    EXPECT_EQ(allocations::Count(), 1);
}

// Standing at the start after the first second: monsters patrol, coins spin, the camera follows.
TEST_F(SteadyFrame, StandingInLevel1AllocatesNothing)
{
    Frames(60);
    EXPECT_EQ(AllocationsOver(600), 0);
}

} // namespace
} // namespace level1
