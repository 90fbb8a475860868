// Move, colour and board text.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "board/TuqBoard.h"

namespace {

// Splits the text at each newline; a final newline adds no empty entry, so a 9x9 board reads as 11
// lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(MoveText, ToString)
{
    const std::pair<int, const char*> cases[] = {
        {0, "none"}, {1, "pass"}, {2, "resign"}, {3, "???"},  {95, "???"},   {96, "A1"},  {103, "H1"},
        {104, "J1"}, {528, "T19"}, {456, "Q16"}, {529, "???"}, {118, "???"}, {119, "A2"}, {-1, "???"}, {624, "???"},
    };
    for (const auto& [point, text] : cases)
        EXPECT_EQ(TuqMove(point).ToString(), text) << point;
    std::ostringstream out;
    // The stream operator writes the same text as ToString.
    out << TuqMove(96) << ' ' << TuqMove(1);
    EXPECT_EQ(out.str(), "A1 pass");
}

TEST(MoveText, Parse)
{
    // Parsing ignores case and returns 0 on failure. A row outside 1 to 19, a column past T, a
    // leading digit or an overflowing row all fail. Text after a valid coordinate is ignored, and
    // a space between column and row is accepted.
    const std::pair<const char*, int> cases[] = {
        {"PASS", 1},  {"pass", 1},  {"pass ", 0}, {"None", 0},   {"Resign", 2}, {"a1", 96},
        {"A1", 96},   {"Q16", 456}, {"t19", 528}, {"u1", 0},     {"a0", 0},     {"a20", 0},
        {"x", 0},     {"", 0},      {"q16xyz", 456}, {"c 3", TuqMove::FromColumnRow(2, 2)}, {"3c", 0},
        {"h8", TuqMove::FromColumnRow(7, 7)}, {"a99999999999", 0},
    };
    for (const auto& [text, point] : cases)
        EXPECT_EQ(TuqMove(text).point, point) << '"' << text << '"';
    EXPECT_EQ(TuqMove("i5").point, TuqMove("j5").point);
    EXPECT_EQ(TuqMove("j5").point, TuqMove::FromColumnRow(8, 4));
}

TEST(MoveText, EveryPointReadsBack)
{
    // Every point in the box must read back as the same number from its own text.
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        if (!TuqMove::IsInBox(p))
            continue;
        EXPECT_EQ(TuqMove(TuqMove(p).ToString().c_str()).point, p) << p;
    }
}

TEST(MoveText, DistanceAndAdjacency)
{
    EXPECT_TRUE(TuqMove::IsAdjacent(Pt("C3"), Pt("C4")));
    EXPECT_TRUE(TuqMove::IsAdjacent(Pt("C3"), Pt("B3")));
    EXPECT_FALSE(TuqMove::IsAdjacent(Pt("C3"), Pt("D4")));
    EXPECT_EQ(TuqMove::Distance(Pt("C3"), Pt("C3")), 0);
    // Distance is not the plain count of steps: one diagonal step gives 3 and a knight's step
    // gives 5.
    EXPECT_EQ(TuqMove::Distance(Pt("C3"), Pt("D4")), 3);
    EXPECT_EQ(TuqMove::Distance(Pt("C3"), Pt("E4")), 5);
}

TEST(ColorText, ToString)
{
    const std::pair<int, const char*> cases[] = {
        {0, "empty"}, {1, "white"}, {2, "black"}, {3, "border"}, {4, "???"}, {-1, "???"},
    };
    for (const auto& [color, text] : cases)
        EXPECT_EQ(TuqColor(color).ToString(), text) << color;
    std::ostringstream out;
    out << TuqColor(COLOR_BLACK);
    EXPECT_EQ(out.str(), "black");
}

