/*
 * Proposes a replacement or local answer for a move p of colour c. Find runs fixed stages in order
 * (a capture of a diagonal opponent chain, edge-shape tests chosen by p's lines, surrounded-point
 * tests off the first line, then self-atari replacement) and returns the first stage's move, or
 * else p. Each stage writes into the shared result field, which Find resets and reads between
 * stages. ShapeFrame maps frame coordinates (i,j) along steps t and s to board points, 0 off the
 * board, and its queries answer false or 0 there. Edge tests sit in colour-indexed tables of
 * member-function pointers, which RunEdgeBlock tries on a frame and on its mirror.
 */
#include "playout/ShapeFinder.h"

#include "board/TacticalQueries.h"

// ---------------------------------------------------------------------------------------
// Frames

ShapeFrame ShapeFrame::Make(const ShapeFinder* finder, int origin, int tStep, int sStep)
{
    // A mailbox step of +-1 moves one column, +-23 one row; told apart by a selection, as the
    // steps vary at random.
    auto dx = [](int step) { return SelectIf((step == 1) | (step == -1), step, 0); };
    // Only axis steps work here. For a column step dx takes the whole step and dy is 0; for a row
    // step dx is 0 and dy is the step divided by BOARD_STRIDE, so -BOARD_STRIDE gives dy = -1. So
    // t and s must each be one of these four steps.
    auto dy = [&](int step) { return (step - dx(step)) / BOARD_STRIDE; };
    // The frame keeps the origin's column and row plus the column and row change of one t step and
    // one s step; it stores no board points.
    return {finder, TuqMove::Column(origin), TuqMove::Row(origin), dx(tStep), dy(tStep), dx(sStep), dy(sStep)};
}

int ShapeFrame::At(int i, int j) const
{
    // Works in columns and rows so that an edge shows up. With the origin at column 0, row 4, t =
    // (-1,0) and s = (0,1), At(-2,1) is column 2, row 5. At(1,0) is column -1, so PointAt gives 0
    // for it.
    return finder->PointAt(x + i * tx + j * sx, y + i * ty + j * sy);
}

// Point 0 is a border cell on every board and never next to a stone, so the colour, the lines
// and the stone counts read there directly are the off-board answers: no test, no branch.
int ShapeFrame::Color(int i, int j) const { return finder->board->Cell(At(i, j)); }

// Off the board Color reads the border cell, which is neither colour, so both tests are false
// there.
bool ShapeFrame::O(int i, int j) const { return Color(i, j) == finder->opponent; }
bool ShapeFrame::M(int i, int j) const { return Color(i, j) == finder->color; }

bool ShapeFrame::corner(int i, int j) const
{
    // True when the frame point's lineB is 1; off the board it reads point 0's geometry entry, by
    // the border-cell rule above.
    return finder->board->geometry[At(i, j)].lineB == 1;
}

int ShapeFrame::e(int i, int j) const
{
    // The count is kept only for a board point; off the board the answer is forced to 0 instead of
    // being read from the border cell.
    const int p = At(i, j);
    return SelectIf(p != 0, finder->board->EmptyNeighbors(p), 0);
}

int ShapeFrame::nO(int i, int j) const
{
    // Unguarded: at point 0 the count comes straight from the border cell, which has no stone
    // neighbours, so off-board points count 0.
    return finder->board->NeighborCount(At(i, j), finder->opponent);
}

int ShapeFrame::nM(int i, int j) const
{
    return finder->board->NeighborCount(At(i, j), finder->color);
}

static bool IsStoneAt(const TuqBoard& board, int p)
{
    // The two stone colours must be adjacent so that one unsigned comparison covers both: Cell -
    // COLOR_WHITE is 0 for white and 1 for black, and any other cell value gives a difference that
    // is 2 or more as unsigned, so the < 2 test fails.
    static_assert(COLOR_BLACK == COLOR_WHITE + 1);
    return static_cast<unsigned>(board.Cell(p) - COLOR_WHITE) < 2u;
}

int ShapeFrame::libs(int i, int j) const
{
    const int p = At(i, j);
    // Gives the liberties of the chain through the point, or 0 where no stone stands. So an empty
    // or off-board point never meets a libs(...) > n rule, though it does meet a libs(...) <= n
    // rule.
    return SelectIf(IsStoneAt(*finder->board, p), finder->board->ChainLiberties(p), 0);
}

int ShapeFrame::stones(int i, int j) const
{
    const int p = At(i, j);
    // Gives the stone count of the chain, 0 on empty and off-board points, by the same selection
    // as libs.
    return SelectIf(IsStoneAt(*finder->board, p), finder->board->ChainStones(p), 0);
}

// Queries on one frame point: nothing off the board, and the chain queries only on stones.
#define SHAPE_FRAME_QUERY(Type, Name, Guard)           \
    Type ShapeFrame::Name(int i, int j) const          \
    {                                                  \
        const int p = At(i, j);                        \
        return (Guard) ? finder->Name(p) : Type();     \
    }
// Unlike the selections above, these branch. The finder's query runs only when the guard holds;
// otherwise the value-initialised result, false or 0, is returned. So the stone-only queries never
// run on an empty point.
SHAPE_FRAME_QUERY(bool, IsOwnSafeMove, p != 0)
SHAPE_FRAME_QUERY(bool, IsOpponentSafeMove, p != 0)
SHAPE_FRAME_QUERY(bool, IsOwnSelfAtari, p != 0)
SHAPE_FRAME_QUERY(bool, IsOpponentSelfAtari, p != 0)
SHAPE_FRAME_QUERY(bool, IsOwnLegal, p != 0)
SHAPE_FRAME_QUERY(bool, IsClosedToOwn, p != 0)
SHAPE_FRAME_QUERY(bool, IsClosedToOpponent, p != 0)
SHAPE_FRAME_QUERY(bool, IsOwnFalseEye, p != 0)
SHAPE_FRAME_QUERY(bool, IsOpponentFalseEye, p != 0)
SHAPE_FRAME_QUERY(bool, IsOwnHalfEye, p != 0)
SHAPE_FRAME_QUERY(int, OwnLibertiesAfterMove, p != 0)
SHAPE_FRAME_QUERY(int, OpponentLibertiesAfterMove, p != 0)
SHAPE_FRAME_QUERY(bool, IsChainCaptured, IsStoneAt(*finder->board, p))
SHAPE_FRAME_QUERY(int, CapturingMove, IsStoneAt(*finder->board, p))
SHAPE_FRAME_QUERY(int, SafeEdgeLiberty, IsStoneAt(*finder->board, p))
#undef SHAPE_FRAME_QUERY

