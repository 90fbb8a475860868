/*
 * Implements the phase barrier with a mutex, a condition variable and a generation counter that
 * each completed phase increments, releasing every waiter.
 */
#include "search/CollectorBarrier.h"

void CollectorBarrier::Reset(int n)
{
    std::lock_guard<std::mutex> lock(mutex);
    participants = n;
    arrived = 0;
    completionOwed = false;
}

bool CollectorBarrier::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    unsigned phase = generation;
    if (++arrived >= participants) {
        arrived = 0;
        ++generation;
        released.notify_all();
        return true;
    }
    // Waiting for a changed generation, not a flag, ignores spurious wakeups.
    released.wait(lock, [&] { return generation != phase; });
    // When Drop completed the phase, the first waiter to recheck claims it.
    if (completionOwed) {
        completionOwed = false;
        return true;
    }
    return false;
}

void CollectorBarrier::Drop()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (participants > 0)
        --participants;
    if (arrived > 0 && arrived >= participants) {
        arrived = 0;
        ++generation;
        completionOwed = true;
        released.notify_all();
    }
}

int CollectorBarrier::Participants() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return participants;
}
