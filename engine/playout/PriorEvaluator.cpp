/*
 * Ranks the mover's candidate points for the search. ComputePriors walks the empty points;
 * IsFiltered drops those with no prior, and Strength multiplies the gamma weight of every feature
 * id that CollectMoveFeatures emits for a point. The results are square-rooted and scaled so the
 * best point gets 1. CollectMoveFeatures sorts p's neighbours with ClassifyNeighbors, and the
 * resulting classes pick which groups of tactical features apply; a large-pattern id is always
 * added last. The object keeps the priors array, a scratch list reused by each call, and the
 * mirrorPlay flag, which each ComputePriors sets before it may force the mirror reply.
 */
#include "playout/PriorEvaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/LocalShape.h"
#include "board/TacticReader.h"
#include "board/TacticalQueries.h"
#include "board/TuqHandicap.h"
#include "playout/PatternTables.h"

namespace {

// last[i] holds the i-th most recent move, newest first; entries past the history's length stay 0.
constexpr int HISTORY_POINTS = 7;   // L0 .. L6

int CappedDistance(int a, int b)
{
    // Shifts the distance down by 2 and clamps it to 0..31, so it fits a block of 32 ids per
    // phase: distance 2 gives 0, distance 40 gives 31.
    return std::min(std::max(TuqMove::Distance(a, b) - 2, 0), 31);
}

// e of an extension: 0 with four or more liberties after the move, 1 with three,
// 2 with fewer when the move is safe, 3 when it can be captured.
int ExtensionLevel(TuqBoard& board, int p, int c, int libertiesAfter)
{
    if (libertiesAfter >= 4)
        return 0;
    if (libertiesAfter == 3)
        return 1;
    return IsSafeMove(board, p, c) ? 2 : 3;
}

// The neighbours of p sorted into classes; a later neighbour of a class replaces an earlier one.
struct NeighborClasses {
    int ownKo = 0;          // OK: own ko stone
    int ownAtari = 0;       // OA
    int ownTwo = 0;         // O2
    int ownThreePlus = 0;   // O3+
    int ownThree = 0;       // O3
    int oppKo = 0;          // XK
    int oppAtari = 0;       // X1
    int oppCapturable = 0;  // XC
    int oppTwo = 0;         // XA
    int oppThree = 0;       // X3
    int oppFour = 0;        // X4
};

// An own chain with exactly three liberties sets both ownThreePlus and ownThree. Opponent chains
// with five or more liberties fall into no class. An opponent two-liberty chain counts as
// capturable when IsCapturingMove holds for p.
NeighborClasses ClassifyNeighbors(TuqBoard& board, int p, int c)
{
    NeighborClasses n;
    const int o = 3 - c;
    for (int step : NEIGHBOR_STEPS) {
        const int q = p + step;
        const int color = board.Cell(q);
        if (color == c) {
            const int libs = board.ChainLiberties(q);
            if (libs == 1) {
                (board.IsKoStone(q) ? n.ownKo : n.ownAtari) = q;
            } else if (libs == 2) {
                n.ownTwo = q;
            } else {
                n.ownThreePlus = q;
                if (libs == 3)
                    n.ownThree = q;
            }
        } else if (color == o) {
            const int libs = board.ChainLiberties(q);
            if (libs == 1)
                (board.IsKoStone(q) ? n.oppKo : n.oppAtari) = q;
            else if (libs == 2)
                (IsCapturingMove(board, p, q) ? n.oppCapturable : n.oppTwo) = q;
            else if (libs == 3)
                n.oppThree = q;
            else if (libs == 4)
                n.oppFour = q;
        }
    }
    return n;
}

}  // namespace

int PriorPhase(int stones, int phaseCap)
{
    // The phase runs from 0 to phaseCap + 1. With a cap of 2: 5 stones give 0, 10 give 1, 20 give
    // 2, and 45 give min(2,2)+1 = 3.
    return std::min(stones / 20, phaseCap) + (stones >= 10 ? 1 : 0);
}

