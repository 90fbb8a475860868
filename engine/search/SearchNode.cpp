/*
 * Reads and updates the statistics of one search-tree node. Children form a singly linked list
 * from firstChild through nextSibling. Value sums are fixed point, scaled by VALUE_SCALE and
 * divided back when read. expansionState is a step counter advanced only by compare-and-swap.
 */
#include "search/SearchNode.h"

#include <cstdio>

#include "board/TuqMove.h"

// Unlinks the children and marks the node unexpanded; its statistics stay.
void SearchNode::DropChildren()
{
    firstChild.store(nullptr, std::memory_order_relaxed);
    expansionState.store(NODE_NEW, std::memory_order_relaxed);
}

// Unlike DropChildren, this also zeroes every statistic and the move, leaving a blank node.
void SearchNode::Clear()
{
    firstChild.store(nullptr, std::memory_order_relaxed);
    nextSibling = nullptr;
    valueSum.StoreUnlocked(0);
    amafValueSum.StoreUnlocked(0);
    scoreSum.StoreUnlocked(0);
    visits.store(0, std::memory_order_relaxed);
    wins.store(0, std::memory_order_relaxed);
    valueSamples.store(0, std::memory_order_relaxed);
    amafCount.store(0, std::memory_order_relaxed);
    prior.store(0, std::memory_order_relaxed);
    for (auto& count : criticalityCounts)
        count.store(0, std::memory_order_relaxed);
    urgency.store(0, std::memory_order_relaxed);
    move = 0;
    expansionState.store(NODE_NEW, std::memory_order_relaxed);
}

SearchNode* SearchNode::FindChild(int point) const
{
    for (SearchNode* child = FirstChild(); child; child = child->nextSibling)
        if (child->move == point)
            return child;
    return nullptr;
}

SearchNode* SearchNode::PassChild() const
{
    return FindChild(POINT_PASS);
}

SearchNode* SearchNode::BestChild() const
{
    SearchNode* best = nullptr;
    uint64_t bestKey = 0;
    for (SearchNode* child = FirstChild(); child; child = child->nextSibling) {
        // Ranks by wins plus a tenth of visits, truncated: 40 wins in 100 visits gives 50 and
        // beats 48 wins in 10 visits, which gives 49. Ties keep the earlier child.
        uint64_t key = uint64_t(child->wins.load(std::memory_order_relaxed)) +
                       child->visits.load(std::memory_order_relaxed) / 10;
        if (!best || key > bestKey) {
            best = child;
            bestKey = key;
        }
    }
    return best;
}

std::string SearchNode::PrincipalVariation(int n) const
{
    std::string text;
    // Starts with this node's own move, then follows BestChild, writing at most n moves separated
    // by spaces.
    for (const SearchNode* node = this; node && n > 0; --n) {
        text += TuqMove(node->move).ToString();
        node = node->BestChild();
        if (node)
            text += ' ';
    }
    return text;
}

double SearchNode::MeanValue() const
{
    return double(valueSum.Load()) / VALUE_SCALE / double(valueSamples.load(std::memory_order_relaxed));
}

double SearchNode::MeanScore() const
{
    return double(scoreSum.Load()) / VALUE_SCALE / double(visits.load(std::memory_order_relaxed));
}

double SearchNode::AmafMean() const
{
    // amafCount is fixed point too, so it is scaled back to a sample count first.
    double samples = double(amafCount.load(std::memory_order_relaxed)) / AMAF_COUNT_SCALE;
    return double(amafValueSum.Load()) / VALUE_SCALE / samples;
}

double SearchNode::Criticality() const
{
    double n = double(criticalityCounts[3].load(std::memory_order_relaxed)) + 1.0;
    double ownerIsWinner = criticalityCounts[0].load(std::memory_order_relaxed);
    double ownerIsMover = criticalityCounts[1].load(std::memory_order_relaxed);
    double moverWon = criticalityCounts[2].load(std::memory_order_relaxed);
    // For example, counts of 6, 5, 5 and 9 give n = 10, and 1.6 minus 0.5 minus 1 gives 0.1.
    return (ownerIsWinner + ownerIsMover + moverWon) / n - 2.0 * (ownerIsMover / n) * (moverWon / n) - 1.0;
}

double SearchNode::OwnershipSpread() const
{
    // A smoothed share: with no samples p is 0.5 and the spread is 1; 10 of 10 gives 0.75 and
    // 0.75.
    double p = (double(criticalityCounts[1].load(std::memory_order_relaxed)) + 5.0) /
               (double(criticalityCounts[3].load(std::memory_order_relaxed)) + 10.0);
    return 4.0 * p * (1.0 - p);
}

// Resets only the prior and the two value sums, using Store instead of StoreUnlocked; the counts
// stay.
void SearchNode::ClearValues()
{
    prior.store(0, std::memory_order_relaxed);
    valueSum.Store(0);
    amafValueSum.Store(0);
}

void SearchNode::AddValueSample(double x)
{
    valueSum.Add(ToValueFixed(x));
    valueSamples.fetch_add(1, std::memory_order_relaxed);
}

bool SearchNode::TryAdvanceState(int n)
{
    // Only one caller can win each step, and the call fails from any other state:
    // TryAdvanceState(2) succeeds only from 1.
    int16_t expected = static_cast<int16_t>(n - 1);
    return expansionState.compare_exchange_strong(expected, static_cast<int16_t>(n), std::memory_order_acq_rel);
}

std::string SearchNode::ReportText() const
{
    unsigned count = visits.load(std::memory_order_relaxed);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "Count: %d\nWinning: %.1f%%\nPrior: %d\nValue: %f\nAmaf: %f\nAmafVisits: %d\nCriticality: %f\n"
                  "Urgency: %d\n",
                  int(count), double(wins.load(std::memory_order_relaxed)) / double(count) * 100.0,
                  int(prior.load(std::memory_order_relaxed)), MeanValue(), AmafMean(),
                  int(amafCount.load(std::memory_order_relaxed)), Criticality(),
                  int(urgency.load(std::memory_order_relaxed)));
    return buffer;
}