bool ShapeFrame::IsCapturingMove(int mi, int mj, int si, int sj) const
{
    // The order of the && tests matters: the finder is asked only when the move is on the board
    // and a stone stands at the second point, so a test on an off-board or empty point reads as
    // false.
    const int move = At(mi, mj);
    const int stone = At(si, sj);
    return move != 0 && IsStoneAt(*finder->board, stone) && finder->IsCapturingMove(move, stone);
}

bool ShapeFrame::IsOwnEdgeReply(int pi, int pj, int ri, int rj) const
{
    // Both frame points must be on the board; if either is off it, the answer is false and the
    // finder is not asked.
    const int p = At(pi, pj);
    const int r = At(ri, rj);
    return p != 0 && r != 0 && finder->IsOwnEdgeReply(p, r);
}

bool ShapeFrame::IsOpponentEdgeReply(int pi, int pj, int ri, int rj) const
{
    const int p = At(pi, pj);
    const int r = At(ri, rj);
    return p != 0 && r != 0 && finder->IsOpponentEdgeReply(p, r);
}

// ---------------------------------------------------------------------------------------
// The stages

int FindLocalShape(TuqBoard* board, int p, int c)
{
    // c is taken as a stone colour and 3 - c as the opponent's.
    ShapeFinder finder{{board, c, 3 - c}, 0};
    return finder.Find(p);
}

int ShapeFinder::Find(int p)
{
    // Reset first. Stages set result only when they find a move, and Find tests it after each
    // stage, so a value left from an earlier call would end the search at once.
    result = 0;
    CaptureDiagonal(p);
    if (result != 0)
        return result;
    const PointGeometry& g = board->geometry[p];
    // Only corner points (lineA and lineB both 1), other first-line points, the two-two point and
    // other second-line points get edge tests. Points with lineA of 3 or more go straight to the
    // middle tests.
    if (g.lineA == 1 && g.lineB == 1)
        CornerShapes(p);
    else if (g.lineA == 1)
        FirstLineShapes(p);
    else if (g.lineA == 2 && g.lineB == 2)
        TwoTwoShapes(p);
    else if (g.lineA == 2)
        SecondLineShapes(p);
    if (result != 0)
        return result;
    // The middle tests look one step behind p in every direction, which needs all of p's
    // neighbours on the board, so first-line points skip them.
    if (g.lineA > 1) {
        SurroundedShapes(p);
        if (result != 0)
            return result;
    }
    // This is the last chance before p itself is returned: a move left with at most one liberty
    // may be swapped for a capture or for a liberty.
    ReplaceSelfAtari(p);
    return result != 0 ? result : p;
}

void ShapeFinder::CaptureDiagonal(int p)
{
    // Applies only when p touches at least two own stones and no opponent stone. Then the first
    // diagonal opponent stone, in DIAGONAL_STEPS order, whose chain has a capturing move supplies
    // the answer, and the scan stops there.
    if (OwnNeighbors(p) < 2 || OpponentNeighbors(p) != 0)
        return;
    for (int step : DIAGONAL_STEPS) {
        const int d = p + step;   // a board or border cell: p is a board point
        if (!IsOpponent(d))
            continue;
        if (const int m = CapturingMove(d)) {
            result = m;
            return;
        }
    }
}

void ShapeFinder::ReplaceSelfAtari(int p)
{
    // All four conditions must hold: no empty neighbour, at least one own and one opponent
    // neighbour, and at most one liberty after the move by the quick count. Otherwise p is left as
    // it is.
    if (board->EmptyNeighbors(p) != 0 || OwnNeighbors(p) == 0 || OpponentNeighbors(p) == 0
        || board->QuickLibertiesAfterMove(p, color) > 1)
        return;
    // The first choice is a capturing move against the opponent chain next to p; that move
    // replaces p.
    if (const int m = CapturingMove(board->NeighborChainOfColor(p, opponent, 0))) {
        result = m;
        return;
    }
    const int own = board->NeighborChainOfColor(p, color, 0);
    // Failing a capture, the one liberty the move would keep becomes the answer. It must be empty,
    // touch two or more own stones and be a safe own move, and NeighborChainOfColor, asked from it
    // with own as the third argument, must find a chain. A liberty of 0 ends the rule.
    const int liberty = board->LibertyAfterMoveExcept(p, color, 0);
    if (liberty != 0 && IsEmpty(liberty) && OwnNeighbors(liberty) >= 2 && IsOwnSafeMove(liberty)
        && board->NeighborChainOfColor(liberty, color, own) != 0)
        result = liberty;
}

// ---------------------------------------------------------------------------------------
// Edge frames and blocks

void ShapeFinder::CornerShapes(int p)
{
    const PointGeometry& g = board->geometry[p];
    // Builds one frame for each edge through the corner, with t and s swapped between the two. If
    // both frames propose a move, the second frame's move stands, because RunEdgeBlock overwrites
    // result.
    FirstLineFrame(ShapeFrame::Make(this, p, -g.stepB, -g.stepA));
    FirstLineFrame(ShapeFrame::Make(this, p, -g.stepA, -g.stepB));
}

void ShapeFinder::FirstLineShapes(int p)
{
    const PointGeometry& g = board->geometry[p];
    // Gives X = p, T = p + stepB and S = p - stepA, the layout the first-line tables expect.
    FirstLineFrame(ShapeFrame::Make(this, p, g.stepB, -g.stepA));
}

void ShapeFinder::TwoTwoShapes(int p)
{
    const PointGeometry& g = board->geometry[p];
    // The origin is p + stepA, so that (0,1) = p + stepA - stepA = p: the move sits at S above the
    // frame's X, as the second-line tests expect. The 2-2 point gets a frame built along each of
    // its two steps.
    SecondLineFrame(ShapeFrame::Make(this, p + g.stepA, g.stepB, -g.stepA));
    SecondLineFrame(ShapeFrame::Make(this, p + g.stepB, g.stepA, -g.stepB));
}

