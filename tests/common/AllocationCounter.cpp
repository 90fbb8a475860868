// Counts heap allocations so that tests can prove that a playout, a removal or an undo
// allocates nothing while it runs, and that a search copies no long record.

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

std::atomic<long> g_allocationCount{0};
std::atomic<long> g_allocatedBytes{0};
std::atomic<bool> g_countAllocations{false};

namespace {

thread_local long t_allocatedBytes = 0;

}  // namespace

long ThreadAllocatedBytes()
{
    return t_allocatedBytes;
}

void* operator new(std::size_t size)
{
    t_allocatedBytes += static_cast<long>(size);
    if (g_countAllocations.load(std::memory_order_relaxed)) {
        g_allocationCount.fetch_add(1, std::memory_order_relaxed);
        g_allocatedBytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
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
