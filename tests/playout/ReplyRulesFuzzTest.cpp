// Reply rules on random positions: they only propose board points, never change the board, and
// read only board cells however far their frames reach; playouts with them still end.

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <random>
#include <vector>

#include "ReplyRulesTestUtil.h"
#include "playout/Playout.h"

namespace {

#ifdef TUQ_SANITIZED
// Sanitizer builds try fewer positions and frames per board size.
constexpr int POSITIONS = 12;
constexpr int FRAMES = 20;
#else
constexpr int POSITIONS = 60;
constexpr int FRAMES = 60;
#endif

constexpr int SIZES[] = {7, 9, 13, 19};

// What a position must keep through any reply rule.
struct Snapshot {
    // The whole cell array is copied, border included, so a write anywhere in the mailbox is
    // caught.
    int cell[BOARD_CELLS];
    uint64_t hash;
    int lastMove;
    int koPoint;
    int emptyCount;

    explicit Snapshot(const TuqBoard& b) : hash(b.position.hash), lastMove(b.position.lastMove), koPoint(b.position.koPoint),
                                           emptyCount(b.position.emptyCount)
    {
        std::memcpy(cell, b.position.cell, sizeof(cell));
    }
    bool Matches(const TuqBoard& b) const
    {
        // A change to any cell, the hash, the last move, the ko point or the empty count fails the
        // match.
        return std::memcmp(cell, b.position.cell, sizeof(cell)) == 0 && hash == b.position.hash
               && lastMove == b.position.lastMove && koPoint == b.position.koPoint && emptyCount == b.position.emptyCount;
    }
};

void RandomStatistics(ReplyBench& bench, std::mt19937& rng, int playouts)
{
    // With zero playouts every balance is 0, and the loop below does not run.
    std::uniform_int_distribution<int> balance(-playouts, playouts);
    for (PointStats& s : bench.stats)
        s.balance = playouts > 0 ? balance(rng) : 0;
    // Some points owned in every run by one side.
    for (int i = 0; i < 20 && playouts > 0; ++i)
        bench.stats[bench.board.position.emptyPoints[rng() % std::max(1, bench.board.position.emptyCount)]].balance =
            rng() % 2 ? playouts : -playouts;
}

// Every candidate is a board point; with emptyOnly, an empty one.
void ExpectBoardPoints(const ReplyBench& bench, bool emptyOnly)
{
    for (int i = 0; i < bench.list.count; ++i) {
        const int p = bench.list.moves[i];
        ASSERT_TRUE(bench.board.IsOnBoard(p)) << TuqMove(p);
        if (emptyOnly) {
            EXPECT_EQ(bench.board.Cell(p), COLOR_EMPTY) << TuqMove(p) << "\n" << bench.board;
        }
        // Only the weights 1, 5, 10 and 100 are accepted for a proposal.
        EXPECT_TRUE(bench.list.weights[i] == 1 || bench.list.weights[i] == 5 || bench.list.weights[i] == 10
                    || bench.list.weights[i] == 100);
    }
}

TEST(ReplyRulesFuzz, GenerateOnRandomPositionsProposesEmptyBoardPoints)
{
    std::mt19937 rng(20240611);
    int proposals = 0;
    for (int size : SIZES) {
        for (int k = 0; k < POSITIONS; ++k) {
            // The move count is up to 5/4 of the cells. On 9x9 that is 81 * 5 / 4 = 101, so rng()
            // % 102 gives 0 to 101.
            const int moves = static_cast<int>(rng() % (size * size * 5 / 4 + 1));
            auto bench = MakeReplyBench();
            bench->board = RandomPosition(size, moves, static_cast<unsigned>(rng()));
            const int last = bench->board.LastMove();
            // Positions whose last move is not a board point are skipped, since the rules work
            // from the last move's place.
            if (!bench->board.IsOnBoard(last))
                continue;
            SCOPED_TRACE(testing::Message() << size << "x" << size << " after " << moves << " moves\n" << bench->board);
            // Every third position runs with zero playouts, so its statistics are all zero.
            const int playouts = k % 3 == 0 ? 0 : 100 + static_cast<int>(rng() % 200);
            RandomStatistics(*bench, rng, playouts);
            const int mover = bench->board.ColorToMove();
            const Snapshot before(bench->board);

            bench->rules.Generate(mover, playouts);
            ExpectBoardPoints(*bench, true);
            proposals += bench->list.count;
            EXPECT_TRUE(before.Matches(bench->board));

            // Cleared so that GenerateShapes' proposals are checked and counted apart from
            // Generate's.
            bench->list.Clear();
            bench->rules.GenerateShapes(mover, playouts);
            ExpectBoardPoints(*bench, true);
            proposals += bench->list.count;
            EXPECT_TRUE(before.Matches(bench->board));
        }
    }
    EXPECT_GT(proposals, 0);
}

using EdgeRule = void (ReplyRules::*)(const ReplyFrame&);

// All 24 edge rules are called directly on every frame, bypassing the dispatcher.
const EdgeRule EDGE_RULES[] = {
    &ReplyRules::EdgeRule01, &ReplyRules::EdgeRule02, &ReplyRules::EdgeRule03, &ReplyRules::EdgeRule04,
    &ReplyRules::EdgeRule05, &ReplyRules::EdgeRule06, &ReplyRules::EdgeRule07, &ReplyRules::EdgeRule08,
    &ReplyRules::EdgeRule09, &ReplyRules::EdgeRule10, &ReplyRules::EdgeRule11, &ReplyRules::EdgeRule12,
    &ReplyRules::EdgeRule13, &ReplyRules::EdgeRule14, &ReplyRules::EdgeRule15, &ReplyRules::EdgeRule16,
    &ReplyRules::EdgeRule17, &ReplyRules::EdgeRule18, &ReplyRules::EdgeRule19, &ReplyRules::EdgeRule20,
    &ReplyRules::EdgeRule21, &ReplyRules::EdgeRule22, &ReplyRules::EdgeRule23, &ReplyRules::EdgeRule24,
};

// The four unit steps, one of which is drawn as T, the step from X to N.
const FramePoint UNITS[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

TEST(ReplyRulesFuzz, EveryRuleOnRandomFramesReadsOnlyTheBoard)
{
    // Frames anywhere, also with X beyond the edge, in all eight orientations: the rules run far
    // past the mailbox border near the edges and corners.
    std::mt19937 rng(77);
    int proposals = 0;
    for (int size : SIZES) {
        for (int k = 0; k < POSITIONS / 3; ++k) {
            auto bench = MakeReplyBench();
            bench->board = RandomPosition(size, static_cast<int>(rng() % (size * size)), static_cast<unsigned>(rng()));
            SCOPED_TRACE(testing::Message() << size << "x" << size << "\n" << bench->board);
            RandomStatistics(*bench, rng, k % 2 ? 0 : 150);
            bench->SetMover(bench->board.ColorToMove(), k % 2 ? 0 : 150);
            const Snapshot before(bench->board);
            // Coordinates run from −2 to size + 1, so X may lie up to two lines outside the board.
            std::uniform_int_distribution<int> coordinate(-2, size + 1);
            for (int f = 0; f < FRAMES; ++f) {
                const FramePoint x{coordinate(rng), coordinate(rng)};
                const FramePoint t = UNITS[rng() % 4];
                // S is T turned either way, so the four T values times the two turns give eight
                // orientations.
                const FramePoint s = rng() % 2 ? FramePoint{-t.y, t.x} : FramePoint{t.y, -t.x};
                const FramePoint n = x + t;
                // The frame square: N = X + T and D = N + S.
                const FramePoint d = n + s;
                const ReplyFrame frame(bench->rules, x, d, n);
                bench->list.Clear();
                for (EdgeRule rule : EDGE_RULES)
                    (bench->rules.*rule)(frame);
                for (int h = 0; h < REPLY_HANDLER_COUNT; ++h)
                    bench->rules.RunHandler(static_cast<ReplyHandler>(h), x, d, n);
                bench->rules.EdgeReplyBeyond(frame);
                bench->rules.ExtendBeyond(frame);
                bench->rules.AnswerCornerEye(frame);
                bench->rules.AnswerAtPair(x, n);
                // Also the pair formed by X and its other neighbour, X + S.
                bench->rules.AnswerAtPair(x, x + s);
                bench->rules.SaveEdgeStone(x, n);
                // The point-based rules run only when PointAt gives a nonzero point for X.
                if (const int p = bench->rules.PointAt(x.x, x.y); p != 0) {
                    bench->rules.CaptureNextTo(p);
                    bench->rules.BreakOpponentHalfEye(p);
                    bench->rules.GuardOwnHalfEye(p);
                }
                // Rules called on arbitrary frames may propose occupied points, so only board
                // membership and weights are checked.
                ExpectBoardPoints(*bench, false);
                proposals += bench->list.count;
            }
            EXPECT_TRUE(before.Matches(bench->board));
        }
    }
    EXPECT_GT(proposals, 0);
}

// The playout's own step, counting the policy moves that the board would refuse, by stage.
TEST(ReplyRulesFuzz, PlayoutsWithTheRulesEndAndRarelyProposeIllegalMoves)
{
    std::mt19937 rng(5);
    for (int size : {9, 19}) {
        // Sanitizer builds play a quarter of the games: 30 on 9x9 and 5 on 19x19.
        const int games = (size == 9 ? 120 : 20) / (RUN_SCALE > 1 ? 4 : 1);
        long moves = 0;
        long illegal = 0;
        long illegalByType[8] = {};
        long byType[8] = {};
        for (int g = 0; g < games; ++g) {
            TuqBoard board = RandomPosition(size, static_cast<int>(rng() % (size * size / 2)), static_cast<unsigned>(rng()));
            Playout playout(&board, static_cast<unsigned>(rng()));
            // A game still running after 2 * size² steps fails the check below.
            const int limit = 2 * size * size;
            int passes = 0;
            int step = 0;
            for (; step < limit && passes < 3; ++step) {
                const int c = board.ColorToMove();
                const int move = playout.ChooseMove();
                ++moves;
                ++byType[playout.moveType];
                const bool legal = move == POINT_PASS || board.IsLegal(move, c);
                if (!legal) {
                    ++illegal;
                    ++illegalByType[playout.moveType];
                }
                // An illegal proposal is played as a pass, so the game goes on and counts it
                // toward the three passes.
                board.Play(legal ? move : POINT_PASS, c);
                // The pass run resets only on a legal move that is not a pass.
                passes = legal && move != POINT_PASS ? 0 : passes + 1;
            }
            EXPECT_LT(step, limit) << "a playout of " << size << "x" << size << " did not end by passes";
        }
        std::cout << size << "x" << size << ": " << moves << " policy moves, " << illegal << " illegal (reply rules "
                  << illegalByType[MOVE_TYPE_REPLY_RULES] << " of " << byType[MOVE_TYPE_REPLY_RULES] << ", shapes "
                  << illegalByType[MOVE_TYPE_SHAPE] << " of " << byType[MOVE_TYPE_SHAPE] << ")" << std::endl;
        // illegal * 100 < moves means under 1%. For example, 3 illegal moves in 400 pass, and 4
        // illegal moves in 400 fail.
        EXPECT_LT(illegal * 100, moves) << "more than 1% of the policy moves are illegal";
    }
}

}  // namespace
