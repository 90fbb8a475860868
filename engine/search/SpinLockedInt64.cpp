#include "SpinLockedInt64.h"

#include <atomic>
#include <cstddef>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// One cache line per lock so that unrelated sums do not contend for a line.
struct alignas(64) SpinLock {
    std::atomic<int> held{0};
};

SpinLock g_spinLocks[SpinLockedInt64::LOCK_COUNT];

inline void CpuPause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

class SpinGuard {
public:
    explicit SpinGuard(const void* address) : lock(g_spinLocks[SpinLockedInt64::LockIndex(address)])
    {
        for (int attempt = 0; lock.held.exchange(1, std::memory_order_acquire) != 0; ++attempt) {
            // A holder that was preempted needs the processor; give it up after a short spin.
            if (attempt < 16)
                CpuPause();
            else
                std::this_thread::yield();
        }
    }
    ~SpinGuard() { lock.held.store(0, std::memory_order_release); }
    SpinGuard(const SpinGuard&) = delete;
    SpinGuard& operator=(const SpinGuard&) = delete;

private:
    SpinLock& lock;
};

}  // namespace

int SpinLockedInt64::LockIndex(const void* address)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(address) % LOCK_COUNT);
}

int64_t SpinLockedInt64::Load() const
{
    SpinGuard guard(this);
    return value;
}

void SpinLockedInt64::Store(int64_t v)
{
    SpinGuard guard(this);
    value = v;
}

void SpinLockedInt64::Add(int64_t delta)
{
    SpinGuard guard(this);
    value += delta;
}
