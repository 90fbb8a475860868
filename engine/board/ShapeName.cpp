// Names of the shape a move would make, as the client speaks them. Every name returned here
// must match a wave file "Shape/<name>.wav" of the client byte for byte.
#include <utility>

#include "board/LocalShape.h"
#include "board/TacticReader.h"

namespace {

// A pair of (near line, far line) positions: the nearest stone and the named point.
struct LinePair {
    // stoneA and stoneB are matched against the nearest stone and pointA and pointB against the
    // named point, each through IsAtLines in OpenAreaName.
    int stoneA, stoneB;
    int pointA, pointB;
};

// Corner enclosures and approaches by the distance of the named point to its nearest stone.
constexpr LinePair kNearCorner[] = {{3, 3, 3, 5}, {3, 4, 4, 5}, {4, 4, 4, 6}, {4, 5, 3, 4}};
// Each table is tried when NearestStoneDistance(p) has the value in its name, and the nearest
// stone's own NearestStoneDistance must then reach 6, 7 or 8. kNearCorner is tried when three of
// the four two-step points are empty, with a minimum of 5.
constexpr LinePair kCornerAtFive[] = {{3, 4, 3, 5}, {4, 4, 3, 6}, {3, 5, 3, 4}, {3, 5, 4, 5}};
constexpr LinePair kCornerAtSix[] = {{3, 4, 4, 6}, {4, 4, 4, 7}};
constexpr LinePair kCornerAtSeven[] = {{3, 4, 3, 6}};

// The named opening points of a large board by (near line, far line).
struct OpeningPoint {
    // Compared exactly with a point's geometry lineA and lineB, so (4, 5) and (5, 4) are different
    // entries.
    int lineA, lineB;
    const char* name;
};

constexpr OpeningPoint kOpeningPoints[] = {
    {5, 5, "Gonogo"},  {4, 4, "Hoshi"},   {4, 5, "Takamoku"},    {4, 6, "Ootakamoku"},
    {3, 3, "Sansan"},  {3, 4, "Komoku"},  {3, 5, "Mokuhazushi"}, {3, 6, "Oomokuhazushi"},
};

// Opening points other than the centre have names only on boards larger than this.
constexpr int kSmallBoard = 12;

// Cell tests and counts of one view, short so that the rules below read like their statement.
struct ShapeView {
    const LocalShape& shape;
    const TuqBoard& board;

    // Dereferences the shape's board at once, so the board must be set. The view holds references
    // and must not outlive the shape.
    explicit ShapeView(const LocalShape& s) : shape(s), board(*s.board) {}

    bool Empty(int q) const { return board.Cell(q) == COLOR_EMPTY; }
    bool Own(int q) const { return board.Cell(q) == shape.color; }
    bool Opp(int q) const { return board.Cell(q) == shape.opponent; }
    int E(int q) const { return board.EmptyNeighbors(q); }
    int Libs(int q) const { return board.ChainLiberties(q); }
    int LineA(int q) const { return board.geometry[q].lineA; }
    bool FirstLine(int q) const { return LineA(q) == 1; }
    // A step across o: the far step of p, or its near step when the far step runs along o.
    int StepAcross(int p, int o) const
    {
        int d = board.geometry[p].stepB;
        return d == o || d == -o ? board.geometry[p].stepA : d;
    }
    // The first neighbour of p (north, west, east, south) of colour c; 0 when none.
    int FirstNeighbor(int p, int c) const
    {
        for (int step : NEIGHBOR_STEPS)
            if (board.Cell(p + step) == c)
                return p + step;
        return 0;
    }
};

}  // namespace

