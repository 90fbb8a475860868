#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "search/SpinLockedInt64.h"

class Playout;

// Fixed-point scales of the search: values and scores in the 64-bit sums,
// AMAF sample counts, and priors and urgencies.
constexpr double VALUE_SCALE = 65536.0;
constexpr int AMAF_COUNT_SCALE = 256;
constexpr double PRIOR_SCALE = 16777216.0;  // 2^24

// Fixed point of x in the 64-bit sums, truncated toward zero.
inline int64_t ToValueFixed(double x) { return static_cast<int64_t>(x * VALUE_SCALE); }

// Expansion states; a node moves 0 -> 1 -> 2 -> 3 -> 4 by compare-and-swap.
constexpr int NODE_NEW = 0;
constexpr int NODE_EXPANDING = 1;  // also a finished game, which is never expanded
constexpr int NODE_EXPANDED = 2;
constexpr int NODE_REFINING = 3;
constexpr int NODE_REFINED = 4;

// One node of the search tree, taken from the pool of TuqTree. A new node is all zeros.
//
// Sharing rules: a child list is built privately, then published by one release store
// of firstChild (PublishChildren); readers take it with an acquire load (FirstChild), so
// they see no children or the whole list with every field of every child. The counters
// change by atomic read-modify-writes (relaxed is enough: nothing is ordered by them);
// the three sums only through their spin lock. move and nextSibling are written only
// before publication.
struct SearchNode {
    std::atomic<SearchNode*> firstChild{nullptr};
    SearchNode* nextSibling = nullptr;
    SpinLockedInt64 valueSum;      // backed-up values x 65536
    SpinLockedInt64 amafValueSum;  // AMAF values x 65536
    SpinLockedInt64 scoreSum;      // final scores x 65536, seen from the player who made the move
    std::atomic<uint32_t> visits{0};
    std::atomic<uint32_t> wins{0};
    std::atomic<uint32_t> valueSamples{0};  // includes a temporary virtual loss
    std::atomic<int32_t> amafCount{0};      // AMAF samples x 256
    std::atomic<int32_t> prior{0};          // prior probability x 2^24
    // Counted playouts in which: owner of the point = winner by offset score; owner = the
    // mover; mover won by offset score; all of them.
    std::atomic<uint32_t> criticalityCounts[4] = {};
    std::atomic<int32_t> urgency{0};        // last selection urgency x 2^24
    int16_t move = 0;                       // point code of the move leading here; 1 = pass
    std::atomic<int16_t> expansionState{0};

    SearchNode() = default;
    SearchNode(const SearchNode&) = delete;
    SearchNode& operator=(const SearchNode&) = delete;

    SearchNode* FirstChild() const { return firstChild.load(std::memory_order_acquire); }
    bool HasChildren() const { return FirstChild() != nullptr; }
    // Makes a complete child list visible to every thread; call once the list is built.
    void PublishChildren(SearchNode* first) { firstChild.store(first, std::memory_order_release); }
    // Unlinks the children and makes the node an unexpanded leaf again.
    void DropChildren();

    // All fields 0. Only for a node that no other thread can reach.
    void Clear();

    SearchNode* FindChild(int point) const;
    SearchNode* PassChild() const;
    // Greatest wins + visits / 10; the first in list order on a tie.
    SearchNode* BestChild() const;
    // At most n moves along the best children, separated by blanks.
    std::string PrincipalVariation(int n) const;

    double MeanValue() const;
    double MeanScore() const;
    double AmafMean() const;
    double Criticality() const;
    double OwnershipSpread() const;

    // prior, value sum and AMAF value sum 0; counts unchanged.
    void ClearValues();
    void AddValueSample(double x);
    // Moves the expansion state from n - 1 to n; true when this call made the change.
    bool TryAdvanceState(int n);

    // The eight-line report written into the tree dump.
    std::string ReportText() const;

    // ---- Selection and back-up of the search (TuqSelection.cpp) ----
    // The child with the greatest urgency; the first child when none has a value sample;
    // none without children.
    SearchNode* SelectChild();
    // Computes, stores and returns this child's urgency x 2^24 for L = ln(parent's samples).
    int32_t ComputeUrgency(double L);
    // The back-up at this node after a descent through child, whose move mover played from
    // a position of history length length.
    void Update(SearchNode* child, const Playout& playout, int mover, int length);
    // This child's value sample and win for the playout.
    void UpdateValue(const Playout& playout, int mover);
    // AMAF samples for the children whose moves colour played first in the simulation.
    void UpdateAmaf(const SearchNode* child, const Playout& playout, int color, int length);
    void UpdateCriticality(const Playout& playout, int mover);
    // Prior and value sums of the child with that move to 0.
    void ResetChild(int move);
};
