// Board construction, geometry, codes, hash keys, stone placement, captures, ko and suicide.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "AllocationCounter.h"
#include "BoardChecker.h"
#include "BoardTestUtil.h"
#include "board/TuqBoard.h"
#include "board/ZobristKeys.h"

namespace {

TEST(FreshBoard, EverySizeIsEmptyAndConsistent)
{
    // Every size from 2 to 19 is cleared in turn, so a 2x2 board, where each point is a corner, is
    // covered along with the largest.
    for (int n = 2; n <= 19; ++n) {
        SCOPED_TRACE(n);
        TuqBoard board;
        board.size = n;
        board.Clear();
        ASSERT_TRUE(CheckBoard(board));
        const TuqPosition& pos = board.position;
        EXPECT_EQ(pos.emptyCount, n * n);
        // Clear leaves the empty-point list in ascending point order, and the count matches n*n.
        EXPECT_TRUE(std::is_sorted(pos.emptyPoints, pos.emptyPoints + pos.emptyCount));
        // An empty board hashes to 0, so any later hash is just the XOR of the keys of its stones.
        EXPECT_EQ(pos.hash, 0u);
        EXPECT_EQ(pos.colorToMove, COLOR_BLACK);
        EXPECT_EQ(board.firstColor, COLOR_BLACK);
        EXPECT_EQ(board.HistorySize(), 0);
        for (int corner : {TuqMove::FromColumnRow(0, 0), TuqMove::FromColumnRow(n - 1, 0),
                           TuqMove::FromColumnRow(0, n - 1), TuqMove::FromColumnRow(n - 1, n - 1)}) {
            // On every size each corner sees exactly two empty neighbours and two border
            // neighbours, which also proves the points just past the last column and row are set
            // to border.
            EXPECT_EQ(board.EmptyNeighbors(corner), 2);
            EXPECT_EQ(board.NeighborCount(corner, COLOR_BORDER), 2);
        }
        EXPECT_EQ(board.Code3x3At(0), 0xFFFF);
        // The point one column past the edge lies inside the 19x19 array but off this board, so
        // Clear must give it the border code, not leave it as an empty point.
        EXPECT_EQ(board.Code3x3At(TuqMove::FromColumnRow(n, 0)), 0xFFFF);
        EXPECT_FALSE(board.IsOnBoard(TuqMove::FromColumnRow(n, 0)));
        EXPECT_TRUE(board.IsOnBoard(TuqMove::FromColumnRow(n - 1, n - 1)));
    }
}

TEST(FreshBoard, Defaults)
{
    TuqBoard board;
    EXPECT_EQ(board.size, 19);
    EXPECT_EQ(board.komi, 7.5f);
    EXPECT_EQ(board.handicap, 0);
    EXPECT_FALSE(board.territoryScoring);
    EXPECT_TRUE(board.positionalSuperko);
    EXPECT_FALSE(board.handicapInAreaKomi);
    EXPECT_FALSE(board.playerMode);
    EXPECT_FALSE(board.threePassRule);
    // These constants pin the pattern encoding of an empty 19x19 board: the two corners differ
    // from each other, and the centre, with no border in reach, reads 0.
    EXPECT_EQ(board.Code3x3At(Pt("A1")), 0xC0FF);
    EXPECT_EQ(board.Code3x3At(Pt("T19")), 0xFFC0);
    EXPECT_EQ(board.Code3x3At(Pt("K10")), 0);
    // A new board already reserves room for at least 100 history records.
    EXPECT_GE(board.position.history.capacity(), 100u);
}

struct GeometryCase {
    int column, row, lineA, lineB, stepB, stepA;
};

TEST(Geometry, ExamplesOn19x19)
{
    TuqBoard board;
    const GeometryCase cases[] = {
        {0, 0, 1, 1, -1, -23},   {9, 0, 1, 10, -1, -23}, {0, 9, 1, 10, +23, -1}, {18, 18, 1, 1, +23, +1},
        {9, 9, 10, 10, -1, -23}, {3, 3, 4, 4, -1, -23},  {2, 15, 3, 4, +23, -1},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.column << ", " << c.row << ")");
        // Each expected pair is the point's distance to the nearer and to the farther edge,
        // counted from 1: column 2, row 15 is 3 from one edge and 4 from the other, giving lineA 3
        // and lineB 4.
        const PointGeometry& g = board.geometry[TuqMove::FromColumnRow(c.column, c.row)];
        EXPECT_EQ(g.lineA, c.lineA);
        EXPECT_EQ(g.lineB, c.lineB);
        EXPECT_EQ(g.stepB, c.stepB);
        EXPECT_EQ(g.stepA, c.stepA);
    }
    // Point 0 is off the board, so its line is 0.
    EXPECT_EQ(board.geometry[0].lineA, 0);
    // The point just before A1 is off the board and has no step.
    EXPECT_EQ(board.geometry[Pt("A1") - 1].stepA, 0);
}