std::string LocalShape::Name(int p) const
{
    // Only an empty board point can be named: anything else has no move to describe.
    if (!board->IsOnBoard(p) || board->Cell(p) != COLOR_EMPTY)
        return "";
    // A capture is named before any shape. It is "Ko-tori" when the move takes a ko or is
    // self-atari into its own eye.
    if (board->HasEnemyNeighborInAtari(p, color)) {
        if (board->IsKoCaptureMove(p, color) || board->IsSelfAtariIntoOwnEye(p, color))
            return "Ko-tori";
        return "Tori";
    }
    // "Tsugi" needs two own neighbours and two liberties after the move. It also needs either
    // opposite own stones of different chains with one of them in atari, or two own stones at
    // right angles cut by an enemy stone on the diagonal between them.
    if (board->NeighborCount(p, color) >= 2 && board->LibertiesAfterMove(p, color, 10) >= 2) {
        const int n = p + STEP_NORTH, w = p + STEP_WEST, e = p + STEP_EAST, s = p + STEP_SOUTH;
        if (IsOwnPairWithAtari(n, s) || IsOwnPairWithAtari(e, w) || IsCutBetween(n, e, p + STEP_NORTH_EAST) ||
            IsCutBetween(n, w, p + STEP_NORTH_WEST) || IsCutBetween(s, e, p + STEP_SOUTH_EAST) ||
            IsCutBetween(s, w, p + STEP_SOUTH_WEST))
            return "Tsugi";
    }
    std::string name;
    // The shape rules are chosen by how many of p's four neighbours are empty, and the default
    // case takes all four empty.
    switch (board->EmptyNeighbors(p)) {
    case 0: name = NoLibertyName(p); break;
    case 1: name = OneLibertyName(p); break;
    case 2: name = EdgeOrCutName(p); break;
    case 3: name = ContactName(p); break;
    default: name = OpenAreaName(p); break;
    }
    if (!name.empty())
        return name;
    // Only when no shape was named: a move that reduces an enemy chain to one liberty, keeps more
    // than one liberty itself and has no own neighbour in atari is "Ate", or "Kakae" when
    // IsCaptureWithoutDoubleAtari holds.
    if (board->AtarisEnemyChain(p, color) && board->QuickLibertiesAfterMove(p, color) > 1 &&
        !HasOwnNeighborInAtari(p))
        return IsCaptureWithoutDoubleAtari(p) ? "Kakae" : "Ate";
    return "";
}

bool LocalShape::IsOwnPairWithAtari(int a, int b) const
{
    const TuqBoard& g = *board;
    if (g.Cell(a) != color || g.Cell(b) != color || g.IsSameChain(a, b))
        return false;
    // A chain in atari on either side makes the connection name apply, even when both chains touch
    // p.
    return g.ChainLiberties(a) == 1 || g.ChainLiberties(b) == 1;
}

bool LocalShape::IsCutBetween(int a, int b, int c) const
{
    const TuqBoard& g = *board;
    if (g.Cell(a) != color || g.Cell(b) != color || g.IsSameChain(a, b) || g.Cell(c) != opponent)
        return false;
    // A cut counts when the cutting stone has more than one liberty or one of the own chains is
    // already in atari.
    return g.ChainLiberties(c) > 1 || g.ChainLiberties(a) == 1 || g.ChainLiberties(b) == 1;
}

bool LocalShape::IsCaptureWithoutDoubleAtari(int p) const
{
    // A double atari is left to "Ate". Otherwise a new TacticReader is asked, for each adjacent
    // enemy stone, whether its capturing move is p itself.
    if (board->IsDoubleAtari(p, color))
        return false;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (board->Cell(q) == opponent && TacticReader(board).FindCapturingMove(q, p) == p)
            return true;
    }
    return false;
}

bool LocalShape::IsApproachToLoneCorner(int x) const
{
    ShapeView v(*this);
    const PointGeometry& gx = board->geometry[x];
    // x must be an enemy stone on the third or fourth line with its far line at least 5, and its
    // nearest stone must be own, 4 to 7 away. That own stone must sit on the 3-3, 3-4 or 4-4 lines
    // with nothing else within 3 of it.
    if (!v.Opp(x) || (gx.lineA != 3 && gx.lineA != 4) || gx.lineB < 5)
        return false;
    int n = NearestStone(x);
    if (!v.Own(n))
        return false;
    int d = TuqMove::Distance(n, x);
    if (d <= 3 || d >= 8)
        return false;
    const PointGeometry& gn = board->geometry[n];
    if ((gn.lineA != 3 && gn.lineA != 4) || (gn.lineB != 3 && gn.lineB != 4))
        return false;
    return NearestStoneDistance(n) > 3;
}

