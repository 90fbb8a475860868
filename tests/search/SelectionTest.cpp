/*
 * Tests for the statistics of tree nodes and for child selection: how NewChild seeds a child,
 * fixed-point conversion, Expand and RefinePriors, the urgency formula, value backup, AMAF credit,
 * criticality, and whole descents through Descend. SelectionTest gives each test a searcher with a
 * 5000-node pool and a FactorGuard that puts the two global weight factors back afterwards.
 * BackupTest adds a Playout on a finished 5 x 5 position whose result fields are written by hand,
 * so that UpdateValue, UpdateAmaf and UpdateCriticality can be checked against exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "SearchTestUtil.h"
#include "StoneSetup.h"
#include "TreeTestHelpers.h"
#include "playout/Playout.h"
#include "playout/PriorEvaluator.h"
#include "search/TuqSearcher.h"
#include "search/TuqSelection.h"

namespace {

// Turns a coordinate such as "C3", or "pass", into its point index.
int P(const char* text)
{
    return TuqMove(text).point;
}

// Restores the two global factors after a test that changes them.
class FactorGuard {
public:
    // Both factors are set through free functions and outlive any one test. Without this reset, a
    // test that changes one would skew the tests that run after it.
    ~FactorGuard()
    {
        SetAmafWeightFactor(1.0f);
        SetPriorWeightFactor(1.0f);
    }
};

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override { searcher = MakeSearcher(5000, 1, 1000); }

    // A node with the given statistics, outside any tree.
    static void SetStatistics(SearchNode& node, uint32_t samples, double valueSum, double prior, double amafSum,
                              int amafCount, uint32_t critical)
    {
        // Sums are stored in fixed point with VALUE_SCALE and the prior with PRIOR_SCALE, so the
        // double arguments are scaled and then truncated.
        node.valueSamples = samples;
        node.valueSum.Store(static_cast<int64_t>(valueSum * VALUE_SCALE));
        node.prior = static_cast<int32_t>(prior * PRIOR_SCALE);
        node.amafValueSum.Store(static_cast<int64_t>(amafSum * VALUE_SCALE));
        node.amafCount = amafCount;
        // All criticality counters get the same value.
        for (auto& count : node.criticalityCounts)
            count = critical;
    }

    std::unique_ptr<TuqSearcher> searcher;
    FactorGuard factors;
};

TEST_F(SelectionTest, ANewChildStartsWithItsPriorAsMeanAndTwelveAmafSamplesOfItsValue)
{
    // The second argument is both the prior and the starting value, and the third is the AMAF
    // value. 0.25 x 65536 gives 16384 in valueSum over one sample, 0.25 x 2^24 gives 4194304 in
    // prior, and the child starts with 12 AMAF samples of 256 each.
    SearchNode* child = searcher->NewChild(P("C3"), 0.25f, 0.5f, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->move, P("C3"));
    EXPECT_EQ(child->valueSamples.load(), 1u);
    EXPECT_EQ(child->valueSum.Load(), 16384);
    EXPECT_EQ(child->prior.load(), 4194304);
    EXPECT_EQ(child->amafCount.load(), 12 * 256);
    EXPECT_DOUBLE_EQ(child->AmafMean(), 0.5);
    // The seeded sample is not a visit: visits stays 0 while valueSamples is 1.
    EXPECT_EQ(child->visits.load(), 0u);
    EXPECT_EQ(child->FirstChild(), nullptr);
}

TEST_F(SelectionTest, ThePriorWeightFactorScalesOnlyThePriorField)
{
    // A factor of 0 zeroes the prior field, but the seeded value sample still gives a mean of
    // 0.25.
    SetPriorWeightFactor(0.0f);
    SearchNode* zero = searcher->NewChild(P("C3"), 0.25f, 0.5f, 0);
    EXPECT_EQ(zero->prior.load(), 0);
    EXPECT_DOUBLE_EQ(zero->MeanValue(), 0.25);
    SetPriorWeightFactor(2.0f);
    // A factor of 2 doubles 4194304 to 8388608.
    EXPECT_EQ(searcher->NewChild(P("C3"), 0.25f, 0.5f, 0)->prior.load(), 8388608);
    // Beyond the 32-bit range the fixed point saturates instead of overflowing.
    SetPriorWeightFactor(1000.0f);
    EXPECT_EQ(searcher->NewChild(P("C3"), 1.0f, 0.5f, 0)->prior.load(), std::numeric_limits<int32_t>::max());
    SetPriorWeightFactor(-1000.0f);
    EXPECT_EQ(searcher->NewChild(P("C3"), 1.0f, 0.5f, 0)->prior.load(), std::numeric_limits<int32_t>::min());
}

TEST_F(SelectionTest, FixedPointConversionTruncatesAndSaturates)
{
    // 0.8 x 2^24 is 13421772.8, which truncates toward zero. The tiny values on both sides also
    // truncate to 0, not to -1.
    EXPECT_EQ(ToPriorFixed(0.8), 13421772);
    EXPECT_EQ(ToPriorFixed(-0.5), -8388608);
    EXPECT_EQ(ToPriorFixed(1.0e-9), 0);
    EXPECT_EQ(ToPriorFixed(-1.0e-9), 0);
    EXPECT_EQ(ToPriorFixed(200.0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ToPriorFixed(-200.0), std::numeric_limits<int32_t>::min());
    // NaN maps to the minimum and infinity to the maximum, so no input gives an undefined
    // conversion.
    EXPECT_EQ(ToPriorFixed(std::nan("")), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ToPriorFixed(INFINITY), std::numeric_limits<int32_t>::max());
}

TEST_F(SelectionTest, ExpandMakesThePassChildFirstThenEveryUnfilteredEmptyPoint)
{
    TuqBoard board = EmptySearchBoard(7);
    PlayMoves(board, "D4 C3 E5");
    // The evaluator works on a copy, so computing the priors cannot change the board that Expand
    // reads.
    TuqBoard copy(board);
    PriorEvaluator evaluator(&copy);
    evaluator.ComputePriors(false);

    SearchNode* node = searcher->Root();
    // The caller claims the node first by moving it to NODE_EXPANDING. Expand then publishes the
    // children and moves it on to NODE_EXPANDED.
    ASSERT_TRUE(node->TryAdvanceState(NODE_EXPANDING));
    searcher->Expand(board, node, 0);
    EXPECT_EQ(node->expansionState.load(), NODE_EXPANDED);

    auto children = ChildrenOf(node);
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children[0]->move, POINT_PASS);
    // The pass child gets neither a prior nor a value.
    EXPECT_EQ(children[0]->prior.load(), 0);
    EXPECT_DOUBLE_EQ(children[0]->MeanValue(), 0.0);
    size_t next = 1;
    // Children follow the emptyPoints order, and a point whose light-mode prior is negative gets
    // no child.
    for (int i = 0; i < board.position.emptyCount; ++i) {
        const int p = board.position.emptyPoints[i];
        if (evaluator.priors[p] < 0.0f)
            continue;
        ASSERT_LT(next, children.size());
        SearchNode* child = children[next++];
        EXPECT_EQ(child->move, p);
        EXPECT_EQ(child->prior.load(), ToPriorFixed(evaluator.priors[p]));
        // The mean matches the prior only to within 1/65536, because the value sum has 65536 steps
        // per unit while the prior is finer.
        EXPECT_NEAR(child->MeanValue(), evaluator.priors[p], 1.0 / 65536);
        EXPECT_DOUBLE_EQ(child->AmafMean(), 0.5);
        EXPECT_EQ(child->amafCount.load(), 12 * 256);
    }
    EXPECT_EQ(next, children.size());
    EXPECT_LT(children.size(), size_t(board.position.emptyCount) + 1);  // some points are filtered
}

TEST_F(SelectionTest, AnExpansionWithoutRoomForAllChildrenLeavesALeafToExpandLater)
{
    searcher = MakeSearcher(20, 1, 1000);  // the root and 19 more nodes
    TuqBoard board = EmptySearchBoard(7);
    PlayMoves(board, "D4 C3 E5");
    SearchNode* node = searcher->Root();
    ASSERT_TRUE(node->TryAdvanceState(NODE_EXPANDING));
    searcher->Expand(board, node, 0);
    // Seven by seven minus three stones leaves 46 empty points plus the pass, which is far more
    // than 19 nodes. The expansion gives up, publishes nothing and drops back to NODE_NEW so that
    // a later descent can try again.
    EXPECT_FALSE(node->HasChildren());
    EXPECT_EQ(node->expansionState.load(), NODE_NEW);
    EXPECT_EQ(searcher->FreeNodes(0), 0);  // garbage for the next collection

    // Also when not even the pass child fits.
    searcher->Expand(board, node, 0);
    EXPECT_FALSE(node->HasChildren());
    EXPECT_EQ(node->expansionState.load(), NODE_NEW);
}

TEST_F(SelectionTest, RefinePriorsUsesTheFullModeAndListedPoints)
{
    TuqBoard board = EmptySearchBoard(7);
    PlayMoves(board, "D4 C3 E5");
    SearchNode* node = searcher->Root();
    searcher->Expand(board, node, 0);
    SearchNode* pass = node->PassChild();
    // Nonzero values on the pass child show which form of refinement resets it.
    pass->valueSum.Store(1000);
    pass->prior = 5;

    TuqBoard copy(board);
    PriorEvaluator evaluator(&copy);
    evaluator.ComputePriors(true);
    SetPriorWeightFactor(0.5f);
    // Refinement needs an expanded node that has been claimed as NODE_REFINING, and it leaves the
    // node in NODE_REFINED.
    ASSERT_TRUE(node->expansionState.load() == NODE_EXPANDED && node->TryAdvanceState(NODE_REFINING));
    searcher->RefinePriors(board, node, nullptr);
    EXPECT_EQ(node->expansionState.load(), NODE_REFINED);
    for (SearchNode* child : ChildrenOf(node))
        EXPECT_EQ(child->prior.load(), ToPriorFixed(double(evaluator.priors[child->move]) * 0.5)) << child->move;
    EXPECT_EQ(pass->valueSum.Load(), 1000);  // without a list the pass child keeps its values

    PointList listed;
    SearchNode* some = ChildrenOf(node).back();
    listed.Add(some->move);
    // Given a list, the listed point's prior becomes ToPriorFixed(0.5) with the factor at 0.5, and
    // the pass child's value sum and prior are cleared.
    searcher->RefinePriors(board, node, &listed);
    EXPECT_EQ(some->prior.load(), ToPriorFixed(0.5));
    EXPECT_EQ(pass->valueSum.Load(), 0);
    EXPECT_EQ(pass->prior.load(), 0);
}

TEST_F(SelectionTest, UrgencyMatchesHandComputedValues)
{
    SearchNode node;
    // v = 0.5, P = 0.5, 6 AMAF samples of mean 0.5, criticality 0.125, L = ln 10.
    SetStatistics(node, 4, 2.0, 0.5, 3.0, 6 * 256, 3);
    EXPECT_DOUBLE_EQ(node.Criticality(), 0.125);
    // The tolerance of 1 allows for rounding in the final conversion to int32.
    EXPECT_NEAR(node.ComputeUrgency(std::log(10.0)), 9634571, 1);
    // ComputeUrgency also stores the value it returns in urgency.
    EXPECT_EQ(node.urgency.load(), node.ComputeUrgency(std::log(10.0)));

    // Without AMAF weight: 0.1 P L / sqrt(t) + v + r (P - v) / t, here with P = 0.75.
    SetAmafWeightFactor(0.0f);
    SetStatistics(node, 4, 2.0, 0.75, 3.0, 6 * 256, 3);
    EXPECT_NEAR(node.ComputeUrgency(std::log(10.0)), 11393328, 1);
}

TEST_F(SelectionTest, UrgencyStaysDefinedForAnyFactorAndDegenerateCounts)
{
    SearchNode node;
    // A huge factor pushes the AMAF term past the int32 range, and the result saturates to the
    // maximum.
    SetAmafWeightFactor(1.0e30f);
    SetStatistics(node, 4, 2.0, 0.5, 3.0, 6 * 256, 3);
    EXPECT_EQ(node.ComputeUrgency(std::log(10.0)), std::numeric_limits<int32_t>::max());
    // The AMAF weight w = 0 (no samples, criticality 0): no AMAF term rather than 0 / 0.
    SetAmafWeightFactor(1.0f);
    SetStatistics(node, 4, 2.0, 0.5, 0.0, 0, 0);
    node.criticalityCounts[0] = 1;  // criticality (1 + 0 + 0) / 1 - 0 - 1 = 0
    EXPECT_DOUBLE_EQ(node.Criticality(), 0.0);
    // Even with zero AMAF weight the result is a positive urgency, not the URGENCY_NONE marker.
    const int32_t u = node.ComputeUrgency(std::log(10.0));
    EXPECT_GT(u, 0);
    EXPECT_NE(u, URGENCY_NONE);
}

TEST_F(SelectionTest, AChildWithoutValueSamplesIsNeverPreferred)
{
    TuqBoard board = EmptySearchBoard(5);
    SearchNode* root = searcher->Root();
    auto children = AddChildren(*searcher, root, 0, {P("A1"), P("B2"), P("C3")});
    root->valueSamples = 10;
    SetStatistics(*children[0], 0, 0.0, 1.0, 12.0, 12 * 256, 0);   // rejected: best prior, no sample
    SetStatistics(*children[1], 1, 0.1, 0.1, 6.0, 12 * 256, 0);
    SetStatistics(*children[2], 1, 0.2, 0.2, 6.0, 12 * 256, 0);
    // The child without samples is skipped despite its prior and AMAF mean of 1.0. Of the other
    // two, the one with the higher value and prior wins.
    EXPECT_EQ(root->SelectChild(), children[2]);
    // A skipped child is marked with URGENCY_NONE.
    EXPECT_EQ(children[0]->urgency.load(), URGENCY_NONE);
    // Equal urgencies: the first in child order.
    SetStatistics(*children[1], 1, 0.2, 0.2, 6.0, 12 * 256, 0);
    EXPECT_EQ(root->SelectChild(), children[1]);
    // Without any sample anywhere: the first child.
    children[1]->valueSamples = 0;
    children[2]->valueSamples = 0;
    EXPECT_EQ(root->SelectChild(), children[0]);
    SearchNode leaf;
    // A node without children selects nothing.
    EXPECT_EQ(leaf.SelectChild(), nullptr);
}

// A playout whose results are set by hand on a finished 5 x 5 position.
class BackupTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // The B and D walls leave column A to Black, column E to White and column C shared.
        SetUpStones(board, 5, "B1 B2 B3 B4 B5", "D1 D2 D3 D4 D5");
        playout = std::make_unique<Playout>(&board, 1);
        // Black wins by both scores, and the blended value 0.8 is seen from Black's side, so
        // White's side gets 0.2.
        playout->blendedValue = 0.8;
        playout->winnerByScore = COLOR_BLACK;
        playout->winnerByOffsetScore = COLOR_BLACK;
    }

    TuqBoard board;
    std::unique_ptr<Playout> playout;
};

TEST_F(BackupTest, ValueIsDiscountedUnlessTheMoverOwnsThePoint)
{
    struct Case {
        const char* move;
        int mover;
        int64_t added;
    };
    // A move onto a point its mover owns keeps the full value times 65536. Any other move, and
    // every pass, is first scaled by the float 0.9 and then truncated. wins goes up only for
    // Black, the winner.
    const Case cases[] = {
        {"B3", COLOR_BLACK, static_cast<int64_t>(0.8 * 65536)},          // own stone
        {"A3", COLOR_BLACK, static_cast<int64_t>(0.8 * 65536)},          // own territory
        {"C3", COLOR_BLACK, static_cast<int64_t>(0.8 * 0.9f * 65536)},   // shared
        {"B3", COLOR_WHITE, static_cast<int64_t>(0.2 * 0.9f * 65536)},
        {"pass", COLOR_BLACK, static_cast<int64_t>(0.8 * 0.9f * 65536)},  // a pass never owns
        {"pass", COLOR_WHITE, static_cast<int64_t>(0.2 * 0.9f * 65536)},
    };
    for (const Case& c : cases) {
        SearchNode child;
        child.move = static_cast<int16_t>(P(c.move));
        // Each case uses a fresh node, so the sum and the counts reflect this one backup alone.
        child.UpdateValue(*playout, c.mover);
        EXPECT_EQ(child.valueSum.Load(), c.added) << c.move << " " << c.mover;
        EXPECT_EQ(child.valueSamples.load(), 1u);
        EXPECT_EQ(child.wins.load(), c.mover == COLOR_BLACK ? 1u : 0u);
    }
}

TEST_F(BackupTest, ADrawIsAWinOnOddVisitsOnly)
{
    // 0 means that neither colour won by score.
    playout->winnerByScore = 0;
    SearchNode child;
    child.move = static_cast<int16_t>(P("C3"));
    // A draw counts as a win only when visits is odd at the time of the update, so visits 1 and 3
    // give two wins over four updates.
    for (uint32_t visits = 1; visits <= 4; ++visits) {
        child.visits = visits;
        child.UpdateValue(*playout, COLOR_WHITE);
    }
    EXPECT_EQ(child.wins.load(), 2u);
}

TEST_F(BackupTest, AmafCreditFadesWithDistanceAndSkipsOtherColorsAndKoThreats)
{
    SearchNode* node = searcher->Root();
    // The pass child comes first and must never receive AMAF credit.
    auto children =
        AddChildren(*searcher, node, 0, {POINT_PASS, P("A1"), P("A2"), P("A3"), P("A4"), P("E1"), P("E2")});
    node->visits = 1000;
    const int length = 10;
    // Records which colour first played a point in the playout, at what length, and the ko point
    // linked to that move.
    auto mark = [&](const char* m, int color, int firstLength, int ko = 0) {
        playout->firstColor[P(m)] = color;
        playout->firstLength[P(m)] = firstLength;
        playout->firstKo[P(m)] = ko;
    };
    mark("A1", COLOR_BLACK, length);           // full sample
    mark("A2", COLOR_BLACK, length + 200);     // half a sample
    mark("A3", COLOR_BLACK, length + 400);     // too late: nothing
    mark("A4", COLOR_WHITE, length);           // the other colour
    // A ko threat: the ko point was retaken two plies after E1 (history index 0 + 2).
    PlayMoves(board, "E1 E2 E3");
    mark("E1", COLOR_BLACK, 0, P("E3"));
    mark("E2", COLOR_BLACK, 1, P("C1"));       // a ko point that was not retaken: counts
    // The counts are zeroed so that only this update's credit shows: 256 for a full sample, 128
    // for one played 200 plies later, and nothing at 400.
    for (SearchNode* child : children)
        child->amafCount = 0;

    node->UpdateAmaf(children[1], *playout, COLOR_BLACK, length);
    EXPECT_EQ(children[1]->amafCount.load(), 256);
    EXPECT_EQ(children[1]->amafValueSum.Load(), static_cast<int64_t>(0.8 * 65536));
    EXPECT_EQ(children[2]->amafCount.load(), 128);
    EXPECT_EQ(children[2]->amafValueSum.Load(), static_cast<int64_t>(0.8 * 0.5 * 65536));
    EXPECT_EQ(children[3]->amafCount.load(), 0);
    EXPECT_EQ(children[4]->amafCount.load(), 0);
    EXPECT_EQ(children[5]->amafCount.load(), 0);
    // E2 still gets credit because its ko point C1 was not retaken.
    EXPECT_GT(children[6]->amafCount.load(), 0);
    EXPECT_EQ(children[0]->amafCount.load(), 0);
}

TEST_F(BackupTest, AmafCreditReachesTheRepliesBelowASimilarlyVisitedSibling)
{
    SearchNode* node = searcher->Root();
    auto children = AddChildren(*searcher, node, 0, {P("A1"), P("A2"), P("A3")});
    node->visits = 100;
    children[0]->visits = 20;  // the child played
    children[1]->visits = 10;  // half as often: its replies are credited
    children[2]->visits = 9;   // less than half: not
    auto below1 = AddChildren(*searcher, children[1], 0, {P("E5")});
    auto below2 = AddChildren(*searcher, children[2], 0, {P("E5")});
    for (const char* m : {"A1", "A2", "A3"}) {
        playout->firstColor[P(m)] = COLOR_BLACK;
        playout->firstLength[P(m)] = 0;
    }
    playout->firstColor[P("E5")] = COLOR_WHITE;
    playout->firstLength[P("E5")] = 0;
    // A2, with 10 of A1's 20 visits, has its reply credited with White's value 1 - 0.8. A3, with 9
    // visits, is under half, so its reply gets nothing.
    node->UpdateAmaf(children[0], *playout, COLOR_BLACK, 0);
    EXPECT_EQ(below1[0]->amafCount.load(), 256);
    EXPECT_EQ(below1[0]->amafValueSum.Load(), static_cast<int64_t>((1.0 - 0.8) * 65536));
    EXPECT_EQ(below2[0]->amafCount.load(), 0);
}

TEST_F(BackupTest, CriticalityCountsStopAfterAThousandPlayouts)
{
    SearchNode* node = searcher->Root();
    auto children = AddChildren(*searcher, node, 0, {P("A1"), P("D1"), POINT_PASS});
    // The child whose counter is already at CRITICALITY_PLAYOUTS is left out of this update.
    children[1]->criticalityCounts[3] = CRITICALITY_PLAYOUTS;
    node->UpdateCriticality(*playout, COLOR_BLACK);
    // A1 is Black's and Black won: all four counters.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(children[0]->criticalityCounts[i].load(), 1u) << i;
    // The capped child's other counters stay where they were.
    EXPECT_EQ(children[1]->criticalityCounts[0].load(), 0u);
    EXPECT_EQ(children[1]->criticalityCounts[3].load(), CRITICALITY_PLAYOUTS);
    // The pass belongs to nobody: only the winner and total counts.
    EXPECT_EQ(children[2]->criticalityCounts[0].load(), 0u);
    EXPECT_EQ(children[2]->criticalityCounts[1].load(), 0u);
    EXPECT_EQ(children[2]->criticalityCounts[2].load(), 1u);
    EXPECT_EQ(children[2]->criticalityCounts[3].load(), 1u);
}

// ---- Descents ----

TEST_F(SelectionTest, ANodeIsExpandedOnItsFifthVisit)
{
    TuqBoard board = EmptySearchBoard(5);
    PlayMoves(board, "C3");
    const TuqPosition root(board.position);
    Playout playout(&board, 7);
    SearchNode* node = searcher->Root();
    for (int i = 0; i < 6; ++i) {
        // Descend plays moves on the board, so every descent starts again from the saved root
        // position.
        board.position = root;
        // The first five checks find no children: the fifth descent expands the node and the sixth
        // finds children.
        EXPECT_EQ(node->HasChildren(), i > 4) << i;
        // Each descent ends in a completed playout and returns true.
        EXPECT_TRUE(searcher->Descend(playout, node, 0, 0));
        EXPECT_EQ(playout.playouts, i + 1);
        // The virtual loss is taken back.
        EXPECT_EQ(node->valueSamples.load(), 0u);
        EXPECT_EQ(node->amafCount.load(), 0);
    }
    ASSERT_TRUE(node->HasChildren());
    EXPECT_EQ(node->FirstChild()->move, POINT_PASS);
    EXPECT_EQ(node->visits.load(), 6u);
    // The fifth and sixth descents went through children and backed their values up.
    uint32_t childVisits = 0;
    for (SearchNode* child : ChildrenOf(node)) {
        childVisits += child->visits.load();
        // Each child holds its seeded sample plus one sample per visit.
        EXPECT_EQ(child->valueSamples.load(), child->visits.load() + 1);
    }
    EXPECT_EQ(childVisits, 2u);
}

TEST_F(SelectionTest, WithoutExpansionEveryDescentIsAPlayoutFromTheRoot)
{
    // With expansion off, the root never grows children, however many visits it gets.
    searcher->expansion = false;
    TuqBoard board = EmptySearchBoard(5);
    const TuqPosition root(board.position);
    Playout playout(&board, 7);
    for (int i = 0; i < 10; ++i) {
        board.position = root;
        searcher->Descend(playout, searcher->Root(), 0, 0);
    }
    EXPECT_FALSE(searcher->Root()->HasChildren());
}

TEST_F(SelectionTest, AFinishedGameIsNeverExpanded)
{
    TuqBoard board = EmptySearchBoard(5);
    PlayMoves(board, "C3 pass pass");
    // With the three-pass rule off, two passes end the game.
    board.threePassRule = false;
    ASSERT_TRUE(board.IsGameOverByPasses());
    const TuqPosition root(board.position);
    Playout playout(&board, 7);
    for (int i = 0; i < 30; ++i) {
        board.position = root;
        searcher->Descend(playout, searcher->Root(), 0, 0);
    }
    EXPECT_FALSE(searcher->Root()->HasChildren());
    // The node stays claimed in NODE_EXPANDING, so no later descent tries to expand it again.
    EXPECT_EQ(searcher->Root()->expansionState.load(), NODE_EXPANDING);
}

TEST_F(SelectionTest, AMoveIntoAnEarlierPositionIsPlayedOutOnceAndThenNeverSelected)
{
    // Black played A1 and the stone was removed again: Black at A1 repeats that position.
    TuqBoard board = EmptySearchBoard(5);
    board.positionalSuperko = true;
    // Playing COLOR_EMPTY at A1 removes the stone again, and Black is then set to move.
    board.Play(P("A1"), COLOR_BLACK);
    board.Play(P("A1"), COLOR_EMPTY);
    board.position.colorToMove = COLOR_BLACK;
    const TuqPosition root(board.position);

    SearchNode* node = searcher->Root();
    // The children are built by hand: the pass, the repeating A1 with the top prior, and C3.
    SearchNode* pass = searcher->NewChild(POINT_PASS, 0.0f, 0.5f, 0);
    SearchNode* repeat = searcher->NewChild(P("A1"), 1.0f, 0.5f, 0);
    SearchNode* other = searcher->NewChild(P("C3"), 0.1f, 0.5f, 0);
    pass->nextSibling = repeat;
    repeat->nextSibling = other;
    // Publishing the list and marking the node NODE_EXPANDED lets Descend choose among these
    // children without expanding.
    node->PublishChildren(pass);
    node->expansionState = NODE_EXPANDED;
    node->visits = 10;
    node->valueSamples = 10;
    ASSERT_EQ(node->SelectChild(), repeat);

    Playout playout(&board, 3);
    EXPECT_TRUE(searcher->Descend(playout, node, 0, 0));
    // The repeating move is still played out once.
    EXPECT_EQ(playout.playouts, 1);
    EXPECT_EQ(repeat->visits.load(), 1u);
    // After the rejection, A1 has lost its seeded sample and one AMAF sample, and its prior and
    // sums are zero, so SelectChild skips it from then on.
    EXPECT_EQ(repeat->valueSamples.load(), 0u);
    EXPECT_EQ(repeat->amafCount.load(), 12 * 256 - 256);
    EXPECT_EQ(repeat->prior.load(), 0);
    EXPECT_EQ(repeat->valueSum.Load(), 0);
    EXPECT_EQ(repeat->amafValueSum.Load(), 0);
    EXPECT_EQ(node->valueSamples.load(), 10u);  // no update at the parent, virtual loss taken back

    for (int i = 0; i < 20; ++i) {
        board.position = root;
        searcher->Descend(playout, node, 0, 0);
    }
    // Twenty more descents never return to A1.
    EXPECT_EQ(repeat->visits.load(), 1u);
}

TEST_F(SelectionTest, TheScoreSumIsSeenFromThePlayerWhoMadeTheMove)
{
    TuqBoard board = EmptySearchBoard(5);
    const TuqPosition root(board.position);
    Playout playout(&board, 5);
    double black = 0.0;
    for (int i = 0; i < 3; ++i) {
        board.position = root;
        searcher->Descend(playout, searcher->Root(), 0, 0);
        // playout.score is taken from Black's side.
        black += playout.score;
    }
    // Black moves at the root, so the root's move was White's.
    EXPECT_NEAR(searcher->Root()->MeanScore(), -black / 3, 1e-4);
}

TEST_F(SelectionTest, APassChildIsSeededAsSettledOnlyWhenEverythingIsDecided)
{
    TuqBoard board = EmptySearchBoard(5);
    Playout playout(&board, 5);
    SearchNode* node = searcher->Root();
    auto children = AddChildren(*searcher, node, 0, {POINT_PASS, P("C3")});
    SearchNode* pass = children[0];

    // After 500 simulations an empty board with all counts 0 is undecided: a bare visit.
    searcher->simulations = 500;
    // 500 simulations give a margin of 250. With every count at 0, no point is decided.
    searcher->SeedPassChild(playout, node);
    EXPECT_EQ(pass->visits.load(), 1u);
    EXPECT_EQ(pass->valueSamples.load(), 0u);
    EXPECT_EQ(pass->prior.load(), 0);
    searcher->SeedPassChild(playout, node);  // visited: nothing more
    EXPECT_EQ(pass->visits.load(), 1u);

    // Every empty point leaning to one side by the margin: settled.
    pass->visits = 0;
    // Resetting visits lets the seeding run again.
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p)
        searcher->ownershipCounts[p] = 250;
    searcher->SeedPassChild(playout, node);
    EXPECT_EQ(pass->visits.load(), 1u);
    // A settled pass gets SETTLED_PASS_PRIOR, one value sample and a win.
    EXPECT_EQ(pass->prior.load(), SETTLED_PASS_PRIOR);
    EXPECT_EQ(pass->valueSamples.load(), 1u);
    EXPECT_EQ(pass->valueSum.Load(), static_cast<int64_t>(0.8 * 65536));
    EXPECT_EQ(pass->wins.load(), 1u);
}

}  // namespace
