/*
 * Checks SearchNode's own logic on hand-built trees: which child counts as best, child lookup, the
 * principal-variation text, means kept over their own counts, fixed-point conversion, criticality,
 * the report text and the expansion-state steps, together with SpinLockedInt64 under concurrent
 * adds. The fixture owns a small TuqTree whose pool is allocated once; tests hang children under
 * its root with AddChildren, set their counters directly, and call Reset before building another
 * layout.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TreeTestHelpers.h"
#include "search/SearchNode.h"
#include "search/SpinLockedInt64.h"

namespace {

class SearchNodeTest : public ::testing::Test {
protected:
    // The pool is allocated when the fixture is built, so every test starts with a root.
    SearchNodeTest() : tree(200, 1) { tree.AllocatePool(); }

    // Children of the root with the given (wins, visits).
    std::vector<SearchNode*> ChildrenWith(const std::vector<std::pair<uint32_t, uint32_t>>& winsVisits)
    {
        // Moves start at point 96, which prints as A1, and run along the row: 97 is B1 and so on.
        std::vector<int> moves;
        for (size_t i = 0; i < winsVisits.size(); ++i)
            moves.push_back(96 + static_cast<int>(i));
        auto children = AddChildren(tree, tree.Root(), 0, moves);
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->wins = winsVisits[i].first;
            children[i]->visits = winsVisits[i].second;
        }
        return children;
    }

    TuqTree tree;
};

// The key is wins + visits / 10 in integers: {5,10}, {4,20} and {6,0} all give 6, and the first
// child wins; {6,10} gives 7. A root without children has no best child.
TEST_F(SearchNodeTest, BestChildTakesGreatestWinsPlusTenthOfVisitsFirstOnTie)
{
    EXPECT_EQ(tree.Root()->BestChild(), nullptr);
    // All three have the key 6.
    auto children = ChildrenWith({{5, 10}, {4, 20}, {6, 0}});
    EXPECT_EQ(tree.Root()->BestChild(), children[0]);

    tree.Reset();
    children = ChildrenWith({{5, 10}, {4, 20}, {6, 0}, {6, 10}});
    EXPECT_EQ(tree.Root()->BestChild(), children[3]);

    tree.Reset();
    children = ChildrenWith({{0, 9}, {0, 0}});  // 9 / 10 is 0
    EXPECT_EQ(tree.Root()->BestChild(), children[0]);
}

TEST_F(SearchNodeTest, FindChildAndPassChild)
{
    auto children = ChildrenWith({{0, 0}, {0, 0}, {0, 0}});
    // Move 1 is the pass, as the variation text "pass" below shows; FindChild returns null for a
    // move no child has.
    children[1]->move = 1;
    EXPECT_EQ(tree.Root()->FindChild(96), children[0]);
    EXPECT_EQ(tree.Root()->FindChild(98), children[2]);
    EXPECT_EQ(tree.Root()->FindChild(99), nullptr);
    EXPECT_EQ(tree.Root()->PassChild(), children[1]);
    tree.Reset();
    ChildrenWith({{0, 0}});
    EXPECT_EQ(tree.Root()->PassChild(), nullptr);
}

TEST_F(SearchNodeTest, PrincipalVariationFollowsBestChildrenUpToTheLimit)
{
    // A chain of 12 moves A1, B1, ... below the root; each link is the only child.
    SearchNode* node = tree.Root();
    node->move = 96;
    for (int i = 1; i < 12; ++i)
        node = AddChildren(tree, node, 0, {96 + i})[0];
    SearchNode* root = tree.Root();

    // At most the limit's count of moves is printed, each followed by a blank unless it ends the
    // chain; the root's own move comes first, and limits of zero or less give an empty text.
    EXPECT_EQ(root->PrincipalVariation(10), "A1 B1 C1 D1 E1 F1 G1 H1 J1 K1 ");
    EXPECT_EQ(root->PrincipalVariation(12), "A1 B1 C1 D1 E1 F1 G1 H1 J1 K1 L1 M1");
    EXPECT_EQ(root->PrincipalVariation(1), "A1 ");
    EXPECT_EQ(root->PrincipalVariation(0), "");
    EXPECT_EQ(root->PrincipalVariation(-3), "");
    EXPECT_EQ(node->PrincipalVariation(5), "M1");  // a leaf: its own move, no blank

    // The best child is followed even when it has never been visited.
    tree.Reset();
    tree.Root()->move = 1;
    auto children = AddChildren(tree, tree.Root(), 0, {528, 96});
    AddChildren(tree, children[0], 0, {97});
    // 528 prints as T19; the best child is chosen by the same key even with no visits, and the
    // chain stops at a child without children.
    EXPECT_EQ(tree.Root()->PrincipalVariation(10), "pass T19 B1");
}

TEST_F(SearchNodeTest, MeansUseTheirOwnCounts)
{
    SearchNode& node = *tree.Root();
    // MeanValue divides by valueSamples: (0.75 + 0.25) / 2 = 0.5.
    node.AddValueSample(0.75);
    node.AddValueSample(0.25);
    EXPECT_EQ(node.valueSamples, 2u);
    EXPECT_DOUBLE_EQ(node.MeanValue(), 0.5);

    node.scoreSum.Store(ToValueFixed(-7.5));
    node.visits = 3;
    // MeanScore divides the score sum by visits: -7.5 / 3 = -2.5.
    EXPECT_DOUBLE_EQ(node.MeanScore(), -2.5);

    node.amafValueSum.Store(ToValueFixed(3.0));
    node.amafCount = 4 * AMAF_COUNT_SCALE;
    // AmafMean divides by amafCount in units of AMAF_COUNT_SCALE: 3.0 / 4 = 0.75.
    EXPECT_DOUBLE_EQ(node.AmafMean(), 0.75);

    // ClearValues zeroes the prior and the sums but keeps the sample and AMAF counts.
    node.ClearValues();
    EXPECT_EQ(node.prior, 0);
    EXPECT_EQ(node.valueSum.Load(), 0);
    EXPECT_EQ(node.amafValueSum.Load(), 0);
    EXPECT_EQ(node.valueSamples, 2u);
    EXPECT_EQ(node.amafCount, 4 * AMAF_COUNT_SCALE);
}

TEST(FixedPointTest, TruncatesTowardZero)
{
    // Values carry 16 fraction bits, so 1.0 is 65536; conversion truncates toward zero, turning
    // 1.5 units into 1, -1.5 into -1 and -0.9 into 0.
    EXPECT_EQ(ToValueFixed(1.0), 65536);
    EXPECT_EQ(ToValueFixed(1.5 / 65536), 1);
    EXPECT_EQ(ToValueFixed(-1.5 / 65536), -1);
    EXPECT_EQ(ToValueFixed(-0.9 / 65536), 0);
}

TEST_F(SearchNodeTest, CriticalityIsOwnerWinnerCorrelationRelativeToTheMover)
{
    struct Case {
        uint32_t ownerIsWinner, ownerIsMover, moverWon, all;
        double expected;
    };
    // n = all + 1; P(owner = winner) - (P(owner = mover) P(mover won) + P(owner != mover) P(mover lost)).
    const Case cases[] = {
        {8, 5, 6, 9, 0.8 - (0.5 * 0.6 + 0.5 * 0.4)},
        {0, 0, 0, 0, -1.0},
        {99, 99, 99, 99, 0.99 - (0.99 * 0.99 + 0.01 * 0.01)},
    };
    for (const Case& c : cases) {
        SearchNode& node = *tree.Root();
        node.criticalityCounts[0] = c.ownerIsWinner;
        node.criticalityCounts[1] = c.ownerIsMover;
        node.criticalityCounts[2] = c.moverWon;
        node.criticalityCounts[3] = c.all;
        EXPECT_NEAR(node.Criticality(), c.expected, 1e-12) << c.ownerIsWinner << " " << c.all;
    }
    tree.Root()->criticalityCounts[1] = 5;
    tree.Root()->criticalityCounts[3] = 0;
    EXPECT_DOUBLE_EQ(tree.Root()->OwnershipSpread(), 0.0);  // p = 1
}

TEST_F(SearchNodeTest, ReportTextHasEightLinesWithRawIntegerFields)
{
    SearchNode& node = *tree.Root();
    node.visits = 8;
    node.wins = 3;
    // The prior is printed as its raw integer, and AmafVisits prints amafCount raw: 2 *
    // AMAF_COUNT_SCALE shows as 512.
    node.prior = 8388608;
    node.AddValueSample(0.5);
    node.AddValueSample(0.25);
    node.amafValueSum.Store(ToValueFixed(1.0));
    node.amafCount = 2 * AMAF_COUNT_SCALE;
    node.criticalityCounts[3] = 1;  // n = 2: 0 - 0 - 1
    node.urgency = -1234;
    // Winning is 3 / 8 = 37.5%, Value (0.5 + 0.25) / 2 = 0.375 and Amaf 1.0 / 2 = 0.5.
    EXPECT_EQ(node.ReportText(),
              "Count: 8\nWinning: 37.5%\nPrior: 8388608\nValue: 0.375000\nAmaf: 0.500000\nAmafVisits: 512\n"
              "Criticality: -1.000000\nUrgency: -1234\n");
}

TEST_F(SearchNodeTest, ExpansionStateAdvancesOneStepAtATime)
{
    SearchNode& node = *tree.Root();
    // A step succeeds only from the state just before it: from the start, 2 fails, 1 succeeds, 1
    // again fails, and 2, 3 and 4 follow in turn to NODE_REFINED.
    EXPECT_FALSE(node.TryAdvanceState(2));
    EXPECT_TRUE(node.TryAdvanceState(1));
    EXPECT_FALSE(node.TryAdvanceState(1));
    EXPECT_TRUE(node.TryAdvanceState(2));
    EXPECT_FALSE(node.TryAdvanceState(4));
    EXPECT_TRUE(node.TryAdvanceState(3));
    EXPECT_TRUE(node.TryAdvanceState(4));
    EXPECT_EQ(node.expansionState, NODE_REFINED);

    // Among racing threads exactly one wins each step.
    node.Clear();
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            if (node.TryAdvanceState(1))
                winners.fetch_add(1);
        });
    for (auto& thread : threads)
        thread.join();
    // One winner out of four shows that the step is checked and made at once, so no two threads
    // expand the same node.
    EXPECT_EQ(winners, 1);
}

TEST(SpinLockedInt64Test, ConcurrentAddsAreNeverLost)
{
    // Values above 32 bits, in sums that share locks with each other.
    constexpr int kSums = 50;
    constexpr int kThreads = 4;
#ifdef TUQ_SANITIZED
    constexpr int kRounds = 2000;
#else
    constexpr int kRounds = 20000;
#endif
    // Fifty sums over four threads with index (i + t) % kSums make threads hit the same sums at
    // overlapping times; adds of 2^33 + t need both 32-bit halves, so a torn or lost add changes
    // the total.
    std::vector<SpinLockedInt64> sums(kSums);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i)
                sums[(i + t) % kSums].Add((int64_t(1) << 33) + t);
        });
    for (auto& thread : threads)
        thread.join();
    int64_t total = 0;
    for (const auto& sum : sums)
        total += sum.Load();
    // Each thread adds kRounds times 2^33 plus its own t, so the total is kThreads * kRounds *
    // 2^33 plus kRounds * (0 + 1 + 2 + 3).
    EXPECT_EQ(total, int64_t(kThreads) * kRounds * (int64_t(1) << 33) + int64_t(kRounds) * (0 + 1 + 2 + 3));
}

}  // namespace
