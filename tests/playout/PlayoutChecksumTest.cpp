// Guards speed work on the board, the queries and the policy: fixed seeded runs must play the
// very same moves to the very same scores, and replaying their moves must build the very same
// chains (ids, rings and the order of every liberty list). The constants were recorded from
// the code before any optimisation, with neutral light weights so that they hold whatever data is
// compiled in; a change here means the behaviour changed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Checksum.h"
#include "PlayoutTestUtil.h"
#include "playout/LastGoodReply.h"
#include "playout/Playout.h"

namespace {

// Everything the queries can see of the chains and the last placement.
void AddBoardState(Checksum& sum, const TuqBoard& board)
{
    const TuqPosition& pos = board.position;
    const ChainTable& table = pos.chains;
    sum.Add(pos.koPoint);
    sum.Add(pos.capturedStones);
    sum.Add(pos.capturedChains);
    sum.Add(pos.lastCapturedAnchor);
    sum.Add(pos.savedStone);
    sum.Add(pos.joinedTwoLibertyCount);
    for (int i = 0; i < pos.joinedTwoLibertyCount; ++i)
        sum.Add(pos.joinedTwoLibertyPoints[i]);
    sum.Add(pos.hash);
    sum.Add(pos.emptyCount);
    for (int i = 0; i < pos.emptyCount; ++i)
        sum.Add(pos.emptyPoints[i]);
    sum.Add(table.chainsUsed);
    sum.Add(table.freeTop);
    for (int i = 0; i < table.freeTop; ++i)
        sum.Add(table.freeIds[i]);
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        const int color = pos.cell[p];
        if (color != COLOR_BLACK && color != COLOR_WHITE)
            continue;
        sum.Add(p);
        sum.Add(table.chainOf[p]);
        sum.Add(pos.nextStone[p]);
        sum.Add(pos.code3x3[p]);
        const TuqChain& chain = table.chains[table.chainOf[p]];
        if (chain.anchor != p)
            continue;
        sum.Add(chain.stones);
        sum.Add(chain.libertyCount);
        for (int i = 0; i < chain.libertyCount; ++i)
            sum.Add(chain.liberties[i]);
        sum.Add(chain.partner);
    }
}

struct ChecksumCase {
    const char* name;
    int size;
    int openingMoves;   // random moves before the runs; 0 is the empty board
    int positions;
    int runsPerPosition;
    bool territory;
    uint64_t moves;     // checksum of the moves, scores and statistics of all runs
    uint64_t boards;    // checksum of the board states while replaying the runs' moves
};

void PrintTo(const ChecksumCase& cc, std::ostream* os) { *os << cc.name; }

class PlayoutChecksumTest : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(PlayoutChecksumTest, SeededRunsPlayTheRecordedGames)
{
    NeutralLightWeights neutral;
    const ChecksumCase& cc = GetParam();
    Checksum moves;
    Checksum boards;
    for (int position = 0; position < cc.positions; ++position) {
        ClearLastGoodReply();
        TuqBoard root = RandomPosition(cc.size, cc.openingMoves, 500 + position);
        root.territoryScoring = cc.territory;
        TuqBoard board(root);
        TuqBoard replay(root);
        Playout playout(&board, 4242 + position);
        for (int run = 0; run < cc.runsPerPosition; ++run) {
            board.position = root.position;
            const int start = board.position.HistorySize();
            playout.Run();
            const std::vector<TuqMoveRecord>& history = board.position.history;
            moves.Add(static_cast<int>(history.size()) - start);
            for (size_t i = start; i < history.size(); ++i) {
                moves.Add(history[i].point);
                moves.Add(history[i].color);
            }
            moves.Add(static_cast<uint64_t>(std::llround(playout.score * 2)));
            moves.Add(playout.winnerByOffsetScore);
            moves.Add(playout.illegalMoves);
            moves.Add(board.position.hash);

            // The same moves again, one at a time, with the chains looked at after each.
            replay.position = root.position;
            for (size_t i = start; i < history.size(); ++i) {
                replay.Play(history[i].point, history[i].color);
                AddBoardState(boards, replay);
            }
        }
        for (int p = 0; p < BOARD_CELLS; ++p) {
            const PointStats& s = playout.Stats(p);
            moves.Add(s.balance);
            moves.Add(s.winnerOwned);
            moves.Add(s.criticality);
        }
    }
    EXPECT_EQ(moves.value, cc.moves) << std::hex << "moves 0x" << moves.value;
    EXPECT_EQ(boards.value, cc.boards) << std::hex << "boards 0x" << boards.value;
}

// The run counts are the same in every build: the constants depend on them.
INSTANTIATE_TEST_SUITE_P(
    Runs, PlayoutChecksumTest,
    ::testing::Values(ChecksumCase{"Empty9", 9, 0, 1, 120, false, 0xcbed374d7538abfaull,
                                   0xe1c8ed53a5cdb462ull},
                      ChecksumCase{"Empty9Territory", 9, 0, 1, 80, true, 0x5f21a2b09467404eull,
                                   0x7cf606953ab67224ull},
                      ChecksumCase{"Midgame9", 9, 27, 3, 60, true, 0x17162e34c034de1bull,
                                   0xda4f230eedbcaf25ull},
                      ChecksumCase{"Empty19", 19, 0, 1, 30, true, 0x706ada3d2d4e68c6ull,
                                   0x80e79a0e0d7e44c3ull},
                      ChecksumCase{"Midgame19", 19, 120, 3, 12, true, 0xd438cd6af5a11301ull,
                                   0x769858c4447e5c1dull},
                      ChecksumCase{"Midgame19Area", 19, 60, 2, 12, false, 0xcdd636629d2d0260ull,
                                   0x3f8a016e3a6df297ull}),
    [](const ::testing::TestParamInfo<ChecksumCase>& info) { return std::string(info.param.name); });

}  // namespace
