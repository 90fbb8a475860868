#pragma once

#include <cstdint>

// A signed 64-bit value whose every load, store and add takes one of a shared pool
// of 41 spin locks, chosen by the value's address modulo 41. Keeps the node sums
// from ever being read half-written without making each node carry a lock.
class SpinLockedInt64 {
public:
    static constexpr int LOCK_COUNT = 41;

    int64_t Load() const;
    void Store(int64_t v);
    void Add(int64_t delta);

    // Sets the value without a lock: only for a value no other thread can reach
    // (a node being cleared before it is published).
    void StoreUnlocked(int64_t v) { value = v; }

    // The index of the lock that guards the value at this address.
    static int LockIndex(const void* address);

private:
    int64_t value = 0;
};
