#pragma once

#include <random>
#include <vector>

#include "board/TuqBoard.h"

#ifdef TUQ_SANITIZED
constexpr int TACTICS_TEST_SCALE = 4;   // fewer iterations under the sanitizers
#else
constexpr int TACTICS_TEST_SCALE = 1;
#endif

// An empty point whose neighbours are all stones of colour c or border cells.
inline bool IsOwnEye(const TuqBoard& board, int p, int c)
{
    for (int step : NEIGHBOR_STEPS) {
        int color = board.Cell(p + step);
        if (color != c && color != COLOR_BORDER)
            return false;
    }
    return true;
}

// A random legal move for the colour to move that does not fill its own eye; pass if none.
inline int RandomMove(const TuqBoard& board, std::mt19937& random)
{
    int c = board.ColorToMove();
    const TuqPosition& pos = board.position;
    int count = pos.emptyCount;
    if (count == 0)
        return POINT_PASS;
    int start = static_cast<int>(random() % static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        int p = pos.emptyPoints[(start + i) % count];
        if (board.IsLegal(p, c) && !IsOwnEye(board, p, c))
            return p;
    }
    return POINT_PASS;
}

// Plays up to `moves` random moves from an empty board of the given size.
inline TuqBoard RandomPosition(unsigned seed, int size, int moves)
{
    std::mt19937 random(seed);
    TuqBoard board;
    board.size = size;
    board.Clear();
    for (int i = 0; i < moves; ++i) {
        int p = RandomMove(board, random);
        board.Play(p, board.ColorToMove());
        if (board.IsGameOverByPasses())
            break;
    }
    return board;
}

// Plays random moves until two passes in a row; false when the game runs past the limit.
inline bool PlayRandomGameToTheEnd(TuqBoard& board, std::mt19937& random, int limit)
{
    for (int i = 0; i < limit; ++i) {
        int p = RandomMove(board, random);
        board.Play(p, board.ColorToMove());
        if (board.IsGameOverByPasses())
            return true;
    }
    return false;
}
