#pragma once

// Positions from ASCII diagrams for tests. Rows are given top row first; blanks are ignored.
//   X  Black stone      O  White stone      .  +  empty point
//   a..z  an empty point named by that letter (Diagram::At('a') gives its point)
// The stones are placed as set-up stones with TuqBoard::AddStone, so the history stays empty
// and the colour to move is Black unless set. A diagram whose stones would capture each
// other fails the test.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "board/TuqBoard.h"

struct Diagram {
    TuqBoard board;
    std::map<char, int> marks;

    int At(char mark) const
    {
        auto it = marks.find(mark);
        EXPECT_NE(it, marks.end()) << "no point marked '" << mark << "'";
        return it == marks.end() ? 0 : it->second;
    }
};

inline Diagram MakeDiagram(const std::vector<std::string>& rows, int colorToMove = COLOR_BLACK)
{
    std::vector<std::string> cells;
    for (const std::string& row : rows) {
        std::string compact;
        for (char ch : row)
            if (ch != ' ' && ch != '\t')
                compact += ch;
        cells.push_back(compact);
    }
    Diagram d;
    int n = static_cast<int>(cells.size());
    d.board.size = n;
    d.board.Clear();
    for (int y = 0; y < n; ++y) {
        EXPECT_EQ(static_cast<int>(cells[y].size()), n) << "row " << y << " of the diagram: " << rows[y];
        for (int x = 0; x < n && x < static_cast<int>(cells[y].size()); ++x) {
            char ch = cells[y][x];
            int p = TuqMove::FromColumnRow(x, n - 1 - y);
            if (ch == 'X' || ch == 'O') {
                int color = ch == 'X' ? COLOR_BLACK : COLOR_WHITE;
                d.board.AddStone(p, color);
                EXPECT_EQ(d.board.position.capturedStones, 0) << "diagram stone at " << TuqMove(p).ToString()
                                                               << " captures";
            } else if (ch >= 'a' && ch <= 'z') {
                d.marks[ch] = p;
            } else {
                EXPECT_TRUE(ch == '.' || ch == '+') << "unknown diagram cell '" << ch << "'";
            }
        }
    }
    d.board.position.colorToMove = colorToMove;
    d.board.RefreshSetupStones();
    return d;
}

inline Diagram MakeDiagram(std::initializer_list<const char*> rows, int colorToMove = COLOR_BLACK)
{
    return MakeDiagram(std::vector<std::string>(rows.begin(), rows.end()), colorToMove);
}

// The point of a text such as "C3".
inline int PointOf(const char* text)
{
    return TuqMove(text).point;
}
