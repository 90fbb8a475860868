// Reply rules: ownership filters, the steps of Generate and GenerateShapes, and hand-derived cases
// of the edge-shape framework and second-level rules.

#include <gtest/gtest.h>

#include <algorithm>

#include "ReplyRulesTestUtil.h"

namespace {

constexpr int B = COLOR_BLACK;
constexpr int W = COLOR_WHITE;

// Records the block dispatches.
struct BlockCount : ReplyTrace {
    int blocks = 0;
    void OnBlock(ReplyBlock, int, int, int) override { ++blocks; }
};

// ---- Ownership filters ----

struct FilterCase {
    int mover;
    int playouts;
    int balance;        // Black-owned minus White-owned runs at the point
    bool areaAdds;      // AddUnlessOpponentArea
    bool settledAdds;   // AddUnlessSettled
};

TEST(ReplyRulesFilter, OwnershipMarginsFromTheHundredthRun)
{
    const FilterCase cases[] = {
        // Below 100 runs nothing is filtered.
        {B, 99, -99, true, true},
        {B, 99, 99, true, true},
        {W, 99, 99, true, true},
        // At 100 the margin must exceed half the runs.
        {B, 100, -51, false, false},
        {B, 100, -50, true, true},
        {W, 100, 51, false, false},
        {W, 100, 50, true, true},
        // Settled: the mover owned it in every run; all but one is still open.
        {B, 100, 100, true, false},
        {B, 100, 99, true, true},
        {B, 100, 98, true, true},
        {W, 100, -100, true, false},
        {W, 100, -99, true, true},
        {B, 1000, -501, false, false},
        {B, 1000, -500, true, true},
        {B, 1001, -500, true, true},
        {B, 1001, -501, false, false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mover " << c.mover << " playouts " << c.playouts << " balance " << c.balance);
        auto bench = MakeReplyBench();
        bench->board = EmptyBoard(9);
        const int p = PointOf("E5");
        bench->stats[p].balance = c.balance;
        bench->SetMover(c.mover, c.playouts);
        EXPECT_EQ(bench->rules.AddUnlessOpponentArea(p), c.areaAdds);
        EXPECT_EQ(bench->WeightOf(p), c.areaAdds ? 5 : 0);
        bench->list.Clear();
        EXPECT_EQ(bench->rules.AddUnlessSettled(p), c.settledAdds);
        EXPECT_EQ(bench->WeightOf(p), c.settledAdds ? 5 : 0);
    }
}

TEST(ReplyRulesFilter, StatisticsAreReadThroughThePlayoutsPointer)
{
    auto bench = MakeReplyBench();
    bench->board = EmptyBoard(9);
    PointStats other[BOARD_CELLS] = {};
    const int p = PointOf("C3");
    other[p].balance = -80;
    bench->SetMover(B, 100);
    EXPECT_TRUE(bench->rules.AddUnlessOpponentArea(p));
    bench->statsPointer = other;   // the playout swapped its table
    EXPECT_FALSE(bench->rules.AddUnlessOpponentArea(p));
}

TEST(ReplyRulesCandidates, RemoveTakesOutTwoEntriesAndAddsStopAtTheListsEnd)
{
    auto bench = MakeReplyBench();
    bench->board = EmptyBoard(9);
    const int p = PointOf("D4");
    for (int i = 0; i < 3; ++i)
        bench->rules.AddCandidate5(p);
    bench->rules.AddCandidate100(PointOf("E4"));
    bench->rules.RemoveCandidateTwice(p);
    EXPECT_EQ(bench->EntriesOf(p), 1);
    EXPECT_EQ(bench->WeightOf("E4"), 100);

    for (int i = 0; i < CandidateList::CAPACITY + 50; ++i)
        bench->rules.AddCandidate5(p);
    EXPECT_EQ(bench->list.count, CandidateList::CAPACITY);
}

// ---- Generate ----

// A White chain of three stones that the last move left with two liberties, caught in a ladder.
const std::vector<std::string> LADDER = {
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . X X . . . . .",
    ". X O O a . . . .",
    ". . X X X X . . .",
};

TEST(ReplyRulesGenerate, LadderCaptureOfTheLastMoveEndsGenerateOnlyWhenAdded)
{
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused by the ownership filter" : "accepted");
        auto bench = MakeReplyBench();
        const Diagram d = MakeDiagram(LADDER);
        bench->SetUp(d, B, d.At('a'));
        const int m = bench->rules.CapturingMove(d.At('a'));
        ASSERT_NE(m, 0);
        BlockCount trace;
        bench->rules.trace = &trace;
        int playouts = 0;
        if (refused) {
            playouts = 100;
            bench->stats[m].balance = -100;
        }
        bench->rules.Generate(B, playouts);
        if (!refused) {
            EXPECT_EQ(bench->Entries(), TuqMove(m).ToString() + ":5");
            EXPECT_EQ(trace.blocks, 0);   // no edge shape after the capture
        } else {
            EXPECT_EQ(bench->EntriesOf(m), 0);
            EXPECT_GT(trace.blocks, 0);
        }
    }
}

TEST(ReplyRulesGenerate, DoubleAtariLeavesOnlyTheCaptureOfTheLastMove)
{
    // White's D3 ataris C3-C2 and E3, but its own chain D3-D2 is left with the liberty E2.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . X . . . . .",
        ". . O X O . . . .",
        ". O X a X O . . .",
        ". . X O . . . . .",
        ". . O X . . . . .",
    });
    auto bench = MakeReplyBench();
    bench->SetUp(d, B, d.At('a'));
    bench->rules.ReplyToOwnChains();
    EXPECT_EQ(bench->Entries(), "E2:5");

    bench->list.Clear();
    bench->rules.Generate(B, 0);
    ASSERT_GT(bench->list.count, 0);
    EXPECT_EQ(bench->list.moves[0], PointOf("E2"));
    EXPECT_EQ(bench->list.weights[0], 5);
}