TEST(Geometry, SmallBoardHasOnlyEdgePointsAndBorderBeyond)
{
    TuqBoard board;
    board.size = 2;
    board.Clear();
    for (int p : {Pt("A1"), Pt("B1"), Pt("A2"), Pt("B2")}) {
        EXPECT_EQ(board.geometry[p].lineA, 1);
        EXPECT_EQ(board.geometry[p].lineB, 1);
    }
    EXPECT_EQ(board.geometry[Pt("C1")].lineA, 0);
}

TEST(ZobristKeys, FirstKeysOfTheSeededGenerator)
{
    // The keys come from a generator with a fixed seed; pinning the first values keeps hashes, and
    // anything stored by them, the same from run to run.
    EXPECT_EQ(g_zobristKeys.Key(COLOR_BLACK, 0), 0x8C7F0AAC97C4AA2Full);
    EXPECT_EQ(g_zobristKeys.Key(COLOR_BLACK, 96), 0x9625B62A8D85B573ull);
    EXPECT_EQ(g_zobristKeys.Key(COLOR_WHITE, 0), 0xE3C98457F4F98F25ull);
    EXPECT_EQ(g_zobristKeys.Key(COLOR_WHITE, 96), 0xED5DC0D5290F8D1Cull);

    TuqBoard board;
    board.Play(Pt("A1"), COLOR_BLACK);
    // The empty hash is 0, so one black stone on A1 hashes to exactly the black key at A1's point,
    // which is point 96 here.
    EXPECT_EQ(board.Hash(), 0x9625B62A8D85B573ull);
    TuqBoard other;
    other.Play(Pt("A1"), COLOR_WHITE);
    EXPECT_EQ(other.Hash(), 0xED5DC0D5290F8D1Cull);
}

TEST(StonePlacement, ThreeChainsMergeIntoTheLastNeighboursChain)
{
    TuqBoard board;
    board.PlayStone(Pt("K11"), COLOR_BLACK);  // north, id 0
    board.PlayStone(Pt("J10"), COLOR_BLACK);  // west, id 1
    board.PlayStone(Pt("L10"), COLOR_BLACK);  // east, id 2
    // Chains get ids in play order, so L10, played third, holds id 2 before the merge.
    ASSERT_EQ(board.ChainId(Pt("L10")), 2);
    board.PlayStone(Pt("K10"), COLOR_BLACK);
    ASSERT_TRUE(CheckBoard(board));

    for (const char* p : {"K10", "K11", "J10", "L10"})
        EXPECT_EQ(board.ChainId(Pt(p)), 2) << p;
    const TuqChain& chain = board.ChainAt(Pt("K10"));
    EXPECT_EQ(chain.stones, 4);
    // The merged chain keeps the surviving chain's anchor, L10, not the new stone.
    EXPECT_EQ(chain.anchor, Pt("L10"));
    // The anchors of the two absorbed chains are reset to 0.
    EXPECT_EQ(board.position.chains.chains[0].anchor, 0);
    EXPECT_EQ(board.position.chains.chains[1].anchor, 0);
    // Absorbed ids are pushed north first, then west.
    ASSERT_EQ(board.position.chains.freeTop, 2);
    EXPECT_EQ(board.position.chains.freeIds[0], 0);
    EXPECT_EQ(board.position.chains.freeIds[1], 1);
    // The rescan walks the ring from the new stone: K10, J10, K11, L10.
    const int expected[5] = {Pt("K9"), Pt("J11"), Pt("H10"), Pt("J9"), Pt("K12")};
    ASSERT_EQ(chain.libertyCount, 5);
    EXPECT_TRUE(std::equal(expected, expected + 5, chain.liberties));

    // New chains take the id pushed last, then the other, then a never-used one.
    board.PlayStone(Pt("A1"), COLOR_WHITE);
    EXPECT_EQ(board.ChainId(Pt("A1")), 1);
    board.PlayStone(Pt("A19"), COLOR_WHITE);
    EXPECT_EQ(board.ChainId(Pt("A19")), 0);
    board.PlayStone(Pt("T1"), COLOR_WHITE);
    EXPECT_EQ(board.ChainId(Pt("T1")), 3);
    EXPECT_TRUE(CheckBoard(board));
}

