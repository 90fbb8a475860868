// Searches at the end of long records: a simulation starts from the root's position without
// copying the record again, and the superko test finds the record's earlier positions without
// reading every record. Neither may change what the search does.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "Checksum.h"
#include "SearchTestUtil.h"
#include "StoneSetup.h"
#include "TreeTestHelpers.h"
#include "playout/LastGoodReply.h"
#include "search/TuqSearcher.h"

namespace {

// Points of the rounds below, picked by fixed strides through the empty points, not by a generator.
struct Strides {
    int white = 29;
    int whiteOffset = 5;
    int black = 13;
};

// Rounds that each put a white and a black stone on from the board's position and take them off
// again, so that the record holds many positions two moves away from its end, which the search's
// moves then repeat; a few rounds take the white stone off first, so that a first move repeats a
// position too. Black moves next, as a move decision sets it.
void PlayRounds(TuqBoard& board, int rounds, Strides strides = {})
{
    const TuqPosition& pos = board.position;
    for (int r = 0; r < rounds; ++r) {
        const int white = pos.emptyPoints[(r * strides.white + strides.whiteOffset) % pos.emptyCount];
        if (!board.IsLegal(white, COLOR_WHITE) || board.CountCapturedStones(white, COLOR_WHITE) > 0)
            continue;
        board.Play(white, COLOR_WHITE);
        const int black = pos.emptyPoints[(r * strides.black) % pos.emptyCount];
        if (!board.IsLegal(black, COLOR_BLACK) || board.CountCapturedStones(black, COLOR_BLACK) > 0) {
            board.Play(white, COLOR_EMPTY);
            continue;
        }
        board.Play(black, COLOR_BLACK);
        const bool whiteFirst = r % 10 == 0 && r < 60;
        board.Play(whiteFirst ? white : black, COLOR_EMPTY);
        board.Play(whiteFirst ? black : white, COLOR_EMPTY);
    }
    board.position.colorToMove = COLOR_BLACK;
}

// A short game with a capture (Black's D6 takes White's D5) and the rounds.
TuqBoard RecordWithRepeatablePositions(int rounds)
{
    TuqBoard board = EmptySearchBoard(9, 6.5f);
    PlayMoves(board, "C5 D5 E5 G7 D4 G3 D6 C3 F4 G5");
    PlayRounds(board, rounds);
    return board;
}

// Every node's counters and sums, in tree order.
uint64_t TreeChecksum(SearchNode* root)
{
    Checksum sum;
    ForEachNode(root, [&](SearchNode* node, SearchNode*) {
        sum.Add(int{node->move});
        sum.Add(uint64_t{node->visits.load()});
        sum.Add(uint64_t{node->wins.load()});
        sum.Add(uint64_t{node->valueSamples.load()});
        sum.Add(static_cast<uint64_t>(node->valueSum.Load()));
        sum.Add(static_cast<uint64_t>(node->amafValueSum.Load()));
        sum.Add(static_cast<uint64_t>(node->scoreSum.Load()));
        sum.Add(int{node->amafCount.load()});
        sum.Add(int{node->prior.load()});
    });
    return sum.value;
}

TEST(LongRecordSearch, ASeededSearchPlaysTheRecordedSearch)
{
    Watchdog watchdog(std::chrono::seconds(300));
    const TuqBoard board = RecordWithRepeatablePositions(1500);
    ASSERT_EQ(board.HistorySize(), 5924);

    auto searcher = MakeSearcher(200000, 1, 1500);
    searcher->workerSeed = 4242;
    ClearLastGoodReply();
    searcher->Search(board);

    // The record's earlier positions turned some of the search's moves away.
    int rejected = 0;
    ForEachNode(searcher->Root(), [&](SearchNode* node, SearchNode* parent) {
        rejected += parent != nullptr && node->visits.load() > 0 && node->valueSamples.load() == 0;
    });
    EXPECT_GT(rejected, 0);

    // Recorded when every simulation copied the whole record and the superko test read every
    // record: a faster simulation must search the same.
    const std::vector<CandidateRecord> recorded = {
        {TuqMove("G4").point, 954, 538}, {TuqMove("E2").point, 441, 277}, {TuqMove("B2").point, 46, 26},
        {TuqMove("E8").point, 12, 7},    {TuqMove("F3").point, 12, 6},
    };
    EXPECT_EQ(Candidates(*searcher), recorded);
    EXPECT_EQ(TreeChecksum(searcher->Root()), 130599859397962036u);
}

// The searcher keeps the index of the root's earlier positions from one search to the next. After
// an undo and another line, at least as long, from the same position, the index must hold the new
// line's positions and none of the old one's only: the search is that of a searcher that never
// searched the old line.
TEST(LongRecordSearch, AfterAnUndoAndAnotherLineASearchIsAFreshSearchersSearch)
{
    Watchdog watchdog(std::chrono::seconds(300));
    TuqBoard board = RecordWithRepeatablePositions(1500);
    const int oldLength = board.HistorySize();
    constexpr int SIMULATIONS = 1500 / SEARCH_SCALE;
    auto reused = MakeSearcher(200000, 1, SIMULATIONS);
    ClearLastGoodReply();
    reused->Search(board);

    // Back to the short game, then other stones put on and taken off.
    ASSERT_TRUE(board.Undo(oldLength - 10));
    Strides other;
    other.white = 17;
    other.whiteOffset = 2;
    other.black = 7;
    PlayRounds(board, 1700, other);
    ASSERT_GE(board.HistorySize(), oldLength);

    struct Result {
        std::vector<CandidateRecord> candidates;
        uint64_t tree;
    };
    auto search = [&](TuqSearcher& searcher) {
        searcher.Reset();
        ClearLastGoodReply();
        searcher.workerSeed = 4242;
        searcher.Search(board);
        return Result{Candidates(searcher), TreeChecksum(searcher.Root())};
    };
    const Result again = search(*reused);
    auto fresh = MakeSearcher(200000, 1, SIMULATIONS);
    const Result first = search(*fresh);
    EXPECT_EQ(again.candidates, first.candidates);
    EXPECT_EQ(again.tree, first.tree);
}

}  // namespace