void CollectMoveFeatures(TuqBoard& board, int p, int c, int sizeClasses, int phaseCap, PointList& scratch,
                         MoveFeatures& out)
{
    out.count = 0;
    if (p == POINT_PASS)
        return;

    // While a ko point exists, the phase features are skipped, and k adds 1 to paired ids to pick
    // their ko variant.
    const bool ko = board.KoPoint() != POINT_NONE;
    const int k = ko ? 1 : 0;
    int last[HISTORY_POINTS] = {};
    const int historySize = board.HistorySize();
    for (int i = 0; i < HISTORY_POINTS && i < historySize; ++i)
        last[i] = board.HistoryPoint(historySize - 1 - i);

    // Phase with distance to the last two moves, and with the line.
    if (!ko) {
        const int stones = board.StoneCount(COLOR_BLACK) + board.StoneCount(COLOR_WHITE);
        const int phase = PriorPhase(stones, phaseCap);
        if (board.IsOnBoard(last[0]))
            out.Add(PRIOR_DISTANCE_LAST + 32 * phase + CappedDistance(p, last[0]));
        if (board.IsOnBoard(last[1]))
            out.Add(PRIOR_DISTANCE_BEFORE_LAST + 32 * phase + CappedDistance(p, last[1]));
        // Each phase has 8 line ids, and lines past the eighth share the last one.
        out.Add(PRIOR_LINE + 8 * phase + std::min(board.geometry[p].lineA - 1, 7));
    }

    const NeighborClasses n = ClassifyNeighbors(board, p, c);
    const bool selfAtari = board.QuickLibertiesAfterMove(p, c) < 2;

    // Capture of a chain in atari.
    if (const int x = n.oppAtari) {
        // Only the first of these tests that matches adds an id. It checks whether the captured
        // chain holds the last move, then the opponent's move before it, then the one before that.
        if (board.IsSameChainChecked(x, last[0]))
            out.Add(0);
        else if (board.IsSameChainChecked(x, last[2]))
            out.Add(1);
        else if (board.IsSameChainChecked(x, last[4]))
            out.Add(2);
        else
            out.Add(3);
        if (ko)
            out.Add(4);
        if (TacticReader{&board}.IsChainCaptured(x))
            out.Add(5);
        // In a self-atari capture, 7 marks a captured chain smaller than the mover's own chain
        // after the move.
        if (selfAtari)
            out.Add(board.ChainStones(x) < board.ChainSizeAfterMove(p, c) ? 7 : 6);
        if (board.AreChainsAdjacent(x, last[1]))
            out.Add(board.IsKoStone(last[1]) ? 8 : 9);
        else if (board.AreChainsAdjacent(x, last[3]))
            out.Add(board.IsKoStone(last[3]) ? 10 : 11);
        const int z = MinLibertiesOfEnemyNextToLastMove(board, x);
        // z = 1 gives 12, and any z of 4 or more gives 15.
        if (z >= 1)
            out.Add(12 + std::min(z - 1, 3));
        const int t = board.ChainStones(x);
        // Two stones give 16, and eight or more give 22.
        if (t >= 2)
            out.Add(16 + std::min(t - 2, 6));
    }

    // Ko capture.
    if (const int x = n.oppKo) {
        if (x == last[0])
            out.Add(24);
        else if (x == last[2])
            out.Add(25);
        else if (x == last[4])
            out.Add(26);
        else if (x == last[6])
            out.Add(27);
        else
            out.Add(28);
        // The enemies of the ko stone are the mover's chains. The scan stops at the first of them
        // in atari that touches the last move.
        board.ListAdjacentEnemyChains(x, scratch);
        bool ownInAtari = false;
        bool touchesLast = false;
        for (int i = 0; i < scratch.count && !touchesLast; ++i) {
            const int chain = scratch.points[i];
            if (board.ChainLiberties(chain) != 1)
                continue;
            ownInAtari = true;
            touchesLast = board.AreChainsAdjacent(chain, last[0]);
        }
        if (ko)
            out.Add(29);
        if (touchesLast)
            out.Add(30);
        else if (ownInAtari)
            out.Add(31);
    }

    // Atari that captures by reading, else a plain atari.
    if (const int x = n.oppCapturable) {
        if (board.IsSameChainChecked(x, last[0]))
            out.Add(32);
        else if (board.IsSameChainChecked(x, last[2]))
            out.Add(33);
        else
            out.Add(34);
        if (ko)
            out.Add(35);
        if (TacticReader{&board}.IsChainCaptured(x))
            out.Add(36);
        const int l1 = last[1];
        if (board.AreChainsAdjacent(x, l1))
            out.Add(37);
        else if (board.Cell(l1) == c && board.IsLibertyOfChain(p, l1))
            out.Add(38);
        else if (board.Cell(l1) == COLOR_EMPTY && board.EmptyNeighbors(l1) == 0 && board.IsLibertyOfChain(l1, x))
            out.Add(39);
        const int z = MinLibertiesOfEnemyNextToLastMove(board, x);
        if (z >= 1)
            out.Add(44 + std::min(z - 1, 3));
        const int t = board.ChainStones(x);
        if (t >= 2)
            out.Add(48 + std::min(t - 2, 6));
    } else if (const int x = n.oppTwo) {
        if (selfAtari) {
            // Each kind of self-atari adds k, so a pair of ids separates positions with and
            // without ko.
            if (board.IsSnapbackMove(p, c))
                out.Add(64 + k);
            else if (board.IsSelfAtariIntoOwnEye(p, c))
                out.Add((board.IsThrowInAtari(x, p, c) ? 66 : 68) + k);
            else if (board.IsKoCaptureMove(p, c))
                out.Add((board.IsThrowInAtari(x, p, c) ? 70 : 72) + k);
            else
                out.Add(74 + k);
        } else {
            out.Add((board.IsDoubleAtari(p, c) ? 76 : 78) + k);
        }
        const int z = MinLibertiesOfEnemyNextToLastMove(board, x);
        if (z >= 1)
            out.Add(80 + std::min(z - 1, 3));
    }

    // Approaches to chains with three and four liberties.
    if (const int x = n.oppThree) {
        out.Add(88 + k);
        const int z = MinLibertiesOfEnemyNextToLastMove(board, x);
        if (z >= 1)
            out.Add(90 + std::min(z - 1, 3));
    }
    if (n.oppFour)
        out.Add(94 + k);

    // Self-atari or an extension of an own chain: the first that applies.
    if (selfAtari) {
        // A self-atari takes this slot before any extension: a chain size after the move of 1
        // gives 96, and 8 or more gives 103.
        out.Add(96 + std::min(board.ChainSizeAfterMove(p, c) - 1, 7));
    } else if (const int s = n.ownKo) {
        if (TuqMove::IsAdjacent(last[0], s))
            out.Add(104 + k);
        else if (s == last[1])
            out.Add(106 + k);
        else if (s == last[3])
            out.Add(108 + k);
        else
            out.Add(s == last[5] ? 110 : 111);
    } else if (const int s = n.ownAtari) {
        // Each size bucket holds 8 ids: e gives 0..3, and j adds 4 when the chain does not touch
        // the last move.
        const int e = ExtensionLevel(board, p, c, board.LibertiesAfterMove(p, c, 4));
        const int j = board.AreChainsAdjacent(s, last[0]) ? 0 : 1;
        const int t = board.ChainStones(s);
        // For example, a one-stone chain in atari with e = 2 that does not touch the last move
        // gives 112 + 2 + 4 = 118.
        out.Add((t == 1 ? 112 : t == 2 ? 120 : 128) + e + 4 * j);
    } else if (const int s = n.ownTwo) {
        const int a = board.LibertiesAfterMove(p, c, 4);
        const int e = ExtensionLevel(board, p, c, a);
        const int j = board.AreChainsAdjacent(s, last[0]) ? 0 : 1;
        out.Add((board.ChainStones(s) == 1 ? 136 : 144) + e + 4 * j);
        // Only when the extension reaches three or more liberties: the feature fires if playing
        // the chain's other liberty r would leave at most one liberty there.
        if (a >= 3) {
            const int r = board.OtherLiberty(s, p);
            if (board.QuickLibertiesAfterMove(r, c) <= 1)
                out.Add(152 + 2 * (board.AtarisEnemyChain(r, c) ? 0 : 1) + (a == 3 ? 1 : 0)
                        + (n.ownThreePlus ? 4 : 0));
        }
    } else if (const int s = n.ownThree) {
        const int e = ExtensionLevel(board, p, c, board.LibertiesAfterMove(p, c, 4));
        const int j = board.AreChainsAdjacent(s, last[0]) ? 0 : 1;
        out.Add((board.ChainStones(s) == 1 ? 160 : 168) + e + 4 * j);
    }

    // LargePatternId gets sizeClasses, which ComputePriors sets to 12 or 3.
    out.Add(PRIOR_PATTERN_BASE + PatternTables::Instance()->LargePatternId(board, p, c, sizeClasses));
}