std::string LocalShape::ContactName(int p) const
{
    ShapeView v(*this);
    // Exactly one neighbour is occupied here. o points to the enemy stone O and d runs across it.
    if (board->NeighborCount(p, opponent) == 1) {
        const int O = v.FirstNeighbor(p, opponent);
        const int o = O - p;
        int d = v.StepAcross(p, o);
        // Diagonals behind p (away from O) and beside O.
        int bm = p - d - o, bp = p + d - o;
        // fm and fp are the diagonals beside O; bm and bp lie behind p.
        int fm = p - d + o, fp = p + d + o;
        if (v.Empty(bm) && v.Empty(bp)) {
            if (v.Empty(fm) && v.Empty(fp))
                return "Tsuke";
            if (v.Own(fm) && v.Own(fp) && v.Libs(O) > 2)
                return "Osae";
            // After this swap, the own stone beside O is always on the minus side, so one set of
            // tests serves both mirror images.
            if (v.Empty(fm) && v.Own(fp)) {
                // Mirror the frame so that the own stone beside O is on the minus side.
                d = -d;
                std::swap(fm, fp);
                std::swap(bm, bp);
            }
            if (v.Own(fm) && v.Empty(fp) && v.Libs(fm) > 1 && v.Libs(O) > 2) {
                if (v.FirstLine(p + d) && v.Libs(fm) > 2)
                    return "Osae";
                // Still "Hane" unless an enemy stone sits beyond fm while the point beyond O is
                // empty. Then the point behind p, or the points two steps across on the minus
                // side, decide between "Hane" and "Osae".
                if (!(v.Opp(fm + o) && v.Empty(O + o)))
                    return "Hane";
                if (v.Empty(p - o))
                    return "Hane";
                int q = p - 2 * d;
                if ((!v.Opp(q) && v.Own(q + o)) || (v.Own(q) && !v.Opp(q + o)))
                    return "Osae";
                return "Hane";
            }
            return "";
        }
        // Exactly one diagonal behind p is own. The mirror puts it at bm, and "Osae" then needs
        // the own stone beside O on that same side.
        if ((v.Own(bm) && v.Empty(bp)) || (v.Empty(bm) && v.Own(bp))) {
            if (v.Own(bp)) {
                d = -d;
                std::swap(fm, fp);
                std::swap(bm, bp);
            }
            if (v.Own(fm) && v.Empty(fp) && v.Libs(O) > 2)
                return "Osae";
        }
        return "";
    }
    // The single occupied neighbour is own. "Nobi" or "Sagari" needs both diagonals away from S
    // empty and an enemy stone beside S whose opposite side is not own. It is "Sagari" when the
    // point beyond p lies on the first line.
    if (board->NeighborCount(p, color) == 1) {
        const int S = v.FirstNeighbor(p, color);
        const int s = S - p;
        const int w = v.StepAcross(p, s);
        if (v.Empty(p - w - s) && v.Empty(p + w - s)) {
            const bool blockedMinus = v.Opp(S - w) && (v.Opp(S + w) || v.Empty(S + w));
            const bool blockedPlus = v.Opp(S + w) && (v.Opp(S - w) || v.Empty(S - w));
            if (blockedMinus || blockedPlus)
                return v.FirstLine(p - s) ? "Sagari" : "Nobi";
        }
    }
    return "";
}

