#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "PatternTables.h"
#include "TuqBoard.h"

#ifdef TUQ_SANITIZED
constexpr int RUN_SCALE = 3;   // sanitizer builds run a third of the playouts
#else
constexpr int RUN_SCALE = 1;
#endif

// Heap allocations made while counting is switched on (the test binary replaces operator new).
extern std::atomic<long> g_allocationCount;
extern std::atomic<bool> g_countAllocations;

// A board set up from rows given top row first ('X' Black, 'O' White, others empty, one
// character per point with a blank between points), as set-up stones with an empty history.
inline TuqBoard BoardFromRows(const std::vector<std::string>& rows)
{
    TuqBoard board;
    board.size = static_cast<int>(rows.size());
    board.Clear();
    for (int y = 0; y < board.size; ++y) {
        for (int x = 0; x < board.size; ++x) {
            char ch = rows[y][2 * x];
            int color = ch == 'X' ? COLOR_BLACK : ch == 'O' ? COLOR_WHITE : COLOR_EMPTY;
            if (color != COLOR_EMPTY)
                board.AddStone(TuqMove::FromColumnRow(x, board.size - 1 - y), color);
        }
    }
    return board;
}

inline TuqBoard EmptyBoard(int size)
{
    TuqBoard board;
    board.size = size;
    board.Clear();
    return board;
}

// A point the colour can play that is not one of its own single-point eyes.
inline bool IsSensibleMove(const TuqBoard& board, int p, int c)
{
    if (!board.IsLegal(p, c))
        return false;
    const TuqPosition& pos = board.position;
    return pos.neighborCounts[c][p] + pos.neighborCounts[COLOR_BORDER][p] < 4;
}

// A game of `moves` random sensible moves from the empty board, played as history moves.
inline TuqBoard RandomPosition(int size, int moves, unsigned seed)
{
    TuqBoard board = EmptyBoard(size);
    std::mt19937 random(seed);
    for (int i = 0; i < moves; ++i) {
        const TuqPosition& pos = board.position;
        const int c = pos.colorToMove;
        int move = POINT_PASS;
        for (int attempt = 0; attempt < 20 && pos.emptyCount > 0; ++attempt) {
            int p = pos.emptyPoints[random() % pos.emptyCount];
            if (IsSensibleMove(board, p, c)) {
                move = p;
                break;
            }
        }
        board.Play(move, c);
    }
    return board;
}

// Neutral 3x3 weights (every light gamma 1.0) in the shared tables while it lives, for tests whose
// positions or recorded runs must not depend on the compiled-in learned data. Playouts read the
// weights when they are built: build them inside the scope.
class NeutralLightWeights {
public:
    NeutralLightWeights()
    {
        const std::vector<float> ones(TuqLightParam::PARAM_SIZE, 1.0f);
        PatternTables::Instance()->Build3x3Weights(ones.data());
    }
    ~NeutralLightWeights() { PatternTables::Instance()->Build3x3Weights(); }
    NeutralLightWeights(const NeutralLightWeights&) = delete;
    NeutralLightWeights& operator=(const NeutralLightWeights&) = delete;
};