TEST(StonePlacement, SavedStoneAndJoinedTwoLibertyPoints)
{
    TuqBoard board;
    PlayMovesByColor(board, "B K10 W K11 B A1 W J10");
    PlayMovesByColor(board, "B L10");  // K10 had two liberties, L10 and K9
    // Joining K10, which had two liberties, records K9, the liberty it did not fill.
    EXPECT_EQ(board.position.joinedTwoLibertyCount, 1);
    EXPECT_EQ(board.position.joinedTwoLibertyPoints[0], Pt("K9"));
    EXPECT_EQ(board.position.savedStone, 0);

    TuqBoard atari;
    PlayMovesByColor(atari, "B K10 W K11 B A1 W J10 B A3 W K9");
    PlayMovesByColor(atari, "B L10");  // K10 was in atari at L10
    // K10 had only L10 left, so filling it with a friendly stone records K10 as saved.
    EXPECT_EQ(atari.position.savedStone, Pt("K10"));
    EXPECT_EQ(atari.position.joinedTwoLibertyCount, 0);
    PlayMovesByColor(atari, "W A5");
    // Any later move clears the saved stone.
    EXPECT_EQ(atari.position.savedStone, 0);
}

TEST(Liberties, ARemovedLibertyTakesTheLastOnesSlot)
{
    TuqBoard board;
    board.PlayStone(Pt("K10"), COLOR_BLACK);
    const TuqChain& chain = board.ChainAt(Pt("K10"));
    // A lone stone lists its liberties as north, west, east, south.
    const int fresh[4] = {Pt("K11"), Pt("J10"), Pt("L10"), Pt("K9")};
    ASSERT_EQ(chain.libertyCount, 4);
    EXPECT_TRUE(std::equal(fresh, fresh + 4, chain.liberties));
    board.PlayStone(Pt("K11"), COLOR_WHITE);
    // Losing K11, the first slot, moves K9 from the last slot into it rather than shifting the
    // rest.
    const int after[3] = {Pt("K9"), Pt("J10"), Pt("L10")};
    ASSERT_EQ(chain.libertyCount, 3);
    EXPECT_TRUE(std::equal(after, after + 3, chain.liberties));
}

TEST(Liberties, FiveListedLibertiesLosingOneAreRescanned)
{
    TuqBoard board;
    board.PlayStone(Pt("B1"), COLOR_BLACK);
    board.PlayStone(Pt("C1"), COLOR_BLACK);
    board.PlayStone(Pt("D1"), COLOR_BLACK);  // exactly five: A1, B2, C2, D2, E1
    const TuqChain& chain = board.ChainAt(Pt("B1"));
    const int listed[5] = {Pt("D2"), Pt("E1"), Pt("B2"), Pt("A1"), Pt("C2")};
    ASSERT_EQ(chain.libertyCount, 5);
    EXPECT_TRUE(std::equal(listed, listed + 5, chain.liberties));

    board.PlayStone(Pt("C2"), COLOR_WHITE);
    ASSERT_TRUE(CheckBoard(board));
    // With exactly five listed, losing one rescans the chain, so only the set is checked, not the
    // order.
    ASSERT_EQ(chain.libertyCount, 4);
    std::set<int> libs(chain.liberties, chain.liberties + 4);
    EXPECT_EQ(libs, (std::set<int>{Pt("A1"), Pt("B2"), Pt("D2"), Pt("E1")}));
}