std::string LocalShape::EdgeOrCutName(int p) const
{
    ShapeView v(*this);
    const int opponents = board->NeighborCount(p, opponent);
    const int owns = board->NeighborCount(p, color);

    // On the first line p has only three board neighbours, so with two empty and one enemy, the
    // empty ones are the point behind p and the inward point.
    if (v.FirstLine(p) && opponents == 1) {
        const int O = v.FirstNeighbor(p, opponent);
        const int o = O - p;
        if (v.FirstLine(O)) {
            // The point inward of p.
            const int inward = board->FirstEmptyNeighborExcept(p, p - o);
            if (v.Own(inward + o) && v.Empty(inward - o))
                return "Osae";
        } else if (v.LineA(O) == 2) {
            const int u = o;
            // b and b2 are the two opposite empty neighbours along the edge. The swap puts the own
            // stone beside O at x, so both sides are tested alike.
            int b = board->FirstEmptyNeighbor(p);
            int b2 = 2 * p - b;
            int x = O + (b - p), y = O + (b2 - p);
            if (v.Empty(x) && v.Own(y)) {
                std::swap(b, b2);
                std::swap(x, y);
            }
            if (v.Own(x) && v.Empty(y) && v.Opp(O + u) && v.Empty(y + u) && v.Empty(b2) && v.Empty(b2 + (b2 - p)))
                return "Hane";
        }
    }

    if (opponents == 1 && owns == 1) {
        const int O = v.FirstNeighbor(p, opponent);
        const int S = v.FirstNeighbor(p, color);
        // O and S touch p at right angles. a and b extend each stone away from the other, c is the
        // diagonal between them and d is the diagonal opposite c.
        if (TuqMove::IsDiagonal(O, S)) {
            const int s = S - p, o = O - p;
            const int a = O - s, b = S - o, c = p + s + o, d = p - s - o;
            if (v.Empty(a) && v.Opp(c) && v.Empty(d) && !v.Opp(b) && v.FirstLine(p - s) && v.Libs(O) >= 3)
                return "Osae";
            if (v.Empty(a) && v.Own(c) && v.Empty(d) && v.Empty(b) && v.Empty(c + s) && v.Empty(S + s) &&
                v.Empty(S + s - o))
                return "Mage";
            if (v.Own(a) && v.Empty(d) && !v.Opp(b) && v.Libs(O) > 2)
                return "Osae";
        }
    }

    if (opponents == 2) {
        const int q1 = board->FirstEmptyNeighbor(p);
        const int q2 = board->FirstEmptyNeighborExcept(p, q1);
        // The two empty neighbours are at right angles, so the enemy stones o1 and o2 are too, and
        // corner is the diagonal between them. "Kiri" needs an own stone there with more than one
        // liberty, and o1 and o2 in different chains.
        if (TuqMove::IsDiagonal(q1, q2)) {
            const int step = p - q1;
            const int o1 = p + step, o2 = 2 * p - q2;
            const int corner = o2 + step;
            if (v.Own(corner) && v.Libs(corner) > 1 && !v.Own(o2 - step) && !v.Own(q2 + step) &&
                v.Empty(q2 - step) && !board->IsSameChain(o1, o2))
                return "Kiri";
        }
    }
    return "";
}