PriorEvaluator::PriorEvaluator(TuqBoard* b)
    : board(b), mirrorPlay(false), priors{}, scratch{}, gammas(TuqHeavyParam::s_data)
{
}

// Returns 0 for a pass and 1.0 when no feature applies, since it starts the product at 1.
double PriorEvaluator::Strength(int p, int c, int sizeClasses)
{
    if (p == POINT_PASS)
        return 0.0;
    MoveFeatures features;
    CollectMoveFeatures(*board, p, c, sizeClasses, PRIOR_PHASE_CAP_EVALUATOR, scratch, features);
    double g = 1.0;
    for (int i = 0; i < features.count; ++i)
        g *= gammas[features.ids[i]];
    return g;
}

// A return of true keeps p out of the priors, so p stays negative.
bool PriorEvaluator::IsFiltered(int p, int c)
{
    TuqBoard& b = *board;
    // Only empty board points can be played; anything else has no prior.
    if (!b.IsOnBoard(p))
        return true;
    if (b.Cell(p) != COLOR_EMPTY || p == b.KoPoint() || b.IsSuicide(p, c))
        return true;
    // A filled own eye is pointless, unless it is the first-line throw-in of a five-stone chain.
    if (IsZeroWeightEnclosed(b, p, c))
        return !(b.geometry[p].lineA == 1 && b.ChainSizeAfterMove(p, c) == 5 && b.IsSelfAtari(p, c));
    // Each of these shape tests excludes the point on its own.
    if (IsSekiPoint(b, p) || IsEmptyEdgeShapeFor(b, p, c) || IsTwoLibertyChainApproach(b, p, c)
        || IsHopelessExtension(b, p, c))
        return true;

    const int stones = b.StoneCount(COLOR_BLACK) + b.StoneCount(COLOR_WHITE);
    const int x = p % BOARD_STRIDE - 4;
    const int y = p / BOARD_STRIDE - 4;
    // The first move: one eighth of the board is enough, the 3-4 point taken below the diagonal.
    if (stones == 0) {
        const int s = b.size / 2;
        const PointGeometry& g = b.geometry[p];
        const bool diagonalSide = (g.lineA == 3 && g.lineB == 4) ? y <= x : y >= x;
        return !(x >= s && y >= s && diagonalSide);
    }
    // The answer to the usual first stone: its half of the board is enough.
    if (stones == 1 && b.size == 19) {
        const int q16 = TuqMove("Q16").point;
        // This applies only when the single stone is a Black stone on Q16; it then drops every
        // point with x of 10 or more.
        if (b.Cell(q16) == COLOR_BLACK && x >= 10)
            return true;
    }
    return false;
}

