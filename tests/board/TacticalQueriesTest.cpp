#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardChecker.h"
#include "BoardTestUtil.h"
#include "PositionDiagram.h"
#include "board/TacticalQueries.h"

// A position from a diagram, top row first; the diagram helper fails the test on captures.
static TuqBoard Board(const std::vector<std::string>& rows) { return MakeDiagram(rows).board; }

// ---------------------------------------------------------------------------------------
// Eyes

struct EyeCase {
    const char* name;
    std::vector<std::string> rows;
    const char* point;
    int color;
    int score;
};

class EyeScoreTest : public ::testing::TestWithParam<EyeCase> {};

TEST_P(EyeScoreTest, ScoreAndClasses)
{
    const EyeCase& k = GetParam();
    TuqBoard board = Board(k.rows);
    int p = Pt(k.point);
    EXPECT_EQ(EyeDiagonalScore(board, p, k.color), k.score) << board;
    EXPECT_EQ(IsFalseEye(board, p, k.color), k.score > 3);
    EXPECT_EQ(IsHalfEye(board, p, k.color), k.score == 3);
    EXPECT_EQ(IsTrueEye(board, p, k.color), k.score < 3);
}

INSTANTIATE_TEST_SUITE_P(Eyes, EyeScoreTest, ::testing::Values(
    // First line: 2 to start with, plus 2 for the opponent's diagonal.
    EyeCase{"FirstLineFalseEye", {
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . O X X . . .",
        ". . . X . X . . ."}, "E1", COLOR_BLACK, 4},
    EyeCase{"FirstLineTrueEye", {
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . X X X . . .",
        ". . . X . X . . ."}, "E1", COLOR_BLACK, 2},
    EyeCase{"CornerFalseEye", {
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "X O . . . . . . .",
        ". X . . . . . . ."}, "A1", COLOR_BLACK, 4},
    EyeCase{"CentreTwoOpponentDiagonals", {
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . O X X . . .",
        ". . . X . X . . .",
        ". . . X X O . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . ."}, "E5", COLOR_BLACK, 4},
    // One opponent diagonal and one empty diagonal where the opponent has room.
    EyeCase{"CentreHalfEye", {
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . O X X . . .",
        ". . . X . X . . .",
        ". . . X X . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . ."}, "E5", COLOR_BLACK, 3},
    // The empty diagonal is closed: the opponent's move there would have no liberty.
    EyeCase{"CentreClosedEmptyDiagonal", {
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . O X X . . .",
        ". . . X . X . . .",
        ". . . X X . X . .",
        ". . . . . X . . .",
        ". . . . . . . . .",
        ". . . . . . . . ."}, "E5", COLOR_BLACK, 2},
    EyeCase{"WhiteEyeSeenFromWhite", {
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . X O O . . .",
        ". . . O . O . . .",
        ". . . O O O . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . ."}, "E5", COLOR_WHITE, 2}),
    [](const ::testing::TestParamInfo<EyeCase>& info) { return std::string(info.param.name); });

TEST(EyeLikePoint, NeedsThreeOwnOrBorderNeighboursAndAGoodScore)
{
    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        ". . . . .",
        "X X . . .",
        ". X . . ."});
    EXPECT_TRUE(IsEyeLikePoint(board, Pt("A1"), COLOR_BLACK));    // two own and two border
    EXPECT_FALSE(IsEyeLikePoint(board, Pt("C1"), COLOR_BLACK));   // one own neighbour only
    EXPECT_FALSE(IsEyeLikePoint(board, Pt("A1"), COLOR_WHITE));
}

// ---------------------------------------------------------------------------------------
// Killing shapes

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;   // one Black chain
    const char* stone;
    bool killing;
};

class NakadeChainTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(NakadeChainTest, ChainShape)
{
    const ShapeCase& k = GetParam();
    TuqBoard board = Board(k.rows);
    EXPECT_EQ(IsNakadeChain(board, Pt(k.stone)), k.killing) << board;
}