struct SaveCase {
    const char* name;
    std::vector<std::string> rows;
    const char* entries;
};

TEST(ReplyRulesGenerate, SavingAChainInAtariWeighsOneFiveOrTen)
{
    const SaveCase cases[] = {
        {"two stones extend with weight 1",
         {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
          ". . O O . . . . .", ". O X X . . . . .", ". . O a . . . . .", ". . . . . . . . ."},
         "E3:1"},
        {"three stones extend with weight 5",
         {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
          ". O O O . . . . .", "O X X X . . . . .", ". O O a . . . . .", ". . . . . . . . ."},
         "E3:5"},
        {"an attacker in atari is taken with weight 10",
         {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
          ". X O O . . . . .", "X O X X . . . . .", ". . O a . . . . .", ". . . . . . . . ."},
         "B2:10 E3:1"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Diagram d = MakeDiagram(c.rows);
        auto bench = MakeReplyBench();
        bench->SetUp(d, B, d.At('a'));
        bench->rules.ReplyToOwnChains();
        EXPECT_EQ(bench->Entries(), c.entries);
    }
}

TEST(ReplyRulesGenerate, CaptureNextToATwoLibertyChainStandsTwice)
{
    // Black's C3-E3 has the liberties C2 and F3 and is caught by White's C2; White's B2-B3 beside
    // it is in atari at C2. The capture is proposed twice and no liberty is.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". X O O O O . . .",
        "X O X X X . O . .",
        "X O . O a . . . .",
        ". X . . . . . . .",
    });
    auto bench = MakeReplyBench();
    bench->SetUp(d, B, d.At('a'));
    ASSERT_NE(bench->rules.CapturingMove(PointOf("C3")), 0);
    bench->rules.ReplyToOwnChains();
    EXPECT_EQ(bench->Entries(), "C2:5 C2:5");
}

// Black surrounds the White shape, leaving one liberty at the capture point, and takes it;
// White is to move.
void CaptureShape(ReplyBench& bench, const std::vector<int>& shape, int capture)
{
    TuqBoard& board = bench.board;
    board = EmptyBoard(9);
    for (int p : shape)
        board.AddStone(p, W);
    for (int p : shape)
        for (int step : NEIGHBOR_STEPS) {
            const int q = p + step;
            if (board.Cell(q) == COLOR_EMPTY && q != capture)
                board.AddStone(q, B);
        }
    board.position.colorToMove = B;
    board.Play(capture, B);
    ASSERT_EQ(board.position.capturedChains, 1);
    ASSERT_EQ(board.position.capturedStones, static_cast<int>(shape.size()));
    bench.SetMover(W);
}