void ShapeFinder::SecondLineShapes(int p)
{
    const PointGeometry& g = board->geometry[p];
    SecondLineFrame(ShapeFrame::Make(this, p + g.stepA, g.stepB, -g.stepA));
}

namespace {

using EdgeTest = ShapeFinder::EdgeTest;

// tests[S][Qd][T], colours opponent, own, empty.
constexpr EdgeTest FIRST_LINE_TESTS[3][3][3] = {
    {{&ShapeFinder::FirstOOO, &ShapeFinder::FirstOOM, &ShapeFinder::FirstOOE},
     {&ShapeFinder::FirstOMO, &ShapeFinder::FirstOMM, &ShapeFinder::FirstOME},
     {&ShapeFinder::FirstOEO, &ShapeFinder::FirstOEM, &ShapeFinder::FirstOEE}},
    {{nullptr, &ShapeFinder::FirstMOM, &ShapeFinder::FirstMOE},
     {&ShapeFinder::FirstMMO, &ShapeFinder::FirstMMM, &ShapeFinder::FirstMME},
     {&ShapeFinder::FirstMEO, &ShapeFinder::FirstMEM, &ShapeFinder::FirstMEE}},
    {{&ShapeFinder::FirstEOO, &ShapeFinder::FirstEOM, &ShapeFinder::FirstEOE},
     {&ShapeFinder::FirstEMO, &ShapeFinder::FirstEMM, &ShapeFinder::FirstEME},
     {nullptr, &ShapeFinder::FirstEEM, &ShapeFinder::FirstEEE}},
};

// tests[X][Qd][T]; empty entries propose nothing or are not dispatched.
constexpr EdgeTest SECOND_LINE_TESTS[3][3][3] = {
    {{nullptr, nullptr, &ShapeFinder::SecondOOE},
     {nullptr, &ShapeFinder::SecondOMM, nullptr},
     {nullptr, nullptr, nullptr}},
    {{&ShapeFinder::SecondMOO, &ShapeFinder::SecondMOM, &ShapeFinder::SecondMOE},
     {nullptr, nullptr, &ShapeFinder::SecondMME},
     {nullptr, nullptr, nullptr}},
    {{&ShapeFinder::SecondEOO, &ShapeFinder::SecondEOM, &ShapeFinder::SecondEOE},
     {nullptr, &ShapeFinder::SecondEMM, &ShapeFinder::SecondEME},
     {nullptr, nullptr, &ShapeFinder::SecondEEE}},
};

// These are the row indices of the tables, in the O, M, E order their first level is written in.
constexpr int INDEX_O = 0;
constexpr int INDEX_M = 1;
constexpr int INDEX_E = 2;

}  // namespace

void ShapeFinder::FirstLineFrame(const ShapeFrame& f)
{
    // The block is chosen by the colour of S. An off-board S holds the border value, matches none
    // of the three branches, and no test runs.
    const int s = f.Color(0, 1);
    if (s == opponent)
        FirstLineBlockO(f);
    else if (s == color)
        FirstLineBlockM(f);
    else if (s == COLOR_EMPTY)
        FirstLineBlockE(f);
}

// Each passes the [Qd][T] plane of FIRST_LINE_TESTS for its S colour.
void ShapeFinder::FirstLineBlockO(const ShapeFrame& f) { RunEdgeBlock(FIRST_LINE_TESTS[INDEX_O], f); }
void ShapeFinder::FirstLineBlockM(const ShapeFrame& f) { RunEdgeBlock(FIRST_LINE_TESTS[INDEX_M], f); }
void ShapeFinder::FirstLineBlockE(const ShapeFrame& f) { RunEdgeBlock(FIRST_LINE_TESTS[INDEX_E], f); }

void ShapeFinder::SecondLineFrame(const ShapeFrame& f)
{
    // Same dispatch as on the first line, but keyed by the colour of X, the first-line point below
    // the move.
    const int x = f.Color(0, 0);
    if (x == opponent)
        SecondLineBlockO(f);
    else if (x == color)
        SecondLineBlockM(f);
    else if (x == COLOR_EMPTY)
        SecondLineBlockE(f);
}

void ShapeFinder::SecondLineBlockO(const ShapeFrame& f) { RunEdgeBlock(SECOND_LINE_TESTS[INDEX_O], f); }
void ShapeFinder::SecondLineBlockM(const ShapeFrame& f) { RunEdgeBlock(SECOND_LINE_TESTS[INDEX_M], f); }
void ShapeFinder::SecondLineBlockE(const ShapeFrame& f) { RunEdgeBlock(SECOND_LINE_TESTS[INDEX_E], f); }

void ShapeFinder::RunEdgeBlock(const EdgeTest (*tests)[3], const ShapeFrame& f)
{
    auto index = [this](int c) {
        // Maps a cell colour to its table index; a border cell gets -1, which the loop below
        // skips.
        return SelectIf(c == opponent, INDEX_O, SelectIf(c == color, INDEX_M, SelectIf(c == COLOR_EMPTY, INDEX_E, -1)));
    };
    // Both the frame and its mirror are tried, so each table entry covers a shape and its
    // reflection.
    const ShapeFrame sides[2] = {f, f.Mirrored()};
    // A side off the board has a border Qd and matches no block.
    const int qd[2] = {index(sides[0].Color(1, 1)), index(sides[1].Color(1, 1))};
    // The sides in block order (O, M, E), the first side first on a tie: the order of a loop
    // over the blocks, without its tests.
    const int first = qd[1] < qd[0] ? 1 : 0;
    for (int j = 0; j < 2; ++j) {
        // k is first for j = 0 and the other side for j = 1.
        const int k = first ^ j;
        const int block = qd[k];
        if (block < 0)
            continue;
        const int t = index(sides[k].Color(1, 0));
        // If T is off the board, or the colour pair has no test in the table, this side proposes
        // nothing.
        if (t < 0 || tests[block][t] == nullptr)
            continue;
        // A nonzero answer overwrites result. If both sides propose, the side run second wins: the
        // one with the larger Qd index, or side 1 on a tie.
        if (const int r = (this->*tests[block][t])(sides[k]))
            result = r;
    }
}

// ---------------------------------------------------------------------------------------
// First-line tests: the move is X = (0,0), T = (1,0), S = (0,1), Qd = (1,1). Within a test the
// first rule that holds gives the answer; a rule whose answer is a query result that comes
// out 0 does not hold.