INSTANTIATE_TEST_SUITE_P(Shapes, NakadeChainTest, ::testing::Values(
    ShapeCase{"One", {". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."}, "C3", true},
    ShapeCase{"Two", {". . . . .", ". . . . .", ". . X X .", ". . . . .", ". . . . ."}, "C3", true},
    ShapeCase{"StraightThree", {". . . . .", ". . . . .", ". X X X .", ". . . . .", ". . . . ."}, "C3", true},
    ShapeCase{"BentFourInTheCorner", {". . . . .", ". . . . .", "X . . . .", "X . . . .", "X X . . ."}, "A1", true},
    ShapeCase{"BentFourCornerAtTheEnd", {". . . . .", ". . . . .", ". . . . .", ". . X . .", "X X X . ."}, "A1", false},
    ShapeCase{"BentFourAwayFromTheCorner", {". . . . .", ". X . . .", ". X . . .", ". X X . .", ". . . . ."}, "B2", false},
    ShapeCase{"StraightFour", {". . . . .", ". . . . .", "X X X X .", ". . . . .", ". . . . ."}, "A3", false},
    ShapeCase{"StraightFourOnTheEdgeFromTheCorner", {". . . . .", ". . . . .", ". . . . .", ". . . . .", "X X X X ."}, "A1", false},
    ShapeCase{"SquareFour", {". . . . .", ". . . . .", ". X X . .", ". X X . .", ". . . . ."}, "B2", true},
    ShapeCase{"PyramidFour", {". . . . .", ". . . . .", ". . X . .", ". X X X .", ". . . . ."}, "C2", true},
    ShapeCase{"ZigZagFour", {". . . . .", ". . . . .", ". . X X .", ". X X . .", ". . . . ."}, "B2", false},
    ShapeCase{"CrossFive", {". . . . .", ". . X . .", ". X X X .", ". . X . .", ". . . . ."}, "C3", true},
    ShapeCase{"BulkyFive", {". . . . .", ". . X . .", ". X X . .", ". X X . .", ". . . . ."}, "B2", true},
    ShapeCase{"StraightFive", {". . . . .", ". . . . .", "X X X X X", ". . . . .", ". . . . ."}, "A3", false},
    ShapeCase{"LFive", {". . . . .", ". X . . .", ". X . . .", ". X X X .", ". . . . ."}, "B2", false},
    ShapeCase{"RabbitySix", {". . . . .", ". . X X .", ". X X X .", ". . X . .", ". . . . ."}, "C3", true},
    ShapeCase{"RectangleSix", {". . . . .", ". X X X .", ". X X X .", ". . . . .", ". . . . ."}, "B3", false},
    ShapeCase{"SevenStones", {". . . . .", ". . X X .", ". X X X .", ". . X X .", ". . . . ."}, "C3", false},
    ShapeCase{"SevenInALine", {". . . . . . .", ". . . . . . .", ". . . . . . .", "X X X X X X X",
                               ". . . . . . .", ". . . . . . .", ". . . . . . ."}, "A4", false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(NakadeShape, CornerTestReadsTheFirstTwoPointsAfterTheSort)
{
    TuqBoard board;
    board.size = 9;
    board.Clear();
    int corner = Pt("A1");
    int a = Pt("C3"), b = Pt("C4"), c = Pt("C5");
    // An L of four: two points with count 2, two with count 1; no pyramid, no square.
    int countsCornerOnTop[4] = {1, 2, 2, 1};
    int pointsCornerOnTop[4] = {a, corner, b, c};
    EXPECT_TRUE(IsNakadeShape(board, pointsCornerOnTop, countsCornerOnTop, 4));
    int pointsCornerBelow[4] = {corner, a, b, c};
    EXPECT_FALSE(IsNakadeShape(board, pointsCornerBelow, countsCornerOnTop, 4));
    // The arrays are left as they were.
    EXPECT_EQ(pointsCornerOnTop[1], corner);
    EXPECT_EQ(countsCornerOnTop[0], 1);
    int none[1] = {0};
    EXPECT_FALSE(IsNakadeShape(board, none, none, 0));
    int seven[7] = {a, a, a, a, a, a, a};
    int sevenCounts[7] = {4, 2, 2, 2, 1, 1, 1};
    EXPECT_FALSE(IsNakadeShape(board, seven, sevenCounts, 7));
}

TEST(MakesNakadeShape, JoiningStonesIntoTheCornerBentFour)
{
    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        "X . . . .",
        "X . . . .",
        ". X . . ."});
    EXPECT_TRUE(MakesNakadeShape(board, Pt("A1"), COLOR_BLACK));    // A1 A2 A3 B1: bend at A1
    EXPECT_FALSE(MakesNakadeShape(board, Pt("A1"), COLOR_WHITE));   // no White neighbour
    EXPECT_FALSE(MakesNakadeShape(board, Pt("A3"), COLOR_BLACK));   // occupied
    EXPECT_FALSE(MakesNakadeShape(board, Pt("B2"), COLOR_BLACK));   // B2 A2 A3 B1: zig-zag

    TuqBoard big = Board({
        ". . . . .",
        "X X X X .",
        ". . . . .",
        "X X X . .",
        ". . . . ."});
    EXPECT_FALSE(MakesNakadeShape(big, Pt("A3"), COLOR_BLACK));   // 1 + 4 + 3 stones: too many
    EXPECT_FALSE(MakesNakadeShape(big, Pt("E5"), COLOR_BLACK));   // no Black neighbour
}

TEST(MakesNakadeSixWith, FourStonesAndTwoPoints)
{
    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        ". X X X .",
        ". . X . .",
        ". . . . ."});
    // Pyramid four plus D4 and B4 above its wings: no rabbity six.
    EXPECT_FALSE(MakesNakadeSixWith(board, Pt("C3"), Pt("D4"), Pt("B4")));
    // Plus C4 (the centre gets 4) and D4: rabbity six.
    EXPECT_TRUE(MakesNakadeSixWith(board, Pt("C3"), Pt("C4"), Pt("D4")));
    TuqBoard three = Board({". . . . .", ". . . . .", ". X X X .", ". . . . .", ". . . . ."});
    EXPECT_FALSE(MakesNakadeSixWith(three, Pt("C3"), Pt("C4"), Pt("C2")));
}

