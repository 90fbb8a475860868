#include <gtest/gtest.h>

#include <algorithm>

#include "BoardChecker.h"
#include "PositionDiagram.h"
#include "TacticsTestUtil.h"
#include "board/TacticReader.h"

namespace {

// White B3-C3 with liberties C4 and D3: Black's atari at D3 starts a ladder that runs
// diagonally to the upper right corner of the empty 9 x 9 board.
const std::vector<std::string> LADDER = {
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". X . . . . . . .",
    "X O O . . . . . .",
    ". X X . . . . . .",
    ". . . . . . . . .",
};

// A copy of the ladder position with one more stone.
Diagram LadderWith(const char* point, int color)
{
    Diagram d = MakeDiagram(LADDER);
    d.board.AddStone(PointOf(point), color);
    d.board.position.colorToMove = COLOR_BLACK;
    return d;
}

// Asks the reader through fn and checks that the board is left exactly as it was.
template <class Fn>
auto Ask(TuqBoard& board, Fn fn)
{
    TuqBoard before(board);
    TacticReader reader(board);
    auto result = fn(reader);
    EXPECT_TRUE(SamePosition(board, before));
    return result;
}

TEST(FindCapturingMove, OneLibertyIgnoresTheRestriction)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X . . .",
        "X O a . .",
        ". X X . .",
        ". . . . .",
    });
    int a = d.At('a');
    int stone = PointOf("B3");
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.FindCapturingMove(stone, 0); }), a);
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.FindCapturingMove(stone, PointOf("D3")); }), a);
    EXPECT_EQ(FindCapturingMove(d.board, stone), a);
    EXPECT_TRUE(IsCapturingMove(d.board, a, stone));
}

TEST(FindCapturingMove, KoCaptureLibertyAnswersNothing)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X O . .",
        "X O a O .",
        ". X O . .",
        ". . . . .",
    });
    EXPECT_EQ(FindCapturingMove(d.board, PointOf("B3")), 0);
    // White's ko stone is not taken either: Black at a would be the ko capture.
    EXPECT_EQ(FindCapturingMove(d.board, PointOf("C4")), 0);
}

TEST(FindCapturingMove, ThreeLibertiesEscape)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        ". X O . .",
        ". . . . .",
        ". . . . .",
    });
    ASSERT_EQ(d.board.ChainLiberties(PointOf("C3")), 3);
    EXPECT_EQ(FindCapturingMove(d.board, PointOf("C3")), 0);
}

TEST(Ladder, ClassicLadderToTheEdgeWorks)
{
    Diagram d = MakeDiagram(LADDER);
    int stone = PointOf("B3");
    int d3 = PointOf("D3");
    int c4 = PointOf("C4");
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.FindCapturingMove(stone, 0); }), d3);
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.ReadLadder(stone, d3, c4, 0, 50); }), d3);
    // Only the atari from below works.
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.ReadLadder(stone, d3, c4, c4, 50); }), 0);
    EXPECT_TRUE(IsCapturingMove(d.board, d3, stone));
    EXPECT_FALSE(IsCapturingMove(d.board, c4, stone));
    // White to move extends to three liberties: not lost yet.
    EXPECT_FALSE(Ask(d.board, [&](TacticReader& r) { return r.IsChainCaptured(stone); }));
}

TEST(Ladder, NeedsOneLevelOfDepthPerStep)
{
    Diagram d = MakeDiagram(LADDER);
    int stone = PointOf("B3");
    int d3 = PointOf("D3");
    int c4 = PointOf("C4");
    // Eleven ataris reach the top right corner.
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.ReadLadder(stone, d3, c4, 0, 11); }), d3);
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.ReadLadder(stone, d3, c4, 0, 10); }), 0);
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.ReadLadder(stone, d3, c4, 0, 0); }), 0);
}

TEST(Ladder, BrokenByAFriendlyStone)
{
    Diagram d = LadderWith("G8", COLOR_WHITE);
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.FindCapturingMove(PointOf("B3"), 0); }), 0);
    // A stone off the path changes nothing.
    Diagram off = LadderWith("B8", COLOR_WHITE);
    EXPECT_EQ(FindCapturingMove(off.board, PointOf("B3")), PointOf("D3"));
}

TEST(Ladder, BrokenByAnAttackerChainLeftInAtari)
{
    // With White at G5, Black's ladder stone F5 stands in atari once White extends to F6.
    Diagram d = LadderWith("G5", COLOR_WHITE);
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.FindCapturingMove(PointOf("B3"), 0); }), 0);
}

