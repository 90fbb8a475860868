/*
 * Builds random positions with the helpers in TacticsTestUtil.h and runs every tactical query and
 * scoring function on each point, colour and scoring mode. It then checks that the board still
 * matches a copy taken beforehand and still passes CheckBoard. The return values are mostly
 * ignored; only ReplaceSelfAtariMove's answer is checked.
 */
#include <gtest/gtest.h>

#include "BoardChecker.h"
#include "BoardTestUtil.h"
#include "TacticsTestUtil.h"
#include "board/Scoring.h"
#include "board/TacticalQueries.h"

// Every tactical test and every count leaves the position exactly as it was, on random
// positions with many captures, whatever point and colour it is asked about.
TEST(TacticsProperty, NoFunctionChangesTheBoard)
{
    // With a scale of 1 this gives 120 positions; under the sanitizers the scale is 4, which gives
    // 30.
    const int positions = 120 / TACTICS_TEST_SCALE;
    for (int k = 0; k < positions; ++k) {
        // Every third position (k = 0, 3, 6, …) is 7x7; the rest are 9x9.
        int size = k % 3 == 0 ? 7 : 9;
        // Half of them mid-game, half finished (every empty point an eye).
        TuqBoard board = RandomPosition(1000u + k, size, k % 2 == 0 ? 30 + 8 * k : 1000);
        // The copy is taken before any query runs, so the final SamePosition check catches a
        // change made by any of them.
        TuqBoard before(board);
        ASSERT_TRUE(CheckBoard(board));
        // The loop runs from FIRST_POINT to the top-right corner of this size; border cells in
        // between are skipped by IsOnBoard.
        int lastPoint = TuqMove::FromColumnRow(size - 1, size - 1);
        for (int p = FIRST_POINT; p <= lastPoint; ++p) {
            if (!board.IsOnBoard(p))
                continue;
            int cell = board.Cell(p);
            if (cell == COLOR_EMPTY) {
                for (int c : {COLOR_WHITE, COLOR_BLACK}) {
                    EyeDiagonalScore(board, p, c);
                    IsEyeLikePoint(board, p, c);
                    MakesNakadeShape(board, p, c);
                    IsNextToEnclosedNakade(board, p, c);
                    IsTwoLibertyChainApproach(board, p, c);
                    IsHopelessExtension(board, p, c);
                    // The answer is either 0 or a replacement point, and a replacement must be an
                    // empty point other than the ko point.
                    int r = ReplaceSelfAtariMove(board, p, c);
                    EXPECT_TRUE(r == 0 || (board.Cell(r) == COLOR_EMPTY && r != board.KoPoint()))
                        << TuqMove(p).ToString() << " -> " << TuqMove(r).ToString();
                    // The edge reply is tried against each neighbour of p that is on the board.
                    for (int step : NEIGHBOR_STEPS)
                        if (board.IsOnBoard(p + step))
                            IsEdgeReplyPoint(board, p, p + step, c);
                }
                IsSekiPoint(board, p);
                IsSekiShape(board, p);
            } else {
                IsNakadeChain(board, p);
                IsEnclosedNakade(board, p);
                TouchesTwoEdges(board, p);
                MinLibertiesOfEnemyNextToLastMove(board, p);
                FindSafeEdgeLiberty(board, p);
                // Only a chain of exactly four stones is tried, with its first two liberties as
                // the extra points.
                if (board.ChainStones(p) == 4)
                    MakesNakadeSixWith(board, p, board.ChainAt(p).liberties[0], board.ChainAt(p).liberties[1]);
            }
            PointOwner(board, p);
        }
        // The copy gets the same scoring flag so that the two boards can differ only by what the
        // functions did.
        for (bool territory : {false, true}) {
            board.territoryScoring = territory;
            before.territoryScoring = territory;
            PlayoutScore(board);
            RegionScore(board);
            PointList dead;
            dead.Clear();
            // Up to three stones are marked dead: for each empty point, the point one column to
            // the right is taken if it holds a stone.
            for (int i = 0; i < board.position.emptyCount && dead.count < 3; ++i) {
                int q = board.position.emptyPoints[i] + 1;
                if (board.Cell(q) == COLOR_BLACK || board.Cell(q) == COLOR_WHITE)
                    dead.Add(q);
            }
            ScoreWithDeadStonesRemoved(board, dead);
            IsScoreSettled(board, dead);
            ChainDistanceMap(board);
        }
        // ASSERT stops at the first changed position and prints that board.
        ASSERT_TRUE(SamePosition(board, before)) << board;
        ASSERT_TRUE(CheckBoard(board));
    }
}
