// Whole runs from empty and mid-game positions: termination, board consistency, the score's
// pass points, AMAF marks, reproducibility and the absence of allocations.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayoutTestUtil.h"
#include "board/Scoring.h"
#include "playout/LastGoodReply.h"
#include "playout/Playout.h"

namespace {

// One group of runs. For each of positions, a random position of openingMoves moves is built, and
// then runsPerPosition / RUN_SCALE runs (at least one) are made from it.
struct RunCase {
    const char* name;
    int size;
    int openingMoves;   // random moves before the runs; 0 is the empty board
    int positions;      // distinct starting positions
    int runsPerPosition;
    bool territory;
};

// The pass points a run must have added to the final count, from its history records.
int ExpectedPassPoints(const TuqBoard& board, int startLength, int startColor)
{
    if (!board.territoryScoring)
        return 0;
    const std::vector<TuqMoveRecord>& history = board.position.history;
    int points = 0;
    for (size_t i = startLength; i < history.size(); ++i)
        if (history[i].point == POINT_PASS)
            points += history[i].color == COLOR_BLACK ? -1 : 1;
    const size_t n = history.size();
    // All three final passes must belong to the run itself, after startLength.
    const bool endedByPasses = n >= static_cast<size_t>(startLength) + 3 && history[n - 1].point == POINT_PASS
                               && history[n - 2].point == POINT_PASS && history[n - 3].point == POINT_PASS;
    if (endedByPasses) {
        if (history[n - 1].color == COLOR_BLACK)
            points += 1;
        if (startColor == COLOR_WHITE)
            points -= 1;
    }
    return points;
}

class PlayoutRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PlayoutRunTest, RunsEndConsistentAndScoreTheirPasses)
{
    const RunCase& rc = GetParam();
    // A run may stop at twice the number of points, e.g. 162 steps on 9x9 and 722 on 19x19.
    const int limit = 2 * rc.size * rc.size;
    const int runs = std::max(1, rc.runsPerPosition / RUN_SCALE);
    long illegal = 0;
    long total = 0;
    ClearLastGoodReply();
    for (int position = 0; position < rc.positions; ++position) {
        TuqBoard root = RandomPosition(rc.size, rc.openingMoves, 1000 + position);
        root.territoryScoring = rc.territory;
        ASSERT_TRUE(CheckBoard(root));
        TuqBoard board(root);
        Playout playout(&board, 77 + position);
        for (int run = 0; run < runs; ++run) {
            // The position is restored before every run, but the playout object is kept, so
            // statistics build up across runs and playouts must equal run + 1.
            board.position = root.position;
            const int startColor = board.position.colorToMove;
            const int startLength = board.position.HistorySize();
            playout.Run();
            ++total;
            ASSERT_GE(playout.steps, 1);
            ASSERT_LE(playout.steps, limit);
            const std::vector<TuqMoveRecord>& history = board.position.history;
            const size_t n = history.size();
            const bool endedByPasses = n >= static_cast<size_t>(startLength) + 3
                                       && history[n - 1].point == POINT_PASS
                                       && history[n - 2].point == POINT_PASS && history[n - 3].point == POINT_PASS;
            // A run ends either with three passes or at the step limit.
            ASSERT_TRUE(endedByPasses || playout.steps == limit) << "run " << run << " of position " << position;
            ASSERT_TRUE(CheckBoard(board)) << "run " << run << " of position " << position;
            ASSERT_EQ(playout.startLength, startLength);
            ASSERT_DOUBLE_EQ(playout.score,
                             PlayoutScore(board) + ExpectedPassPoints(board, startLength, startColor));
            ASSERT_GE(playout.value, 0.0);
            ASSERT_LE(playout.value, 1.0);
            ASSERT_EQ(playout.playouts, run + 1);
            // AMAF marks: each marked point was played first by its colour at its recorded length.
            ASSERT_EQ(playout.firstColor[POINT_PASS], 0);
            for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
                if (playout.firstColor[p] == 0)
                    continue;
                const int length = playout.firstLength[p];
                ASSERT_GE(length, startLength);
                ASSERT_LT(length, static_cast<int>(n));
                ASSERT_EQ(history[length].point, p);
                ASSERT_EQ(history[length].color, playout.firstColor[p]);
                ASSERT_EQ(playout.firstKo[p], 0);
            }
        }
        illegal += playout.illegalMoves;
        for (int p = 0; p < BOARD_CELLS; ++p) {
            const PointStats& s = playout.Stats(p);
            ASSERT_EQ(s.balance, s.blackOwned - s.whiteOwned);
            ASSERT_GE(s.criticality, 0);
            ASSERT_LE(s.winnerOwned, s.blackOwned + s.whiteOwned);
            // Cells off the board collect no ownership, winner or criticality counts.
            if (!board.IsOnBoard(p)) {
                ASSERT_EQ(s.blackOwned + s.whiteOwned + s.winnerOwned + s.criticality, 0);
            }
        }
    }
    // The policy may propose an illegal move only in rare tactical corners.
    EXPECT_LE(illegal * 1000, total) << illegal << " illegal-move reports in " << total << " runs";
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PlayoutRunTest,
    ::testing::Values(RunCase{"Empty9", 9, 0, 1, 1500, false}, RunCase{"Empty9Territory", 9, 0, 1, 500, true},
                      RunCase{"Midgame9", 9, 30, 20, 60, true}, RunCase{"Empty19", 19, 0, 1, 150, false},
                      RunCase{"Midgame19", 19, 120, 6, 40, true}, RunCase{"Small5", 5, 6, 20, 40, true}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Two playouts with the same seed from the same position play the same games.
TEST(PlayoutDeterminism, SameSeedSameRuns)
{
    const TuqBoard root = RandomPosition(9, 25, 5);
    auto play = [&](unsigned seed) {
        // The reply tables are shared by all playouts, so each game clears them first. Without
        // that, the second call would start from the first call's replies.
        ClearLastGoodReply();
        TuqBoard board(root);
        Playout playout(&board, seed);
        std::vector<uint64_t> results;
        for (int run = 0; run < 50; ++run) {
            board.position = root.position;
            playout.Run();
            results.push_back(board.position.hash);
            results.push_back(static_cast<uint64_t>(board.position.HistorySize()));
            // The score is doubled before rounding so that a half point survives exactly.
            results.push_back(static_cast<uint64_t>(std::llround(playout.score * 2)));
        }
        return results;
    };
    const std::vector<uint64_t> first = play(123);
    EXPECT_EQ(first, play(123));
    // Another seed must lead to different games somewhere in 50 runs.
    EXPECT_NE(first, play(124));
}

// After construction, runs allocate nothing, restored position or not.
TEST(PlayoutAllocation, RunsAllocateNothing)
{
    for (int size : {9, 19}) {
        const TuqBoard root = RandomPosition(size, size * 2, 9);
        TuqBoard board(root);
        Playout playout(&board, 31);
        const int runs = size == 9 ? 200 : 40;
        for (int run = 0; run < runs / RUN_SCALE + 1; ++run) {
            board.position = root.position;
            // Only allocations made inside Run are counted: the restore and the result check fall
            // outside the window.
            g_allocationCount = 0;
            g_countAllocations = true;
            playout.Run();
            g_countAllocations = false;
            ASSERT_EQ(g_allocationCount.load(), 0) << "size " << size << ", run " << run;
        }
        // A run on the board left by the previous one (it keeps growing its history).
        g_allocationCount = 0;
        g_countAllocations = true;
        playout.Run();
        g_countAllocations = false;
        EXPECT_EQ(g_allocationCount.load(), 0);
    }
}

}  // namespace