void PriorEvaluator::ComputePriors(bool allSizes)
{
    TuqBoard& b = *board;
    const int c = b.ColorToMove();
    const int sizeClasses = allSizes ? 12 : 3;

    // The array is reset to -1 throughout, which marks no prior; points never visited keep it.
    std::fill(std::begin(priors), std::end(priors), -1.0f);
    mirrorPlay = IsOpponentMirroring(b);
    double m = 0.0;

    const TuqPosition& pos = b.position;
    for (int i = 0; i < pos.emptyCount; ++i) {
        const int p = pos.emptyPoints[i];
        double v = -1.0;
        if (!IsFiltered(p, c)) {
            v = Strength(p, c, sizeClasses);
            // Only positive strengths are square-rooted, and the -1 of a filtered point passes
            // through unchanged.
            if (v > 0.0)
                v = std::sqrt(v);
        }
        priors[p] = static_cast<float>(v);
        if (v > m)
            m = v;
    }

    // Without any positive value there is nothing to scale by.
    if (m > 0.0) {
        const double scale = 1.0 / m;
        for (int i = 0; i < pos.emptyCount; ++i) {
            const int p = pos.emptyPoints[i];
            priors[p] = static_cast<float>(priors[p] * scale);
        }
    }

    if (mirrorPlay && !IsMirrorOfPrevious(b)) {
        const int q = MirrorPoint(b, b.LastMove());
        // Without a mirror of the previous move, the mirrored point gets 1.0 when it is pass or a
        // playable empty point.
        if (q == POINT_PASS
            || (b.IsOnBoard(q) && b.Cell(q) == COLOR_EMPTY && q != b.KoPoint() && !b.IsSuicide(q, c)))
            priors[q] = 1.0f;
    }

    // Set last, so pass always ends at 0, even when the mirror step chose it.
    priors[POINT_PASS] = 0.0f;
}