TEST(Liberties, UnlistedLibertyOfALargeChainIsDroppedWithoutRescan)
{
    TuqBoard board;
    board.PlayStone(Pt("K10"), COLOR_BLACK);
    board.PlayStone(Pt("L10"), COLOR_BLACK);
    // The chain has eight liberties, but only five are kept in its list.
    board.PlayStone(Pt("M10"), COLOR_BLACK);  // eight liberties, five listed
    const TuqChain& chain = board.ChainAt(Pt("K10"));
    ASSERT_EQ(chain.libertyCount, 5);
    int before[5];
    std::copy(chain.liberties, chain.liberties + 5, before);
    int unlisted = 0;
    // Three of the eight are unlisted; the last one found in this order is taken.
    for (const char* p : {"K11", "L11", "M11", "K9", "L9", "M9", "J10", "N10"})
        if (std::find(before, before + 5, Pt(p)) == before + 5)
            unlisted = Pt(p);
    ASSERT_NE(unlisted, 0);

    board.PlayStone(unlisted, COLOR_WHITE);
    // Filling an unlisted liberty neither rescans nor reorders the list, since five liberties
    // still remain.
    EXPECT_EQ(chain.libertyCount, 5);
    EXPECT_TRUE(std::equal(before, before + 5, chain.liberties));
    EXPECT_TRUE(CheckBoard(board));
}

TEST(Capture, CapturedStonesBecomeLibertiesAndPrisoners)
{
    // White B3-C3 has one liberty at D3; Black's D3 stone has none of its own.
    TuqBoard board = BoardFromRows({
        ". . . . .",
        ". X X O .",
        "X O O . O",
        ". X X O .",
        ". . . . .",
    });
    board.Play(Pt("D3"), COLOR_BLACK);
    ASSERT_TRUE(CheckBoard(board));
    EXPECT_EQ(board.Cell(Pt("B3")), COLOR_EMPTY);
    EXPECT_EQ(board.Cell(Pt("C3")), COLOR_EMPTY);
    EXPECT_EQ(board.position.capturedStones, 2);
    EXPECT_EQ(board.position.capturedChains, 1);
    EXPECT_EQ(board.position.blackPrisoners, 2);
    // D3's other neighbours are all white, so the only liberty it gains is C3, freed by the
    // capture.
    EXPECT_EQ(board.ChainAt(Pt("D3")).libertyCount, 1);
    EXPECT_EQ(board.ChainAt(Pt("D3")).liberties[0], Pt("C3"));
    EXPECT_EQ(board.KoPoint(), 0);  // two stones: no ko
    // The captured chain's ring is left as it was, starting at the last captured anchor.
    int anchor = board.position.lastCapturedAnchor;
    EXPECT_TRUE(anchor == Pt("B3") || anchor == Pt("C3"));
    // The two captured stones still form a two-stone ring, so two steps return to the anchor.
    EXPECT_EQ(board.NextStone(board.NextStone(anchor)), anchor);
    EXPECT_NE(board.NextStone(anchor), anchor);
}

TEST(Ko, SingleStoneRecaptureIsRefusedUntilTheNextMove)
{
    TuqBoard board = BoardFromRows({
        ". . . . .",
        ". X O . .",
        "X O . O .",
        ". X O . .",
        ". . . . .",
    });
    board.Play(Pt("C3"), COLOR_BLACK);
    ASSERT_TRUE(CheckBoard(board));
    // C3 took the lone stone at B3 and is itself left with one liberty, so B3 becomes the ko
    // point.
    EXPECT_EQ(board.KoPoint(), Pt("B3"));
    EXPECT_FALSE(board.IsLegal(Pt("B3"), COLOR_WHITE));
    // The ko refusal is separate from suicide: retaking at B3 would capture, so it is not suicide.
    EXPECT_FALSE(board.IsSuicide(Pt("B3"), COLOR_WHITE));

    board.Play(POINT_PASS, COLOR_WHITE);
    // Any move, even a pass, clears the ko point.
    EXPECT_EQ(board.KoPoint(), 0);
    EXPECT_TRUE(board.IsLegal(Pt("B3"), COLOR_WHITE));
}