TEST(EnclosedNakade, TwoStonesInTheCornerClosedByOneChain)
{
    TuqBoard closed = Board({
        ". . . . .",
        ". . . . .",
        "O O O . .",
        ". . O O .",
        "X X . O ."});
    EXPECT_TRUE(IsEnclosedNakade(closed, Pt("A1")));
    // Two surrounding chains: D1 and D2 no longer connect.
    TuqBoard twoChains = Board({
        ". . . . .",
        ". . . . .",
        "O O O . .",
        ". . O . .",
        "X X . O ."});
    EXPECT_FALSE(IsEnclosedNakade(twoChains, Pt("A1")));
    // An own stone outside the chain and its liberties.
    TuqBoard open = Board({
        ". . . . .",
        ". . . . .",
        "O O O . .",
        ". . O O .",
        "X X . X ."});
    EXPECT_FALSE(IsEnclosedNakade(open, Pt("A1")));
}

TEST(SmallTests, OnePointJumpAndTwoEdges)
{
    EXPECT_TRUE(TuqMove::IsOnePointJump(Pt("C3"), Pt("E3")));
    EXPECT_TRUE(TuqMove::IsOnePointJump(Pt("C5"), Pt("C3")));
    EXPECT_FALSE(TuqMove::IsOnePointJump(Pt("C3"), Pt("D4")));
    EXPECT_FALSE(TuqMove::IsOnePointJump(Pt("C3"), Pt("D3")));

    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        "X . . . .",
        "X . . . .",
        "X X . O O"});
    EXPECT_TRUE(TouchesTwoEdges(board, Pt("A2")));    // A3 and A2 on the left, B1 at the bottom
    EXPECT_FALSE(TouchesTwoEdges(board, Pt("E1")));   // D1 at the bottom; the corner E1 counts for none
    TuqBoard corner = Board({". . . . .", ". . . . .", ". . . . .", "X . . . .", "X X . . ."});
    EXPECT_TRUE(TouchesTwoEdges(corner, Pt("A1")));
    TuqBoard cornerOnly = Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", "X . . . ."});
    EXPECT_FALSE(TouchesTwoEdges(cornerOnly, Pt("A1")));
}

