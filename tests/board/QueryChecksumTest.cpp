// Guards speed work on the queries: every query asked at every point and stone of fixed random
// positions must give the very same answers, lists in the very same order. The constants were
// recorded from the code before any optimisation; a change here means an answer changed.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "Checksum.h"
#include "TacticsTestUtil.h"
#include "board/Scoring.h"
#include "board/TacticReader.h"
#include "board/TacticalQueries.h"
#include "board/TuqBoard.h"

namespace {

// Each query is asked for both colours at the same empty point, so one point contributes its
// answers twice, White first and then Black.
void AddPointQueries(Checksum& sum, TuqBoard& board, int p)
{
    sum.Add(IsSekiPoint(board, p));
    sum.Add(IsSekiShape(board, p));
    for (int c : {COLOR_WHITE, COLOR_BLACK}) {
        sum.Add(board.IsSuicide(p, c));
        sum.Add(board.IsLegal(p, c));
        sum.Add(board.QuickLibertiesAfterMove(p, c));
        for (int limit : {2, 3, 4, 10})
            sum.Add(board.LibertiesAfterMove(p, c, limit));
        sum.Add(board.ChainSizeAfterMove(p, c));
        sum.Add(board.CountCapturedStones(p, c));
        // Passing 0 as the excluded point asks for any liberty; the answer is then excluded in the
        // next call to get a second, different liberty, or 0 when none exists.
        const int a = board.LibertyAfterMoveExcept(p, c, 0);
        sum.Add(a);
        sum.Add(board.LibertyAfterMoveExcept(p, c, a));
        sum.Add(board.IsKoCaptureMove(p, c));
        sum.Add(board.IsSelfAtariIntoOwnEye(p, c));
        sum.Add(board.IsSnapbackMove(p, c));
        sum.Add(board.AtarisEnemyChain(p, c));
        sum.Add(board.IsDoubleAtari(p, c));
        sum.Add(board.HasWeakEnemyNeighbor(p, c));
        sum.Add(board.CountEnemyNeighborsInAtari(p, c));
        sum.Add(EyeDiagonalScore(board, p, c));
        sum.Add(IsEyeLikePoint(board, p, c));
        sum.Add(MakesNakadeShape(board, p, c));
        sum.Add(IsNextToEnclosedNakade(board, p, c));
        sum.Add(IsTwoLibertyChainApproach(board, p, c));
        sum.Add(IsHopelessExtension(board, p, c));
        sum.Add(ReplaceSelfAtariMove(board, p, c));
        sum.Add(IsSafeMove(board, p, c));
    }
}

void AddStoneQueries(Checksum& sum, TuqBoard& board, int s)
{
    // One list is reused: it is filled by the liberty listing, added, then handed to the
    // adjacent-enemy listing and added again.
    PointList list;
    board.ListLiberties(s, list);
    sum.Add(list);
    board.ListAdjacentEnemyChains(s, list);
    sum.Add(list);
    TacticReader reader(board);
    sum.Add(reader.FindCapturingMove(s, 0));
    sum.Add(reader.IsChainCaptured(s));
    // CollectLiberties is capped at 6 here, and only the first n entries it reports are read, so
    // the rest of the eight-slot buffer is never added.
    int liberties[8];
    const int n = reader.CollectLiberties(s, 6, liberties);
    sum.Add(n);
    for (int i = 0; i < n; ++i)
        sum.Add(liberties[i]);
    sum.Add(reader.HasNeighborInAtari(s));
    sum.Add(IsEnclosedNakade(board, s));
    sum.Add(IsNakadeChain(board, s));
    sum.Add(HasSafeCrossCut(board, s));
    sum.Add(board.IsCaptureOfStoneSelfAtari(s));
    sum.Add(board.IsKoStone(s));
    sum.Add(TouchesTwoEdges(board, s));
    sum.Add(MinLibertiesOfEnemyNextToLastMove(board, s));
    sum.Add(FindSafeEdgeLiberty(board, s));
    const TuqChain& chain = board.ChainAt(s);
    // Only two-liberty chains get the throw-in question, once at each liberty, with colours 1 and
    // 2 so that 3 minus the stone's colour is its opponent.
    if (chain.libertyCount == 2) {
        const int c = 3 - board.Cell(s);
        for (int i = 0; i < 2; ++i)
            sum.Add(board.IsThrowInAtari(s, chain.liberties[i], c));
    }
}

// One recorded run: board size, number of games, moves per game, how often a position is sampled
// and the checksum that all of those samples must add up to.
struct QueryCase {
    const char* name;
    int size;
    int games;
    int movesPerGame;
    int sampleEvery;
    uint64_t expected;
};

void PrintTo(const QueryCase& qc, std::ostream* os) { *os << qc.name; }

class QueryChecksumTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryChecksumTest, AnswersMatchTheRecordedOnes)
{
    const QueryCase& qc = GetParam();
    Checksum sum;
    for (int game = 0; game < qc.games; ++game) {
        // The seed depends only on the game index, so game 0 always starts from seed 900 and every
        // run replays the same moves.
        std::mt19937 random(900 + game);
        TuqBoard board;
        board.size = qc.size;
        board.Clear();
        for (int move = 1; move <= qc.movesPerGame; ++move) {
            board.Play(RandomMove(board, random), board.ColorToMove());
            // A position is sampled only every sampleEvery moves; Board9 with 120 moves and an
            // interval of 6 samples moves 6, 12, …, 120, which is 20 positions per game.
            if (move % qc.sampleEvery != 0)
                continue;
            // The scoring flag is set from the move number's parity before both scores are taken.
            board.territoryScoring = move % 2 == 0;
            sum.Add(PlayoutScore(board));
            sum.Add(RegionScore(board));
            // Every cell index is visited; cells that are neither empty nor a stone, such as the
            // border, add nothing.
            for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
                const int color = board.Cell(p);
                if (color == COLOR_EMPTY)
                    AddPointQueries(sum, board, p);
                else if (color == COLOR_BLACK || color == COLOR_WHITE)
                    AddStoneQueries(sum, board, p);
            }
        }
    }
    // The value is printed in hex, in the same form as the constants.
    EXPECT_EQ(sum.value, qc.expected) << std::hex << "0x" << sum.value;
}

// The counts are the same in every build: the constants depend on them.
INSTANTIATE_TEST_SUITE_P(
    Positions, QueryChecksumTest,
    ::testing::Values(QueryCase{"Board9", 9, 60, 120, 6, 0xe7ddb184b58898c7ull},
                      QueryCase{"Board19", 19, 10, 420, 30, 0x0960220777cc4a0aull}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

}  // namespace