struct AfterCaptureCase {
    const char* name;
    const char* shape;
    const char* capture;
    const char* added;   // "" for nothing
};

TEST(ReplyRulesGenerate, AfterACaptureTheVitalPointIsPlayedBack)
{
    const AfterCaptureCase cases[] = {
        {"three in a row: the middle", "D5 E5 F5", "G5", "E5"},
        {"bent three: the bend", "D5 E5 E6", "E4", "E5"},
        {"four with a centre of three", "D5 E5 F5 E6", "E4", "E5"},
        {"square four: nothing", "D5 E5 D6 E6", "F5", ""},
        {"straight four: nothing", "C5 D5 E5 F5", "G5", ""},
        {"bent four in the corner: the second line's first point", "A1 B1 C1 A2", "D1", "B1"},
        {"cross of five: the centre", "E5 D5 F5 E4 E6", "E3", "E5"},
        {"bulky five: the point of three", "D5 E5 D6 E6 D7", "C7", "D6"},
        {"rectangle of six: nothing", "D5 E5 F5 D6 E6 F6", "G5", ""},
        {"rabbity six: the centre", "E5 D5 F5 E4 E6 F6", "E3", "E5"},
    };
    for (const AfterCaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto bench = MakeReplyBench();
        CaptureShape(*bench, ParsePoints(c.shape), PointOf(c.capture));
        bench->rules.ReplyAfterCapture();
        EXPECT_EQ(bench->Entries(), *c.added ? std::string(c.added) + ":5" : "");
    }
}

TEST(ReplyRulesGenerate, AfterACaptureEqualCountsKeepTheirLinkOrderAtTheTop)
{
    // Points 1, 2, 3, ... in link order with their empty-neighbour counts; the first two after
    // sorting, the first of equal counts first.
    struct Case {
        std::vector<int> counts;
        int first;
        int second;
    };
    const Case cases[] = {
        {{1, 2, 2, 3}, 4, 2},
        {{2, 2, 3}, 3, 2},
        {{1, 2, 1, 2}, 2, 4},
        {{2, 2, 2, 2}, 1, 2},
        {{3, 2, 3, 1, 3, 2}, 1, 3},
        {{1, 1, 2, 2, 1}, 3, 4},
    };
    for (const Case& c : cases) {
        std::vector<int> points;
        for (size_t i = 0; i < c.counts.size(); ++i)
            points.push_back(static_cast<int>(i) + 1);
        std::vector<int> counts = c.counts;
        ReplyRules::SortCapturedPoints(points.data(), counts.data(), static_cast<int>(points.size()));
        EXPECT_EQ(points[0], c.first);
        EXPECT_EQ(points[1], c.second);
        EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()));
    }
}

TEST(ReplyRulesGenerate, FirstLineLastMoveRunsNoRepliesAroundIt)
{
    // E2 lies between two Black stones, with a White stone of another chain beyond it: a reply
    // around a last move off the first line. Here the last move E1 is on the first line.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . O . . . .",
        ". . . X . X . . .",
        ". . . . a . . . .",
    });
    auto bench = MakeReplyBench();
    bench->SetUp(d, B, d.At('a'));
    bench->rules.ReplyAroundLastMove(d.At('a'));
    ASSERT_EQ(bench->Entries(), "E2:5");   // what the step would add

    bench->list.Clear();
    bench->rules.Generate(B, 0);
    EXPECT_EQ(bench->EntriesOf("E2"), 0);
}

TEST(ReplyRulesGenerateShapes, FirstLineLastMoveAddsNothing)
{
    // White's half eye at E2 next to the last move E1; breaking it would be F3.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . X O . X . .",
        ". . . O . O . . .",
        ". . . O a O . . .",
    });
    auto bench = MakeReplyBench();
    bench->SetUp(d, B, d.At('a'));
    bench->rules.ReplyAroundEyes(d.At('a'));
    ASSERT_EQ(bench->Entries(), "F3:5");   // what the eye rule would add

    bench->list.Clear();
    bench->rules.GenerateShapes(B, 0);
    EXPECT_EQ(bench->list.count, 0);
}

