/*
 * Answers shape questions about one side's move through LocalShape, chiefly whether an empty point
 * on the first or second line is a premature or pointless move there. IsEmptyEdgeShape picks one
 * test by the point's near and far lines. Each test reads nearby cells through an EdgeFrame built
 * from the point's two per-point steps, so one written rule covers every edge and both
 * orientations. The remaining members pass the view's board, with color or opponent filled in, to
 * board methods and free functions.
 */
#include "board/LocalShape.h"

#include "board/TuqHandicap.h"

namespace {

// A point's edge frame: (u, v) is u lines inward and v steps along the edge, negative v
// toward the nearer corner. Frames reach at most four cells past the edge, which the
// four-cell border of the mailbox absorbs, so no read leaves the 625 cells.
struct EdgeFrame {
    // Held by reference, so a frame must not outlive its view; each shape test builds its own
    // frame on the stack.
    const LocalShape& shape;
    int origin;
    int stepA;
    int stepB;

    EdgeFrame(const LocalShape& s, int p)
        : shape(s), origin(p), stepA(s.board->geometry[p].stepA), stepB(s.board->geometry[p].stepB) {}

    // Both steps are subtracted. For example, At(2, -1) is origin - 2*stepA + stepB: two lines
    // inward and one step toward the nearer corner.
    int At(int u, int v) const { return origin - u * stepA - v * stepB; }
    int CellAt(int u, int v) const { return shape.board->Cell(At(u, v)); }
    bool Empty(int u, int v) const { return CellAt(u, v) == COLOR_EMPTY; }
    bool Occupied(int u, int v) const { return !Empty(u, v); }
    bool Own(int u, int v) const { return CellAt(u, v) == shape.color; }
    bool Opp(int u, int v) const { return CellAt(u, v) == shape.opponent; }
    // Number of empty neighbours of the frame point.
    int E(int u, int v) const { return shape.board->EmptyNeighbors(At(u, v)); }
    // The 3x3 block centred on the frame point is empty.
    bool Area(int u, int v) const { return shape.IsEmptyArea3x3(At(u, v)); }
};

}  // namespace

bool LocalShape::IsSameChain(int a, int b) const
{
    return board->ChainId(a) == board->ChainId(b);
}

bool LocalShape::IsCapturingMove(int move, int stone) const
{
    // The global qualifier is needed because unqualified lookup inside a member finds this member
    // first and stops there.
    return ::IsCapturingMove(*board, move, stone);
}

bool LocalShape::HasOwnNeighborInAtari(int p) const
{
    // Asked from the opponent's side, so the enemy chains it looks for are the chains of color.
    return board->HasEnemyNeighborInAtari(p, opponent);
}

bool LocalShape::IsEmptyArea3x3(int p) const
{
    return board->Cell(p) == COLOR_EMPTY && board->Code3x3At(p) == 0;
}

int LocalShape::NearestStone(int p) const
{
    return ::NearestStone(*board, p, color);
}

int LocalShape::NearestStoneDistance(int p) const
{
    return ::NearestStoneDistance(*board, p, color);
}

bool LocalShape::IsAtLines(int p, int a, int b) const
{
    const PointGeometry& g = board->geometry[p];
    return g.lineA == a && g.lineB == b;
}

bool LocalShape::IsEmptyEdgeShape(int p) const
{
    const PointGeometry& g = board->geometry[p];
    if (g.lineA == 1) {
        if (g.lineB == 1)
            return IsEmptyCornerShape(p);
        if (g.lineB == 2)
            return IsEmptyOneTwoShape(p);
        return IsEmptyFirstLineShape(p);
    }
    if (g.lineA == 2)
        return g.lineB == 2 ? IsEmptyTwoTwoShape(p) : IsEmptySecondLineShape(p);
    // A point on the third line or further inward never counts.
    return false;
}

bool LocalShape::IsEmptyCornerShape(int p) const
{
    EdgeFrame f(*this, p);
    // The diagonal point inward must be empty, and the two orthogonal neighbours must not both
    // hold stones.
    return f.Empty(1, 1) && !(f.Occupied(1, 0) && f.Occupied(0, 1));
}

