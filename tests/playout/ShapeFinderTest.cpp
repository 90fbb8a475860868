// The shape finder on crafted positions, each tried in the eight orientations of the board and
// with either colour as the mover.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayoutTestUtil.h"
#include "StoneSetup.h"
#include "board/TacticReader.h"
#include "board/TuqHandicap.h"
#include "playout/Playout.h"
#include "playout/ShapeFinder.h"

namespace {

int P(const char* text)
{
    return TuqMove(text).point;
}

std::string Name(int p)
{
    return TuqMove(p).ToString();
}

struct ShapeCase {
    const char* what;
    int size;
    const char* own;        // the mover's stones
    const char* opponent;   // the other side's stones
    const char* move;       // the random move's point
    const char* expected;   // the finder's answer
};

void PrintTo(const ShapeCase& k, std::ostream* os)
{
    *os << k.what;
}

// The position of the case under symmetry s, with the mover's stones in colour c.
TuqBoard Oriented(const ShapeCase& k, int s, int c)
{
    TuqBoard board;
    board.size = k.size;
    std::vector<int> own;
    std::vector<int> opponent;
    for (int p : ParsePoints(k.own))
        own.push_back(TransformPoint(board, p, s));
    for (int p : ParsePoints(k.opponent))
        opponent.push_back(TransformPoint(board, p, s));
    if (c == COLOR_BLACK)
        SetUpStones(board, k.size, own, opponent, c);
    else
        SetUpStones(board, k.size, opponent, own, c);
    return board;
}

class ShapeFinderCase : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeFinderCase, AnswersTheTabledPointInEveryOrientation)
{
    const ShapeCase& k = GetParam();
    for (int c : {COLOR_BLACK, COLOR_WHITE}) {
        for (int s = 0; s < 8; ++s) {
            TuqBoard board = Oriented(k, s, c);
            const int p = TransformPoint(board, P(k.move), s);
            const int expected = TransformPoint(board, P(k.expected), s);
            ASSERT_EQ(board.Cell(p), COLOR_EMPTY);
            const uint64_t hash = board.Hash();
            const int found = FindLocalShape(&board, p, c);
            EXPECT_EQ(Name(found), Name(expected)) << "symmetry " << s << ", mover " << c;
            EXPECT_EQ(board.Hash(), hash);
        }
    }
}

// Points in the comments: p the move; the edge frames name X, T (along the edge toward the
// nearer corner), S (inward of X) and Qd; (i,j) counts i along the edge toward T and j inward.
const ShapeCase CASES[] = {
    // ---- Unmatched points come back unchanged ----
    {"open first-line point", 9, "", "", "C1", "C1"},
    {"open second-line point", 9, "", "", "C2", "C2"},
    {"open middle point", 9, "", "", "E5", "E5"},
    {"nothing to gain inside the opponent's three", 9, "", "C5 B4 D4 B3 D3", "C4", "C4"},
    // The 1-1 point inside three opponent stones: the rules of its frames read beyond the edge,
    // where nothing matches.
    {"the corner's outer sides are off the board", 9, "", "A2 B1 B2", "A1", "A1"},

    // ---- First line ----
    {"FirstOOO 1: the open point beside the opponent's wall", 9, "", "B1 B2 C2 D2", "C1", "D1"},
    // The side toward the corner has an empty Qd; the mirrored side's test takes the 1-1 point.
    {"FirstOOO 5 on the mirrored side: the 1-1 point", 9, "", "B2 C1 C2", "B1", "A1"},
    {"FirstOOM 4: capture S instead of a self-atari", 9, "B1 A2 B3 C3 E1", "B2 C2 D1", "C1", "D2"},
    {"FirstEOO 4: S beside the opponent's edge stone", 9, "", "B1 B2 D1", "C1", "C2"},
    {"FirstMMM 1: extend along the edge under the own wall", 9, "B1 C2 B2 D2 E2", "", "C1", "D1"},
    {"FirstEMM 1: the edge point under three own stones", 9, "B1 B2 C3 D3 E3", "", "C1", "D1"},
    {"FirstMEE 3: T beside the own half eye", 9, "C2 A2 B3 A3", "C3", "C1", "B1"},
    {"FirstEEE: the empty corner takes the 2-2 point", 9, "", "", "A1", "B2"},
    // Both sides answer by FirstOOE 3 (T is an edge reply next to an own stone above (2,0)):
    // with equal Qd colours the mirrored side, run second, wins.
    {"equal sides: the mirrored side wins", 9, "B2 F2", "D2 C2 E2", "D1", "E1"},

    // ---- Second line (the move is S above X) ----
    {"SecondEOO 3: the point beside the opponent's hane", 9, "", "C2 C1 E3 D3", "D2", "E2"},
    {"SecondMOE 1: T captures Qd", 9, "D1 B2 C3 D3 E2", "C2 B1", "D2", "C1"},
    // The rule tests S unsafe and (-1,0) safe; (-1,1) holds an own stone, so (-1,0) is played.
    {"SecondEOE 3: the safe first-line point", 9, "E2 F1", "C2 F2 D3 E3", "D2", "E1"},
    // SecondEEE on both sides; the mirrored side wins.
    {"SecondEEE on both sides", 9, "B2 F2", "C3 D3 E3", "D2", "E2"},

    // ---- Middle ----
    {"InsideOpponentThree: the opponent's eye point", 9, "", "C5 B4 D4 D5 B3 D3", "C4", "C3"},
    {"BetweenOpponentTwo: the vital point", 9, "F5 F4 G4", "D6 D4 F6 G6 E3 F3 G3 E6 D5 H4", "E5", "E4"},
    {"InsideOwnThree: fill the own eye's mouth instead", 9, "C5 B4 D4 D5", "", "C4", "C3"},
    {"InsideOwnTwo: D beyond the two empty neighbours", 9, "C5 B4 B5", "", "C4", "D3"},
    {"InsideOwnTwo on a big board", 19, "K11 J10 J11", "", "K10", "L9"},

    // ---- Self-atari replaced by the outside liberty ----
    {"ReplaceSelfAtari: the liberty that connects out", 9, "E6 E4 E8", "D5 F5 D6 F6 D4 F4 E3", "E5", "E7"},
};

