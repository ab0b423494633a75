// The one place the allocation-counting operator new and delete live, so a test and a benchmark count
// the same way.
#include "CountingNew.h"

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

namespace allocations
{

void Reset()
{
    g_allocations = 0;
}
void Start()
{
    g_counting = true;
}
void Stop()
{
    g_counting = false;
}
long Count()
{
    return g_allocations;
}

} // namespace allocations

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