TEST(Ladder, StoneInAtariInFrontOfALadderIsLost)
{
    Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". X . . . . . . .",
        "X O a . . . . . .",
        ". X X . . . . . .",
        ". . . . . . . . .",
    });
    int stone = PointOf("B3");
    int a = d.At('a');
    EXPECT_EQ(FindCapturingMove(d.board, stone), a);
    EXPECT_TRUE(Ask(d.board, [&](TacticReader& r) { return r.IsCapturableMove(a, COLOR_WHITE); }));
    EXPECT_FALSE(IsSafeMove(d.board, a, COLOR_WHITE));
    EXPECT_TRUE(Ask(d.board, [&](TacticReader& r) { return r.IsChainCaptured(stone); }));

    // A White stone at G8 breaks the ladder: the extension is safe and the stone lives.
    d.board.AddStone(PointOf("G8"), COLOR_WHITE);
    EXPECT_FALSE(Ask(d.board, [&](TacticReader& r) { return r.IsCapturableMove(a, COLOR_WHITE); }));
    EXPECT_FALSE(Ask(d.board, [&](TacticReader& r) { return r.IsChainCaptured(stone); }));
}

TEST(FindCapturingMove, TwoAttackerChainsInAtariLetTheTargetLive)
{
    // White C3-D3 (liberties C2, D2) touches the Black stones B3 and E3, both in atari.
    Diagram d = MakeDiagram({
        ". . . . . .",
        ". . . . . .",
        ". O X X O .",
        ". X O O X .",
        ". O . . O .",
        ". . X X . .",
    });
    ASSERT_EQ(d.board.ChainLiberties(PointOf("C3")), 2);
    ASSERT_EQ(d.board.ChainLiberties(PointOf("B3")), 1);
    ASSERT_EQ(d.board.ChainLiberties(PointOf("E3")), 1);
    EXPECT_EQ(FindCapturingMove(d.board, PointOf("C3")), 0);
}

TEST(FindCapturingMove, SecondLineShapeReadsWithTheDropFirst)
{
    // Black C1-C2 has the liberties D1 (first line) and D2 (second line); D2 would join the
    // chain D3-E3-E2, whose last liberties are E1 and F2. White's answer is on the first line.
    Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . O O . . . .",
        ". . O X X O . . .",
        ". O X . X . . . .",
        ". O X . . . . . .",
    });
    int stone = PointOf("C1");
    ASSERT_EQ(d.board.LibertiesAfterMove(PointOf("D2"), COLOR_BLACK, 4), 3);
    ASSERT_EQ(d.board.LibertiesAfterMove(PointOf("D1"), COLOR_BLACK, 4), 2);
    EXPECT_EQ(Ask(d.board, [&](TacticReader& r) { return r.FindCapturingMove(stone, 0); }), PointOf("D1"));
}

TEST(IsCapturableMove, SecondLibertyOnAFarCapturedStone)
{
    // Black at p captures B1-C1-C2; the far stone C2 touches A2-B2 and gives the second
    // liberty, which the liberty lookup cannot name. A capture of three stones is not read.
    Diagram d = MakeDiagram({
        ". . . . . . .",
        ". . . . . . .",
        ". . . . . . .",
        ". . . . . . .",
        "O O X . . . .",
        "X X O X . . .",
        "p O O X . . .",
    });
    int p = d.At('p');
    ASSERT_EQ(d.board.LibertiesAfterMove(p, COLOR_BLACK, 3), 2);
    ASSERT_EQ(d.board.LibertyAfterMoveExcept(p, COLOR_BLACK, 0), PointOf("B1"));
    ASSERT_EQ(d.board.LibertyAfterMoveExcept(p, COLOR_BLACK, PointOf("B1")), 0);
    EXPECT_FALSE(Ask(d.board, [&](TacticReader& r) { return r.IsCapturableMove(p, COLOR_BLACK); }));
}

TEST(IsCapturableMove, SimpleCases)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X O X .",
        ". O a O .",
        ". . O . .",
        ". . . . .",
    });
    TacticReader reader(d.board);
    EXPECT_TRUE(reader.IsCapturableMove(d.At('a'), COLOR_BLACK));        // no liberty at all
    EXPECT_FALSE(reader.IsCapturableMove(PointOf("C4"), COLOR_BLACK));   // occupied
    EXPECT_FALSE(reader.IsCapturableMove(PointOf("B1"), COLOR_BLACK));   // three liberties

    Diagram open = MakeDiagram({
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
        ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    });
    EXPECT_TRUE(IsSafeMove(open.board, PointOf("E5"), COLOR_WHITE));
}

TEST(IsCapturableMove, SnapbackThrowInIsSafe)
{
    Diagram d = MakeDiagram({
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        "X X X X . .",
        "X O O O X .",
        "X O b a O .",
    });
    int a = d.At('a');
    EXPECT_FALSE(Ask(d.board, [&](TacticReader& r) { return r.IsCapturableMove(a, COLOR_BLACK); }));
    // The White chain is taken by the snapback throw-in.
    EXPECT_EQ(FindCapturingMove(d.board, PointOf("B2")), a);
}

TEST(IsCapturableMove, KoCaptureIsNotCountedAsCapturable)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X O . .",
        "X O a O .",
        ". X O . .",
        ". . . . .",
    });
    ASSERT_EQ(d.board.LibertiesAfterMove(d.At('a'), COLOR_BLACK, 3), 1);
    EXPECT_TRUE(IsSafeMove(d.board, d.At('a'), COLOR_BLACK));     // a ko capture
    EXPECT_TRUE(IsSafeMove(d.board, d.At('a'), COLOR_WHITE));     // connects to three liberties
}

