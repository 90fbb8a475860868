/*
 * Tests for the searcher's stopping rules, candidate ranking and end-of-game checks, plus a few
 * whole searches. Most tests use RootFixture, whose SetChildren hangs hand-made children under the
 * root. UpdateCandidates, RemainingSimulations, CanStopEarly and TestStop can then be driven by
 * writing simulations, maxSimulations and maxTime directly instead of searching. Whole searches
 * call Synchronize and then Search under a watchdog, and afterwards check the simulation counts,
 * the root statistics and the candidates. LogCapture collects the searcher's log output so that
 * the exact cutoff reasons and the Synchronize line can be compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

#include "SearchTestUtil.h"
#include "StoneSetup.h"
#include "TreeTestHelpers.h"
#include "playout/LastGoodReply.h"
#include "search/TuqSearcher.h"

namespace {

TEST(OwnershipMarginTest, FollowsTheTableAndCapsAtAThousand)
{
    struct Case {
        uint32_t n;
        int normal;
        int strict;
    };
    // Below 20 simulations the normal margin is n - 1 and the strict one is n, and zero
    // simulations give -1 and 0. Between 20 and 99 both fall a little further below n. From 100 on
    // they are half and four fifths of n, so 640 gives 320 and 512. From 1000 on they stay at 500
    // and 800, even for the largest uint32_t.
    const Case cases[] = {
        {0, -1, 0},     {10, 9, 10},    {19, 18, 19},    {20, 18, 19},    {49, 47, 48},    {50, 46, 48},
        {75, 71, 73},   {99, 95, 97},   {100, 50, 80},   {640, 320, 512}, {1000, 500, 800}, {5000, 500, 800},
        {std::numeric_limits<uint32_t>::max(), 500, 800},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnershipMargin(c.n, false), c.normal) << c.n;
        EXPECT_EQ(OwnershipMargin(c.n, true), c.strict) << c.n;
    }
}

// Returns once the searcher's stopwatch shows some time: the time rules then see it used up.
void WaitForTheClock(const TuqSearcher& searcher)
{
    // ElapsedSeconds can still read 0 right after the stopwatch starts. Spinning until it is above
    // 0 makes a maxTime of 0 strictly exceeded rather than an exact tie.
    while (searcher.ElapsedSeconds() <= 0.0f)
        std::this_thread::yield();
}

// A searcher whose root has children with the given (wins, visits), without any search.
class RootFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A pool of 1000 nodes holds the few children these tests add. The cap of 100000 keeps the
        // simulation limit out of the way unless a test lowers it.
        searcher = MakeSearcher(1000, 1, 100000);
        // The board is written straight into the searcher because the early-stop rule reads it to
        // decide whether this is the first move.
        searcher->board = EmptySearchBoard(9);
    }

    // Child i plays column i of row 0, so every child gets a distinct move. Wins and visits are
    // written after AddChildren, so the ranking sees exactly the given pairs.
    std::vector<SearchNode*> SetChildren(const std::vector<std::pair<uint32_t, uint32_t>>& winsVisits)
    {
        std::vector<int> moves;
        for (size_t i = 0; i < winsVisits.size(); ++i)
            moves.push_back(TuqMove::FromColumnRow(static_cast<int>(i), 0));
        auto children = AddChildren(*searcher, searcher->Root(), 0, moves);
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->wins = winsVisits[i].first;
            children[i]->visits = winsVisits[i].second;
        }
        return children;
    }

    std::unique_ptr<TuqSearcher> searcher;
};

TEST_F(RootFixture, CandidatesAreRankedByWinsPlusATenthOfVisitsInChildOrderOnTies)
{
    // Keys 6, 6, 6, 7 and 2.
    auto children = SetChildren({{5, 10}, {4, 20}, {6, 0}, {6, 10}, {0, 29}});
    // The division truncates: 29 / 10 gives 2, so the last child ranks lowest. The three children
    // with key 6 keep their child order, so the slots hold children 3, 0, 1, 2 and 4.
    searcher->UpdateCandidates();
    EXPECT_EQ(searcher->candidates[0].load(), children[3]);
    EXPECT_EQ(searcher->candidates[1].load(), children[0]);
    EXPECT_EQ(searcher->candidates[2].load(), children[1]);
    EXPECT_EQ(searcher->candidates[3].load(), children[2]);
    EXPECT_EQ(searcher->candidates[4].load(), children[4]);
}

TEST_F(RootFixture, FewerChildrenLeaveTheLaterSlotsEmpty)
{
    auto children = SetChildren({{1, 1}, {3, 3}});
    // The keys are 1 and 3 because fewer than 10 visits add nothing, so the second child leads.
    searcher->UpdateCandidates();
    EXPECT_EQ(searcher->candidates[0].load(), children[1]);
    EXPECT_EQ(searcher->candidates[1].load(), children[0]);
    // Every slot past the real children is null. Candidates in the shared test header stops
    // reading at the first null slot.
    for (int i = 2; i < CANDIDATE_COUNT; ++i)
        EXPECT_EQ(searcher->candidates[i].load(), nullptr);
}

TEST_F(RootFixture, ANewThreadCountResetsTheTreeAndDropsTheCandidates)
{
    SetChildren({{1, 1}, {3, 3}});
    searcher->UpdateCandidates();
    searcher->SetNumberOfThreads(0);  // ignored
    // The first candidate is still there, which shows that the ignored call left the search state
    // alone.
    EXPECT_NE(searcher->candidates[0].load(), nullptr);
    searcher->SetNumberOfThreads(4);
    EXPECT_EQ(searcher->threads, 4);
    EXPECT_EQ(searcher->ThreadCount(), 4);
    // An accepted change resets the tree to the root alone, so one node is in use, and it clears
    // every candidate slot.
    EXPECT_EQ(searcher->TotalUsed(), 1);
    for (const auto& slot : searcher->candidates)
        EXPECT_EQ(slot.load(), nullptr);
}

TEST_F(RootFixture, RemainingSimulationsNeitherWrapsNorGoesNegative)
{
    searcher->maxSimulations = 5000;
    searcher->simulations = 1000;
    // The result is one fewer than the gap: 5000 - 1000 - 1 gives 3999.
    EXPECT_EQ(searcher->RemainingSimulations(), 3999u);
    // At and beyond the cap: nothing remains, never a wrapped count.
    searcher->simulations = 5000;
    EXPECT_EQ(searcher->RemainingSimulations(), 0u);
    searcher->simulations = 6000;
    EXPECT_EQ(searcher->RemainingSimulations(), 0u);
    // Time already used up: the time estimate is 0, not a huge unsigned value.
    searcher->simulations = 1000;
    searcher->maxTime = 0.0f;
    WaitForTheClock(*searcher);
    EXPECT_EQ(searcher->RemainingSimulations(), 0u);
    // A negative cap counts as 0.
    searcher->maxTime = 1.0e6f;
    searcher->maxSimulations = -5;
    EXPECT_EQ(searcher->RemainingSimulations(), 0u);
}

TEST_F(RootFixture, EarlyStopNeedsAThousandSimulationsTwoCandidatesAndTheOption)
{
    LogCapture log;
    // With 1000 simulations done, a cap of 2001 gives the R of 1000 used below (2001 - 1000 - 1).
    searcher->maxSimulations = 2001;
    auto children = SetChildren({{1500, 1600}, {400, 500}});
    searcher->UpdateCandidates();
    // 999 is one short of the 1000 simulations the rule needs, whatever the candidates are.
    searcher->simulations = 999;
    EXPECT_FALSE(searcher->CanStopEarly());
    searcher->simulations = 1000;
    searcher->earlyStop = false;
    EXPECT_FALSE(searcher->CanStopEarly());
    searcher->earlyStop = true;
    // Clearing the second slot leaves a single candidate, and a single candidate cannot trigger a
    // stop. The later UpdateCandidates call fills the slot again.
    searcher->candidates[1] = nullptr;
    EXPECT_FALSE(searcher->CanStopEarly());
    // A refusal writes no log line; only a stop logs its reason.
    EXPECT_EQ(log.Count("Cutoff"), 0);
    searcher->UpdateCandidates();
    // R = 1000: 1500 > 400 + 1000.
    EXPECT_TRUE(searcher->CanStopEarly());
    EXPECT_EQ(log.Text(), "   Cutoff:     cannot change anymore\n");
}

TEST_F(RootFixture, EarlyStopReasons)
{
    struct Case {
        uint32_t done;
        int maxSimulations;
        uint32_t wins0, wins1;
        bool whiteStone;
        const char* reason;  // null: no stop
    };
    // R is maxSimulations - done - 1 in each row. That gives 499 in the first three rows, 2000 in
    // the next two, and 3999 in the sixth, where 1000 done is below R / 3, which is 1333. In the
    // last row R is about 1.35 billion, and adding it to 0xF0000000 goes past 32 bits.
    const Case cases[] = {
        // R = 499: not 1000 > 900 + 499, but 1000 > 2 x 499.
        {2000, 2500, 1000, 900, false, "considered enough"},
        // Neither margin holds; an empty board with no White stone is the first move.
        {2000, 2500, 500, 490, false, "first move"},
        {2000, 2500, 500, 490, true, nullptr},
        // done < R: only the clear lead counts.
        {1000, 3001, 1900, 1000, false, nullptr},
        {1000, 3001, 3100, 1000, false, "cannot change anymore"},
        // done < R / 3: never.
        {1000, 5000, 4000, 0, false, nullptr},
        // A huge estimate must not wrap the sum of wins and R into a small number.
        {800000000u, std::numeric_limits<int>::max(), 0xFFFFFFF0u, 0xF0000000u, false, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Reset runs before the new board and children are set, so no children or candidates from
        // the previous row carry over.
        searcher->Reset();
        searcher->board = EmptySearchBoard(9);
        if (c.whiteStone)
            searcher->board.AddStone(TuqMove("E5").point, COLOR_WHITE);
        searcher->maxSimulations = c.maxSimulations;
        searcher->earlyStop = true;
        // Wins equal visits, so each key is wins + wins / 10, and the first child leads whenever
        // wins0 > wins1.
        SetChildren({{c.wins0, c.wins0}, {c.wins1, c.wins1}});
        searcher->UpdateCandidates();
        searcher->simulations = c.done;
        EXPECT_EQ(searcher->CanStopEarly(), c.reason != nullptr) << c.done << " " << c.wins0;
        // A stop writes exactly one line: a fixed prefix followed by the reason. No stop writes
        // nothing.
        EXPECT_EQ(log.Text(), c.reason ? std::string("   Cutoff:     ") + c.reason + "\n" : "");
    }
}

TEST_F(RootFixture, StopTestsTheCapThenTheTimeThenEarlyStopAndNeverWhilePondering)
{
    LogCapture log;
    searcher->earlyStop = true;
    searcher->maxSimulations = 2500;
    SetChildren({{500, 500}, {490, 490}});
    searcher->UpdateCandidates();
    searcher->simulations = 2000;  // the early-stop rule would fire with "first move"

    // While pondering, with background nonzero, TestStop leaves stop at 0, even though the
    // early-stop rule alone would fire here.
    searcher->background = 1;
    searcher->TestStop();
    EXPECT_EQ(searcher->stop.load(), 0);
    searcher->background = 0;

    // Time is up: the time rule stops first, so the early-stop rule writes nothing.
    searcher->maxTime = 0.0f;
    WaitForTheClock(*searcher);
    searcher->TestStop();
    // exchange(0) checks the flag and clears it for the next TestStop call in one step.
    EXPECT_EQ(searcher->stop.exchange(0), 1);
    EXPECT_EQ(log.Count("Cutoff"), 0);

    // The time rule needs 100 simulations; below them only the cap stops.
    searcher->simulations = 99;
    searcher->TestStop();
    EXPECT_EQ(searcher->stop.load(), 0);
    // Lowering the cap to the 99 simulations done stops the search at once, even though the time
    // rule is still skipped.
    searcher->maxSimulations = 99;
    searcher->TestStop();
    EXPECT_EQ(searcher->stop.exchange(0), 1);

    // With both time and cap out of reach, only the early-stop rule can fire. This time nothing
    // earlier stops the search, so the rule logs its reason.
    searcher->maxTime = 1.0e6f;
    searcher->maxSimulations = 2500;
    searcher->simulations = 2000;
    searcher->TestStop();
    EXPECT_EQ(searcher->stop.load(), 1);
    EXPECT_EQ(log.Text(), "   Cutoff:     first move\n");
}

TEST_F(RootFixture, SynchronizeLogsTheNodesInUse)
{
    LogCapture log;
    // With tree reuse off, Synchronize discards the existing children and leaves one node in use.
    searcher->treeReuse = false;
    SetChildren({{1, 1}, {1, 1}});
    searcher->Synchronize(EmptySearchBoard(9));
    EXPECT_EQ(searcher->TotalUsed(), 1);
    // The line starts with the node count and ends with a time in seconds inside parentheses. Only
    // the two ends are compared because the time varies.
    EXPECT_EQ(log.Text().rfind("   Synchronize -> 1 (", 0), 0u) << log.Text();
    EXPECT_EQ(log.Text().substr(log.Text().size() - 3), "s)\n");
}

// ---- Whole searches ----

class SearchRunTest : public ::testing::TestWithParam<int> {};

TEST_P(SearchRunTest, TheCapEndsTheSearchWithinOneSimulationPerExtraWorker)
{
    Watchdog watchdog(std::chrono::seconds(120));
    const int workers = GetParam();
    // A pool of 100000 nodes avoids collections, so only the cap ends the search.
    auto searcher = MakeSearcher(100000, workers, 1000);
    LogCapture log;
    TuqBoard board = EmptySearchBoard(5);
    searcher->Synchronize(board);
    searcher->Search(board);
    // A worker may start one more simulation before it sees the stop flag, so up to workers - 1
    // simulations past the cap are allowed.
    EXPECT_GE(searcher->simulations.load(), 1000u);
    EXPECT_LE(searcher->simulations.load(), 1000u + workers - 1);
    EXPECT_EQ(searcher->runningWorkers.load(), 0);
    // Every worker has reported finishing, not just the ones counted as running.
    EXPECT_EQ(searcher->finishedWorkers.load(), workers);
    // Every simulation went through the root, and the worker's root sample was counted.
    EXPECT_EQ(searcher->Root()->visits.load(), searcher->simulations.load());
    EXPECT_EQ(searcher->Root()->valueSamples.load(), searcher->simulations.load());
    ASSERT_NE(searcher->candidates[0].load(), nullptr);
    // A single worker cannot overshoot, so its count is exact.
    if (workers == 1) {
        EXPECT_EQ(searcher->simulations.load(), 1000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, SearchRunTest, ::testing::Values(1, 4));

TEST(SearchTest, ATinyTimeLimitStillRunsTheFirstThousand)
{
    Watchdog watchdog(std::chrono::seconds(120));
    auto searcher = MakeSearcher(20000, 1, 1000000);
    // A 1 ms limit is used up almost at once, yet the search still reaches exactly 1000
    // simulations before time ends it.
    searcher->maxTime = 0.001f;
    TuqBoard board = EmptySearchBoard(5);
    searcher->Synchronize(board);
    searcher->Search(board);
    EXPECT_EQ(searcher->simulations.load(), 1000u);
}

TEST(SearchTest, TheFirstMoveRuleEndsASearchOnAnEmptyBoard)
{
    Watchdog watchdog(std::chrono::seconds(120));
    auto searcher = MakeSearcher(20000, 1, 2000);
    searcher->earlyStop = true;
    LogCapture log;
    TuqBoard board = EmptySearchBoard(5);
    searcher->Synchronize(board);
    searcher->Search(board);
    // At 1000 of 2000 no lead is decisive, but nothing has been played yet.
    EXPECT_EQ(searcher->simulations.load(), 1000u);
    EXPECT_EQ(log.Count("   Cutoff:     first move\n"), 1);
}

TEST(SearchTest, OneWorkerWithAFixedSeedRepeatsItsSearch)
{
    Watchdog watchdog(std::chrono::seconds(120));
    TuqBoard board = EmptySearchBoard(5);
    PlayMoves(board, "C3 B4");
    std::vector<CandidateRecord> first;
    for (int run = 0; run < 2; ++run) {
        // Each run gets a fresh searcher and the same seed, and the reply table is cleared, so the
        // two runs share nothing. The visits and wins of every candidate must therefore match.
        auto searcher = MakeSearcher(20000, 1, 1200 / SEARCH_SCALE);
        searcher->workerSeed = 777;
        // The last-good-reply table is not part of the searcher, so it is cleared for each run.
        ClearLastGoodReply();
        searcher->Reset();
        searcher->Search(board);
        auto candidates = Candidates(*searcher);
        ASSERT_FALSE(candidates.empty());
        if (run == 0)
            first = candidates;
        else
            EXPECT_EQ(candidates, first);
    }
}

TEST(SearchTest, WorkerSeedsChangeTheSearch)
{
    TuqBoard board = EmptySearchBoard(5);
    std::vector<CandidateRecord> results[2];
    for (int run = 0; run < 2; ++run) {
        auto searcher = MakeSearcher(20000, 1, 300);
        // Seeds 1 and 2 must already give different candidate lists after only 300 simulations.
        searcher->workerSeed = 1 + run;
        ClearLastGoodReply();
        searcher->Search(board);
        results[run] = Candidates(*searcher);
    }
    EXPECT_NE(results[0], results[1]);
}

TEST(SearchTest, OwnershipIsCountedOverTheFirst999Simulations)
{
    auto searcher = MakeSearcher(20000, 1, 1000);
    // Black owns the two left columns, White the two right ones, and column C is shared.
    TuqBoard board;
    SetUpStones(board, 5, "B1 B2 B3 B4 B5", "D1 D2 D3 D4 D5");
    searcher->Search(board);
    const int a1 = TuqMove("A1").point, e5 = TuqMove("E5").point;
    // A1 lies in Black's area, so most counted playouts add 1 there. Since at most 999 playouts
    // are counted, the magnitude can never exceed 999.
    EXPECT_GT(searcher->ownershipCounts[a1], 500);
    EXPECT_LE(searcher->ownershipCounts[a1], 999);
    EXPECT_LT(searcher->ownershipCounts[e5], -500);
    // E5 is in White's area, so its count goes the other way, down to at most -999.
    EXPECT_GE(searcher->ownershipCounts[e5], -999);
    // Worker 0's statistics were handed over.
    EXPECT_GT(searcher->pointStats[a1].blackOwned, 0);
}

// ---- End-of-game checks ----

TEST(SettledTest, IsAllSettledComparesEveryEmptyPointWithTheMargin)
{
    auto searcher = MakeSearcher(1000, 1, 1000);
    TuqBoard board;
    SetUpStones(board, 5, "C1 C2 C3 C4 C5", "");
    // A count of exactly +50 or -50 meets the margin and counts as settled.
    searcher->simulations = 100;  // margin 50
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p)
        if (board.IsOnBoard(p) && board.Cell(p) == COLOR_EMPTY)
            searcher->ownershipCounts[p] = p % 2 ? 50 : -50;
    // Every empty point leans by exactly 50 one way or the other, so the board is settled.
    EXPECT_TRUE(searcher->IsAllSettled(board));
    const int b3 = TuqMove("B3").point;
    // A count of 49 in either direction falls one short, and that single point unsettles the whole
    // board.
    searcher->ownershipCounts[b3] = 49;
    EXPECT_FALSE(searcher->IsAllSettled(board));
    searcher->ownershipCounts[b3] = -49;
    EXPECT_FALSE(searcher->IsAllSettled(board));
    // Stones do not count.
    searcher->ownershipCounts[b3] = 50;
    searcher->ownershipCounts[TuqMove("C3").point] = 0;
    EXPECT_TRUE(searcher->IsAllSettled(board));
}

TEST(SettledTest, SettledScoreRemovesTheStonesTheCountsCallDead)
{
    auto searcher = MakeSearcher(1000, 1, 1000);
    TuqBoard& board = searcher->board;
    // Black wall on B, White wall on C, a dead White stone at A3 inside Black's area.
    SetUpStones(board, 5, "B1 B2 B3 B4 B5", "C1 C2 C3 C4 C5 A3");
    board.territoryScoring = true;
    board.komi = 0.5f;
    float score = 0.0f;
    searcher->simulations = 5;
    EXPECT_FALSE(searcher->SettledScore(score));  // fewer than 10 simulations
    searcher->simulations = 1000;                  // margin 500
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        if (board.IsOnBoard(p))
            searcher->ownershipCounts[p] = TuqMove::Column(p) <= 1 ? 999 : -999;
    }
    // Columns A and B lean fully to Black and C to E fully to White, so the White stone at A3 is
    // called dead.
    ASSERT_TRUE(searcher->SettledScore(score));
    // A3 captured: Black 1 prisoner + 5 points of territory (A1 to A5), White 10; komi 0.5.
    EXPECT_FLOAT_EQ(score, 1.0f + 5.0f - 10.0f - 0.5f);
    // An undecided point that is no seki point leaves the score open.
    searcher->ownershipCounts[TuqMove("E3").point] = 10;
    EXPECT_FALSE(searcher->SettledScore(score));
}

TEST(CheckPassTest, AnUnsettledPositionAnswersFalseWithoutSearching)
{
    Watchdog watchdog(std::chrono::seconds(120));
    // 300 simulations on an empty 9 x 9 board leave the position far from settled.
    auto searcher = MakeSearcher(20000, 1, 300);
    TuqBoard board = EmptySearchBoard(9);
    searcher->Search(board);
    const uint32_t rootVisits = searcher->Root()->visits.load();
    EXPECT_FALSE(searcher->CheckPass());
    EXPECT_EQ(searcher->Root()->visits.load(), rootVisits);
    EXPECT_EQ(searcher->simulations.load(), 300u);
}

TEST(CheckPassTest, ThePassSearchLeavesTheSearchResultsAsItFoundThem)
{
    Watchdog watchdog(std::chrono::seconds(120));
    for (int workers : {1, 2}) {
        // The second pass uses two workers, so the pass search may overshoot by one simulation.
        auto searcher = MakeSearcher(20000, workers, 400);
        LogCapture log;
        TuqBoard board;
        SetUpStones(board, 5, "B1 B2 B3 B4 B5", "C1 C2 C3 C4 C5");
        board.territoryScoring = true;
        board.komi = 0.5f;
        // Searching first gives the root a pass child and the statistics that CheckPass must hand
        // back unchanged.
        searcher->Synchronize(board);
        searcher->Search(board);
        // Counts that call every point decided, whatever the playouts said.
        for (int p = FIRST_POINT; p <= LAST_POINT; ++p)
            if (board.IsOnBoard(p))
                searcher->ownershipCounts[p] = TuqMove::Column(p) <= 1 ? 399 : -399;
        float score = 0.0f;
        // 400 simulations give a margin of 200, so ±399 decides every point. Black's five points
        // on column A against White's ten, minus komi, give -5.5.
        ASSERT_TRUE(searcher->SettledScore(score));
        EXPECT_FLOAT_EQ(score, 5.0f - 10.0f - 0.5f);

        // The values that CheckPass has to restore are recorded here.
        const uint32_t simulations = searcher->simulations.load();
        std::vector<int> counts(searcher->ownershipCounts, searcher->ownershipCounts + BOARD_CELLS);
        SearchNode* pass = searcher->Root()->PassChild();
        ASSERT_NE(pass, nullptr);
        const uint32_t passVisits = pass->visits.load();
        const uint32_t rootVisits = searcher->Root()->visits.load();

        // Whether passing changes an owner is up to the playouts; what it leaves behind is not.
        searcher->CheckPass();
        // About 200 more simulations, all through the pass child.
        const uint32_t added = searcher->Root()->visits.load() - rootVisits;
        // The pass search spends about half of the 400 cap, again with up to workers - 1 extra
        // simulations.
        EXPECT_GE(added, 200u);
        EXPECT_LE(added, 200u + workers - 1);
        EXPECT_EQ(pass->visits.load() - passVisits, added);
        // The pass simulations are not added to the main count, and the cap and the pass-only root
        // mode are put back.
        EXPECT_EQ(searcher->simulations.load(), simulations);
        EXPECT_EQ(searcher->maxSimulations, 400);
        EXPECT_FALSE(searcher->rootPassOnly);
        EXPECT_EQ(std::vector<int>(searcher->ownershipCounts, searcher->ownershipCounts + BOARD_CELLS), counts);
    }
}

}  // namespace
