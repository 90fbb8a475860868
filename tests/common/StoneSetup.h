#pragma once

// Builds test positions from move text: set-up stones on a cleared board of a given size.

#include <sstream>
#include <string>
#include <vector>

#include "board/TuqBoard.h"

// "A1 B2 C3" as point codes.
inline std::vector<int> ParsePoints(const std::string& text)
{
    std::vector<int> points;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        points.push_back(TuqMove(word.c_str()).point);
    return points;
}

// Clears the board to the size and places the stones without history; toMove moves next.
inline void SetUpStones(TuqBoard& board, int size, const std::vector<int>& black, const std::vector<int>& white,
                        int toMove = COLOR_BLACK)
{
    board.size = size;
    board.handicap = 0;
    board.Clear();
    for (int p : black)
        board.AddStone(p, COLOR_BLACK);
    for (int p : white)
        board.AddStone(p, COLOR_WHITE);
    board.position.colorToMove = toMove;
    board.firstColor = toMove;
}

inline void SetUpStones(TuqBoard& board, int size, const std::string& black, const std::string& white,
                        int toMove = COLOR_BLACK)
{
    SetUpStones(board, size, ParsePoints(black), ParsePoints(white), toMove);
}

// Plays the moves in turn from the colour to move.
inline void PlayMoves(TuqBoard& board, const std::string& moves)
{
    for (int p : ParsePoints(moves))
        board.Play(p, board.ColorToMove());
}
