#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "BoardChecker.h"
#include "RandomPositions.h"
#include "StoneSetup.h"
#include "board/LocalShape.h"
#include "board/TuqHandicap.h"

namespace {

// Every name the namer may return; each one is also a wave file of the client.
const std::set<std::string> kShapeNames = {
    "Ko-tori", "Tori",   "Tsugi",   "Kakae",      "Ate",         "Kaketsugi", "Kosumi", "Sansan",
    "Shimari", "Kakari", "Hasami",  "Tsume",      "Hiraki",      "Tobi",      "Keima",  "Oogeima",
    "Tengen",  "Gonogo", "Hoshi",   "Takamoku",   "Ootakamoku",  "Komoku",    "Mokuhazushi",
    "Oomokuhazushi",     "Tsuke",   "Osae",       "Hane",        "Sagari",    "Nobi",   "Mage",
    "Kiri",
};

// One naming question on 19x19: the stones of the mover (own) and of its opponent, the point
// and the expected name. Written away from the middle lines, where the edge steps of a point
// are chosen by a tie-break and a frame could come out one-sided.
struct ShapeCase {
    const char* own;
    const char* opp;
    const char* point;
    const char* expected;
};

const ShapeCase kShapeCases[] = {
    // Opening points of an empty board.
    {"", "", "K10", "Tengen"},
    {"", "", "D4", "Hoshi"},
    {"", "", "C4", "Komoku"},
    {"", "", "C3", "Sansan"},
    {"", "", "E5", "Gonogo"},
    {"", "", "D5", "Takamoku"},
    {"", "", "C5", "Mokuhazushi"},
    {"", "", "F7", ""},
    // Captures: a plain one, and a ko (the capturing stone is left in atari by one stone).
    {"E7 F8 G7", "F7", "F6", "Tori"},
    {"E7 F8 G7", "F7 E6 G6 F5", "F6", "Ko-tori"},
    // Contact with one opponent stone: nothing else around.
    {"", "F7", "F8", "Tsuke"},
    // Beside an own stone that touches the opponent's: the hane around its head.
    {"E7", "F7", "F8", "Hane"},
    // Both sides of the opponent taken: blocking it.
    {"E7 G7", "F7 F6", "F8", "Osae"},
    // Blocked on the other side by an opponent stone: stretching out.
    {"F7", "E7", "F8", "Nobi"},
    // The same toward the edge, ending on the second line.
    {"F3", "E3", "F2", "Sagari"},
    // One own diagonal and nothing else.
    {"F7", "", "G8", "Kosumi"},
    // A knight's move from a lone own stone in open space.
    {"F7", "", "H8", "Keima"},
    // A large knight's move.
    {"F7", "", "J8", "Oogeima"},
    // A one-point jump from an open own stone.
    {"F7", "", "F9", "Tobi"},
    // Corner enclosures and approaches.
    {"D4", "", "F4", "Shimari"},
    {"", "D4", "F4", "Kakari"},
    {"C4", "", "E3", "Shimari"},
    {"", "C4", "E3", "Kakari"},
    // The 3-3 point under an opponent's 4-4 stone.
    {"", "D4", "C3", "Sansan"},
    // On the edge: around an opponent stone on the second line, and blocking one on the first.
    {"E2", "F2 F3", "F1", "Hane"},
    {"G2", "G1", "F1", "Osae"},
    // Turning around an opponent stone from an own one.
    {"F6 G6", "G7", "F7", "Mage"},
    // Between two opponent stones whose diagonal is own.
    {"G8", "F8 G7", "F7", "Kiri"},
    // Joining an own stone in atari to another own chain.
    {"F8 F6", "E8 G8 F9", "F7", "Tsugi"},
    // Atari that the stone escapes by extending.
    {"E7 G7", "F7", "F8", "Ate"},
    // Hanging connection protecting a cut.
    {"F7 G6", "F6", "G8", "Kaketsugi"},
    // Extensions on the third line, with and without an opponent stone in front.
    {"F3", "", "H3", "Hiraki"},
    {"F3", "K3", "H3", "Tsume"},
    // Pincer of an approach to a lone 4-4 stone.
    {"D4", "F3", "J3", "Hasami"},
};

std::vector<int> Transformed(const TuqBoard& board, const std::string& text, int s)
{
    std::vector<int> points;
    for (int p : ParsePoints(text))
        points.push_back(TransformPoint(board, p, s));
    return points;
}

// Every case in all eight orientations and for both colours: a name found in some orientations
// only would point at a frame built the wrong way round.
TEST(ShapeNameTest, NamesUnderEverySymmetryAndColor)
{
    TuqBoard board;
    for (const ShapeCase& c : kShapeCases) {
        for (int color : {COLOR_BLACK, COLOR_WHITE}) {
            for (int s = 0; s < 8; ++s) {
                std::vector<int> own = Transformed(board, c.own, s);
                std::vector<int> opp = Transformed(board, c.opp, s);
                if (color == COLOR_BLACK)
                    SetUpStones(board, 19, own, opp);
                else
                    SetUpStones(board, 19, opp, own);
                const int p = TransformPoint(board, TuqMove(c.point).point, s);
                const TuqBoard before(board);
                const LocalShape shape{&board, color, 3 - color};
                EXPECT_EQ(shape.Name(p), c.expected)
                    << c.own << " / " << c.opp << " at " << TuqMove(p) << " (symmetry " << s << ", colour "
                    << color << ")";
                EXPECT_TRUE(SamePosition(board, before));
            }
        }
    }
}

TEST(ShapeNameTest, SmallBoardsNameOnlyTheCentre)
{
    TuqBoard board;
    SetUpStones(board, 9, "", "");
    const LocalShape black{&board, COLOR_BLACK, COLOR_WHITE};
    EXPECT_EQ(black.Name(TuqMove("E5").point), "Tengen");
    for (const char* point : {"C3", "D4", "C4", "D3"})
        EXPECT_EQ(black.Name(TuqMove(point).point), "") << point;
    // An even board has no centre point.
    SetUpStones(board, 10, "", "");
    EXPECT_EQ(black.Name(TuqMove("E5").point), "");
    EXPECT_EQ(black.Name(TuqMove("F6").point), "");
}

// Stones, a pass, "none" and the border have no shape: nothing is read outside the mailbox.
TEST(ShapeNameTest, PointsThatAreNoEmptyBoardPointHaveNoName)
{
    TuqBoard board;
    SetUpStones(board, 9, "E5", "C3");
    const LocalShape black{&board, COLOR_BLACK, COLOR_WHITE};
    for (int p : {POINT_NONE, POINT_PASS, POINT_RESIGN, TuqMove("E5").point, TuqMove("C3").point,
                  TuqMove("K10").point, TuqMove::FromColumnRow(9, 0), BOARD_CELLS - 1})
        EXPECT_EQ(black.Name(p), "") << p;
}

// Over many random positions, every empty point of both colours gets one of the names or none,
// and naming never changes the board.
TEST(ShapeNameTest, RandomPositionsGiveOnlyKnownNames)
{
#ifdef TUQ_SANITIZED
    const int positions = 60;
#else
    const int positions = 400;
#endif
    std::mt19937 rng(2024);
    std::set<std::string> seen;
    TuqBoard board;
    for (int i = 0; i < positions; ++i) {
        const int sizes[] = {19, 9, 19, 13, 5, 19, 3, 7};
        const int size = sizes[i % 8];
        SetUpStones(board, size, "", "");
        PlayRandomMoves(board, static_cast<int>(rng() % (size * size * 3 / 4)), rng);
        const TuqBoard before(board);
        for (int color : {COLOR_BLACK, COLOR_WHITE}) {
            const LocalShape shape{&board, color, 3 - color};
            for (int k = 0; k < before.position.emptyCount; ++k) {
                const std::string name = shape.Name(before.position.emptyPoints[k]);
                if (!name.empty()) {
                    EXPECT_EQ(kShapeNames.count(name), 1u) << "unknown name \"" << name << "\"";
                    seen.insert(name);
                }
            }
        }
        ASSERT_TRUE(SamePosition(board, before)) << "position " << i;
    }
    // The random games reach the common names; a namer that never answers would pass otherwise.
    for (const char* name : {"Tori", "Tsuke", "Hane", "Nobi", "Kosumi", "Ate"})
        EXPECT_EQ(seen.count(name), 1u) << name;
}

}  // namespace
