/*
 * Checks the board's queries against small diagrams: MakeDiagram builds a board from rows of text,
 * X for Black and O for White, and At gives the point of each letter that marks a point of
 * interest. Each test compares a query with counts worked out by hand from the diagram. Several
 * tests set a quick or bounded query next to a full one, or next to the board after the move is
 * played, so that the tests pin down where the two agree and where the quick one gives less.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardChecker.h"
#include "PositionDiagram.h"
#include "board/TuqBoard.h"

namespace {

// Liberty lists of long chains come in no fixed order, so they are compared as sets.
std::set<int> AsSet(const PointList& list)
{
    return std::set<int>(list.begin(), list.end());
}

// ---- Liberties after a move ----

TEST(QuickLibertiesAfterMove, CaptureGivesTheCapturedPointAsLiberty)
{
    // C4 is in atari; Black at C3 captures it and also has D3.
    Diagram d = MakeDiagram({
        ". . X . .",
        ". X O X .",
        ". O a . .",
        ". . O . .",
        ". . . . .",
    });
    // The two liberties are C4, emptied by the capture, and the empty D3; with two liberties the
    // move is no self-atari.
    EXPECT_EQ(d.board.QuickLibertiesAfterMove(d.At('a'), COLOR_BLACK), 2);
    EXPECT_FALSE(d.board.IsSelfAtari(d.At('a'), COLOR_BLACK));
}

TEST(QuickLibertiesAfterMove, OnlyTheCapturedPoint)
{
    Diagram d = MakeDiagram({
        ". . X . .",
        ". X O X .",
        ". O a O .",
        ". . O . .",
        ". . . . .",
    });
    int a = d.At('a');
    // The capture of C4 is the only thing that frees a point, because B3, D3 and C2 are all White.
    EXPECT_EQ(d.board.QuickLibertiesAfterMove(a, COLOR_BLACK), 1);
    // The bounded count agrees with the quick count when the real count is below its limit.
    EXPECT_EQ(d.board.LibertiesAfterMove(a, COLOR_BLACK, 3), 1);
    EXPECT_TRUE(d.board.IsSelfAtari(a, COLOR_BLACK));
    // One stone is captured and the capturing stone is left with one liberty, which is the ko
    // shape.
    EXPECT_TRUE(d.board.IsKoCaptureMove(a, COLOR_BLACK));
}

TEST(QuickLibertiesAfterMove, SurroundedWithoutCaptureIsZero)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X O X .",
        ". O a O .",
        ". . O . .",
        ". . . . .",
    });
    int a = d.At('a');
    // C4 now has C5 as a second liberty, so nothing is captured and the point gives no liberty.
    EXPECT_EQ(d.board.QuickLibertiesAfterMove(a, COLOR_BLACK), 0);
    EXPECT_EQ(d.board.LibertiesAfterMove(a, COLOR_BLACK, 10), 0);
    // With no capture it cannot be a ko capture, though a is surrounded.
    EXPECT_FALSE(d.board.IsKoCaptureMove(a, COLOR_BLACK));
}

TEST(QuickLibertiesAfterMove, JoiningATwoLibertyChainWithoutEmptyNeighbourIsSelfAtari)
{
    // The Black chain C2-C1 has liberties a and D1.
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        ". O O . .",
        "O a X O .",
        ". O X . .",
    });
    int a = d.At('a');
    // Joining C2-C1 uses up a as a liberty, so only D1 is left.
    EXPECT_EQ(d.board.QuickLibertiesAfterMove(a, COLOR_BLACK), 1);
    EXPECT_TRUE(d.board.IsSelfAtari(a, COLOR_BLACK));
    // With 0 as the point to skip, the first liberty is returned; when D1 is skipped, 0 means
    // there is none.
    EXPECT_EQ(d.board.LibertyAfterMoveExcept(a, COLOR_BLACK, 0), PointOf("D1"));
    EXPECT_EQ(d.board.LibertyAfterMoveExcept(a, COLOR_BLACK, PointOf("D1")), 0);
}

// Black at p joins the chain D1-D4, whose only liberty is p, and captures the three White
// stones C2-C4, which touch p with C2 only.
Diagram BigCaptureNextToOwnChain()
{
    // Playing at p also removes the last liberty of the joined Black chain, so the result depends
    // on the capture.
    return MakeDiagram({
        ". . . . . . .",
        ". . . . . . .",
        ". . X O . . .",
        ". X O X O . .",
        ". X O X O . .",
        ". X O X O . .",
        ". O p X O . .",
    });
}

TEST(LibertiesAfterMove, IsALowerBoundAboveTwo)
{
    Diagram d = BigCaptureNextToOwnChain();
    int p = d.At('p');
    // The true count is 3 (C2, C3, C4); each captured chain adds at most one far stone.
    EXPECT_EQ(d.board.LibertiesAfterMove(p, COLOR_BLACK, 3), 2);
    EXPECT_EQ(d.board.LibertiesAfterMove(p, COLOR_BLACK, 2), 2);
    // The quick count agrees with the bounded one and stops at two as well.
    EXPECT_EQ(d.board.QuickLibertiesAfterMove(p, COLOR_BLACK), 2);
    EXPECT_EQ(d.board.CountCapturedStones(p, COLOR_BLACK), 3);
    // Five stones: p itself plus the four stones of D1-D4.
    EXPECT_EQ(d.board.ChainSizeAfterMove(p, COLOR_BLACK), 5);
    // The captured stone next to p, then the far stone that touches the joined chain.
    EXPECT_EQ(d.board.LibertyAfterMoveExcept(p, COLOR_BLACK, 0), PointOf("C2"));
    EXPECT_EQ(d.board.LibertyAfterMoveExcept(p, COLOR_BLACK, PointOf("C2")), PointOf("C3"));

    // The move is played on a copy so that the full count can be compared with the estimates
    // above.
    TuqBoard played(d.board);
    played.PlayStone(p, COLOR_BLACK);
    EXPECT_EQ(played.ChainLiberties(p), 3);
}

TEST(LibertiesAfterMove, StopsAtTheLimit)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        ". . a X .",
        ". . . . .",
        ". . . . .",
    });
    int a = d.At('a');
    // Three empty neighbours plus the friend's three other liberties.
    EXPECT_EQ(d.board.LibertiesAfterMove(a, COLOR_BLACK, 2), 2);
    EXPECT_EQ(d.board.LibertiesAfterMove(a, COLOR_BLACK, 3), 3);
    EXPECT_EQ(d.board.LibertiesAfterMove(a, COLOR_BLACK, 10), 6);
    // A corner point has only two neighbours, B5 and A4, and both are empty.
    EXPECT_EQ(d.board.LibertiesAfterMove(PointOf("A5"), COLOR_BLACK, 10), 2);
}

// ---- Atari tests ----

TEST(AtariTests, DoubleAtariNeedsTwoDifferentChains)
{
    // One White chain of five around a, with liberties a and C5.
    Diagram one = MakeDiagram({
        ". X . X .",
        "X O O O X",
        "X O a O X",
        ". X . X .",
        ". . . . .",
    });
    int a = one.At('a');
    // The five stones keep C5, so Black at a leaves them one liberty, but that is one chain.
    EXPECT_TRUE(one.board.AtarisEnemyChain(a, COLOR_BLACK));
    EXPECT_FALSE(one.board.IsDoubleAtari(a, COLOR_BLACK));

    Diagram two = MakeDiagram({
        ". . . . .",
        ". X O X .",
        ". O a . .",
        ". X . . .",
        ". . . . .",
    });
    // C4 keeps C5 and B3 keeps A3, since B2 is Black, so Black at a puts two different chains in
    // atari. For White the point joins its own stones.
    EXPECT_TRUE(two.board.IsDoubleAtari(two.At('a'), COLOR_BLACK));
    EXPECT_FALSE(two.board.IsDoubleAtari(two.At('a'), COLOR_WHITE));
}

TEST(AtariTests, CapturedStonesCountChainsOnceNeighboursEachTime)
{
    // The five White stones have a as their only liberty and touch it on three sides.
    Diagram d = MakeDiagram({
        ". X X X .",
        "X O O O X",
        "X O a O X",
        ". X . X .",
        ". . . . .",
    });
    int a = d.At('a');
    // The whole chain is counted once, five stones, although it touches a from three sides.
    EXPECT_EQ(d.board.CountCapturedStones(a, COLOR_BLACK), 5);
    // Here each neighbour is counted: B3, D3 and C4.
    EXPECT_EQ(d.board.CountEnemyNeighborsInAtari(a, COLOR_BLACK), 3);
    EXPECT_TRUE(d.board.HasEnemyNeighborInAtari(a, COLOR_BLACK));
    EXPECT_TRUE(d.board.HasNeighborOfColorInAtari(a, COLOR_WHITE));
    EXPECT_FALSE(d.board.HasNeighborOfColorInAtari(a, COLOR_BLACK));
    EXPECT_TRUE(d.board.HasWeakEnemyNeighbor(a, COLOR_BLACK));
    // The test expects false when the move takes the last liberty.
    EXPECT_FALSE(d.board.AtarisEnemyChain(a, COLOR_BLACK));
    // White at a joins its own chain, so it captures nothing.
    EXPECT_EQ(d.board.CountCapturedStones(a, COLOR_WHITE), 0);
}

TEST(AtariTests, ChainSizeAfterJoiningThreeAndTwo)
{
    Diagram d = MakeDiagram({
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        "X X X a X X",
        ". . . . . .",
        ". . . . . .",
    });
    // 3 + 2 + 1 = 6 for Black; for White the stone joins nothing.
    EXPECT_EQ(d.board.ChainSizeAfterMove(d.At('a'), COLOR_BLACK), 6);
    EXPECT_EQ(d.board.ChainSizeAfterMove(d.At('a'), COLOR_WHITE), 1);
}

// ---- Chains and liberties ----

TEST(ChainQueries, ListLibertiesOfAChainShowingFive)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        ". X X X .",
        ". . . . .",
        ". . . . .",
    });
    int stone = PointOf("B3");
    // The chain has eight liberties, yet the count is expected to be 5, the case the test name
    // calls showing five.
    ASSERT_EQ(d.board.ChainLiberties(stone), 5);
    PointList list;
    list.Add(7);   // emptied first
    d.board.ListLiberties(stone, list);
    std::set<int> expected;
    for (const char* text : {"A3", "E3", "B4", "C4", "D4", "B2", "C2", "D2"})
        expected.insert(PointOf(text));
    // The list still holds all eight, and the 7 put in beforehand is gone.
    EXPECT_EQ(list.count, 8);
    EXPECT_EQ(AsSet(list), expected);

    // Below five, the listed liberties in list order.
    Diagram small = MakeDiagram({
        "X O .",
        ". . .",
        ". . .",
    });
    // A3 touches White at B3 and the empty A2 only.
    small.board.ListLiberties(PointOf("A3"), list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list[0], PointOf("A2"));
}

TEST(ChainQueries, IsLibertyOfChainAtFiveLooksAtNeighbours)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        ". X X X .",
        ". . . . O",
        ". . . . .",
    });
    int stone = PointOf("C3");
    for (const char* text : {"A3", "E3", "B4", "C4", "D4", "B2", "C2", "D2"})
        EXPECT_TRUE(d.board.IsLibertyOfChain(PointOf(text), stone)) << text;
    // E2 holds a White stone, A1 does not touch the chain, and C3 is a stone of the chain itself.
    EXPECT_FALSE(d.board.IsLibertyOfChain(PointOf("E2"), stone));
    EXPECT_FALSE(d.board.IsLibertyOfChain(PointOf("A1"), stone));
    EXPECT_FALSE(d.board.IsLibertyOfChain(PointOf("C3"), stone));
}

TEST(ChainQueries, AppendChainStonesStopsAtTheLimit)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        "X X X X X",
        ". . . . .",
        ". . . . .",
    });
    PointList list;
    list.Add(PointOf("A1"));
    // The limit of 2 adds C3 and the next stone of its ring after the A1 already in the list.
    d.board.AppendChainStones(PointOf("C3"), 2, list);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list[0], PointOf("A1"));
    EXPECT_EQ(list[1], PointOf("C3"));
    EXPECT_EQ(list[2], d.board.NextStone(PointOf("C3")));
    d.board.AppendChainStones(PointOf("C3"), 10, list);
    // A second call appends all five stones again, so 3 + 5 = 8; stones already in the list are
    // not skipped.
    EXPECT_EQ(list.count, 8);
}

TEST(ChainQueries, AdjacentEnemyChainsInRingOrderWithoutRepeats)
{
    Diagram d = MakeDiagram({
        ". O . . .",
        "O X X O .",
        ". X O . .",
        ". . . . .",
        ". . . . .",
    });
    PointList list;
    // The Black chain B4-C4-B3 touches four separate White stones: B5, A4, D4 and C3.
    d.board.ListAdjacentEnemyChains(PointOf("B4"), list);
    std::set<int> anchors;
    for (int a : list)
        anchors.insert(d.board.ChainId(a));
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(anchors.size(), 4u);
    for (const char* text : {"B5", "A4", "D4", "C3"}) {
        int stone = PointOf(text);
        EXPECT_TRUE(anchors.count(d.board.ChainId(stone))) << text;
        EXPECT_TRUE(d.board.AreChainsAdjacent(PointOf("B4"), stone)) << text;
        EXPECT_TRUE(d.board.AreChainsAdjacent(stone, PointOf("C4"))) << text;
    }
    EXPECT_FALSE(d.board.AreChainsAdjacent(PointOf("B5"), PointOf("A4")));   // same colour
    EXPECT_FALSE(d.board.AreChainsAdjacent(PointOf("B4"), PointOf("A1")));   // not a stone
    // Point 0 is no stone, so it is adjacent to nothing.
    EXPECT_FALSE(d.board.AreChainsAdjacent(0, PointOf("B4")));
}

TEST(ChainQueries, NeighbourScansFollowTheOrder)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . X . .",
        ". O a O .",
        ". . . . .",
        ". . . . .",
    });
    int a = d.At('a');
    // C4, B3 and D3 are stones, so the only empty neighbour, C2, is found.
    EXPECT_EQ(d.board.FirstEmptyNeighbor(a), PointOf("C2"));
    EXPECT_EQ(d.board.FirstNeighborOfColor(a, COLOR_WHITE), PointOf("B3"));
    EXPECT_EQ(d.board.FirstNeighborOfColor(a, COLOR_BLACK), PointOf("C4"));
    // Passing the last chain found returns the next one, and 0 when none is left.
    EXPECT_EQ(d.board.NeighborChainOfColor(a, COLOR_WHITE, 0), PointOf("B3"));
    EXPECT_EQ(d.board.NeighborChainOfColor(a, COLOR_WHITE, PointOf("B3")), PointOf("D3"));
    EXPECT_EQ(d.board.NeighborChainOfColor(a, COLOR_BLACK, PointOf("C4")), 0);
    EXPECT_EQ(d.board.FirstEmptyNeighborExcept(PointOf("C2"), a), PointOf("B2"));
    // Both neighbours of A1 are empty; the two off-board sides give the count of 2.
    EXPECT_EQ(d.board.CountNeighborsOrEdge(PointOf("A1"), COLOR_WHITE), 2);
    EXPECT_EQ(d.board.OtherLiberty(PointOf("C4"), PointOf("C5")), d.board.ChainLibertyAt(PointOf("C4"), 1));
    // C4 has liberties C5, B4, D4 and C3; with C5 and B4 excluded, D4 comes first.
    EXPECT_EQ(d.board.OtherLiberty2(PointOf("C4"), PointOf("C5"), PointOf("B4")), PointOf("D4"));
    EXPECT_TRUE(d.board.IsSameChainChecked(PointOf("C4"), PointOf("C4")));
    EXPECT_FALSE(d.board.IsSameChainChecked(PointOf("B3"), PointOf("D3")));
    EXPECT_FALSE(d.board.IsStone(a));
    EXPECT_FALSE(d.board.IsStone(0));
    EXPECT_TRUE(d.board.HasColor(PointOf("C4"), COLOR_BLACK));
}

// ---- Ko, eyes, snapback and throw-in ----

TEST(KoTests, KoCaptureAndKoStone)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X O . .",
        "X O a O .",
        ". X O . .",
        ". . . . .",
    });
    int a = d.At('a');
    // The White stone at B3 has a as its only liberty, so Black at a takes one stone and is left
    // with B3 as its one liberty.
    EXPECT_TRUE(d.board.IsKoCaptureMove(a, COLOR_BLACK));
    EXPECT_TRUE(d.board.IsKoCaptureOrOwnEyeAtari(a, COLOR_BLACK));
    EXPECT_TRUE(d.board.IsKoStone(PointOf("B3")));
    EXPECT_TRUE(d.board.IsKoStoneAt(PointOf("B3")));
    EXPECT_EQ(d.board.FirstKoStoneNeighbor(a), PointOf("B3"));
    EXPECT_FALSE(d.board.IsKoStoneAt(a));
    EXPECT_FALSE(d.board.IsKoCaptureMove(a, COLOR_WHITE));

    // After the capture the capturing stone is the ko stone.
    d.board.Play(a, COLOR_BLACK);
    // The captured point becomes the ko point, and White may retake there.
    EXPECT_EQ(d.board.KoPoint(), PointOf("B3"));
    EXPECT_TRUE(d.board.IsKoStone(a));
    EXPECT_TRUE(d.board.IsKoCaptureMove(PointOf("B3"), COLOR_WHITE));
}

TEST(KoTests, NoKoWithAFriendOrAnEmptyNeighbourOrTwoStones)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"empty neighbour", {". . . . .", ". X O . .", "X O a . .", ". X O . .", ". . . . ."}},
        {"friendly neighbour", {". . . . .", ". X O . .", "X O a X .", ". X O . .", ". . . . ."}},
        {"two stones", {". . . . .", "X X O . .", "O O a O .", "X X O . .", ". . . . ."}},
    };
    for (const Case& c : cases) {
        Diagram d = MakeDiagram(c.rows);
        // Each case breaks one condition of a ko: an empty neighbour gives a liberty, a friend
        // joins a chain, and a chain of two is captured.
        EXPECT_FALSE(d.board.IsKoCaptureMove(d.At('a'), COLOR_BLACK)) << c.name;
    }
}

TEST(KoTests, SelfAtariIntoOwnEye)
{
    // White at a is a lone stone whose only liberty, b, is White's eye.
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        "X X O O .",
        "X a b O .",
        "X X O O .",
    });
    int a = d.At('a');
    // White at a would be a lone stone whose only liberty is b, and b is surrounded by White.
    EXPECT_TRUE(d.board.IsSelfAtariIntoOwnEye(a, COLOR_WHITE));
    EXPECT_FALSE(d.board.IsSelfAtariIntoOwnEye(a, COLOR_BLACK));   // has friends
    // b itself is the eye, not a stone that goes into it.
    EXPECT_FALSE(d.board.IsSelfAtariIntoOwnEye(d.At('b'), COLOR_WHITE));

}

TEST(ShapeTests, Snapback)
{
    // Black's throw-in at a is taken at b, and the White stones then stand in atari.
    Diagram d = MakeDiagram({
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        "X X X X . .",
        "X O O O X .",
        "X O b a O .",
    });
    int a = d.At('a');
    // Black at a is captured at b, and the White stones then have b as their only liberty, so
    // Black can take them back.
    EXPECT_TRUE(d.board.IsSnapbackMove(a, COLOR_BLACK));
    EXPECT_FALSE(d.board.IsSnapbackMove(d.At('b'), COLOR_BLACK));
    EXPECT_FALSE(d.board.IsSnapbackMove(a, COLOR_WHITE));
}

TEST(ShapeTests, ThrowInAtari)
{
    // The White chain B2-C2-B1 has liberties a and o; Black's throw-in at a is a self-atari
    // into Black's own eye, and White's extension at o gets only two liberties.
    Diagram d = MakeDiagram({
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        "X X X X . .",
        "o O O X X .",
        "X O a . X .",
    });
    int a = d.At('a');
    EXPECT_TRUE(d.board.IsSelfAtariIntoOwnEye(a, COLOR_BLACK));
    // B2's other liberty, besides a, is o.
    EXPECT_EQ(d.board.OtherLiberty(PointOf("B2"), a), d.At('o'));
    EXPECT_EQ(d.board.LibertiesAfterMove(d.At('o'), COLOR_WHITE, 3), 2);
    // All three conditions hold: the chain has two liberties, the throw-in goes into Black's eye,
    // and White's extension at o reaches only two liberties.
    EXPECT_TRUE(d.board.IsThrowInAtari(PointOf("B2"), a, COLOR_BLACK));
    EXPECT_FALSE(d.board.IsThrowInAtari(PointOf("D3"), a, COLOR_BLACK));   // not two liberties
}

TEST(ShapeTests, CaptureOfStoneSelfAtari)
{
    // White's lone stone at A1 is in atari at B1; Black's capture there joins A2-B2 and
    // leaves the chain with the captured point as its only liberty.
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        "O O . . .",
        "X X O . .",
        "O . O . .",
    });
    // A1's only liberty is B1.
    EXPECT_EQ(d.board.ChainLiberties(PointOf("A1")), 1);
    // Black at B1 joins A2-B2, and the capture at A1 is then that chain's only liberty.
    EXPECT_TRUE(d.board.IsCaptureOfStoneSelfAtari(PointOf("A1")));
    EXPECT_FALSE(d.board.IsCaptureOfStoneSelfAtari(PointOf("A2")));   // two stones
    EXPECT_FALSE(d.board.IsCaptureOfStoneSelfAtari(PointOf("C1")));   // two liberties
}

}  // namespace
