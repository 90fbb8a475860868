#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "TuqBoard.h"

// A board of the given size set up from rows given top row first: 'X' Black, 'O' White,
// anything else empty. Stones go down as set-up stones, so the history stays empty.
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

// Plays "B C3 W D4 ..." (colour letter, point) after testing each move's legality.
inline void PlayMoves(TuqBoard& board, const std::string& moves)
{
    std::istringstream in(moves);
    std::string color;
    std::string point;
    while (in >> color >> point) {
        int c = color == "B" ? COLOR_BLACK : COLOR_WHITE;
        int p = TuqMove(point.c_str()).point;
        ASSERT_TRUE(board.IsLegal(p, c)) << color << " " << point << "\n" << board;
        board.Play(p, c);
    }
}
