// Start positions shared by the benchmarks and the playout driver, so that profiles and
// benchmark figures are taken on the same boards.
#pragma once

#include <random>

#include "TuqBoard.h"

inline TuqBoard EmptyBoard(int size)
{
    TuqBoard board;
    board.size = size;
    board.Clear();
    return board;
}

// A position after `moves` random legal moves that fill no single-point eye of the mover.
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
            if (board.IsLegal(p, c) && pos.neighborCounts[c][p] + pos.neighborCounts[COLOR_BORDER][p] < 4) {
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
