#pragma once

#include <condition_variable>
#include <mutex>

// The barrier that separates the phases of a node collection. Wait tells each
// caller whether it completed the phase (exactly one caller per phase gets true),
// which is where the single-thread work of a phase is done. Drop removes a
// participant for good, for a worker thread that could not be started.
class CollectorBarrier {
public:
    explicit CollectorBarrier(int participants = 1) : participants(participants) {}
    CollectorBarrier(const CollectorBarrier&) = delete;
    CollectorBarrier& operator=(const CollectorBarrier&) = delete;

    // A fresh barrier for n participants; only while no thread waits on it.
    void Reset(int n);
    // Blocks until every participant has arrived; true for the one that completes the phase.
    bool Wait();
    // One participant fewer. A phase that now has all its participants completes, and one
    // of its waiters is told that it completed it.
    void Drop();
    int Participants() const;

private:
    mutable std::mutex mutex;
    std::condition_variable released;
    int participants;
    int arrived = 0;
    unsigned generation = 0;
    bool completionOwed = false;  // a phase completed by Drop still needs its completing thread
};