TEST(ReplyRulesGenerateShapes, GuardOwnHalfEyeAnswersForTheLastDiagonalExamined)
{
    // Black's eye at E5; White could play at D6 and F6, the only empty diagonals.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . X . . . .",
        ". . . X . X . . .",
        ". . . X X X . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
    });
    for (bool lastRefused : {false, true}) {
        SCOPED_TRACE(lastRefused ? "F6 refused" : "D6 refused");
        auto bench = MakeReplyBench();
        bench->SetUp(d, B);
        bench->SetMover(B, 100);
        bench->stats[PointOf(lastRefused ? "F6" : "D6")].balance = -100;
        const bool answer = bench->rules.GuardOwnHalfEye(PointOf("E5"));
        EXPECT_EQ(answer, !lastRefused);
        EXPECT_EQ(bench->list.count, 1);
    }
}

// ---- Edge-shape handlers and second-level rules ----

TEST(ReplyRulesEdge, ShapeOMEEClimbsToDWhenShutIn)
{
    // X B1 White, N C1 Black, S B2 and D C2 empty; (2,0) D1, (2,1) D2, (1,2) C3, (0,2) B3 White.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". O O . . . . . .",
        ". . . O . . . . .",
        ". O X O . . . . .",
    });
    for (int playouts : {99, 100}) {
        SCOPED_TRACE(playouts);
        auto bench = MakeReplyBench();
        bench->SetUp(d, B);
        bench->SetMover(B, playouts);
        bench->stats[PointOf("C2")].balance = playouts;   // Black's in every run so far
        bench->rules.ShapeOMEE(bench->Frame("B1", "C2", "C1"));
        EXPECT_EQ(bench->Entries(), playouts < 100 ? "C2:5" : "");
    }
}

TEST(ReplyRulesEdge, ShapeOMEEWithdrawsSWhenTheExtensionAnswers)
{
    // X B1 White, N C1 Black; the own stones A2, B3, C3, D2 around S B2; the extension looks up
    // the A column from A2 and settles B4.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". X X . . . . . .",
        "X . . X . . . . .",
        ". O X . . . . . .",
    });
    auto bench = MakeReplyBench();
    bench->SetUp(d, B);
    const int s = PointOf("B2");
    bench->rules.AddCandidate5(s);   // earlier proposals of S
    bench->rules.AddCandidate5(s);
    bench->rules.AddCandidate5(s);
    bench->rules.ShapeOMEE(bench->Frame("B1", "C2", "C1"));
    EXPECT_EQ(bench->EntriesOf(s), 1);   // at most two entries go
    EXPECT_GT(bench->EntriesOf("B4"), 0);
}

TEST(ReplyRulesEdge, RepeatedProposalsAddUp)
{
    // EdgeRule12 on X A1, N B1 proposes B1 in seven of its rules; here rule 1 (B1 is safe for
    // Black) and rule 3 (D1 empty below White's D2) both fire.
    const Diagram d = MakeDiagram({
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . . . . . . .",
        ". . . O . . . . .",
        ". . . . . . . . .",
    });
    auto bench = MakeReplyBench();
    bench->SetUp(d, B);
    bench->rules.EdgeRule12(bench->Frame("A1", "B2", "B1"));
    EXPECT_EQ(bench->EntriesOf("B1"), 2);
    EXPECT_EQ(bench->WeightOf("B1"), 10);
}

struct EdgeRuleCase {
    const char* name;
    void (ReplyRules::*rule)(const ReplyFrame&);
    std::vector<std::string> rows;
    const char* x;
    const char* d;
    const char* n;
    const char* entries;
};

