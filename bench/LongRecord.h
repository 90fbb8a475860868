// Long records for the search benchmarks: 19x19 records of any length whose earlier positions are
// all different, so that the superko test has as many to tell apart, and which all end in the
// same position.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "RandomPositions.h"
#include "board/TuqBoard.h"

// Stones put on (never capturing) and taken off at random, about 100 of them on the board, until
// the record holds `records` less the tail; then every stone taken off and the same tail of 60
// moves from the empty board, so that every length ends in the same position, Black to move.
inline std::unique_ptr<TuqBoard> MakeLongRecord(int records)
{
    constexpr int TAIL_MOVES = 60;
    constexpr int WALK_STONES = 100;
    auto board = std::make_unique<TuqBoard>();
    std::mt19937 rng(3);
    std::vector<int> stones;
    std::vector<int> free;
    int color = COLOR_BLACK;
    const int target = records - TAIL_MOVES;
    while (board->HistorySize() + static_cast<int>(stones.size()) + 1 < target) {
        if (static_cast<int>(stones.size()) < WALK_STONES) {
            free.clear();
            for (int k = 0; k < board->position.emptyCount; ++k) {
                const int p = board->position.emptyPoints[k];
                if (board->EmptyNeighbors(p) > 0 && board->CountCapturedStones(p, color) == 0)
                    free.push_back(p);
            }
            const int p = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
            board->Play(p, color);
            stones.push_back(p);
            color = 3 - color;
        } else {
            const size_t k = std::uniform_int_distribution<size_t>(0, stones.size() - 1)(rng);
            board->Play(stones[k], COLOR_EMPTY);
            stones[k] = stones.back();
            stones.pop_back();
        }
    }
    for (int p : stones)
        board->Play(p, COLOR_EMPTY);
    std::mt19937 tail(11);
    board->position.colorToMove = COLOR_BLACK;
    PlayRandomMoves(*board, TAIL_MOVES, tail);
    return board;
}
