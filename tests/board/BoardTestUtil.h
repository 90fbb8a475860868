#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "TestPositions.h"
#include "board/TuqBoard.h"

// Plays "B C3 W D4 ..." (colour letter, point) after testing each move's legality.
inline void PlayMovesByColor(TuqBoard& board, const std::string& moves)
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