std::string LocalShape::OpenAreaName(int p) const
{
    ShapeView v(*this);
    int occupied = 0;
    int t = 0;
    // The four empty neighbours are known here, so only the diagonals are counted, and t keeps the
    // last occupied one.
    for (int step : DIAGONAL_STEPS) {
        if (!v.Empty(p + step)) {
            ++occupied;
            t = p + step;
        }
    }
    if (occupied == 1) {
        const bool north = t == p + STEP_NORTH_WEST || t == p + STEP_NORTH_EAST;
        const int k = north ? p + STEP_NORTH : p + STEP_SOUTH;
        // k is p's neighbour on t's row side. v2 and h2 are two steps from p, vertically and
        // toward t. tv and th lie one step beyond t in the same two directions.
        const int v2 = 2 * k - p, h2 = p + 2 * (t - k);
        const int tv = t + (k - p), th = 2 * t - k;
        if (v.Own(t)) {
            if ((v.Own(v2) && v.Opp(tv) && v.Libs(v2) >= 2 && v.Libs(tv) >= 2) ||
                (v.Own(h2) && v.Opp(th) && v.Libs(h2) >= 2 && v.Libs(th) >= 2))
                return "Kaketsugi";
            if (!v.Own(v2) && !v.Own(h2))
                return "Kosumi";
            return "";
        }
        // An enemy stone on the 4-4 point diagonal to a 3-3 point p, with the 3 x 3 area beyond p
        // (2p - t) empty, makes "Sansan".
        if (v.Opp(t) && IsAtLines(t, 4, 4) && IsAtLines(p, 3, 3) && IsEmptyArea3x3(2 * p - t))
            return "Sansan";
        return "";
    }
    if (occupied >= 2)
        return "";

    // All eight neighbours empty: the points two steps away, and the nearest stone.
    const int twoAway[4] = {p + 2 * STEP_NORTH, p + 2 * STEP_EAST, p + 2 * STEP_SOUTH, p + 2 * STEP_WEST};
    // At most four two-step points exist, so four entries always suffice for either list.
    int empties = 0, ownCount = 0, oppCount = 0;
    int ownList[4], oppList[4];
    for (int q : twoAway) {
        if (v.Empty(q))
            ++empties;
        else if (v.Own(q))
            ownList[ownCount++] = q;
        else if (v.Opp(q))
            oppList[oppCount++] = q;
    }
    const int nearest = NearestStone(p);

    // Enclosure or approach of a lone corner stone, then a pincer of an approach.
    auto corner = [&](const LinePair* pairs, int count, int minDistance) -> const char* {
        // Returns "Shimari" for an own nearest stone and "Kakari" for an enemy one. Failing any
        // table entry, it returns "Hasami" when p is on the third or fourth line and the nearest
        // stone approaches a lone own corner stone. Otherwise it returns null.
        for (int i = 0; i < count; ++i) {
            const LinePair& pair = pairs[i];
            if (IsAtLines(nearest, pair.stoneA, pair.stoneB) && IsAtLines(p, pair.pointA, pair.pointB) &&
                NearestStoneDistance(nearest) >= minDistance)
                return v.Own(nearest) ? "Shimari" : "Kakari";
        }
        const int line = v.LineA(p);
        if ((line == 3 || line == 4) && IsApproachToLoneCorner(nearest))
            return "Hasami";
        return nullptr;
    };

    if (empties == 3) {
        if (const char* name = corner(kNearCorner, 4, 5))
            return name;
    }
    // An own stone two steps away, with both stones on the third line and all four of its
    // neighbours empty, makes "Hiraki". A matching enemy stone on the opposite side of p makes it
    // "Tsume".
    if (ownCount == 1 && v.LineA(p) == 3 && v.LineA(ownList[0]) == 3 && v.E(ownList[0]) == 4) {
        if (oppCount == 1 && v.LineA(oppList[0]) == 3 && v.E(oppList[0]) == 4)
            return "Tsume";
        return "Hiraki";
    }
    for (int i = 0; i < ownCount; ++i)
        if (v.E(ownList[i]) == 4)
            return "Tobi";
    // The distance cases below apply only when all four two-step points are empty.
    if (empties != 4)
        return "";

    const int distance = NearestStoneDistance(p);
    const bool ownOpen = v.Own(nearest) && v.E(nearest) == 4;
    const bool thirdLines = v.LineA(p) == 3 && v.LineA(nearest) == 3;
    // Distances under 5 fall to the default and get no name. Distance 8 or more can still name an
    // opening point.
    switch (distance) {
    case 5:
        if (const char* name = corner(kCornerAtFive, 4, 6))
            return name;
        return ownOpen ? "Keima" : "";
    case 6:
        if (const char* name = corner(kCornerAtSix, 2, 7))
            return name;
        if (!ownOpen)
            return "";
        // A third-line extension counts as "Hiraki" only when the nearest stone has no other stone
        // within 5. Otherwise it is "Tobi".
        return thirdLines && NearestStoneDistance(nearest) >= 6 ? "Hiraki" : "Tobi";
    case 7:
        if (const char* name = corner(kCornerAtSeven, 1, 8))
            return name;
        return ownOpen ? "Oogeima" : "";
    case 8:
        if (ownOpen && thirdLines && NearestStoneDistance(nearest) >= 6)
            return "Hiraki";
        return OpeningPointName(p);
    default:
        return distance > 8 ? OpeningPointName(p) : "";
    }
}

std::string LocalShape::OpeningPointName(int p) const
{
    const int n = board->size;
    const PointGeometry& g = board->geometry[p];
    if (n % 2 == 1 && g.lineA == (n - 1) / 2 + 1)
        return "Tengen";
    // Boards of 12 lines or fewer get only the centre name, so (4, 4) on a 9 x 9 board returns "".
    if (n <= kSmallBoard)
        return "";
    for (const OpeningPoint& point : kOpeningPoints)
        if (g.lineA == point.lineA && g.lineB == point.lineB)
            return point.name;
    return "";
}
