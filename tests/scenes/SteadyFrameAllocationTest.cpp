// Counts every heap allocation the game makes while level 1 runs a steady frame: a frame that starts,
// moves, animates and reports contacts but creates and destroys nothing must reuse its storage.
#include "Level1Fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// Out of line so that a debugger can stop on each counted allocation and show who made it.
[[gnu::noinline]] void CountAllocation()
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
    {
        CountAllocation();
    }
    if (void* p = std::malloc(size != 0 ? size : 1))
    {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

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
        g_allocations = 0;
        g_counting = true;
        Frames(frames);
        g_counting = false;
        return g_allocations;
    }
};

TEST_F(SteadyFrame, CountsTheAllocationsItIsShown)
{
    g_allocations = 0;
    g_counting = true;
    auto* probe = new int(7);
    g_counting = false;
    delete probe;
    EXPECT_EQ(g_allocations, 1);
}

// Standing at the start after the first second: monsters patrol, coins spin, the camera follows.
TEST_F(SteadyFrame, StandingInLevel1AllocatesNothing)
{
    Frames(60);
    EXPECT_EQ(AllocationsOver(600), 0);
}

} // namespace
} // namespace level1