TEST(BoardText, FreshNineByNine)
{
    TuqBoard board;
    board.size = 9;
    board.Clear();
    // Star points show as '+'. Komi and the colour to move sit to the right of rows 2 and 1, and
    // row 3 keeps three trailing spaces.
    const std::string expected =
        "   A B C D E F G H J\n"
        " 9 . . . . . . . . . 9\n"
        " 8 . . . . . . . . . 8\n"
        " 7 . . + . . . + . . 7\n"
        " 6 . . . . . . . . . 6\n"
        " 5 . . . . . . . . . 5\n"
        " 4 . . . . . . . . . 4\n"
        " 3 . . + . . . + . . 3   \n"
        " 2 . . . . . . . . . 2   Komi: 7.5\n"
        " 1 . . . . . . . . . 1   Next: black\n"
        "   A B C D E F G H J\n";
    EXPECT_EQ(board.ToString(), expected);
}

TEST(BoardText, StonesHideStarPoints)
{
    TuqBoard board;
    board.size = 9;
    board.komi = 6.5f;
    board.Clear();
    board.Play(Pt("C3"), COLOR_BLACK);
    board.Play(Pt("G7"), COLOR_WHITE);
    std::vector<std::string> lines = Lines(board.ToString());
    // The 11 lines are the letter header, nine rows and the letter footer.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], " 7 . . + . . . O . . 7");
    // A stone hides the star point under it, and the other star on the row still shows.
    EXPECT_EQ(lines[7], " 3 . . X . . . + . . 3   ");
    EXPECT_EQ(lines[8], " 2 . . . . . . . . . 2   Komi: 6.5");
    EXPECT_EQ(lines[9], " 1 . . . . . . . . . 1   Next: black");
    std::ostringstream out;
    out << board;
    EXPECT_EQ(out.str(), board.ToString());
}

TEST(BoardText, NineteenLinesHaveNineStarPoints)
{
    TuqBoard board;
    // A board that is never cleared is drawn as 19x19.
    std::string text = board.ToString();
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '+'), 9);
    EXPECT_EQ(lines[0], "   A B C D E F G H J K L M N O P Q R S T");
    EXPECT_EQ(lines[1].substr(0, 5), "19 . ");
    EXPECT_EQ(lines[4], "16 . . . + . . . . . + . . . . . + . . . 16");
    EXPECT_EQ(lines[19], " 1 . . . . . . . . . . . . . . . . . . . 1   Next: black");
    EXPECT_EQ(lines[20], lines[0]);
}

TEST(BoardText, TwoLinesGetOnlyTheirRows)
{
    TuqBoard board;
    board.size = 2;
    board.Clear();
    // Set after Clear, so the text shows white to move. With only two rows there is no row 3, so
    // the line with trailing spaces is absent.
    board.position.colorToMove = COLOR_WHITE;
    EXPECT_EQ(board.ToString(),
              "   A B\n"
              " 2 . . 2   Komi: 7.5\n"
              " 1 . . 1   Next: white\n"
              "   A B\n");
}

TEST(BoardText, StarPointsPerSize)
{
    // No stars below 7 lines, four for 7 to 12 lines and for 14, and nine for 13, 15, 17 and 19.
    const std::pair<int, int> cases[] = {{2, 0}, {5, 0},  {6, 0},  {7, 4},  {8, 4},  {9, 4}, {11, 4},
                                         {12, 4}, {13, 9}, {14, 4}, {15, 9}, {17, 9}, {19, 9}};
    for (const auto& [size, stars] : cases) {
        TuqBoard board;
        board.size = size;
        board.Clear();
        int count = 0;
        // The empty list of a fresh board visits each board point once, so the sum counts every
        // star point.
        for (int k = 0; k < board.position.emptyCount; ++k)
            count += board.IsStarPoint(board.position.emptyPoints[k]);
        EXPECT_EQ(count, stars) << size;
    }
    TuqBoard board;
    // On the default 19x19 board, K10 is the centre star and D16 is a corner star.
    EXPECT_TRUE(board.IsStarPoint(Pt("K10")));
    EXPECT_TRUE(board.IsStarPoint(Pt("D16")));
    EXPECT_FALSE(board.IsStarPoint(Pt("C3")));
}

}  // namespace
