// The edge-shape handlers for an opponent pair at X and S, run directly on a block of crafted
// positions. Every expected list was worked out by hand from the rule lists: which rules match,
// in which order they propose, and through which ownership filter. Each case also runs with the
// colours exchanged, and a fuzz run over random positions calls the handlers on every edge block
// that carries their colours.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ReplyRulesTestUtil.h"

namespace {

using Handler = void (ReplyRules::*)(const ReplyFrame&);

// Runs the handler on the block (X, D, N) with an emptied candidate list.
void RunHandler(ReplyBench& bench, Handler handler, int x, int d, int n)
{
    bench.list.Clear();
    const ReplyFrame f(bench.rules, FramePoint::Of(x), FramePoint::Of(d), FramePoint::Of(n));
    (bench.rules.*handler)(f);
}

// A proposal: its point and the filter it went through, 'a' for the opponent-area filter and
// 's' for the settled filter.
struct Proposal {
    std::string point;
    char filter;
};

std::vector<Proposal> ParseProposals(const std::string& text)
{
    std::vector<Proposal> proposals;
    std::istringstream in(text);
    std::string item;
    while (in >> item)
        proposals.push_back({item.substr(0, item.size() - 2), item.back()});
    return proposals;
}

std::string Entries(const std::vector<Proposal>& proposals, bool settledToo)
{
    std::string text;
    for (const Proposal& p : proposals) {
        if (p.filter == 's' && !settledToo)
            continue;
        if (!text.empty())
            text += ' ';
        text += p.point + ":5";
    }
    return text;
}

std::vector<std::string> SwapColors(std::vector<std::string> rows)
{
    for (std::string& row : rows)
        for (char& ch : row)
            ch = ch == 'X' ? 'O' : ch == 'O' ? 'X' : ch;
    return rows;
}

// The mover plays X stones and the opponent O stones (Black and White, then the other way
// round). The block is given by the points X, D and N of the handler's frame.
struct HandlerCase {
    const char* name;
    Handler handler;
    std::vector<std::string> rows;   // top row first
    const char* x;
    const char* d;
    const char* n;
    const char* expected;            // "E2:a D3:s": proposals in list order with their filter
};

void PrintTo(const HandlerCase& hc, std::ostream* os)
{
    *os << hc.name;
}

class OpponentPairHandlerTest : public ::testing::TestWithParam<HandlerCase> {};

// With fewer than 100 playouts every proposal stands in the list with weight 5. With 100
// playouts after which the mover owned every proposed point each time, the settled filter
// refuses and the area filter still adds; when the opponent owned them, both refuse.
TEST_P(OpponentPairHandlerTest, ProposesTheExpectedPointsThroughTheirFilters)
{
    const HandlerCase& hc = GetParam();
    const std::vector<Proposal> proposals = ParseProposals(hc.expected);
    for (int mover : {COLOR_BLACK, COLOR_WHITE}) {
        SCOPED_TRACE(mover == COLOR_BLACK ? "mover Black" : "mover White");
        auto bench = MakeReplyBench();
        const Diagram diagram = MakeDiagram(mover == COLOR_BLACK ? hc.rows : SwapColors(hc.rows), mover);
        bench->board = diagram.board;
        const int x = PointOf(hc.x);
        const int d = PointOf(hc.d);
        const int n = PointOf(hc.n);

        bench->SetMover(mover, 0);
        RunHandler(*bench, hc.handler, x, d, n);
        EXPECT_EQ(bench->Entries(), Entries(proposals, true)) << "no filter";

        const int sign = mover == COLOR_BLACK ? 1 : -1;
        for (const Proposal& p : proposals)
            bench->stats[PointOf(p.point.c_str())].balance = 100 * sign;
        bench->SetMover(mover, 100);
        RunHandler(*bench, hc.handler, x, d, n);
        EXPECT_EQ(bench->Entries(), Entries(proposals, false)) << "points always the mover's";

        for (const Proposal& p : proposals)
            bench->stats[PointOf(p.point.c_str())].balance = -100 * sign;
        RunHandler(*bench, hc.handler, x, d, n);
        EXPECT_EQ(bench->Entries(), "") << "points the opponent's";
    }
}

const HandlerCase CASES[] = {
    // EdgeRule20 on the block moved one step along: B1 empty beside the opponent's B2, its own
    // stone A2 above the corner (its EdgeRule03).
    {"OMOO_ShiftedBlockAnswersBesideTheCorner", &ReplyRules::ShapeOMOO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "XOOO.....",
      "..XO....."},
     "D1", "C2", "C1", "B1:a"},
    // Rule 13: the mover's stone F2 makes E2 safe between the opponent's E1 and D2.
    {"OEOO_SafeMoveBetweenOpponentStones", &ReplyRules::ShapeOEOO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "..OO.X...",
      "..O.O...."},
     "C1", "D2", "D1", "E2:a"},
    // Rule 1: EdgeRule24 on the block moved one step along, with the mover's E1 beside N, runs
    // EdgeRule08, which breaks the opponent's eye-like E3 from below at E2.
    {"OEOO_ShiftedBlockBreaksEyeFromBelow", &ReplyRules::ShapeOEOO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "...OOO...",
      "...O.O...",
      "..OO.O...",
      "..O.XO..."},
     "C1", "D2", "D1", "E2:a"},
    // Rule 13 holds: E2 is the mover's half eye and GuardOwnHalfEye guards it at D3. Rule 15,
    // whose own conditions hold too (E2 would make a rabbity six and be captured), is skipped.
    {"OOMO_HalfEyeGuardedInsteadOfNakade", &ReplyRules::ShapeOOMO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "....OO...",
      "....XXO..",
      "..OX.XO..",
      "..OOX.X.."},
     "C1", "D2", "D1", "D3:s"},
    // Rule 13 fails (two opponent diagonals), rule 14 fills the safe point E2.
    {"OOMO_SafeFillAfterNoHalfEye", &ReplyRules::ShapeOOMO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "...OX....",
      "..OX.X...",
      "..OOX...."},
     "C1", "D2", "D1", "E2:s"},
    // Rules 13 and 14 fail; rule 15 fills E2, an unsafe but legal move that makes a cross.
    {"OOMO_NakadeFillAfterRules13And14", &ReplyRules::ShapeOOMO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "...OXO...",
      "..OX.XO..",
      "..OOXO..."},
     "C1", "D2", "D1", "E2:a"},
    // Rule 8: E1 under the mover's E2, with the opponent's wall beyond.
    {"OMMO_DescentUnderOwnStone", &ReplyRules::ShapeOMMO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "...OO....",
      "..OXXOO..",
      "..OX....."},
     "C1", "D2", "D1", "E1:a"},
    // Rule 10: S is captured whatever happens, and ExtendBeyond, looking the other way from
    // E1, extends to C2.
    {"OMMO_MirroredExtensionAfterCapturedPair", &ReplyRules::ShapeOMMO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "....XX...",
      "...X.OX..",
      "....XOX.."},
     "F1", "G2", "G1", "C2:s"},
    // Rule 27 saves the mover's A2 along the edge at A3 (SaveEdgeStone); rule 28 plays the safe
    // C1, and so rule 29, whose edge reply at A3 holds as well, is skipped.
    {"OEMO_SafeEdgeMoveSkipsTheEdgeReply", &ReplyRules::ShapeOEMO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".X.......",
      ".X.......",
      ".OX......",
      "XOX......",
      ".O......."},
     "B1", "A2", "A1", "A3:a C1:s"},
    // C1 would be a suicide, so rule 28 fails and rule 29 answers at A3 after rule 27.
    {"OEMO_EdgeReplyAfterUnsafeEdgeMove", &ReplyRules::ShapeOEMO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".X.......",
      ".XO......",
      ".OXO.....",
      "XOXO.....",
      ".O.O....."},
     "B1", "A2", "A1", "A3:a A3:a"},
    // Rule 9: D3 is the opponent's false eye between the mover's C4 and E4.
    {"OOEO_OpponentFalseEyeFilled", &ReplyRules::ShapeOOEO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "..XOX....",
      "..O.O....",
      "..O.O....",
      "..OOO...."},
     "C1", "D2", "D1", "D3:a"},
    // Rule 1: EdgeRule16 on the block moved one step along reaches J2 beside the corner.
    {"OOEO_ShiftedBlockReachesTheCorner", &ReplyRules::ShapeOOEO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "......OO.",
      ".....O...",
      ".....OOO."},
     "F1", "G2", "G1", "J2:a"},
    // Rule 4: F1 is the opponent's eye-like point and D2 a self-atari, so E1; rule 5 is skipped.
    {"OMEO_EyeLikePointAnswered", &ReplyRules::ShapeOMEO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "...O.....",
      "..O.OOO..",
      "..OX..O.."},
     "C1", "D2", "D1", "E1:a"},
    // F1 is not eye-like, so rule 5 runs AnswerAtPair at G1-H1: the mover's G1 is saved by
    // capturing J1-J2 at H1.
    {"OMEO_PairAnsweredAfterNoEyeLikePoint", &ReplyRules::ShapeOMEO,
     {".........",
      ".........",
      ".........",
      ".........",
      ".........",
      ".........",
      "...O....X",
      "..O.OOOXO",
      "..OX..X.O"},
     "C1", "D2", "D1", "H1:a"},
    // Rule 34 with G (corner J1 empty, J2 the mover's, J3 empty): the safe J4.
    {"OEEO_CornerShapeSafePointAbove", &ReplyRules::ShapeOEEO,
     {".........",
      ".........",
      ".........",
      ".........",
      "........X",
      ".......O.",
      ".....OOO.",
      ".....O.XX",
      ".....O.O."},
     "F1", "G2", "G1", "J4:a"},
    // Rule 34 with G, but F3 is empty: D at G2 instead.
    {"OEEO_CornerShapeOtherwiseD", &ReplyRules::ShapeOEEO,
     {".........",
      ".........",
      ".........",
      ".........",
      "........X",
      ".......O.",
      "......OO.",
      ".....O.XX",
      ".....O.O."},
     "F1", "G2", "G1", "G2:a"},
    // Rule 34 without G (J1 taken): H1 is in atari, so N at G1.
    {"OEEO_WithoutCornerShapeCaptureAtN", &ReplyRules::ShapeOEEO,
     {".........",
      ".........",
      ".........",
      ".........",
      "........X",
      ".......O.",
      ".....OOO.",
      ".....O.XX",
      ".....O.OX"},
     "F1", "G2", "G1", "G1:a"},
    // Rule 34 without G (J3 the opponent's), H1 not in atari: G2 makes a killing three; rule 38
    // proposes G2 again.
    {"OEEO_WithoutCornerShapeNakadeAtD", &ReplyRules::ShapeOEEO,
     {".........",
      ".........",
      ".........",
      ".........",
      "........X",
      ".......O.",
      ".....OOOO",
      ".....O.XX",
      ".....O.O."},
     "F1", "G2", "G1", "G2:a G2:a"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OpponentPairHandlerTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

// The handlers by the colours of N and D (X and S are the opponent's), as MatchBlockOO and the
// turned calls of the other dispatchers reach them.
Handler HandlerFor(int nColor, int dColor, int mover)
{
    const int o = 3 - mover;
    if (nColor == mover && dColor == o) return &ReplyRules::ShapeOMOO;
    if (nColor == COLOR_EMPTY && dColor == o) return &ReplyRules::ShapeOEOO;
    if (nColor == o && dColor == mover) return &ReplyRules::ShapeOOMO;
    if (nColor == mover && dColor == mover) return &ReplyRules::ShapeOMMO;
    if (nColor == COLOR_EMPTY && dColor == mover) return &ReplyRules::ShapeOEMO;
    if (nColor == o && dColor == COLOR_EMPTY) return &ReplyRules::ShapeOOEO;
    if (nColor == mover && dColor == COLOR_EMPTY) return &ReplyRules::ShapeOMEO;
    if (nColor == COLOR_EMPTY && dColor == COLOR_EMPTY) return &ReplyRules::ShapeOEEO;
    return nullptr;
}

// Every block on every edge of random positions, in both directions along the edge, with the
// handler its colours call for: the handlers read only through the checked frame (the sanitizer
// build would catch a read beside the board arrays) and propose only empty board points.
TEST(OpponentPairHandlerFuzz, RandomPositionsProposeOnlyEmptyPoints)
{
#ifdef TUQ_SANITIZED
    constexpr int POSITIONS = 60;
#else
    constexpr int POSITIONS = 300;
#endif
    auto bench = MakeReplyBench();
    std::mt19937 random(2024);
    long calls = 0;
    long proposals = 0;
    for (int size : {5, 7, 9, 13, 19}) {
        for (int position = 0; position < POSITIONS; ++position) {
            const int moves = static_cast<int>(random() % (size * size));
            bench->board = RandomPosition(size, moves, static_cast<unsigned>(random()));
            const TuqBoard& board = bench->board;
            for (int mover : {COLOR_BLACK, COLOR_WHITE}) {
                bench->SetMover(mover, 0);
                for (int x = FIRST_POINT; x <= LAST_POINT; ++x) {
                    if (!board.IsOnBoard(x) || board.Cell(x) != 3 - mover)
                        continue;
                    for (int t : NEIGHBOR_STEPS) {
                        for (int s : NEIGHBOR_STEPS) {
                            if (s == t || s == -t)
                                continue;
                            const int n = x + t;
                            const int sPoint = x + s;
                            // X and N on the first line of the edge behind X, S inward.
                            if (!board.IsOnBoard(n) || !board.IsOnBoard(sPoint) || board.IsOnBoard(x - s)
                                || board.IsOnBoard(n - s) || board.Cell(sPoint) != 3 - mover)
                                continue;
                            const Handler handler = HandlerFor(board.Cell(n), board.Cell(n + s), mover);
                            if (handler == nullptr)
                                continue;
                            RunHandler(*bench, handler, x, n + s, n);
                            ++calls;
                            proposals += bench->list.count;
                            for (int i = 0; i < bench->list.count; ++i) {
                                const int p = bench->list.moves[i];
                                ASSERT_TRUE(board.IsOnBoard(p) && board.Cell(p) == COLOR_EMPTY)
                                    << "proposed " << TuqMove(p).ToString() << " on block X " << TuqMove(x).ToString()
                                    << " N " << TuqMove(n).ToString() << " size " << size;
                                ASSERT_EQ(bench->list.weights[i], 5);
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(calls, POSITIONS * 30);
    EXPECT_GT(proposals, 100);
}

}  // namespace
