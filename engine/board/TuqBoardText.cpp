// The text picture of a board, as the engine writes it into its log.
#include <iomanip>
#include <ostream>
#include <sstream>

#include "board/TuqBoard.h"

// Star points lie where two star lines cross, so both the column and the row must be star lines;
// boards of six or fewer lines have none.
bool TuqBoard::IsStarPoint(int p) const
{
    if (size <= 6)
        return false;
    int edge = size <= 11 ? 2 : 3;
    int middle = (size % 2 == 1 && size > 11) ? size / 2 : -1;
    auto isStarLine = [&](int line) { return line == edge || line == middle || line == size - 1 - edge; };
    return isStarLine(TuqMove::Column(p)) && isStarLine(TuqMove::Row(p));
}

std::string TuqBoard::ToString() const
{
    std::ostringstream out;
    // Each column letter is the first character of the text of that column's point on the bottom
    // row.
    auto writeLetters = [&]() {
        out << "  ";
        for (int column = 0; column < size; ++column)
            out << ' ' << TuqMove(TuqMove::FromColumnRow(column, 0)).ToString()[0];
        out << '\n';
    };
    writeLetters();
    for (int line = size; line >= 1; --line) {
        out << std::setw(2) << line;
        for (int column = 0; column < size; ++column) {
            int p = TuqMove::FromColumnRow(column, line - 1);
            char symbol = '.';
            if (position.cell[p] == COLOR_BLACK)
                symbol = 'X';
            else if (position.cell[p] == COLOR_WHITE)
                symbol = 'O';
            else if (IsStarPoint(p))
                symbol = '+';
            out << ' ' << symbol;
        }
        out << ' ' << line;
        // The three lowest rows get a gap after their number; rows 2 and 1 then carry the komi and
        // the colour to move.
        if (line <= 3)
            out << "   ";
        if (line == 2)
            out << "Komi: " << komi;
        else if (line == 1)
            out << "Next: " << TuqColor(position.colorToMove);
        out << '\n';
    }
    writeLetters();
    return out.str();
}

std::ostream& operator<<(std::ostream& os, const TuqBoard& board)
{
    return os << board.ToString();
}
