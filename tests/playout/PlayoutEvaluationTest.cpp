// The end of a run and what it leaves behind: passes and their points, the score and winners,
// statistics and criticality, the refill after a big capture, last good replies and AMAF marks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayoutTestUtil.h"
#include "board/Scoring.h"
#include "playout/LastGoodReply.h"
#include "playout/Playout.h"

namespace {

// Black owns everything but its two eyes; nobody has a sensible move.
const std::vector<std::string> TWO_EYES = {
    "X X X X X",
    "X . X X X",
    "X X X . X",
    "X X X X X",
    "X X X X X",
};

// As above, but White has a living group with one point it can still fill (C1 or D1).
const std::vector<std::string> WHITE_HAS_ONE_MOVE = {
    "X X X X X",
    "X . X . X",
    "X X X X X",
    "O O O O O",
    ". O . . O",
};

// One run from a fixed board that must end in passes. The test checks four things: the number of
// records; movers alternating from startColor; which records are passes, where only whether an
// entry of colors is zero is compared; and a score of PlayoutScore of the final board plus
// passPoints.
struct PassCase {
    const char* name;
    const std::vector<std::string>* rows;
    int startColor;
    bool territory;
    std::vector<int> colors;   // colour of each record of the run; 0 marks a pass, else the mover
    // Summing the case comments below gives these values: Black, White, Black passing is -1 +1 -1
    // +1 = 0, and White filling and then three passes ending with Black is -1 +1 -1 +1 -1 = -1.
    int passPoints;
};

class PassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassTest, ThreePassesEndTheRunWithTheirPoints)
{
    const PassCase& pc = GetParam();
    TuqBoard board = BoardFromRows(*pc.rows);
    board.territoryScoring = pc.territory;
    board.position.colorToMove = pc.startColor;
    Playout playout(&board, 1);
    playout.Run();
    const std::vector<TuqMoveRecord>& history = board.position.history;
    ASSERT_EQ(history.size(), pc.colors.size());
    // 3 - mover switches between the two colour values, and it only works because they sum to 3.
    int mover = pc.startColor;
    for (size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(history[i].color, mover) << "record " << i;
        EXPECT_EQ(history[i].point == POINT_PASS, pc.colors[i] == 0) << "record " << i;
        mover = 3 - mover;
    }
    // steps counts every record of the run, passes included, so it must equal the number of
    // expected records.
    EXPECT_EQ(playout.steps, static_cast<int>(pc.colors.size()));
    // The area count of the final board plus the pass points; under area scoring passPoints is 0.
    EXPECT_DOUBLE_EQ(playout.score, PlayoutScore(board) + pc.passPoints);
    EXPECT_EQ(playout.illegalMoves, 0);
}