TEST(Ko, NoKoWhenTheCapturingStoneJoinsAChainOrKeepsTwoLiberties)
{
    // B1 joins A2-B2 and captures A1, leaving the joined chain one liberty.
    TuqBoard joined = BoardFromRows({
        ". . . . .",
        ". . . . .",
        "O O . . .",
        "X X O . .",
        "O . O . .",
    });
    joined.Play(Pt("B1"), COLOR_BLACK);
    ASSERT_TRUE(CheckBoard(joined));
    EXPECT_EQ(joined.position.capturedStones, 1);
    // After the capture the joined chain's only liberty is A1, yet no ko arises, because the
    // capturing stone joined other stones.
    EXPECT_EQ(joined.ChainAt(Pt("B1")).libertyCount, 1);
    EXPECT_EQ(joined.KoPoint(), 0);
    // White may retake at A1 at once.
    EXPECT_TRUE(joined.IsLegal(Pt("A1"), COLOR_WHITE));

    TuqBoard open = BoardFromRows({
        ". . . . .",
        ". . X . .",
        ". X O X .",
        ". . . . .",
        ". . . . .",
    });
    // C2 captures C3 and still has other liberties, so no ko is set.
    open.Play(Pt("C2"), COLOR_BLACK);
    EXPECT_EQ(open.position.capturedStones, 1);
    EXPECT_EQ(open.KoPoint(), 0);
}

struct SuicideCase {
    const char* name;
    std::vector<std::string> rows;
    const char* point;
    int color;
    bool suicide;
};

TEST(Suicide, Cases)
{
    const SuicideCase cases[] = {
        {"own chain with another liberty", {"X X .", "X . X", "X X X"}, "B2", COLOR_BLACK, false},
        {"opponent eye", {"X X .", "X . X", "X X X"}, "B2", COLOR_WHITE, true},
        {"fills own last liberty", {". X O", "X O .", "O . ."}, "A3", COLOR_BLACK, true},
        {"captures a chain in atari", {". O X", "O X .", "X . ."}, "A3", COLOR_BLACK, false},
        {"corner next to opponent with liberties", {". O .", "O . .", ". . ."}, "A3", COLOR_BLACK, true},
        {"has an empty neighbour", {". O .", ". . .", ". . ."}, "A3", COLOR_BLACK, false},
    };
    for (const SuicideCase& c : cases) {
        SCOPED_TRACE(c.name);
        TuqBoard board = BoardFromRows(c.rows);
        ASSERT_TRUE(CheckBoard(board));
        // None of these points is occupied or a ko point, so each move is legal exactly when it is
        // not suicide.
        EXPECT_EQ(board.IsSuicide(Pt(c.point), c.color), c.suicide);
        EXPECT_EQ(board.IsLegal(Pt(c.point), c.color), !c.suicide);
    }
}

TEST(Suicide, CaptureGivesTheCapturingStoneLiberties)
{
    TuqBoard board = BoardFromRows({". O X", "O X .", "X . ."});
    board.Play(Pt("A3"), COLOR_BLACK);
    ASSERT_TRUE(CheckBoard(board));
    EXPECT_EQ(board.Cell(Pt("A3")), COLOR_BLACK);
    EXPECT_EQ(board.Cell(Pt("B3")), COLOR_EMPTY);
    EXPECT_EQ(board.Cell(Pt("A2")), COLOR_EMPTY);
    // Capturing both B3 and A2 frees two points next to A3, giving it two liberties.
    EXPECT_EQ(board.ChainAt(Pt("A3")).libertyCount, 2);
}

TEST(Legality, SpecialCodes)
{
    TuqBoard board;
    // Pass and resign are legal for either colour on an empty board.
    EXPECT_TRUE(board.IsLegal(POINT_PASS, COLOR_BLACK));
    EXPECT_TRUE(board.IsLegal(POINT_RESIGN, COLOR_WHITE));
    EXPECT_FALSE(board.IsLegal(POINT_NONE, COLOR_BLACK));
    // POINT_NONE and the off-board point before A1 are refused.
    EXPECT_FALSE(board.IsLegal(Pt("A1") - 1, COLOR_BLACK));
    board.Play(Pt("C3"), COLOR_BLACK);
    EXPECT_FALSE(board.IsLegal(Pt("C3"), COLOR_WHITE));
}