TEST(SmallTests, MinLibertiesOfEnemyNextToLastMove)
{
    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        "X O . . .",
        "O X O . .",
        ". . . . ."});
    PlayMovesByColor(board, "W D1 B C1");
    // B2 touches White B3 (2 liberties), A2 (1) and C2 (2); of these only C2 touches the
    // last move's chain C1, so A2's single liberty does not count.
    EXPECT_EQ(MinLibertiesOfEnemyNextToLastMove(board, Pt("B2")), 2);
    board.Play(POINT_PASS, COLOR_WHITE);
    EXPECT_EQ(MinLibertiesOfEnemyNextToLastMove(board, Pt("B2")), 0);
}

// ---------------------------------------------------------------------------------------
// Seki

TEST(SekiPoint, LargeChainsSharingTheirOnlyTwoLiberties)
{
    TuqBoard board = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "X X X X X X X X X",
        "O O O O O O O O O",
        ". X X X X X X X ."});
    ASSERT_EQ(board.ChainAt(Pt("A2")).libertyCount, 2);
    ASSERT_EQ(board.ChainAt(Pt("B1")).libertyCount, 2);
    EXPECT_TRUE(IsSekiPoint(board, Pt("A1")));
    EXPECT_TRUE(IsSekiPoint(board, Pt("J1")));
    EXPECT_FALSE(IsSekiPoint(board, Pt("E5")));   // two or more empty neighbours
    EXPECT_FALSE(IsSekiPoint(board, Pt("E1")));   // occupied
}

TEST(SekiPoint, EyeAgainstEyeWithOneSharedLiberty)
{
    TuqBoard board = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "X X X X X O O O O",
        "O O O O O X X X X",
        ". O O O . X X X ."});
    EXPECT_TRUE(IsSekiPoint(board, Pt("A1")));    // White's eye
    EXPECT_TRUE(IsSekiPoint(board, Pt("J1")));    // Black's eye
    EXPECT_TRUE(IsSekiPoint(board, Pt("E1")));    // the shared liberty
    EXPECT_FALSE(IsSekiPoint(board, Pt("E4")));
}

TEST(SekiPoint, NotSekiWhenOneSideHasOutsideLiberties)
{
    // White's eye and a shared liberty, but Black's chain has room outside: White is dead.
    TuqBoard board = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "X X X X X . . . .",
        "O O O O O X X X X",
        ". O O O . X . . ."});
    EXPECT_FALSE(IsSekiPoint(board, Pt("E1")));
    EXPECT_FALSE(IsSekiPoint(board, Pt("A1")));
}

TEST(SekiShape, EmptyPointWithTwoEmptyNeighboursOrOneColorIsNot)
{
    TuqBoard board = Board({
        ". . . . .",
        ". . . . .",
        ". . . . .",
        "X O . . .",
        ". . . . ."});
    EXPECT_FALSE(IsSekiShape(board, Pt("A1")));   // touches Black only
    EXPECT_FALSE(IsSekiShape(board, Pt("C2")));   // two empty neighbours
    EXPECT_FALSE(IsSekiShape(board, Pt("B2")));   // occupied
}

TEST(SekiShape, InnerKillingShapeAgainstItsSurroundingChain)
{
    // Straight three on the edge with one liberty at each end, both playable for White.
    TuqBoard ends = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". O O O O O O O .",
        ". O . X X X . O ."});
    EXPECT_TRUE(IsSekiShape(ends, Pt("C1")));
    EXPECT_TRUE(IsSekiShape(ends, Pt("G1")));

    // B1 C1 touches the point D1; A1 is a liberty White cannot fill, shared with the lone A2.
    TuqBoard shared = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "O O . . . . . . .",
        ". O . . . . . . .",
        "X O O O O . . . .",
        ". X X . O . . . ."});
    EXPECT_TRUE(IsSekiShape(shared, Pt("D1")));
    // Without the partner stone A2 the shared liberty is gone: White can play A1.
    TuqBoard alone = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "O O . . . . . . .",
        ". O . . . . . . .",
        ". O O O O . . . .",
        ". X X . O . . . ."});
    EXPECT_FALSE(IsSekiShape(alone, Pt("D1")));
}

