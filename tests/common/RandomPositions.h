#pragma once

// Random but legal game positions for property tests and benchmarks: moves drawn
// uniformly from the legal points that do not fill the mover's own one-point eyes.

#include <random>
#include <vector>

#include "board/TuqBoard.h"

// Plays up to `moves` random moves from the current position; stops early when the side
// to move has nothing left but to fill its eyes.
inline void PlayRandomMoves(TuqBoard& board, int moves, std::mt19937& rng)
{
    std::vector<int> candidates;
    for (int i = 0; i < moves; ++i) {
        const int c = board.ColorToMove();
        candidates.clear();
        const TuqPosition& pos = board.position;
        for (int k = 0; k < pos.emptyCount; ++k) {
            const int p = pos.emptyPoints[k];
            const bool ownEye = board.NeighborCount(p, c) + board.NeighborCount(p, COLOR_BORDER) == 4;
            if (!ownEye && board.IsLegal(p, c))
                candidates.push_back(p);
        }
        if (candidates.empty())
            return;
        board.Play(candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(rng)], c);
    }
}
