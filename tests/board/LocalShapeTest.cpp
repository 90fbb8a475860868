#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardChecker.h"
#include "StoneSetup.h"
#include "board/LocalShape.h"
#include "board/TuqHandicap.h"

namespace {

// One edge-shape question on 19x19, written near the lower-left corner: the stones of the
// side asking (own) and of its opponent, the point and the answer.
struct EdgeShapeCase {
    const char* name;
    const char* own;
    const char* opp;
    const char* point;
    bool expected;
};

const EdgeShapeCase kEdgeShapeCases[] = {
    // 1-1 point: the 2-2 point empty and the two first-line neighbours not both occupied.
    {"corner empty", "", "", "A1", true},
    {"corner 2-2 own", "B2", "", "A1", false},
    {"corner 2-2 opp", "", "B2", "A1", false},
    {"corner both sides occupied", "A2", "B1", "A1", false},
    {"corner one side occupied", "A2", "", "A1", true},
    // 1-2 point.
    {"one-two empty", "", "", "B1", true},
    {"one-two second branch", "", "C4", "B1", true},
    {"one-two second branch own beyond", "F1", "C4", "B1", false},
    {"one-two crowded inside", "", "A2", "B1", false},
    {"one-two own along the edge", "E2", "", "B1", false},
    {"one-two opp along the edge", "", "E2", "B1", true},
    {"one-two blocked on the edge", "", "D1", "B1", false},
    // 2-2 point.
    {"two-two empty", "", "", "B2", true},
    {"two-two first line crowded", "", "E1", "B2", false},
    {"two-two area not empty", "", "D3", "B2", false},
    {"two-two far stone", "E5", "", "B2", true},
    {"two-two diagonal of the side point", "", "B5", "B2", true},
    {"two-two side point crowded", "", "A5", "B2", false},
    // First line, far line above 3.
    {"first line empty", "", "", "F1", true},
    {"first line second-line stone", "", "D2", "F1", false},
    {"first line own stone along the edge", "J1", "", "F1", false},
    {"first line mixed third line", "E3", "G3", "F1", false},
    {"first line opp on the third line", "", "G3", "F1", true},
    {"first line own two above", "F3", "", "F1", true},
    {"first line own two above, own beyond", "F3 C2", "", "F1", false},
    {"first line own two above, crowded", "F3", "J1", "F1", false},
    {"first line opp two above", "", "F3", "F1", true},
    {"first line opp two above, own far", "K1", "F3", "F1", false},
    {"first line opp two above, own toward corner", "B2", "F3", "F1", false},
    {"first line point crowded", "", "F2", "F1", false},
    // First line, far line 3.
    {"first line 3 own two above", "C3", "", "C1", true},
    {"first line 3 own two above, opp beside", "C3", "D3", "C1", false},
    {"first line 3 own two above, own beyond", "C3 F2", "", "C1", false},
    {"first line 3 opp two above", "", "C3", "C1", true},
    {"first line 3 opp two above, own far", "G1", "C3", "C1", false},
    {"first line 3 empty", "", "", "C1", true},
    {"first line 3 opp beside, edge taken", "", "D3 F1", "C1", false},
    {"first line 3 opp on the edge", "", "F1", "C1", true},
    {"first line 3 own on the edge", "F1", "", "C1", false},
    {"first line 3 second line taken", "", "E2", "C1", false},
    // Second line, far line 5 or more.
    {"second line empty", "", "", "F2", true},
    {"second line own far above", "K3", "", "F2", false},
    {"second line opp far above", "", "K3", "F2", true},
    {"second line approach crowded", "", "F5", "F2", false},
    {"second line side area taken", "", "D1", "F2", false},
    {"second line own toward corner", "B2", "", "F2", false},
    {"second line opp toward corner", "", "B2", "F2", true},
    // Second line, far line 4.
    {"second line 4 opp above", "", "D4", "D2", true},
    {"second line 4 opp above, area taken", "", "D4 B8", "D2", false},
    {"second line 4 empty", "", "", "D2", true},
    {"second line 4 side area taken", "", "G3", "D2", false},
    // Second line, far line 3.
    {"second line 3 opp diagonal", "", "D4", "C2", true},
    {"second line 3 opp diagonal, area taken", "", "D4 A5", "C2", false},
    // Third line and beyond.
    {"third line", "", "", "D3", false},
    {"fourth line", "", "", "D4", false},
    {"centre", "", "", "K10", false},
};

std::vector<int> Transformed(const TuqBoard& board, const std::string& text, int s)
{
    std::vector<int> points;
    for (int p : ParsePoints(text))
        points.push_back(TransformPoint(board, p, s));
    return points;
}

// Every case on all four corners and edges (the eight symmetries) and for both colours.
TEST(LocalShapeTest, EmptyEdgeShapesUnderEverySymmetry)
{
    TuqBoard board;
    for (const EdgeShapeCase& c : kEdgeShapeCases) {
        for (int color : {COLOR_BLACK, COLOR_WHITE}) {
            for (int s = 0; s < 8; ++s) {
                std::vector<int> own = Transformed(board, c.own, s);
                std::vector<int> opp = Transformed(board, c.opp, s);
                if (color == COLOR_BLACK)
                    SetUpStones(board, 19, own, opp);
                else
                    SetUpStones(board, 19, opp, own);
                const int p = TransformPoint(board, TuqMove(c.point).point, s);
                const LocalShape shape{&board, color, 3 - color};
                EXPECT_EQ(shape.IsEmptyEdgeShape(p), c.expected)
                    << c.name << " at " << TuqMove(p) << " (symmetry " << s << ", colour " << color << ")";
            }
        }
    }
}

// Reads beyond the edge stay in the mailbox and change nothing, also on the smallest boards.
TEST(LocalShapeTest, EdgeShapesOnSmallBoardsLeaveTheBoardIntact)
{
    TuqBoard board;
    for (int size : {2, 3, 4, 5, 7, 9}) {
        SetUpStones(board, size, "B2", size > 3 ? "C3" : "");
        const TuqBoard before(board);
        const LocalShape shape{&board, COLOR_BLACK, COLOR_WHITE};
        for (int i = 0; i < board.position.emptyCount; ++i)
            shape.IsEmptyEdgeShape(board.position.emptyPoints[i]);
        EXPECT_TRUE(CheckBoard(board));
        EXPECT_EQ(board.Hash(), before.Hash());
    }
}

TEST(LocalShapeTest, PointQueries)
{
    TuqBoard board;
    SetUpStones(board, 19, "D4 D5", "E4");
    const LocalShape black{&board, COLOR_BLACK, COLOR_WHITE};
    const int d4 = TuqMove("D4").point;
    EXPECT_TRUE(black.IsSameChain(d4, TuqMove("D5").point));
    EXPECT_FALSE(black.IsSameChain(d4, TuqMove("E4").point));

    EXPECT_TRUE(black.IsAtLines(TuqMove("C4").point, 3, 4));
    EXPECT_FALSE(black.IsAtLines(TuqMove("C4").point, 4, 3));
    EXPECT_TRUE(black.IsEmptyArea3x3(TuqMove("K10").point));
    EXPECT_FALSE(black.IsEmptyArea3x3(TuqMove("C3").point));   // D4 is a diagonal neighbour
    EXPECT_FALSE(black.IsEmptyArea3x3(d4));                    // not empty
    EXPECT_FALSE(black.IsEmptyArea3x3(TuqMove("A10").point));  // the border is a neighbour
}

TEST(LocalShapeTest, CaptureQuestions)
{
    TuqBoard board;
    // White E4 in atari, its last liberty at D4.
    SetUpStones(board, 19, "E3 E5 F4", "E4");
    const LocalShape black{&board, COLOR_BLACK, COLOR_WHITE};
    const LocalShape white{&board, COLOR_WHITE, COLOR_BLACK};
    const int e4 = TuqMove("E4").point;
    const int d4 = TuqMove("D4").point;
    EXPECT_TRUE(black.IsCapturingMove(d4, e4));
    EXPECT_FALSE(black.IsCapturingMove(TuqMove("D3").point, e4));
    EXPECT_EQ(FindCapturingMove(board, e4), d4);
    // White's neighbour chain in atari, seen from White at its liberty.
    EXPECT_TRUE(white.HasOwnNeighborInAtari(d4));
    EXPECT_FALSE(black.HasOwnNeighborInAtari(d4));
}

TEST(LocalShapeTest, NearestStone)
{
    TuqBoard board;
    SetUpStones(board, 19, "", "");
    const LocalShape black{&board, COLOR_BLACK, COLOR_WHITE};
    EXPECT_EQ(black.NearestStone(TuqMove("K10").point), 0);
    EXPECT_EQ(black.NearestStoneDistance(TuqMove("K10").point), 999);

    // White K12 and Black K8 are both at distance 2 + 0 + 2 = 4 from K10.
    SetUpStones(board, 19, "K8", "K12");
    const LocalShape white{&board, COLOR_WHITE, COLOR_BLACK};
    const LocalShape black2{&board, COLOR_BLACK, COLOR_WHITE};
    EXPECT_EQ(black2.NearestStone(TuqMove("K10").point), TuqMove("K8").point);
    EXPECT_EQ(white.NearestStone(TuqMove("K10").point), TuqMove("K12").point);
    EXPECT_EQ(white.NearestStoneDistance(TuqMove("K10").point), 4);
    // The stone at the point itself does not count.
    EXPECT_EQ(black2.NearestStone(TuqMove("K8").point), TuqMove("K12").point);
}

}  // namespace
