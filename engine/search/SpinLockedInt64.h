#pragma once

#include <atomic>
#include <cstdint>

// A signed 64-bit node sum whose every load, store and add is indivisible, so a sum is
// never read half-written. On the 64-bit targets we build for, a lock-free atomic gives
// exactly that; a shared pool of spin locks cost the search about a sixth of its
// throughput at 8 workers.
class SpinLockedInt64 {
public:
    int64_t Load() const { return value.load(std::memory_order_relaxed); }
    void Store(int64_t v) { value.store(v, std::memory_order_relaxed); }
    void Add(int64_t delta) { value.fetch_add(delta, std::memory_order_relaxed); }

    // For a value no other thread can reach yet (a node being cleared before it is published).
    void StoreUnlocked(int64_t v) { value.store(v, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<int64_t>::is_always_lock_free, "node sums need lock-free 64-bit atomics");
    std::atomic<int64_t> value{0};
};