TEST(ReplyRulesEdge, SecondLevelRulesByHand)
{
    const std::vector<std::string> empty(9, ". . . . . . . . .");
    auto rows = [&](std::initializer_list<const char*> bottom) {
        std::vector<std::string> r(empty.begin(), empty.end() - static_cast<long>(bottom.size()));
        for (const char* row : bottom)
            r.push_back(row);
        return r;
    };
    const EdgeRuleCase cases[] = {
        {"EdgeRule05 takes the first-line point under an opponent-ringed point", &ReplyRules::EdgeRule05,
         rows({". . . O . . . . .", ". . O . O . . . .", ". . . . O . . . ."}), "A1", "B2", "B1", "D1:5"},
        {"EdgeRule05 needs three opponent neighbours", &ReplyRules::EdgeRule05,
         rows({". . . O . . . . .", ". . . . O . . . .", ". . . . O . . . ."}), "A1", "B2", "B1", ""},
        {"EdgeRule03 rule 1: the opponent stone beside N is in atari", &ReplyRules::EdgeRule03,
         rows({". . X . . . . . .", ". . O X . . . . ."}), "A1", "B2", "B1", "B1:5"},
        {"EdgeRule03 rule 2: an empty corner beyond N, in a frame facing west", &ReplyRules::EdgeRule03,
         rows({"X . . . . . . . .", ". . . . . . . . ."}), "C1", "B2", "B1", "B1:5"},
        {"EdgeRule09 rule 2: the safe second-line point", &ReplyRules::EdgeRule09,
         rows({". . . O . . . . .", ". . . O . . . . ."}), "A1", "B2", "B1", "C2:5"},
        {"EdgeRule09 rule 3 only after rule 2 failed", &ReplyRules::EdgeRule09,
         rows({". . O . . . . . .", ". O . O . . . . .", ". . . O . . . . ."}), "A1", "B2", "B1", "C1:5"},
        {"EdgeRule13 rule 1 runs EdgeRule07 on its own block and skips rules 2, 3 and 6",
         &ReplyRules::EdgeRule13, rows({". . . O O . . . .", ". . . . . . . . ."}), "A1", "B2", "B1", "B1:5"},
        {"EdgeRule20 rule 2 runs EdgeRule03", &ReplyRules::EdgeRule20,
         rows({". O X . . . . . .", ". . O X . . . . ."}), "A1", "B2", "B1", "B1:5"},
        {"EdgeRule06 reaches past the board's edge and proposes nothing", &ReplyRules::EdgeRule06,
         rows({". . . . . . . O O", ". . . . . . . . X"}), "D1", "E2", "E1", ""},
    };
    for (const EdgeRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto bench = MakeReplyBench();
        bench->SetUp(MakeDiagram(c.rows), B);
        (bench->rules.*c.rule)(bench->Frame(c.x, c.d, c.n));
        EXPECT_EQ(bench->Entries(), c.entries);
    }
}

TEST(ReplyRulesEdge, FramePointsOffTheBoardReadAsBorder)
{
    auto bench = MakeReplyBench();
    bench->board = EmptyBoard(9);
    bench->SetMover(B);
    // X at J1 looking east and up: everything right of J lies off the board, eight steps out too.
    const ReplyFrame f = bench->Frame("J1", "K2", "K1");
    EXPECT_EQ(f.At(0, 0), PointOf("J1"));
    EXPECT_EQ(f.At(0, 1), PointOf("J2"));
    for (int a = 1; a <= 8; ++a)
        for (int b = -2; b <= 8; ++b) {
            EXPECT_EQ(f.At(a, b), 0);
            EXPECT_FALSE(f.O(a, b) || f.M(a, b) || f.E(a, b));
            EXPECT_TRUE(f.NotO(a, b) && f.NotM(a, b) && f.NotE(a, b));
            EXPECT_EQ(f.m(a, b) + f.o(a, b) + f.e(a, b) + f.lib(a, b) + f.size(a, b) + f.cross(a, b) + f.line(a, b), 0);
            EXPECT_FALSE(f.IsOwnSafeMove(a, b) || f.IsChainCaptured(a, b) || f.CapturingMove(a, b) != 0);
            EXPECT_FALSE(f.Area(a, b) || f.Settled(a, b));
        }
    EXPECT_FALSE(f.AnswerAtPair(1, 0, 2, 0));
    EXPECT_EQ(bench->list.count, 0);
    // Below row 1 too, and a turned frame: t up the J column, s to the west.
    const ReplyFrame g = bench->Frame("J1", "H2", "J2");
    EXPECT_EQ(g.At(0, 1), PointOf("H1"));
    EXPECT_EQ(g.At(-1, 0), 0);
    EXPECT_EQ(g.At(0, -1), 0);
}

}  // namespace
