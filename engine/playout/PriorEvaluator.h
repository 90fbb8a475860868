#pragma once

#include <string>

#include "board/TuqBoard.h"

// Feature ids index TuqHeavyParam::s_data: 0..1535 move features, 1536 + id large patterns.
constexpr int PRIOR_PATTERN_BASE = 1536;
constexpr int PRIOR_DISTANCE_LAST = 256;
constexpr int PRIOR_DISTANCE_BEFORE_LAST = 768;
constexpr int PRIOR_LINE = 1280;

// Game-phase caps: the evaluator reads phases 0..14, the learner also learns phase 15.
constexpr int PRIOR_PHASE_CAP_EVALUATOR = 13;
constexpr int PRIOR_PHASE_CAP_LEARNER = 14;

// The feature ids of one candidate move, in the order the strength multiplies them.
struct MoveFeatures {
    static constexpr int CAPACITY = 32;
    int count = 0;
    int ids[CAPACITY];

    void Add(int id) { ids[count++] = id; }
};

// Game phase of a position with the given stone count: min(n / 20, cap) + (n >= 10).
int PriorPhase(int stones, int phaseCap);

// The one feature collection behind both the prior strength and the weight learner, so
// that learned gammas and their use cannot drift apart. Collects the ids of colour c's
// move at the empty point p: distance and line ids (without a ko point), the tactical ids,
// then the large-pattern id over sizeClasses classes. A ko variant ("+k") is id + 1 when
// the position has a ko point and the id itself when it has none. The scratch list is
// overwritten.
void CollectMoveFeatures(TuqBoard& board, int p, int c, int sizeClasses, int phaseCap, PointList& scratch,
                         MoveFeatures& out);

// Priors of every empty point for the colour to move, from the learned move model.
class PriorEvaluator {
public:
    TuqBoard* board;        // not owned
    bool mirrorPlay;        // the opponent plays mirror go; set by ComputePriors
    float priors[BOARD_CELLS];
    PointList scratch;
    // The heavy gammas that Strength multiplies: the compiled-in table unless a tool or a
    // test supplies its own (indexed like TuqHeavyParam::s_data).
    const float* gammas;

    explicit PriorEvaluator(TuqBoard* b);

    // Fills priors for the colour to move: 0..1 for kept points, negative for filtered ones,
    // 0 for the pass code. allSizes asks the large patterns over all 12 size classes, else 3.
    void ComputePriors(bool allSizes);
    // Product of the gammas of colour c's move at p; 0 for the pass code.
    double Strength(int p, int c, int sizeClasses);
    // The move gets no prior.
    bool IsFiltered(int p, int c);
    // A diagram of the priors; raw gives the values themselves.
    std::string ToString(bool raw) const;
};

// The point has no empty neighbour and its 3x3 weight for colour c is 0.
bool IsZeroWeightEnclosed(const TuqBoard& board, int p, int c);
// LocalShape::IsEmptyEdgeShape for colour c.
bool IsEmptyEdgeShapeFor(TuqBoard& board, int p, int c);