std::string PriorEvaluator::ToString(bool raw) const
{
    const TuqBoard& b = *board;
    const int n = b.size;
    std::string text;
    char buffer[64];
    if (!raw) {
        text += "  ";
        for (int col = 0; col < n; ++col) {
            text += "  ";
            // The column letters skip 'I': column 8 prints 'J' ('B' + 8).
            text += static_cast<char>(col < 8 ? 'A' + col : 'B' + col);
            text += ' ';
        }
        text += '\n';
    }
    for (int row = n - 1; row >= 0; --row) {
        if (!raw) {
            std::snprintf(buffer, sizeof(buffer), "%2d", row + 1);
            text += buffer;
        }
        for (int col = 0; col < n; ++col) {
            const int p = TuqMove::FromColumnRow(col, row);
            const float v = priors[p];
            if (raw) {
                // The raw form prints each point as a quoted value, with empty quotes for no
                // prior.
                if (v < 0.0f)
                    text += " \"\"";
                else {
                    std::snprintf(buffer, sizeof(buffer), " \"%g\"", static_cast<double>(v));
                    text += buffer;
                }
                continue;
            }
            const int cell = b.Cell(p);
            if (cell == COLOR_BLACK)
                text += "  X ";
            else if (cell == COLOR_WHITE)
                text += "  O ";
            else if (v < 0.0f)
                text += " ---";
            else {
                // Shows the prior times 1000 in three digits, capped at 999, so a prior of 1.0
                // prints 999.
                std::snprintf(buffer, sizeof(buffer), " %03d", std::min(static_cast<int>(v * 1000.0f), 999));
                text += buffer;
            }
        }
        text += '\n';
    }
    return text;
}

bool IsZeroWeightEnclosed(const TuqBoard& board, int p, int c)
{
    // Only a point with no empty neighbour can qualify, and then only when the mover's 3x3 weight
    // there is zero.
    if (board.EmptyNeighbors(p) != 0)
        return false;
    return PatternTables::Instance()->Weights3x3(c)[board.Code3x3At(p)] == 0;
}

bool IsEmptyEdgeShapeFor(TuqBoard& board, int p, int c)
{
    const LocalShape shape{&board, c, 3 - c};
    return shape.IsEmptyEdgeShape(p);
}
