#pragma once

#include <atomic>

// Heap allocations made while counting is switched on. A test binary that reads them links
// AllocationCounter.cpp, which replaces operator new (see tests/CMakeLists.txt).
extern std::atomic<long> g_allocationCount;
extern std::atomic<long> g_allocatedBytes;   // by every thread, while counting is on
extern std::atomic<bool> g_countAllocations;

// The bytes that the calling thread has allocated since it started, counting switched on or not.
long ThreadAllocatedBytes();
