/*
 * Turns point codes into text and back. The three special codes have words, and in-box codes give
 * a column letter and a 1-based row. Parsing ignores case and leaves 0 for text it cannot read.
 */
#include "board/TuqMove.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>

std::string TuqMove::ToString() const
{
    if (point == POINT_NONE)
        return "none";
    if (point == POINT_PASS)
        return "pass";
    if (point == POINT_RESIGN)
        return "resign";
    if (!IsInBox(point))
        return "???";
    // A1 is 96: 96 % 23 = 4 gives 4 + 61 = 65, which is 'A', and 96 / 23 - 3 = 1.
    int k = point % BOARD_STRIDE;
    // Column letters skip I.
    char letter = static_cast<char>(k <= 11 ? k + 61 : k + 62);
    return letter + std::to_string(point / BOARD_STRIDE - 3);
}

void TuqMove::Parse(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "none") {
        point = POINT_NONE;
        return;
    }
    if (lower == "pass") {
        point = POINT_PASS;
        return;
    }
    if (lower == "resign") {
        point = POINT_RESIGN;
        return;
    }
    point = POINT_NONE;
    std::istringstream in(lower);
    char ch = 0;
    int row = 0;
    if (!(in >> ch >> row))
        return;
    // "i" and "j" both give column 8.
    int column = ch <= 'i' ? ch - 97 : ch - 98;
    if (column < 0 || column > 18 || row < 1 || row > 19)
        return;
    // "a1" gives 0 + 23 + 73 = 96, and "t19" gives 18 + 437 + 73 = 528.
    point = column + row * BOARD_STRIDE + 73;
}

std::ostream& operator<<(std::ostream& os, TuqMove move)
{
    return os << move.ToString();
}
