#pragma once

#include <atomic>

// Heap allocations made while counting is switched on. A test binary that reads them links
// AllocationCounter.cpp, which replaces operator new (see tests/CMakeLists.txt).
extern std::atomic<long> g_allocationCount;
extern std::atomic<bool> g_countAllocations;
