// One simulation of a worker: the descent with its selection rule, the growth of the tree,
// and the back-up of the playout's result into the nodes on the way.

#include "search/TuqSelection.h"

#include <cmath>
#include <limits>

#include "board/Scoring.h"
#include "playout/Playout.h"
#include "playout/PriorEvaluator.h"
#include "search/SearchNode.h"
#include "search/TuqSearcher.h"

std::atomic<float> g_amafWeightFactor{1.0f};
std::atomic<float> g_priorWeightFactor{1.0f};

int32_t ToPriorFixed(double x)
{
    double fixed = x * PRIOR_SCALE;
    if (std::isnan(fixed) || fixed <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (fixed >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(fixed);
}

namespace {

constexpr std::memory_order relaxed = std::memory_order_relaxed;
constexpr int32_t AMAF_ONE = AMAF_COUNT_SCALE;

}  // namespace

bool TuqSearcher::Descend(Playout& playout, SearchNode* node, int depth, int t)
{
    TuqBoard& b = *playout.board;
    const int c = b.ColorToMove();
    const uint32_t old = node->visits.fetch_add(1, relaxed);

    // A move into an earlier position is played out once and then never preferred: the
    // caller resets its values, and taking back its initial sample leaves it with none.
    if (old == 0 && depth > 0 && node->prior.load(relaxed) >= 0 && b.IsSuperkoRepetition()) {
        playout.Run();
        node->valueSamples.fetch_sub(1, relaxed);
        node->amafCount.fetch_sub(AMAF_ONE, relaxed);
        return false;
    }

    // Virtual loss: a sample of value 0 while this worker is below the node keeps the others
    // from following the same path.
    node->valueSamples.fetch_add(1, relaxed);
    node->amafCount.fetch_add(AMAF_ONE, relaxed);

    const bool grows = expansion && old >= expandThreshold && depth < maxDepth;
    if (grows && node->expansionState.load(std::memory_order_acquire) <= NODE_EXPANDED) {
        if (node->TryAdvanceState(NODE_EXPANDING)) {
            // A game over by passes stays in state 1 for good.
            if (!b.IsGameOverByPasses())
                Expand(b, node, t);
        } else if (old >= refineThreshold && node->TryAdvanceState(NODE_REFINING)) {
            RefinePriors(b, node, nullptr);
        }
    }

    SearchNode* q = nullptr;
    if (grows)
        q = rootPassOnly && depth == 0 ? node->PassChild() : node->SelectChild();

    if (depth <= PASS_SEED_DEPTH && old >= PASS_SEED_VISITS && simulations.load(relaxed) >= PASS_SEED_VISITS)
        SeedPassChild(playout, node);

    if (!q) {
        playout.Run();
    } else {
        const int h = b.HistorySize();
        const int k = b.KoPoint();
        const int m = q->move;
        b.PlayUnkept(m, c);
        if (Descend(playout, q, depth + 1, t)) {
            // Written after the deeper levels, so that the shallowest play of a point wins.
            playout.firstColor[m] = c;
            playout.firstLength[m] = h;
            playout.firstKo[m] = k;
            node->Update(q, playout, c, h);
        } else {
            node->ResetChild(m);
        }
    }

    node->valueSamples.fetch_sub(1, relaxed);
    node->amafCount.fetch_sub(AMAF_ONE, relaxed);

    // Scores are summed from the point of view of the player who made the node's move.
    const double s = c == COLOR_BLACK ? -playout.score : playout.score;
    node->scoreSum.Add(ToValueFixed(s));
    return true;
}

SearchNode* TuqSearcher::NewChild(int move, float prior, float value, int t)
{
    SearchNode* node = AllocateNode(t);
    if (!node)
        return nullptr;
    // The node is not published yet: plain stores are enough.
    node->move = static_cast<int16_t>(move);
    // The raw prior is the first sample of the mean value.
    node->valueSum.StoreUnlocked(ToValueFixed(prior));
    node->valueSamples.store(1, relaxed);
    node->prior.store(ToPriorFixed(double(prior) * PriorWeightFactor()), relaxed);
    node->amafValueSum.StoreUnlocked(ToValueFixed(NEW_CHILD_AMAF_SAMPLES * value));
    node->amafCount.store(static_cast<int32_t>(NEW_CHILD_AMAF_SAMPLES * AMAF_COUNT_SCALE), relaxed);
    return node;
}

void TuqSearcher::Expand(TuqBoard& b, SearchNode* node, int t)
{
    PriorEvaluator evaluator(&b);
    evaluator.ComputePriors(false);

    SearchNode* first = NewChild(POINT_PASS, 0.0f, 0.5f, t);
    SearchNode* last = first;
    const TuqPosition& pos = b.position;
    for (int i = 0; last && i < pos.emptyCount; ++i) {
        const int p = pos.emptyPoints[i];
        const float prior = evaluator.priors[p];
        if (prior < 0.0f)
            continue;
        SearchNode* child = NewChild(p, prior, 0.5f, t);
        last->nextSibling = child;
        last = child;
    }
    if (!last) {
        // The slice ran out: a descent can re-expand several pruned nodes, which the reserve
        // does not cover. A partial list would stay without those moves for good, so the node
        // stays a leaf that a later visit expands; the nodes taken are garbage for the next
        // collection.
        node->expansionState.store(NODE_NEW, std::memory_order_release);
        return;
    }
    // Other workers see either no children or the whole list.
    node->PublishChildren(first);
    node->expansionState.store(NODE_EXPANDED, std::memory_order_release);
}

void TuqSearcher::RefinePriors(TuqBoard& b, SearchNode* node, const PointList* points)
{
    PriorEvaluator evaluator(&b);
    evaluator.ComputePriors(true);
    if (points) {
        for (int p : *points)
            evaluator.priors[p] = 1.0f;
        if (SearchNode* pass = node->PassChild())
            pass->ClearValues();
    }
    const float factor = PriorWeightFactor();
    for (SearchNode* child = node->FirstChild(); child; child = child->nextSibling)
        child->prior.store(ToPriorFixed(double(evaluator.priors[child->move]) * factor), relaxed);
    node->expansionState.store(NODE_REFINED, std::memory_order_release);
}

void TuqSearcher::SeedPassChild(Playout& playout, SearchNode* node)
{
    SearchNode* pass = node->PassChild();
    if (!pass || pass->visits.load(relaxed) != 0)
        return;
    // The ownership counts are written under the mutex during the first simulations; the
    // mutex also makes one worker seed the child.
    std::lock_guard<std::mutex> lock(mutex);
    if (pass->visits.load(relaxed) != 0)
        return;
    if (IsAllSettled(*playout.board)) {
        pass->prior.store(SETTLED_PASS_PRIOR, relaxed);
        pass->AddValueSample(SETTLED_PASS_VALUE);
        pass->wins.fetch_add(1, relaxed);
    }
    pass->visits.fetch_add(1, relaxed);
}

// ---- SearchNode: selection ----

SearchNode* SearchNode::SelectChild()
{
    const uint32_t samples = valueSamples.load(relaxed);
    const double L = samples > 0 ? std::log(double(samples)) : 0.0;
    SearchNode* best = FirstChild();
    double a = -1000.0;
    for (SearchNode* child = best; child; child = child->nextSibling) {
        const int32_t urgency = child->ComputeUrgency(L);
        // A child without a value sample has the lowest urgency: it is never preferred to a
        // child with a computed one.
        if (urgency == URGENCY_NONE)
            continue;
        const double u = double(urgency) / PRIOR_SCALE;
        if (a < u) {
            best = child;
            a = u;
        }
    }
    return best;
}

int32_t SearchNode::ComputeUrgency(double L)
{
    const uint32_t n = valueSamples.load(relaxed);
    if (n == 0) {
        urgency.store(URGENCY_NONE, relaxed);
        return URGENCY_NONE;
    }
    const double r = PRIOR_EQUIVALENCE * L;
    const double t = double(n) + r;
    const double v = double(valueSum.Load()) / VALUE_SCALE / double(n);
    const double P = double(prior.load(relaxed)) / PRIOR_SCALE;
    const double c = Criticality() * CRITICALITY_WEIGHT;
    const double w = double(amafCount.load(relaxed)) / AMAF_COUNT_SCALE + c * t;
    const double beta = w / (t + w + t * w / AMAF_EQUIVALENCE) * AmafWeightFactor();
    const double amafValue = double(amafValueSum.Load()) / VALUE_SCALE;
    // 0 x (x / 0) would be NaN: without AMAF weight the AMAF term is absent.
    const double amafTerm = beta != 0.0 ? beta * (amafValue + c * t) / w : 0.0;
    const double U = EXPLORATION * P * L / std::sqrt(t) + (1.0 - beta) * (v + r * (P - v) / t) + amafTerm;
    int32_t fixed = ToPriorFixed(U);
    // Only a sample-less child has the lowest value.
    if (fixed == URGENCY_NONE)
        fixed = URGENCY_NONE + 1;
    urgency.store(fixed, relaxed);
    return fixed;
}

// ---- SearchNode: back-up ----

void SearchNode::Update(SearchNode* child, const Playout& playout, int mover, int length)
{
    child->UpdateValue(playout, mover);
    UpdateAmaf(child, playout, mover, length);
    UpdateCriticality(playout, mover);
}

void SearchNode::UpdateValue(const Playout& playout, int mover)
{
    // The pass code lies on a border cell, so a pass is always discounted.
    const int owner = PointOwner(*playout.board, move);
    double x = mover == COLOR_BLACK ? playout.blendedValue : 1.0 - playout.blendedValue;
    if (owner != mover)
        x *= VALUE_DISCOUNT;
    valueSum.Add(ToValueFixed(x));
    valueSamples.fetch_add(1, relaxed);
    const int winner = playout.winnerByScore;
    // A draw is half a win: credited on every second visit.
    if (winner == mover || (winner == 0 && (visits.load(relaxed) & 1) != 0))
        wins.fetch_add(1, relaxed);
}

void SearchNode::UpdateAmaf(const SearchNode* child, const Playout& playout, int color, int length)
{
    const double x = color == COLOR_BLACK ? playout.blendedValue : 1.0 - playout.blendedValue;
    const uint32_t ownVisits = visits.load(relaxed);
    const uint32_t halfChildVisits = child->visits.load(relaxed) / 2;
    for (SearchNode* p = FirstChild(); p; p = p->nextSibling) {
        const int m = p->move;
        if (playout.firstColor[m] != color || playout.IsAmafExcluded(m))
            continue;
        const float f = 1.0f - float(playout.firstLength[m] - length) / AMAF_AGE;
        if (f > 0.0f) {
            p->amafValueSum.Add(ToValueFixed(x * f));
            p->amafCount.fetch_add(static_cast<int32_t>(f * AMAF_COUNT_SCALE), relaxed);
        }
        // The same moves in another order: credit the replies below a sibling that is
        // visited about as often as the child played.
        const uint32_t pVisits = p->visits.load(relaxed);
        if (p != child && pVisits >= halfChildVisits && pVisits < AMAF_RECURSION_VISITS && pVisits < ownVisits &&
            p->HasChildren())
            p->UpdateAmaf(child, playout, 3 - color, length);
    }
}

void SearchNode::UpdateCriticality(const Playout& playout, int mover)
{
    const int winner = playout.winnerByOffsetScore;
    for (SearchNode* p = FirstChild(); p; p = p->nextSibling) {
        if (p->criticalityCounts[3].load(relaxed) >= CRITICALITY_PLAYOUTS)
            continue;
        const int owner = PointOwner(*playout.board, p->move);
        if (owner == winner)
            p->criticalityCounts[0].fetch_add(1, relaxed);
        if (owner == mover)
            p->criticalityCounts[1].fetch_add(1, relaxed);
        if (winner == mover)
            p->criticalityCounts[2].fetch_add(1, relaxed);
        p->criticalityCounts[3].fetch_add(1, relaxed);
    }
}

void SearchNode::ResetChild(int m)
{
    if (SearchNode* child = FindChild(m))
        child->ClearValues();
}
