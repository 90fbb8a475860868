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

// A short game with a capture, then rounds that each put a white and a black stone on from that
// position and take them off again, so that the record holds many positions two moves away from
// its end, which the search's moves then repeat; a few rounds take the white stone off first, so
// that a first move repeats a position too. Points are picked by fixed strides, not by a
// generator. Black moves next, as a move decision sets it.
TuqBoard RecordWithRepeatablePositions(int rounds)
{
    TuqBoard board = EmptySearchBoard(9, 6.5f);
    // Black's D6 takes White's D5.
    PlayMoves(board, "C5 D5 E5 G7 D4 G3 D6 C3 F4 G5");
    const TuqPosition& pos = board.position;
    for (int r = 0; r < rounds; ++r) {
        const int white = pos.emptyPoints[(r * 29 + 5) % pos.emptyCount];
        if (!board.IsLegal(white, COLOR_WHITE) || board.CountCapturedStones(white, COLOR_WHITE) > 0)
            continue;
        board.Play(white, COLOR_WHITE);
        const int black = pos.emptyPoints[(r * 13) % pos.emptyCount];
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

}  // namespace