int ShapeFinder::FirstOOO(const ShapeFrame& f)
{
    // Here S, Qd and T all hold opponent stones, so every rule looks at the columns behind X, i <=
    // -1, on the side away from T.
    if (f.O(-1,1) && f.E(-1,0) && f.NotM(-2,1) && f.NotO(-2,0)) return f.At(-1,0);
    if (f.O(-1,1) && f.M(-1,0) && f.M(-2,1) && f.M(-2,0) && f.corner(-3,0) && f.E(-3,0) && f.E(-3,1) && f.E(-3,2)
        && f.O(-2,2) && f.O(-3,3) && f.O(-2,3)) return f.At(-3,1);
    if (f.M(-1,1) && f.E(-1,0) && f.M(-2,1) && f.NotM(-2,0)) return f.At(-1,0);
    if (f.E(-1,1) && f.M(-1,0)) {
        if (f.O(-2,1) && f.E(-2,0)) {
            // The cheap neighbour counts come before the false-eye queries, so those finder calls
            // run only when the count already fits.
            if (f.nO(-1,1) == 3 && f.IsOpponentFalseEye(-1,1)) return f.At(-1,1);
            if (f.nO(-2,0) == 2 && f.IsOpponentFalseEye(-2,0)) return f.At(-2,0);
        }
        if (f.M(-2,1) && f.NotO(-2,0) && f.O(-2,2) && f.O(-1,2)) return f.At(-1,1);
    }
    if (f.E(-1,1) && f.E(-1,0)) {
        if (f.corner(-1,0)) return f.At(-1,0);
        if (f.NotM(-2,1) && f.NotM(-2,0)) return f.At(-1,0);
    }
    return 0;
}

int ShapeFinder::FirstOOM(const ShapeFrame& f)
{
    if (f.corner(0,0) && f.M(2,1) && f.E(2,0) && f.M(2,2) && f.E(1,2) && f.E(0,2)) return f.At(1,2);
    if (f.corner(0,0) && f.O(2,1) && f.E(2,0) && f.M(3,0)) return f.At(2,0);
    if (f.corner(0,0) && f.E(2,1) && f.M(2,0) && f.nO(2,1) == 3 && f.E(3,0)) return f.At(3,0);
    if (f.O(-1,0) && f.E(-1,1) && f.IsOwnSelfAtari(0,0))
        if (const int m = f.CapturingMove(0,1)) return m;
    if (f.E(-1,0) && f.E(-1,1) && f.E(-2,0) && f.E(-2,1) && f.O(-1,2) && f.O(-2,2) && f.libs(1,0) <= 2
        && f.libs(0,1) > 2 && f.E(-3,0) && f.NotO(-3,1)) return f.At(-2,1);
    return 0;
}

int ShapeFinder::FirstOOE(const ShapeFrame& f)
{
    if (f.E(-1,1) && f.M(-1,0) && f.O(-2,1) && f.E(-2,0)) {
        if (f.nO(-1,1) == 3 && f.IsOpponentFalseEye(-1,1)) return f.At(-1,1);
        if (f.nO(-2,0) == 2 && f.IsOpponentFalseEye(-2,0)) return f.At(-2,0);
    }
    if (f.E(-1,1) && f.E(-1,0)) {
        if (f.O(2,1) && f.M(2,0) && !f.IsOwnSafeMove(0,0) && f.IsOwnSafeMove(1,0)) return f.At(1,0);
        // Two different conditions lead to the same T. One is an own (2,1) beside an empty (2,0)
        // with no capturing move against (2,1)'s chain. The other is a (-1,1) closed to own
        // together with IsOpponentEdgeReply holding for the pair T, (2,0).
        if ((f.M(2,1) && f.E(2,0) && f.CapturingMove(2,1) == 0)
            || (f.IsClosedToOwn(-1,1) && f.IsOpponentEdgeReply(1,0, 2,0))) return f.At(1,0);
    }
    if (f.O(-1,1) && f.E(-1,0) && f.IsOpponentEdgeReply(1,0, 2,0)) return f.At(1,0);
    return 0;
}

int ShapeFinder::FirstOMO(const ShapeFrame& f)
{
    if (f.O(-1,1) && f.E(-1,0) && f.O(-2,1) && f.M(-2,0) && f.IsOwnSelfAtari(0,0) && f.libs(1,1) == 1
        && f.libs(-2,0) <= 2) return f.At(-1,0);
    return 0;
}

int ShapeFinder::FirstOMM(const ShapeFrame& f)
{
    if (f.O(-1,1) && f.O(-1,0) && f.E(2,0) && f.E(2,1) && f.corner(2,0) && f.O(1,2) && f.M(2,2)
        && !f.IsOwnSafeMove(0,0)) return f.At(2,1);
    return 0;
}

int ShapeFinder::FirstOME(const ShapeFrame& f)
{
    if (f.corner(0,0) && f.M(2,1) && f.E(2,0) && f.E(0,2) && f.E(1,2) && !f.IsOwnSelfAtari(0,2)) return f.At(0,2);
    // Order matters at a corner X: the (0,2) rule is tried first. Only if it fails does an S chain
    // with more than one liberty send the answer to T.
    if (f.corner(0,0) && f.libs(0,1) > 1) return f.At(1,0);
    if (f.O(-1,1) && f.E(-1,0) && f.nO(1,1) == 3 && f.NotM(2,0)) return f.At(1,0);
    return 0;
}

int ShapeFinder::FirstOEO(const ShapeFrame& f)
{
    if ((f.O(-1,1) && f.E(-1,0) && f.IsClosedToOwn(1,1))
        || (f.E(-1,1) && f.E(-1,0) && f.E(-2,1) && f.E(-2,0))) return f.At(-1,0);
    return 0;
}

int ShapeFinder::FirstOEM(const ShapeFrame& f)
{
    // Both rules need X on a corner point, so other frames leave at once. If SafeEdgeLiberty
    // returns 0, the (1,1) rule is tried next.
    if (!f.corner(0,0))
        return 0;
    if (f.O(2,1) && f.E(2,0))
        if (const int m = f.SafeEdgeLiberty(1,0)) return m;
    if (f.E(2,1) && f.O(2,0)) return f.At(1,1);
    return 0;
}

