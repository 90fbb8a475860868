// Boards for tests, benchmarks and the playout driver: empty boards, seeded random games and
// boards drawn as rows of text. Benchmarks and profiles share the random positions, so that
// their figures are taken on the same boards.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "board/TuqBoard.h"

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

// A game of `moves` random sensible moves from the empty board, played as history moves;
// a side that finds none in 20 tries passes.
inline TuqBoard RandomPosition(int size, int moves, unsigned seed)
{
    TuqBoard board = EmptyBoard(size);
    std::mt19937 random(seed);
    for (int i = 0; i < moves; ++i) {
        const TuqPosition& pos = board.position;
        const int c = pos.colorToMove;
        int move = POINT_PASS;
        for (int attempt = 0; attempt < 20 && pos.emptyCount > 0; ++attempt) {
            const int p = pos.emptyPoints[random() % pos.emptyCount];
            if (IsSensibleMove(board, p, c)) {
                move = p;
                break;
            }
        }
        board.Play(move, c);
    }
    return board;
}

// The playout benchmarks' mid-game position: as above, scored by territory like the engine's game.
inline TuqBoard MidgamePosition(int size, int moves, unsigned seed)
{
    TuqBoard board = RandomPosition(size, moves, seed);
    board.territoryScoring = true;
    return board;
}

// A board set up from rows given top row first ('X' Black, 'O' White, others empty, one
// character per point with a blank between points), as set-up stones with an empty history.
inline TuqBoard BoardFromRows(const std::vector<std::string>& rows)
{
    TuqBoard board;
    board.size = static_cast<int>(rows.size());
    board.Clear();
    for (int y = 0; y < board.size; ++y) {
        for (int x = 0; x < board.size; ++x) {
            const char ch = rows[y][2 * x];
            const int color = ch == 'X' ? COLOR_BLACK : ch == 'O' ? COLOR_WHITE : COLOR_EMPTY;
            if (color != COLOR_EMPTY)
                board.AddStone(TuqMove::FromColumnRow(x, board.size - 1 - y), color);
        }
    }
    return board;
}