INSTANTIATE_TEST_SUITE_P(Crafted, ShapeFinderCase, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A first-line move with two own neighbours and a capturable opponent chain on its diagonal:
// the capture comes before the edge rule (FirstMMM 2 would answer D1).
TEST(ShapeFinder, CaptureOnTheDiagonalComesFirst)
{
    TuqBoard board;
    SetUpStones(board, 9, "B1 C2 B2 D3 E3 F2", "D2 E2");
    const int capture = FindCapturingMove(board, P("D2"));
    ASSERT_NE(capture, 0);
    EXPECT_EQ(Name(FindLocalShape(&board, P("C1"), COLOR_BLACK)), Name(capture));
    // Without the capture (the chain gets a third liberty) the edge rule answers.
    board.RemoveStone(P("E3"));
    EXPECT_EQ(FindCapturingMove(board, P("D2")), 0);
    EXPECT_EQ(Name(FindLocalShape(&board, P("C1"), COLOR_BLACK)), "D1");
}

// In the corner and on the 2-2 point both frames propose; the second frame's answer stands.
// Which frame comes second follows the point's geometry, so the expectation does too.
TEST(ShapeFinder, SecondFrameWinsInTheCornerAndOnTheTwoTwoPoint)
{
    for (int s = 0; s < 8; ++s) {
        for (int c : {COLOR_BLACK, COLOR_WHITE}) {
            // FirstEME 1 in both corner frames: T next to the own stone that faces an
            // opponent edge stone, B1 in the first frame and A2 in the second.
            const ShapeCase corner{"", 9, "B2 C2 B3", "C1 A3", "A1", "A1"};
            TuqBoard board = Oriented(corner, s, c);
            int p = TransformPoint(board, P("A1"), s);
            const PointGeometry& g = board.geometry[p];
            EXPECT_EQ(FindLocalShape(&board, p, c), p - g.stepA) << "corner, symmetry " << s;
            // SecondEOO 3 on the mirrored side of both 2-2 frames: A2 from the first frame,
            // B1 from the second.
            const ShapeCase twoTwo{"", 9, "", "C2 C1 A3 B3", "B2", "B2"};
            board = Oriented(twoTwo, s, c);
            p = TransformPoint(board, P("B2"), s);
            const PointGeometry& h = board.geometry[p];
            EXPECT_EQ(FindLocalShape(&board, p, c), p + h.stepA) << "2-2, symmetry " << s;
        }
    }
}

// The random move keeps its own point when the finder's answer is not legal for the mover.
// The empty corner A1 is answered by B2; with B2 made the ko point, playing there is illegal.
TEST(ShapeFinder, RandomMoveKeepsItsPointWhenTheAnswerIsIllegal)
{
    const TuqBoard root = BoardFromRows({
        "X X X X X",
        "X . X X X",
        "X X X . X",
        ". . X X X",
        ". . X X X",
    });
    {
        TuqBoard board(root);
        ASSERT_EQ(Name(FindLocalShape(&board, P("A1"), COLOR_BLACK)), "B2");
    }
    bool sawCorner = false;
    for (unsigned seed = 0; seed < 40; ++seed) {
        TuqBoard board(root);
        board.position.colorToMove = COLOR_BLACK;
        board.position.koPoint = P("B2");
        Playout playout(&board, seed);
        const int move = playout.RandomMove();
        EXPECT_NE(Name(move), "B2");
        EXPECT_TRUE(move == POINT_PASS || board.IsLegal(move, COLOR_BLACK)) << Name(move);
        sawCorner = sawCorner || move == P("A1");
    }
    EXPECT_TRUE(sawCorner);
}

}  // namespace