int ShapeFinder::FirstOEE(const ShapeFrame& f)
{
    if (f.corner(0,0) && f.M(2,1) && f.M(2,0)) return f.At(1,1);
    return 0;
}

int ShapeFinder::FirstMOM(const ShapeFrame& f)
{
    if (f.M(-1,1) && f.M(-1,0) && f.O(2,1) && f.E(2,0) && f.corner(2,0) && f.M(0,2) && f.E(1,2) && f.E(2,2))
        return f.At(1,2);
    return 0;
}

int ShapeFinder::FirstMOE(const ShapeFrame& f)
{
    if (f.corner(0,0) && f.M(2,0) && f.IsOwnSafeMove(1,0)) return f.At(1,0);
    if (f.corner(0,0) && f.O(2,1) && f.E(2,0) && f.M(3,1) && f.M(3,0) && !f.IsOpponentSafeMove(2,0)) return f.At(1,0);
    if (f.M(-1,1) && f.E(-1,0)) {
        if (f.nM(1,1) == 3) return f.At(1,0);
        if (f.E(2,1) && f.E(2,0) && f.nM(1,1) == 2 && f.nM(2,1) == 2 && f.IsCapturingMove(1,0, 1,1)) return f.At(1,0);
    }
    return 0;
}

int ShapeFinder::FirstMMO(const ShapeFrame& f)
{
    if (f.corner(0,0) && f.E(2,1) && f.E(2,0) && f.O(2,2) && f.O(1,2) && f.O(0,2) && f.O(3,1) && f.O(3,0))
        return f.At(2,1);
    // IsOwnLegal is checked first; then the test asks whether playing (2,0) captures the chain of
    // the opponent stone at T.
    if (f.O(2,1) && f.E(2,0) && f.IsOwnLegal(2,0) && f.IsCapturingMove(2,0, 1,0)) return f.At(2,0);
    return 0;
}

int ShapeFinder::FirstMMM(const ShapeFrame& f)
{
    if (f.M(-1,1) && f.E(-1,0)) {
        if (f.M(-2,1) && f.NotM(-2,0)) return f.At(-1,0);
        if (f.O(-2,1) && f.E(-2,0) && f.IsOwnSafeMove(-1,0)) return f.At(-1,0);
        if (f.E(-2,1) && f.E(-2,0)) return f.At(-1,0);
    }
    if (f.O(-1,1) && f.E(-1,0) && f.O(-2,1) && f.E(-2,0)) return f.At(-1,0);
    if (f.M(-1,1) && f.O(-1,0) && f.O(-2,1) && f.E(-2,0) && f.M(-1,2) && f.M(-2,2) && f.O(-3,0) && f.E(-3,1)
        && f.M(-3,2)) return f.At(-3,1);
    if (f.E(-1,1) && f.O(-1,0) && f.O(-2,1) && f.E(-2,0) && f.M(-1,2) && f.M(-2,2)) return f.At(-1,1);
    if (f.E(-1,1) && f.E(-1,0)) {
        if (f.NotO(-2,1) && f.NotO(-2,0)) return f.At(-1,0);
        if (f.O(-2,1) && f.M(-2,0)) return f.At(-1,0);
        if (f.O(-2,1) && f.E(-2,0)) return f.At(-1,1);
    }
    return 0;
}

int ShapeFinder::FirstMME(const ShapeFrame& f)
{
    // In this block T is empty, so at a corner X the answer is always T, ahead of every other
    // rule.
    if (f.corner(0,0)) return f.At(1,0);
    if (f.O(-1,1) && f.E(-1,0) && f.corner(-1,0) && f.E(0,2) && f.E(-1,2) && f.IsOwnFalseEye(1,0)
        && !f.IsOwnSelfAtari(-1,2)) return f.At(-1,2);
    if ((f.M(-1,1) || f.E(-1,1)) && f.E(-1,0) && f.IsOwnEdgeReply(1,0, 2,0)) return f.At(1,0);
    return 0;
}

int ShapeFinder::FirstMEO(const ShapeFrame& f)
{
    if (f.O(2,1) && f.M(2,0) && f.IsChainCaptured(2,1)) return f.At(1,1);
    return 0;
}

int ShapeFinder::FirstMEM(const ShapeFrame& f)
{
    if (f.M(-1,1) && f.E(-1,0) && f.IsClosedToOpponent(1,1)) return f.At(-1,0);
    if (f.E(-1,1) && f.E(-1,0)) {
        if (f.corner(-1,0)) return f.At(-1,0);
        if (f.E(-2,1) && f.E(-2,0) && f.NotO(0,2) && f.NotO(-1,2)) return f.At(1,1);
    }
    if (f.E(2,1) && f.E(2,0) && f.nM(1,1) == 3 && f.nM(2,1) == 2 && f.E(3,0) && f.corner(3,0)
        && f.OwnLibertiesAfterMove(0,0) == 2) return f.At(2,0);
    return 0;
}

int ShapeFinder::FirstMEE(const ShapeFrame& f)
{
    if (f.corner(0,0)) {
        if (f.O(2,1) && f.NotM(2,0)) return f.At(1,1);
        if (f.M(2,1) && f.E(2,0) && f.NotO(1,2)) return f.At(1,0);
        if (f.E(2,1) && f.NotO(2,0) && f.NotO(1,2)) return f.At(1,0);
    }
    if (f.corner(1,0) && f.E(-1,0) && f.E(-1,1) && f.M(0,2) && f.O(1,2)) return f.At(1,1);
    if (f.M(2,1) && f.E(2,0) && f.corner(2,0) && f.E(-1,0) && f.nM(1,1) == 3 && f.IsOwnHalfEye(1,1)) return f.At(1,0);
    if (f.E(2,1) && f.E(2,0)) {
        if (f.corner(2,0) && f.E(-1,0) && f.E(1,2) && f.nM(1,2) == 3 && f.IsOwnHalfEye(1,2)) return f.At(1,1);
        if (f.E(3,1) && f.E(3,0) && f.corner(3,0) && f.M(2,2) && f.M(1,2) && f.M(-1,1) && f.E(-1,0)) return f.At(2,1);
    }
    return 0;
}