TEST(BoardCopy, CopyStartsFreshMarksWhileAssignCopiesThem)
{
    TuqBoard board;
    PlayMovesByColor(board, "B C3 W D4 B Q16");
    board.mark1.NewMarking();
    board.mark1.Mark(Pt("C3"));
    board.scratch.Clear();
    board.scratch.Add(Pt("D4"));

    TuqBoard copy(board);
    EXPECT_TRUE(SamePosition(copy, board));
    // The copy constructor starts a new mark generation at 1 with an empty scratch list, while
    // assignment copies both.
    EXPECT_EQ(copy.mark1.generation, 1u);
    EXPECT_FALSE(copy.mark1.IsMarked(Pt("C3")));
    EXPECT_EQ(copy.scratch.count, 0);

    TuqBoard assigned;
    assigned = board;
    EXPECT_TRUE(SamePosition(assigned, board));
    EXPECT_TRUE(assigned.mark1.IsMarked(Pt("C3")));
    ASSERT_EQ(assigned.scratch.count, 1);
    EXPECT_EQ(assigned.scratch[0], Pt("D4"));

    // Copies are independent.
    copy.Play(Pt("K10"), COLOR_WHITE);
    EXPECT_EQ(board.Cell(Pt("K10")), COLOR_EMPTY);
    // The original keeps its three records and its empty K10 after the copy plays.
    EXPECT_EQ(board.HistorySize(), 3);
}

// A copy of a game, which every search and every worker makes, allocates its history once, at its
// length and the room that a new board has to play on, however long the game.
TEST(BoardCopy, ACopyAllocatesItsHistoryOnceWithRoomToPlayOn)
{
    // Room is the history capacity that a new board reserves.
    const int room = static_cast<int>(TuqBoard().position.history.capacity());
    // The record counts cover none, one, just under, at and just over the room, and a long game.
    for (int records : {0, 1, room - 1, room, room + 1, 5000}) {
        SCOPED_TRACE(records);
        TuqBoard game;
        while (game.HistorySize() < records)
            game.Play(POINT_PASS, game.ColorToMove());

        // Only allocations made while the flag is set are counted: the copy and its plays.
        g_allocationCount = 0;
        g_countAllocations = true;
        {
            TuqBoard copy(game);
            for (int i = 0; i < room; ++i)
                copy.Play(POINT_PASS, copy.ColorToMove());
            EXPECT_EQ(copy.HistorySize(), records + room);
        }
        g_countAllocations = false;
        // One allocation in all, so the copy reserved its length plus the room at once, and the
        // room's worth of passes never grew it.
        EXPECT_EQ(g_allocationCount.load(), 1);
    }
}

// A clearing gives the last game's room back, down to what a new board has: a long game's room
// would otherwise stay for good.
TEST(Clear, GivesTheLastGamesRoomBack)
{
    const size_t room = TuqBoard().position.history.capacity();
    // 100000 records push the capacity far past the room, so the shrink back is visible.
    for (int records : {10, 100000}) {
        SCOPED_TRACE(records);
        TuqBoard board;
        while (board.HistorySize() < records)
            board.Play(POINT_PASS, board.ColorToMove());
        board.Clear();
        EXPECT_EQ(board.HistorySize(), 0);
        // Clear returns the capacity to exactly a new board's room, not just to at least that
        // much.
        EXPECT_EQ(board.position.history.capacity(), room);
    }
}

TEST(MarkBufferTest, WrapClearsOldMarks)
{
    MarkBuffer marks;
    EXPECT_EQ(marks.generation, 1u);
    EXPECT_FALSE(marks.IsMarked(5));
    marks.Mark(5);
    EXPECT_TRUE(marks.IsMarked(5));
    // TryMark fails on a point already marked in this generation.
    EXPECT_FALSE(marks.TryMark(5));
    marks.NewMarking();
    // A new generation leaves earlier marks unread without touching the array.
    EXPECT_FALSE(marks.IsMarked(5));
    EXPECT_TRUE(marks.TryMark(5));

    // A mark equal to 1 would read as marked again after the wrap unless the marks are cleared.
    marks.marks[7] = 1;
    // At UINT_MAX, the next NewMarking wraps the generation.
    marks.generation = UINT_MAX;
    marks.Mark(9);
    marks.NewMarking();
    EXPECT_EQ(marks.generation, 1u);
    EXPECT_FALSE(marks.IsMarked(7));
    // The mark made at UINT_MAX is gone after the wrap as well.
    EXPECT_FALSE(marks.IsMarked(9));
}

}  // namespace