TEST(IsCapturableMove, NetAroundTheDiagonalLiberty)
{
    // Black at p gets the liberties a and b; the lone White stone E1 next to it cannot be
    // saved and Black's stones are caught in a net.
    Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . O . . . .",
        ". . O b X O . . .",
        ". O X X a . . . .",
        ". O X p O X . . .",
    });
    int p = d.At('p');
    ASSERT_EQ(d.board.LibertiesAfterMove(p, COLOR_BLACK, 3), 2);
    EXPECT_TRUE(Ask(d.board, [&](TacticReader& r) { return r.IsCapturableMove(p, COLOR_BLACK); }));
}

TEST(ReaderHelpers, CollectLibertiesByColors)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X X . .",
        ". X O . .",
        ". . . . .",
        ". . . . .",
    });
    TacticReader reader(d.board);
    int out[8];
    // Own neighbours first (N, W, E, S), then the fill.
    ASSERT_EQ(reader.CollectLiberties(PointOf("B3"), 8, out), 6);
    EXPECT_EQ(out[0], PointOf("A3"));
    EXPECT_EQ(out[1], PointOf("B2"));
    EXPECT_EQ(reader.CollectLiberties(PointOf("B3"), 2, out), 2);
    EXPECT_EQ(reader.CollectLiberties(PointOf("C3"), 1, out), 1);
    EXPECT_EQ(out[0], PointOf("D3"));
    EXPECT_TRUE(reader.IsLoneStone(PointOf("C3")));
    EXPECT_FALSE(reader.IsLoneStone(PointOf("B3")));
    EXPECT_FALSE(reader.HasNeighborInAtari(PointOf("C3")));
    EXPECT_FALSE(reader.CapturesNeighbor(PointOf("C3")));
}

// The ladder's fill finds the same liberties as the ordered collection, in its own order, also
// when the cells disagree with the chain records as they do inside a ladder.
TEST(ReaderHelpers, FloodFindsTheCollectedLiberties)
{
    const int positions = 40 / TACTICS_TEST_SCALE;
    for (int k = 0; k < positions; ++k) {
        const int size = k % 2 == 0 ? 9 : 13;
        TuqBoard board = RandomPosition(500u + k, size, 20 + 6 * k);
        // Some cells overwritten by colour alone; the stones' colours are read as they stand.
        for (int i = 0; i < board.position.emptyCount; i += 5)
            board.position.cell[board.position.emptyPoints[i]] = COLOR_WHITE + i % 2;
        TacticReader reader(board);
        for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
            const int color = board.Cell(p);
            if (color != COLOR_WHITE && color != COLOR_BLACK)
                continue;
            for (int limit = 1; limit <= 4; ++limit) {
                int collected[8];
                int flooded[8];
                const int n = reader.CollectLiberties(p, limit, collected);
                ASSERT_EQ(reader.FloodLiberties(p, limit, flooded), n) << TuqMove(p).ToString() << " " << limit;
                ASSERT_EQ(reader.CountLiberties(p, limit), n);
                if (n == limit)
                    continue;   // the fill may stop at other points than the collection
                // Both hold n distinct points, so one inclusion shows equal sets.
                for (int i = 0; i < n; ++i)
                    EXPECT_NE(std::find(flooded, flooded + n, collected[i]), flooded + n) << TuqMove(p).ToString();
            }
        }
    }
}

TEST(TacticalTests, HasSafeCrossCut)
{
    // White B3 is cut off between Black B4 and C3; the diagonal White stone C4 has two liberties.
    Diagram d = MakeDiagram({
        ". . . . .",
        ". X O . .",
        ". O X . .",
        ". . . . .",
        ". . . . .",
    });
    EXPECT_TRUE(HasSafeCrossCut(d.board, PointOf("C3")));
    EXPECT_TRUE(HasSafeCrossCut(d.board, PointOf("B4")));
    EXPECT_TRUE(HasSafeCrossCut(d.board, PointOf("B3")));

    // The first cut (with D4) finds its diagonal stone in atari; the scan goes on to the cut
    // with B4, whose diagonal stone has two liberties.
    Diagram e = MakeDiagram({
        ". . . . .",
        ". X O X O",
        ". O X O .",
        ". . . . .",
        ". . . . .",
    });
    EXPECT_TRUE(HasSafeCrossCut(e.board, PointOf("C3")));
    e.board.AddStone(PointOf("A4"), COLOR_WHITE);   // now B4 is in atari too
    EXPECT_FALSE(HasSafeCrossCut(e.board, PointOf("C3")));
}

TEST(TacticalTests, IsAtariAfterMove)
{
    Diagram d = MakeDiagram({
        ". . . . .",
        ". . . . .",
        ". O O . .",
        "O a X O .",
        ". O X . .",
    });
    EXPECT_TRUE(IsAtariAfterMove(d.board, d.At('a'), COLOR_BLACK));
    EXPECT_FALSE(IsAtariAfterMove(d.board, PointOf("E5"), COLOR_BLACK));
}

}  // namespace