int ShapeFinder::FirstEOO(const ShapeFrame& f)
{
    // If both (-1,1) and (-1,0) hold opponent stones, the answer is S at once. The later rules see
    // only other colourings of that column, in the order written.
    if (f.O(-1,1) && f.O(-1,0)) return f.At(0,1);
    if (f.O(-1,1) && f.M(-1,0) && f.O(0,2) && f.M(1,2) && f.libs(1,1) == 2 && f.libs(-1,0) >= 2
        && f.IsCapturingMove(0,1, 1,1)) return f.At(0,1);
    if (f.M(-1,1) && f.O(-1,0) && f.IsOwnSelfAtari(0,0) && f.OpponentLibertiesAfterMove(0,1) >= 2) return f.At(0,1);
    if (f.E(-1,1) && f.O(-1,0)) return f.At(0,1);
    if (f.O(-1,1) && f.E(-1,0) && f.nO(0,1) == 3 && f.IsOpponentFalseEye(0,1)) return f.At(0,1);
    if (f.M(-1,1) && f.E(-1,0) && f.O(0,2) && f.O(-1,2) && f.O(-2,1) && f.O(-2,0) && !f.IsOpponentSelfAtari(0,1))
        return f.At(-1,0);
    if (f.E(-1,1) && f.E(-1,0) && f.O(1,2) && f.E(0,2)) return f.At(0,1);
    return 0;
}

int ShapeFinder::FirstEOM(const ShapeFrame& f)
{
    // As in FirstOEM, only frames with X on a corner take part.
    if (!f.corner(0,0))
        return 0;
    if (f.E(2,1) && f.M(2,0) && f.O(3,1) && f.E(3,0))
        if (const int m = f.SafeEdgeLiberty(1,0)) return m;
    if (f.O(2,1) && f.M(2,0) && f.E(3,1) && f.E(3,0) && f.O(4,0) && f.O(4,1))
        if (const int m = f.CapturingMove(4,1)) return m;
    return 0;
}

int ShapeFinder::FirstEOE(const ShapeFrame& f)
{
    if (f.E(-1,1) && f.E(-1,0) && f.O(0,2) && f.O(-1,2) && f.NotO(-2,1) && f.E(-2,0)) return f.At(-1,1);
    if (f.E(-1,1) && f.O(-1,0) && f.O(0,2) && f.O(-1,2) && f.libs(-1,0) > 2 && f.IsOpponentEdgeReply(1,0, 2,0))
        return f.At(1,0);
    return 0;
}

int ShapeFinder::FirstEMO(const ShapeFrame& f)
{
    if (f.O(-1,1) && f.E(-1,0) && f.libs(1,0) >= 2 && f.libs(1,1) == 1 && f.IsOpponentEdgeReply(-1,0, -2,0))
        return f.At(-1,0);
    return 0;
}

int ShapeFinder::FirstEMM(const ShapeFrame& f)
{
    if (f.E(-1,1) && f.E(-1,0)) {
        if (f.corner(-1,0) && f.E(0,2) && f.E(-1,2)) return f.At(0,1);
        if (f.M(-2,1) && f.M(-2,0) && f.E(0,2) && f.E(-1,2)) return f.At(0,1);
        if (f.E(-2,1) && f.E(-2,0) && f.M(0,2) && f.M(-1,2) && f.M(-2,2)) return f.At(-1,0);
    }
    if (f.M(-1,1) && f.M(-1,0)) return f.At(0,1);
    if (f.M(-1,1) && f.E(-1,0) && f.E(-2,1) && f.E(-2,0) && f.M(1,2) && f.E(0,2) && f.O(-1,2)) return f.At(0,1);
    if (f.E(-1,1) && f.M(-1,0)) return f.At(0,1);
    if (f.O(-1,1) && f.O(-1,0) && f.M(2,1) && f.E(2,0) && f.O(0,2) && f.O(1,2) && f.O(2,2)) return f.At(0,1);
    return 0;
}

int ShapeFinder::FirstEME(const ShapeFrame& f)
{
    if (f.corner(0,0) && f.M(2,1)) {
        if (f.O(2,0)) return f.At(1,0);
        if (f.E(2,0) && f.IsOwnEdgeReply(2,0, 3,0)) return f.At(2,0);
    }
    if (f.O(-1,1) && f.O(-1,0) && f.corner(1,0) && f.E(1,2) && f.E(0,2)) return f.At(0,1);
    if (f.E(-1,1) && f.E(-1,0)) {
        if (f.corner(-1,0) && f.M(1,2) && f.E(0,2) && f.E(-1,2) && f.IsOwnFalseEye(1,0)) return f.At(0,1);
        if (f.E(-2,1) && f.E(-2,0) && f.NotM(-3,1) && f.NotM(-3,0) && f.NotM(0,2) && f.NotM(-1,2)) return f.At(0,1);
        if (f.O(-2,1) && f.NotM(-2,0) && f.NotM(0,2) && f.NotM(-1,2)) return f.At(0,1);
    }
    if (f.M(-1,1) && f.E(-1,0) && f.NotM(0,2) && f.E(2,1) && f.E(2,0)) return f.At(0,1);
    return 0;
}

int ShapeFinder::FirstEEM(const ShapeFrame& f)
{
    if (f.corner(0,0) && f.O(1,2) && f.O(0,2)) return f.At(1,1);
    // e(...) == 3 needs three empty neighbours at both (1,0) and (-1,0). Off the board e gives 0,
    // so both points must be on the board.
    if (f.E(-1,1) && f.M(-1,0) && f.O(0,2) && f.nO(1,1) == 2 && f.nO(-1,1) == 2 && f.e(1,0) == 3 && f.e(-1,0) == 3)
        return f.At(0,1);
    if (f.E(-1,1) && f.E(-1,0) && f.M(2,1) && f.E(2,0) && f.M(1,2) && f.M(0,2) && f.IsOpponentSelfAtari(2,0))
        return f.At(0,1);
    return 0;
}

