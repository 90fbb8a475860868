#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "SearchTestUtil.h"
#include "StoneSetup.h"
#include "TreeTestHelpers.h"
#include "search/TuqSearcher.h"

namespace {

// After every worker has finished: each node reachable from the root is in use and counted
// once, and every virtual loss has been taken back (a node's samples are its initial one plus
// one per finished descent; a pass child may have a bare seeding visit; a superko-rejected
// child has no sample left).
void ExpectConsistentTree(TuqSearcher& searcher, bool freshRoot)
{
    SearchNode* root = searcher.Root();
    if (freshRoot) {
        EXPECT_EQ(root->valueSamples.load(), root->visits.load());
        EXPECT_EQ(root->amafCount.load(), 0);
    }
    std::set<const SearchNode*> seen;
    int problems = 0;
    ForEachNode(root, [&](SearchNode* node, SearchNode* parent) {
        if (!seen.insert(node).second || !searcher.IsUsed(node))
            ++problems;
        if (!parent)
            return;
        const uint32_t visits = node->visits.load();
        const uint32_t samples = node->valueSamples.load();
        const bool rejected = samples == 0 && visits == 1;
        const bool bareSeed = node->move == POINT_PASS && samples == visits;
        if (samples != visits + 1 && !rejected && !bareSeed)
            ++problems;
        if (node->amafCount.load() < (rejected ? 11 : 12) * AMAF_COUNT_SCALE)
            ++problems;
    });
    EXPECT_EQ(problems, 0);
    EXPECT_GE(searcher.TotalUsed(), static_cast<int>(seen.size()));
}

class SmallPoolTest : public ::testing::TestWithParam<int> {};

// Slices of a few hundred nodes on 5 x 5 force collections every few dozen simulations.
TEST_P(SmallPoolTest, SearchesFinishThroughManyCollections)
{
    Watchdog watchdog(std::chrono::seconds(240));
    const int workers = GetParam();
    const int cap = 2400 / SEARCH_SCALE;
    auto searcher = MakeSearcher(200 * workers, workers, cap);
    TuqBoard board = EmptySearchBoard(5);
    PlayMoves(board, "C3 B2");
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        searcher->Synchronize(board);
        searcher->Search(board);
        const uint32_t done = searcher->simulations.load();
        EXPECT_GE(done, uint32_t(cap));
        EXPECT_LE(done, uint32_t(cap + workers - 1));
        EXPECT_EQ(searcher->runningWorkers.load(), 0);
        ExpectConsistentTree(*searcher, round == 0);
        ASSERT_NE(searcher->candidates[0].load(), nullptr);
        // The next round keeps the subtree of the best move.
        board.Play(searcher->candidates[0].load()->move, board.ColorToMove());
    }
    EXPECT_GT(log.Count("Nodes collected"), 1);
}

INSTANTIATE_TEST_SUITE_P(Workers, SmallPoolTest, ::testing::Values(1, 2, 4, 8));

TEST(StopTest, StoppingDuringCollectionsEndsEveryWorker)
{
    Watchdog watchdog(std::chrono::seconds(240));
    const int workers = 4;
    auto searcher = MakeSearcher(250 * workers, workers, 1000000);
    TuqBoard board = EmptySearchBoard(5);
    LogCapture log;
    int stoppedWhileCollecting = 0;
    for (int round = 0; round < 6; ++round) {
        searcher->Reset();
        searcher->Ponder(board);
        // Stop at the first collection seen: the pool is so small that one always comes, on a
        // loaded machine only later (the watchdog ends a wait that never does).
        while (!searcher->IsCollecting())
            std::this_thread::yield();
        stoppedWhileCollecting += searcher->IsCollecting();
        searcher->StopSearch();
        EXPECT_EQ(searcher->runningWorkers.load(), 0);
        EXPECT_EQ(searcher->background.load(), 0);
        EXPECT_EQ(searcher->stop.load(), 0);
        EXPECT_FALSE(searcher->IsCollecting());
        ExpectConsistentTree(*searcher, true);
    }
    EXPECT_GT(stoppedWhileCollecting, 0);
}

TEST(StopTest, PonderingRunsUntilStoppedAndIgnoresTheLimits)
{
    Watchdog watchdog(std::chrono::seconds(120));
    auto searcher = MakeSearcher(20000, 2, 1000);
    searcher->maxTime = 0.0f;
    TuqBoard board = EmptySearchBoard(5);
    searcher->Ponder(board);
    searcher->Ponder(board);  // already pondering: nothing
    // Past the cap, unless the workers end on their own (the fault checked for).
    while (searcher->simulations.load() < 1500 && searcher->runningWorkers.load() != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(searcher->simulations.load(), 1500u);
    EXPECT_EQ(searcher->stop.load(), 0);
    searcher->StopPondering();
    EXPECT_EQ(searcher->runningWorkers.load(), 0);
    // Not pondering: a second stop does nothing.
    searcher->StopPondering();
    EXPECT_EQ(searcher->stop.load(), 0);
}

TEST(StopTest, WorkerCountsNeverGoNegative)
{
    Watchdog watchdog(std::chrono::seconds(120));
    auto searcher = MakeSearcher(20000, 4, 300);
    TuqBoard board = EmptySearchBoard(5);
    std::atomic<bool> done{false};
    std::atomic<int> lowest{0};
    std::thread observer([&] {
        while (!done.load()) {
            lowest = std::min(lowest.load(), searcher->runningWorkers.load());
            lowest = std::min(lowest.load(), searcher->finishedWorkers.load());
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 3; ++round)
        searcher->Search(board);
    done = true;
    observer.join();
    EXPECT_EQ(lowest.load(), 0);
}

}  // namespace