// ---------------------------------------------------------------------------------------
// Replacement of a self-atari

struct ReplaceCase {
    const char* name;
    std::vector<std::string> rows;
    const char* moves;   // played after the set-up ("" for none)
    const char* point;
    int color;
    const char* expected;   // "" for 0
};

class ReplaceSelfAtariTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceSelfAtariTest, Answer)
{
    const ReplaceCase& k = GetParam();
    TuqBoard board = Board(k.rows);
    PlayMovesByColor(board, k.moves);
    int answer = ReplaceSelfAtariMove(board, Pt(k.point), k.color);
    int expected = *k.expected ? Pt(k.expected) : 0;
    EXPECT_EQ(TuqMove(answer).ToString(), TuqMove(expected).ToString()) << board;
    if (board.KoPoint() != 0) {
        EXPECT_NE(answer, board.KoPoint());
    }
}

INSTANTIATE_TEST_SUITE_P(Replace, ReplaceSelfAtariTest, ::testing::Values(
    ReplaceCase{"OccupiedPoint", {". . . . .", ". . . . .", ". . . . .", ". . . . .", "X . . . ."}, "", "A1",
                COLOR_BLACK, ""},
    ReplaceCase{"TwoLibertiesIsNoSelfAtari", {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, "",
                "C3", COLOR_BLACK, ""},
    // No liberty at A1: take the other liberty of the two-liberty White stone A2 instead.
    ReplaceCase{"NoLibertyTakesTheOpponentsOtherLiberty", {
        ". . . . .",
        ". . . . .",
        ". X . . .",
        "O X . . .",
        ". O . . ."}, "", "A1", COLOR_BLACK, "A3"},
    // The same idea, but the other liberty is the ko point: nothing is proposed.
    ReplaceCase{"NeverTheKoPoint", {
        ". . . . .",
        ". . . . .",
        "O . . . .",
        ". O X . .",
        "O X . X ."}, "W C1", "A2", COLOR_BLACK, ""},
    // One liberty; the own stone B1 is in atari next to White C1 in atari: capture at D1.
    ReplaceCase{"CaptureNextToOwnChainInAtari", {
        ". . . . .",
        ". . . . .",
        ". . . . .",
        ". O X . .",
        ". X O . ."}, "", "A1", COLOR_BLACK, "D1"},
    // One liberty; the own stone B1 has two: extend at its other liberty C1 instead.
    ReplaceCase{"ExtendAtTheOtherLiberty", {
        ". . . . .",
        ". . . . .",
        ". . . . .",
        "O O . . .",
        ". X . . ."}, "", "A1", COLOR_BLACK, "C1"}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Edge tests

TEST(SafeEdgeLiberty, RunsAlongTheEdgeTowardAFriend)
{
    TuqBoard board = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . O O . . . . .",
        ". X . X . . . . ."});
    EXPECT_EQ(TuqMove(FindSafeEdgeLiberty(board, Pt("D1"))).ToString(), "C1");
    // A chain with four or more liberties needs no saving.
    TuqBoard free = Board({". . . . .", ". . . . .", ". . X . .", ". . . . .", ". . . . ."});
    EXPECT_EQ(FindSafeEdgeLiberty(free, Pt("C3")), 0);
}

TEST(EdgeReplyPoint, OwnStoneInwardAndAStrongOpponentBeyond)
{
    TuqBoard board = Board({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . O . . .",
        ". . . X . O . . .",
        ". . . . . . . . ."});
    // D1 has Black D2 above it; above ref E1 is empty E2; beyond ref, F1 is empty and the
    // White chain above it has more than 3 liberties.
    EXPECT_TRUE(IsEdgeReplyPoint(board, Pt("D1"), Pt("E1"), COLOR_BLACK));
    EXPECT_FALSE(IsEdgeReplyPoint(board, Pt("C1"), Pt("B1"), COLOR_BLACK));   // C2 not Black
    EXPECT_FALSE(IsEdgeReplyPoint(board, Pt("D2"), Pt("E2"), COLOR_BLACK));   // occupied
}