int ShapeFinder::FirstEEE(const ShapeFrame& f)
{
    if (f.corner(0,0)) return f.At(1,1);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Second-line tests: the move is S = (0,1) above X = (0,0) on the first line.

int ShapeFinder::SecondOOE(const ShapeFrame& f)
{
    // Both rules share this condition: an own (-1,1), an empty (-1,0), and the move S touching
    // three opponent stones.
    if (!(f.M(-1,1) && f.E(-1,0) && f.nO(0,1) == 3))
        return 0;
    if (f.O(-2,1) && f.E(-2,0) && f.IsOwnSelfAtari(0,1)) return f.At(-1,0);
    if (f.E(-2,1) && f.M(-2,0) && !f.IsOwnSafeMove(0,1)) return f.At(-2,1);
    return 0;
}

int ShapeFinder::SecondOMM(const ShapeFrame& f)
{
    if (f.O(-1,1) && f.O(-1,0) && f.E(2,0) && f.E(2,1) && f.corner(2,0) && f.O(1,2) && f.M(2,2)
        && !f.IsOwnSafeMove(0,1)) return f.At(2,1);
    return 0;
}

int ShapeFinder::SecondMOO(const ShapeFrame& f)
{
    if (f.O(-1,1) && f.M(-1,0) && f.corner(-2,0) && f.M(-2,0) && f.E(-2,1) && f.O(-2,2) && f.O(-1,2) && f.O(0,2)
        && f.O(1,2)) return f.At(-2,1);
    if (f.M(-1,1) && f.E(-1,0) && f.IsOwnSelfAtari(0,1) && !f.IsOwnSelfAtari(-1,0)) return f.At(-1,0);
    if (f.E(-1,1) && f.E(-1,0) && f.O(0,2) && f.E(-2,0) && f.M(-2,1) && !f.IsOwnSafeMove(0,1)) return f.At(-1,1);
    return 0;
}

int ShapeFinder::SecondMOM(const ShapeFrame& f)
{
    if (f.E(2,1) && f.O(2,0) && f.IsOwnLegal(2,1) && f.IsCapturingMove(2,1, 1,1)) return f.At(2,1);
    return 0;
}

int ShapeFinder::SecondMOE(const ShapeFrame& f)
{
    if (f.M(2,1) && f.O(2,0) && f.IsOwnLegal(1,0) && f.IsCapturingMove(1,0, 1,1)) return f.At(1,0);
    if (f.M(2,1) && f.NotM(2,0) && !f.IsOwnSafeMove(0,1))
        if (const int m = f.SafeEdgeLiberty(0,0)) return m;
    if (f.E(2,1) && f.O(2,0) && f.nM(0,1) == 3 && f.M(1,2) && f.M(2,2) && f.IsClosedToOpponent(-1,0)
        && f.IsClosedToOpponent(-1,2)) return f.At(2,1);
    return 0;
}

int ShapeFinder::SecondMME(const ShapeFrame& f)
{
    if (!(f.E(-1,1) && f.E(-1,0)))
        return 0;
    if (f.E(-2,0) && f.M(0,2) && f.M(-1,2) && f.IsOpponentSelfAtari(1,0)) return f.At(-1,1);
    if (f.corner(-1,0) && f.M(0,2) && f.E(-1,2)) return f.At(-1,1);
    return 0;
}

int ShapeFinder::SecondEOO(const ShapeFrame& f)
{
    if (f.E(-1,1) && f.M(-1,0) && f.E(-2,1) && f.E(-2,0) && f.corner(-2,0) && f.IsClosedToOwn(-2,2)
        && f.IsClosedToOwn(-1,2) && f.IsClosedToOwn(0,2) && f.IsClosedToOwn(1,2)) return f.At(-1,1);
    if (f.M(-1,1) && f.E(-1,0)) {
        // Either of two colourings behind the move sends the answer to (-1,0). One is an opponent
        // (-2,1) chain with one liberty, ringed as listed. The other is an opponent (-2,1) over an
        // own (-2,0), where S is unsafe for own but (-1,0) is safe.
        if ((f.O(-2,1) && f.O(-2,0) && f.M(-2,2) && f.O(-1,2) && f.O(0,2) && f.libs(-2,1) == 1)
            || (f.O(-2,1) && f.M(-2,0) && !f.IsOwnSafeMove(0,1) && f.IsOwnSafeMove(-1,0))) return f.At(-1,0);
        if (f.E(-2,1) && f.M(-2,0) && f.O(-2,2) && f.O(-1,2) && f.O(0,2)) return f.At(0,0);
    }
    if (f.E(-1,1) && f.E(-1,0) && f.O(-1,2) && f.O(0,2)) return f.At(-1,1);
    return 0;
}

int ShapeFinder::SecondEOM(const ShapeFrame& f)
{
    if (f.E(-1,1) && f.O(-1,0) && f.O(-1,2) && f.O(0,2) && f.NotM(1,2) && f.IsOwnSafeMove(0,0)) return f.At(0,0);
    if (f.E(-1,1) && f.E(-1,0) && f.O(-1,2) && f.O(0,2) && f.libs(1,0) == 1) return f.At(-1,1);
    return 0;
}

int ShapeFinder::SecondEOE(const ShapeFrame& f)
{
    if (f.E(-1,1) && f.E(-1,0) && f.NotM(1,2) && f.O(0,2) && f.O(-1,2) && f.NotO(-2,1) && f.E(-2,0)) return f.At(-1,1);
    if (f.M(-1,1) && f.E(-1,0) && f.O(-2,1) && f.E(-2,0) && f.O(-2,2) && f.E(-1,2) && f.O(0,2) && f.IsClosedToOwn(1,2)
        && f.OwnLibertiesAfterMove(-1,2) > 3) return f.At(-1,2);
    // (-1,1) holds an own stone here: the move this rule means is the safe (-1,0) it tests.
    if (f.M(-1,1) && f.E(-1,0) && f.O(-2,1) && f.M(-2,0) && !f.IsOwnSafeMove(0,1) && f.IsOwnSafeMove(-1,0))
        return f.At(-1,0);
    return 0;
}

int ShapeFinder::SecondEMM(const ShapeFrame& f)
{
    if (f.M(-1,1) && f.E(-1,0) && f.M(0,2) && (f.IsClosedToOpponent(1,2) || f.IsClosedToOpponent(-1,2))) return f.At(0,0);
    if (f.E(-1,1) && f.E(-1,0) && f.E(-2,1) && f.E(-2,0) && f.M(0,2) && f.M(-1,2) && f.M(-2,2)) return f.At(-1,0);
    if (f.O(-1,1) && f.O(-1,0) && f.E(2,1) && f.M(2,0) && f.O(-1,2) && f.O(0,2) && f.O(1,2) && f.O(2,2)) return f.At(0,0);
    return 0;
}

int ShapeFinder::SecondEME(const ShapeFrame& f)
{
    if (f.M(-1,1) && f.E(-1,0) && f.M(0,2) && (f.IsClosedToOpponent(1,2) || f.IsClosedToOpponent(-1,2))) return f.At(0,0);
    if (f.corner(1,0) && f.M(-1,0) && f.E(-1,1) && f.M(0,2) && f.M(-1,2)) return f.At(0,0);
    return 0;
}

int ShapeFinder::SecondEEE(const ShapeFrame& f)
{
    if (f.E(-1,1) && f.E(-1,0) && f.O(1,2) && f.O(0,2) && f.libs(0,2) > 2 && f.M(2,1) && f.E(2,0)) return f.At(1,1);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Middle tests: p off the first line, so its eight neighbours are board points.

void ShapeFinder::SurroundedShapes(int p)
{
    // With p off the first line it has four board neighbours, so the four cases below never
    // overlap; each fixes how many of them are opponent, own and empty. Any other mix leaves
    // result at 0.
    const int o = OpponentNeighbors(p);
    const int m = OwnNeighbors(p);
    const int e = board->EmptyNeighbors(p);
    if (o == 3 && e == 1)
        result = InsideOpponentThree(p);
    else if (o == 2 && m == 1)
        result = BetweenOpponentTwo(p);
    else if (m == 3 && e == 1)
        result = InsideOwnThree(p);
    else if (m == 2 && e == 2)
        result = InsideOwnTwo(p);
}

// The frame of the middle tests: origin p, t toward E = p's first empty neighbour, and s = w,
// p's far step, or its near step when the far step runs along t. Then (1,0) is E, (-1,-1) and
// (-1,1) are B1 and B2 behind p, (1,-1) and (1,1) are E - w and E + w.
static ShapeFrame MiddleFrame(const ShapeFinder* finder, int p)
{
    const int empty = finder->board->FirstEmptyNeighbor(p);
    const int e = empty - p;
    const PointGeometry& g = finder->board->geometry[p];
    // w must not run along t. If E lies along stepB, then e = ±stepB and w = stepA; otherwise E
    // lies along stepA and w = stepB.
    const int w = g.stepB == e || g.stepB == -e ? g.stepA : g.stepB;
    return ShapeFrame::Make(finder, p, e, w);
}

int ShapeFinder::InsideOpponentThree(int p)
{
    const ShapeFrame f = MiddleFrame(this, p);
    const bool a = f.IsClosedToOwn(-1,-1);
    const bool b = f.IsClosedToOwn(-1,1);
    const bool both = f.O(1,-1) && f.O(1,1);
    const bool one = f.O(1,-1) || f.O(1,1);
    // Needs closed points behind p and opponent stones in front: both front diagonals with either
    // back point closed, or one front diagonal with both back points closed. Example: if only
    // (-1,-1) is closed and only (1,1) is opponent, none of the three holds, so the answer is 0.
    if ((a && both) || (a && b && one) || (b && both)) return f.At(1,0);
    return 0;
}

int ShapeFinder::BetweenOpponentTwo(int p)
{
    // Origin p, t = e toward the empty neighbour E, s = m toward the first own neighbour M;
    // C = E + m is (1,1).
    const int e = board->FirstEmptyNeighbor(p) - p;
    const int m = board->FirstNeighborOfColor(p, color) - p;
    // An own stone opposite E would make s run along t, leaving the frame no second direction, so
    // the test returns 0.
    if (m == e || m == -e)
        return 0;
    const ShapeFrame f = ShapeFrame::Make(this, p, e, m);
    // C at (1,1) must be an own chain of exactly three stones with three liberties, with opponent
    // stones at the (2,*) and (-1,*) points listed.
    if (f.O(-1,-1) && f.O(1,-1) && f.O(-1,1) && f.M(1,1) && f.stones(1,1) == 3 && f.libs(1,1) == 3 && f.O(-1,2)
        && f.E(0,2) && f.M(1,2) && f.O(2,0) && f.O(2,1) && f.O(2,2)) return f.At(1,0);
    return 0;
}

int ShapeFinder::InsideOwnThree(int p)
{
    const ShapeFrame f = MiddleFrame(this, p);
    const bool ca = f.IsClosedToOpponent(-1,-1);
    const bool cb = f.IsClosedToOpponent(-1,1);
    const bool open = f.NotO(1,1) && f.NotO(1,-1);
    // The two back points are treated alike. A back point closed to the opponent counts when its
    // front diagonal holds an own stone and the other back point holds no opponent, or when
    // neither front diagonal holds an opponent.
    if ((ca && ((f.M(1,-1) && f.NotO(-1,1)) || open)) || (cb && ((f.M(1,1) && f.NotO(-1,-1)) || open)))
        return f.At(1,0);
    return 0;
}

int ShapeFinder::InsideOwnTwo(int p)
{
    // Origin p, t toward E1 and s toward E2, p's two empty neighbours in scan order; the own
    // stones are at (-1,0) and (0,-1), so (-1,-1) lies between them and D = (1,1).
    const int e1 = board->FirstEmptyNeighbor(p);
    // E2 is p's next empty neighbour after E1 in the same scan.
    const int e2 = board->FirstEmptyNeighborExcept(p, e1);
    const int t = e1 - p;
    const int s = e2 - p;
    // Opposite empties would leave the two own stones opposite too, not at (-1,0) and (0,-1), and
    // s would run along t. So only an L of empties goes on.
    if (s == -t)
        return 0;
    const ShapeFrame f = ShapeFrame::Make(this, p, t, s);
    if (!f.IsClosedToOpponent(-1,-1) || f.O(1,-1) || f.O(-1,1) || !f.E(1,1))
        return 0;
    // The answer is the first of D, E2 at (0,1) and E1 at (1,0) that touches at most one own
    // stone. Example: nM(1,1) = 2 and nM(0,1) = 1 gives E2.
    if (f.nM(1,1) <= 1) return f.At(1,1);
    if (f.nM(0,1) <= 1) return f.At(0,1);
    if (f.nM(1,0) <= 1) return f.At(1,0);
    return 0;
}