bool LocalShape::IsEmptyOneTwoShape(int p) const
{
    EdgeFrame f(*this, p);
    // A first-line point has three board neighbours, so 3 means all are empty; the second-line
    // point above it must have all four empty.
    if (f.E(0, 0) != 3 || f.E(1, 0) != 4)
        return false;
    if (!f.Empty(2, -1) || !f.Empty(1, 2) || !f.Empty(0, 2))
        return false;
    // There are two ways to pass: the area further inward is open, or the edge side is clear out
    // to four steps.
    if (f.E(2, 1) == 4 && f.Empty(3, 0) && !f.Own(1, 3))
        return true;
    return !f.Own(1, 3) && f.Empty(0, 3) && !f.Own(1, 4) && !f.Own(0, 4);
}

bool LocalShape::IsEmptyTwoTwoShape(int p) const
{
    EdgeFrame f(*this, p);
    // Two first-line points must each have three empty neighbours: the one beside p along the edge
    // and the one beside the inward point.
    return f.Area(0, 0) && f.Area(0, 1) && f.Area(1, 0) && f.E(-1, 2) == 3 && f.E(2, -1) == 3;
}

bool LocalShape::IsEmptyFirstLineShape(int p) const
{
    EdgeFrame f(*this, p);
    const int lineB = board->geometry[p].lineB;
    // Besides p, both edge neighbours must have all three of their neighbours empty.
    if (f.E(0, 0) != 3 || f.E(0, 1) != 3 || f.E(0, -1) != 3)
        return false;

    switch (f.CellAt(2, 0)) {
    case COLOR_BORDER:
        return false;
    case COLOR_EMPTY: {
        if (f.Occupied(1, -2) || f.Occupied(1, 2))
            return false;
        if (lineB > 3) {
            const bool noOwnBeyond = !f.Own(1, 3) && !f.Own(0, 3) && !f.Own(1, -3) && !f.Own(0, -3);
            // These two returns combine to: nothing of color three steps out, and the two diagonal
            // points two lines inward hold no opponent stone or no own stone.
            if (!f.Opp(2, -1) && !f.Opp(2, 1) && noOwnBeyond)
                return true;
            return !f.Own(2, -1) && !f.Own(2, 1) && noOwnBeyond;
        }
        if (!f.Opp(2, 1))
            return !f.Own(1, 3) && !f.Own(0, 3);
        return !f.Own(1, 3) && f.Empty(0, 3) && !f.Own(1, 4) && f.Empty(0, 4);
    }
    default:
        break;
    }

    if (f.Own(2, 0)) {
        if (lineB > 3)
            return f.E(0, 2) == 3 && f.E(0, -2) == 3 && !f.Own(1, -3) && !f.Own(1, 3);
        if (f.E(0, 2) != 3 || f.Own(1, 3))
            return false;
        return !f.Opp(2, 1);
    }

    // An opponent stone two lines inward.
    if (f.E(0, 2) == 3 && board->geometry[f.At(0, -2)].lineB == 1 && !f.Own(1, 3) && !f.Own(1, 4)
        && !f.Own(0, 4))
        return true;
    // Otherwise both sides along the edge must be open and free of color's stones out to four
    // steps.
    if (f.E(0, 2) != 3 || f.E(0, -2) != 3)
        return false;
    if (f.Own(1, -3) || f.Own(1, -4) || f.Own(0, -4) || f.Own(1, 3) || f.Own(1, 4))
        return false;
    return !f.Own(0, 4);
}

bool LocalShape::IsEmptySecondLineShape(int p) const
{
    EdgeFrame f(*this, p);
    const int lineB = board->geometry[p].lineB;
    if (f.E(0, 0) != 4 || !f.Area(0, -1) || !f.Area(0, 1))
        return false;

    if (f.Opp(2, 0) && f.E(2, 0) == 4 && lineB == 4 && f.Area(4, 0) && f.Area(2, 2) && f.Area(0, 3)
        && f.Area(0, -2) && f.Area(3, -2) && f.Area(5, -2))
        return true;
    if (f.Opp(2, 1) && f.Area(2, -1) && lineB == 3 && f.Area(0, 2))
        return true;

    if (!f.Empty(2, 0) || f.E(2, 0) != 4)
        return false;
    if (lineB == 3 || lineB == 4)
        return f.Area(0, 2);
    if (!f.Area(0, 2) || !f.Area(0, -2) || !f.Empty(2, 2) || !f.Empty(2, -2))
        return false;
    if (f.Own(0, -4) || f.Own(1, -4) || f.Own(0, 4))
        return false;
    return !f.Own(1, 4);
}
