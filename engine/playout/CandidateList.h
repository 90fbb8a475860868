#pragma once

#include <cassert>
#include <random>

#include "board/TuqMove.h"

// The weighted candidate moves of one policy step. The stages and the reply rules add to it;
// the playout draws one in proportion to the weights. One per playout and thread.
// The same point may stand in several entries; it is then drawn with the sum of their weights.
struct CandidateList {
    static constexpr int CAPACITY = BOARD_CELLS;

    int count = 0;
    int moves[CAPACITY] = {};
    int weights[CAPACITY] = {};   // positive
    int weightSum = 0;
    std::mt19937 pickGenerator;   // seeded by the owning playout

    CandidateList() = default;
    explicit CandidateList(unsigned seed) : pickGenerator(seed) {}

    void Seed(unsigned seed) { pickGenerator.seed(seed); }

    // Count and sum only: the stale entries stay.
    void Clear()
    {
        count = 0;
        weightSum = 0;
    }
    bool IsEmpty() const { return count == 0; }

    void Add(int point, int weight)
    {
        assert(count < CAPACITY && weight > 0);
        moves[count] = point;
        weights[count] = weight;
        weightSum += weight;
        ++count;
    }

    bool Contains(int point) const;

    // Removes the first entry of the point; the last entry takes its place. Returns the index of
    // the removed entry, or the count when the point is not listed (nothing changes then).
    int Remove(int point);

    // The weighted draw behind Playout::PickCandidate, on a non-empty list. A single entry is
    // returned without a draw, so a run's draws do not depend on how often that happens.
    int Pick();
};