// Under area scoring the same runs add no pass points, so the area twins expect 0 where the
// territory case with the fill expects -1.
INSTANTIATE_TEST_SUITE_P(
    Runs, PassTest,
    ::testing::Values(
        // Black, White, Black pass: -1 +1 -1, then +1 for Black's last pass.
        PassCase{"BlackStartsTerritory", &TWO_EYES, COLOR_BLACK, true, {0, 0, 0}, 0},
        // White, Black, White pass: +1 -1 +1, then -1 for White's start.
        PassCase{"WhiteStartsTerritory", &TWO_EYES, COLOR_WHITE, true, {0, 0, 0}, 0},
        PassCase{"AreaScoringCountsNoPasses", &TWO_EYES, COLOR_WHITE, false, {0, 0, 0}, 0},
        // White fills, then Black, White, Black pass: -1 +1 -1, then +1 -1 for the correction.
        PassCase{"WhiteStartsBlackEnds", &WHITE_HAS_ONE_MOVE, COLOR_WHITE, true, {1, 0, 0, 0}, -1},
        PassCase{"WhiteStartsBlackEndsArea", &WHITE_HAS_ONE_MOVE, COLOR_WHITE, false, {1, 0, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// Black's 25 points against komi 25 give a score of exactly 0. Then no winner is chosen, value and
// blendedValue sit at 0.5, and neither win counter moves although playouts does. Ownership is
// still counted while winnerOwned stays 0.
TEST(PlayoutEvaluation, ScoreOfExactlyZeroHasNoWinner)
{
    TuqBoard board = BoardFromRows(TWO_EYES);
    board.komi = 25.0f;   // 23 stones and 2 eyes under area scoring
    Playout playout(&board, 1);
    playout.Run();
    EXPECT_EQ(playout.score, 0.0);
    EXPECT_EQ(playout.winnerByScore, 0);
    EXPECT_EQ(playout.winnerByOffsetScore, 0);
    EXPECT_DOUBLE_EQ(playout.value, 0.5);
    EXPECT_DOUBLE_EQ(playout.blendedValue, 0.5);
    EXPECT_EQ(playout.playouts, 1);
    EXPECT_EQ(playout.blackWins, 0);
    EXPECT_EQ(playout.whiteWins, 0);
    for (int p = 0; p < BOARD_CELLS; ++p)
        EXPECT_EQ(playout.Stats(p).winnerOwned, 0);
    // With no winner, A5 still counts as Black-owned, and its balance is blackOwned - whiteOwned =
    // 1 - 0.
    EXPECT_EQ(playout.Stats(TuqMove("A5").point).blackOwned, 1);
    EXPECT_EQ(playout.Stats(TuqMove("A5").point).balance, 1);
}

// Black by 25 - 20 = 5 on the plain score, but 5 - 8 = -3 once scoreOffset is taken off, so the
// offset winner is White. The win counters follow the offset winner.
TEST(PlayoutEvaluation, OffsetDecidesTheOffsetWinnerAndBlend)
{
    TuqBoard board = BoardFromRows(TWO_EYES);
    board.komi = 20.0f;   // Black by 5
    Playout playout(&board, 1);
    playout.scoreOffset = 8.0;
    playout.Run();
    EXPECT_EQ(playout.score, 5.0);
    EXPECT_EQ(playout.winnerByScore, COLOR_BLACK);
    EXPECT_EQ(playout.winnerByOffsetScore, COLOR_WHITE);
    EXPECT_EQ(playout.blackWins, 0);
    EXPECT_EQ(playout.whiteWins, 1);
    // value is the logistic of half the plain score, here 1/(1+e^-2.5) ≈ 0.924. The offset score
    // -3 gives 1/(1+e^1.5) ≈ 0.182.
    const double s5 = 1.0 / (1.0 + std::exp(-2.5));
    const double s3 = 1.0 / (1.0 + std::exp(1.5));
    EXPECT_NEAR(playout.value, s5, 1e-12);
    // The blend weights the plain value 3:1 against the offset one: 0.75 * 0.924 + 0.25 * 0.182 ≈
    // 0.739.
    EXPECT_NEAR(playout.blendedValue, 0.75 * s5 + 0.25 * s3, 1e-12);
}

// Eighty runs from one random 7x7 position. Every criticality must lie in 0..1000, must be 0 while
// fewer than CRITICALITY_MIN_RUNS runs have been made, and at least one point must become positive
// by the end.
TEST(PlayoutEvaluation, CriticalityWaitsFiftyRunsAndStaysNonNegative)
{
    const TuqBoard root = RandomPosition(7, 12, 3);
    TuqBoard board(root);
    Playout playout(&board, 5);
    bool someCritical = false;
    // run counts from 1, so it equals the number of completed runs after Run.
    for (int run = 1; run <= 80; ++run) {
        board.position = root.position;
        playout.Run();
        for (int p = 0; p < BOARD_CELLS; ++p) {
            const int criticality = playout.Stats(p).criticality;
            ASSERT_GE(criticality, 0);
            ASSERT_LE(criticality, 1000);
            if (run < CRITICALITY_MIN_RUNS) {
                ASSERT_EQ(criticality, 0) << "run " << run;
            }
            someCritical = someCritical || criticality > 0;
        }
    }
    EXPECT_TRUE(someCritical);
}

// Long searches: the products of owned counts and wins pass 2^31.
TEST(PlayoutEvaluation, CriticalityAfterSixtyThousandRuns)
{
    TuqBoard board = BoardFromRows(TWO_EYES);
    board.komi = 0.5f;   // Black wins every run
    Playout playout(&board, 1);
    playout.playouts = 59999;
    playout.blackWins = 50000;
    playout.whiteWins = 9999;
    const int a5 = TuqMove("A5").point;
    // Held by reference so the values written by Run are read back through s.
    PointStats& s = playout.statistics[a5];
    s.blackOwned = 50000;
    s.whiteOwned = 9999;
    s.winnerOwned = 50000;
    playout.Run();
    ASSERT_EQ(playout.playouts, 60000);
    ASSERT_EQ(playout.blackWins, 50001);
    // (50001 - (50001 * 50001 + 9999 * 9999) / 60000) * 1000 / 60000 = (50001 - 43334) * 1000 / 60000
    EXPECT_EQ(s.criticality, 111);
    // The balance is blackOwned - whiteOwned after the run: 50001 - 9999.
    EXPECT_EQ(s.balance, 50001 - 9999);
}

// White blocks captured by Black at the given point; rows from the top of a 9x9 board.
struct CaptureCase {
    const char* name;
    std::vector<std::string> rows;
    const char* capture;
    int stones;
    bool fills;
};

class BigCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

// The 8-stone case must leave every captured point empty, while the 9-stone case must put Black
// stones back on some of them.
TEST_P(BigCaptureTest, RefillsOnlyAfterNineStones)
{
    const CaptureCase& cc = GetParam();
    TuqBoard board = BoardFromRows(cc.rows);
    std::vector<int> block;
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p)
        if (board.position.cell[p] == COLOR_WHITE)
            block.push_back(p);
    ASSERT_EQ(static_cast<int>(block.size()), cc.stones);
    Playout playout(&board, 1);
    const int capture = TuqMove(cc.capture).point;
    // before is both the history length and the index the capture's own record takes, which is
    // what firstLength[capture] must hold afterwards.
    const int before = board.HistorySize();
    playout.PlayAndMark(capture);
    ASSERT_TRUE(CheckBoard(board));
    const TuqPosition& pos = board.position;
    int fills = 0;
    for (int p : block) {
        // Every former White point is either empty or refilled by Black; a Black stone there can
        // only come from a refill.
        ASSERT_NE(pos.cell[p], COLOR_WHITE);
        if (pos.cell[p] == COLOR_BLACK) {
            ++fills;
            EXPECT_EQ(playout.firstColor[p], 0) << "refilled stones get no AMAF mark";
        } else if (cc.fills) {
            // Passed over when reached, and later refills only take neighbours away.
            EXPECT_LT(pos.neighborCounts[COLOR_EMPTY][p], 3) << TuqMove(p).ToString();
        }
    }
    EXPECT_EQ(fills > 0, cc.fills);
    // One record for the capture plus one for each refill. The refills are counted in
    // blackPrisoners too, and White is still to move afterwards.
    EXPECT_EQ(board.HistorySize(), before + 1 + fills);
    EXPECT_EQ(pos.blackPrisoners, cc.stones + fills);
    EXPECT_EQ(pos.colorToMove, COLOR_WHITE);
    EXPECT_EQ(playout.firstColor[capture], COLOR_BLACK);
    EXPECT_EQ(playout.firstLength[capture], before);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BigCaptureTest,
                         ::testing::Values(CaptureCase{"EightStonesStayEmpty",
                                                       {
                                                           ". . . . . . . . .",
                                                           ". . . . . . . . .",
                                                           ". . . . . . . . .",
                                                           ". . . . . . . . .",
                                                           ". . X X X . . . .",
                                                           ". X O O O O X . .",
                                                           ". X O O O O X . .",
                                                           ". . X X X X . . .",
                                                           ". . . . . . . . .",
                                                       },
                                                       "F5", 8, false},
                                           CaptureCase{"NineStonesAreRefilled",
                                                       {
                                                           ". . . . . . . . .",
                                                           ". . . . . . . . .",
                                                           ". . . . . . . . .",
                                                           ". . X X . . . . .",
                                                           ". X O O O X . . .",
                                                           ". X O O O X . . .",
                                                           ". X O O O X . . .",
                                                           ". . X X X . . . .",
                                                           ". . . . . . . . .",
                                                       },
                                                       "E6", 9, true}),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) {
                             return std::string(info.param.name);
                         });

// Seven moves alternate from Black: E5, E6, C3, D4, a Black pass, F6 and G7. With the root after
// E6, only two pairs qualify: White's D4 answering C3 and Black's G7 answering F6. E6 then C3
// crosses the root, and D4 then pass and pass then F6 involve a pass.
TEST(PlayoutLastGoodReply, RecordsOnlyTreeMovePairsPastTheRoot)
{
    ClearLastGoodReply();
    TuqBoard board = EmptyBoard(9);
    const char* moves[] = {"E5", "E6", "C3", "D4", "pass", "F6", "G7"};
    for (const char* m : moves)
        board.Play(TuqMove(m).point, board.position.colorToMove);
    board.position.searchRootHistoryLength = 2;   // E5 and E6 were played before the search
    Playout playout(&board, 3);
    playout.Run();
    // The tables are indexed by the replying colour and by the answered point.
    const LastGoodReply& whiteReply = LastGoodReplyTable(COLOR_WHITE)[TuqMove("C3").point];
    EXPECT_EQ(whiteReply.Reply(), TuqMove("D4").point);
    // Each entry keeps the 3x3 codes seen before each of the two moves was played: history[2] is
    // C3 and history[3] is D4.
    EXPECT_EQ(whiteReply.PreviousCode(), board.position.history[2].code3x3Before);
    EXPECT_EQ(whiteReply.ReplyCode(), board.position.history[3].code3x3Before);
    const LastGoodReply& blackReply = LastGoodReplyTable(COLOR_BLACK)[TuqMove("F6").point];
    EXPECT_EQ(blackReply.Reply(), TuqMove("G7").point);
    EXPECT_EQ(blackReply.PreviousCode(), board.position.history[5].code3x3Before);
    EXPECT_EQ(blackReply.ReplyCode(), board.position.history[6].code3x3Before);
    // Nothing else: no pair across the root, none with a pass, none from the run's own moves.
    int recorded = 0;
    for (int color : {COLOR_BLACK, COLOR_WHITE})
        for (int p = 0; p < BOARD_CELLS; ++p)
            recorded += LastGoodReplyTable(color)[p].Reply() != 0;
    EXPECT_EQ(recorded, 2);
    // The tables are reached without the playout and outlive it, so they are cleared to keep other
    // tests unaffected.
    ClearLastGoodReply();
}

// The history records are C3 to G7 at indices 0 to 4. A point is excluded only when the record two
// plies after its first play exists and is at the point stored in firstKo.
TEST(PlayoutAmaf, KoRetakenTwoPliesLaterIsExcluded)
{
    TuqBoard board = EmptyBoard(9);
    for (const char* m : {"C3", "D4", "E5", "F6", "G7"})
        board.Play(TuqMove(m).point, board.position.colorToMove);
    Playout playout(&board, 1);
    const int p = TuqMove("C3").point;
    EXPECT_FALSE(playout.IsAmafExcluded(p));   // no ko mark
    playout.firstLength[p] = 0;
    playout.firstKo[p] = TuqMove("E5").point;
    EXPECT_TRUE(playout.IsAmafExcluded(p));    // record 2 is E5
    playout.firstKo[p] = TuqMove("F6").point;
    EXPECT_FALSE(playout.IsAmafExcluded(p));
    // firstLength 3 would look at index 5, which is past the end, so nothing is excluded.
    playout.firstLength[p] = 3;                // record 5 does not exist
    playout.firstKo[p] = TuqMove("G7").point;
    EXPECT_FALSE(playout.IsAmafExcluded(p));
    // firstLength 2 looks at index 4, which is G7, so the point is excluded.
    playout.firstLength[p] = 2;
    EXPECT_TRUE(playout.IsAmafExcluded(p));
}

// LegalOrPass turns the occupied point and the suicide into passes, counting and reporting each
// one. A pass that was asked for passes through without counting.
TEST(PlayoutIllegalMove, IsReportedCountedAndPassed)
{
    TuqBoard board = BoardFromRows(TWO_EYES);
    board.position.colorToMove = COLOR_WHITE;
    Playout playout(&board, 1);
    playout.moveType = MOVE_TYPE_FIGHT;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(playout.LegalOrPass(TuqMove("A1").point, COLOR_WHITE), POINT_PASS);   // occupied
    EXPECT_EQ(playout.LegalOrPass(TuqMove("B4").point, COLOR_WHITE), POINT_PASS);   // suicide
    EXPECT_EQ(playout.LegalOrPass(POINT_PASS, COLOR_WHITE), POINT_PASS);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(playout.illegalMoves, 2);
    // The report holds the board, the move, the colour and the numeric move type set above.
    const std::string expected = "An illegal move is detected.\n" + board.ToString()
                                 + "move = A1\ncolor = white\nmoveType = 6\n";
    // Only the first report is compared in full. The second, for B4, is only looked for anywhere
    // in the log.
    EXPECT_EQ(log.substr(0, expected.size()), expected);
    EXPECT_NE(log.find("move = B4\n"), std::string::npos);

    // A legal move on an empty board comes back unchanged and counts nothing.
    TuqBoard open = EmptyBoard(9);
    Playout fine(&open, 1);
    EXPECT_EQ(fine.LegalOrPass(TuqMove("E5").point, COLOR_BLACK), TuqMove("E5").point);
    EXPECT_EQ(fine.illegalMoves, 0);
}

// Two three-stone chains in the corner, each touching two edges, and uncertain to everyone.
TEST(PlayoutStatistics, PairCapturingRacesReadsTheRunCountAndBalances)
{
    TuqBoard board = BoardFromRows({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        "O . . . . . . . .",
        "O O O . . . . . .",
        "X X O . . . . . .",
        ". X O . . . . . .",
    });
    const int black = TuqMove("B1").point;
    const int white = TuqMove("C1").point;
    Playout playout(&board, 1);
    // With the statistics as constructed and no runs counted, no chain qualifies and both partners
    // stay 0.
    PairCapturingRaces(board, playout);   // no runs yet: nothing is uncertain enough
    EXPECT_EQ(board.ChainAt(black).partner, 0);
    // Raising only the run count to 100 makes the two chains qualify. Each then names the other's
    // anchor as its partner, both ways.
    playout.playouts = 100;
    PairCapturingRaces(board, playout);
    EXPECT_EQ(board.ChainAt(black).partner, board.ChainAnchor(white));
    EXPECT_EQ(board.ChainAt(white).partner, board.ChainAnchor(black));
}

}  // namespace
