#pragma once

#include "board/LocalShape.h"
#include "board/TuqBoard.h"

struct ShapeFinder;

// A local frame around a point: (i, j) is origin + i t + j s. It works by column and row so
// that a point past the edge, even beyond the mailbox border, reads as a border cell: none of
// O, M and E (so every "not" test holds), no neighbours, no chain, no corner, and every query
// on it false or 0. Nothing is ever proposed there.
//
// The edge rules put X on the first line with t along the edge and s inward: X = (0,0),
// T = (1,0), S = (0,1), Qd = (1,1). The middle rules put p at the origin with t and s along
// two perpendicular neighbour steps.
struct ShapeFrame {
    const ShapeFinder* finder;
    int x, y;     // column and row of the origin
    int tx, ty;   // t
    int sx, sy;   // s

    // The frame at the origin point with the mailbox steps t and s.
    static ShapeFrame Make(const ShapeFinder* finder, int origin, int tStep, int sStep);
    // The same origin and s with t reversed.
    ShapeFrame Mirrored() const { return {finder, x, y, -tx, -ty, sx, sy}; }

    // The board point at (i, j), or 0 off the board.
    int At(int i, int j) const;
    int Color(int i, int j) const;

    // ---- Colours, counts and lines in the notation of the rules ----
    bool O(int i, int j) const;
    bool M(int i, int j) const;
    bool E(int i, int j) const { return Color(i, j) == COLOR_EMPTY; }
    bool NotO(int i, int j) const { return !O(i, j); }
    bool NotM(int i, int j) const { return !M(i, j); }
    bool corner(int i, int j) const;   // a 1-1 point
    int e(int i, int j) const;         // empty neighbours
    int nO(int i, int j) const;        // opponent neighbours
    int nM(int i, int j) const;        // own neighbours
    int libs(int i, int j) const;      // liberties of the chain at a stone; 0 on other points
    int stones(int i, int j) const;    // stones of the chain at a stone; 0 on other points

    // ---- The shared point queries on frame points; false or 0 off the board ----
    bool IsOwnSafeMove(int i, int j) const;
    bool IsOpponentSafeMove(int i, int j) const;
    bool IsOwnSelfAtari(int i, int j) const;
    bool IsOpponentSelfAtari(int i, int j) const;
    bool IsOwnLegal(int i, int j) const;
    bool IsClosedToOwn(int i, int j) const;
    bool IsClosedToOpponent(int i, int j) const;
    bool IsOwnFalseEye(int i, int j) const;
    bool IsOpponentFalseEye(int i, int j) const;
    bool IsOwnHalfEye(int i, int j) const;
    int OwnLibertiesAfterMove(int i, int j) const;
    int OpponentLibertiesAfterMove(int i, int j) const;
    bool IsChainCaptured(int i, int j) const;   // stones only
    int CapturingMove(int i, int j) const;      // stones only; 0 when the chain escapes
    int SafeEdgeLiberty(int i, int j) const;    // stones only; 0 if none
    // The move at (mi, mj) captures the chain at the stone (si, sj).
    bool IsCapturingMove(int mi, int mj, int si, int sj) const;
    // (pi, pj) is an edge reply next to (ri, rj) for the own side / the opponent.
    bool IsOwnEdgeReply(int pi, int pj, int ri, int rj) const;
    bool IsOpponentEdgeReply(int pi, int pj, int ri, int rj) const;
};

// Looks for a better point near the random move's point p for the side to move: a capture
// instead of filling an own shape, the vital point of an edge shape instead of a slack move
// beside it, the outside liberty instead of a self-atari inside an eye. Only reads the board
// (the capture reader restores what it writes). Built on the stack for one question.
struct ShapeFinder : LocalShape {
    int result;   // the proposed point; 0 while nothing is proposed

    // The replacement point, or p when no shape proposes one. p is an empty board point.
    int Find(int p);

    // ---- Stages of Find; each only sets result ----
    void CaptureDiagonal(int p);
    void CornerShapes(int p);
    void FirstLineShapes(int p);
    void TwoTwoShapes(int p);
    void SecondLineShapes(int p);
    void SurroundedShapes(int p);
    void ReplaceSelfAtari(int p);

    // ---- Edge frames and their block dispatchers ----
    // A test of one side of a block; 0 when none of its rules holds.
    using EdgeTest = int (ShapeFinder::*)(const ShapeFrame& f);
    // A first-line frame (the move is X): the dispatcher by the colour of S.
    void FirstLineFrame(const ShapeFrame& f);
    void FirstLineBlockO(const ShapeFrame& f);
    void FirstLineBlockM(const ShapeFrame& f);
    void FirstLineBlockE(const ShapeFrame& f);
    // A second-line frame (the move is S): the dispatcher by the colour of X.
    void SecondLineFrame(const ShapeFrame& f);
    void SecondLineBlockO(const ShapeFrame& f);
    void SecondLineBlockM(const ShapeFrame& f);
    void SecondLineBlockE(const ShapeFrame& f);
    // Runs the tests named by the colours of Qd and T (tests[Qd][T], opponent, own, empty) on
    // the side t and the side -t: Qd opponent on both sides, then own, then empty. Every test
    // that proposes overwrites result, so the last one wins.
    void RunEdgeBlock(const EdgeTest (*tests)[3], const ShapeFrame& f);

    // ---- First-line tests, named by the colours of S, Qd and T; 0 when no rule holds ----
    int FirstOOO(const ShapeFrame& f);
    int FirstOOM(const ShapeFrame& f);
    int FirstOOE(const ShapeFrame& f);
    int FirstOMO(const ShapeFrame& f);
    int FirstOMM(const ShapeFrame& f);
    int FirstOME(const ShapeFrame& f);
    int FirstOEO(const ShapeFrame& f);
    int FirstOEM(const ShapeFrame& f);
    int FirstOEE(const ShapeFrame& f);
    int FirstMOM(const ShapeFrame& f);
    int FirstMOE(const ShapeFrame& f);
    int FirstMMO(const ShapeFrame& f);
    int FirstMMM(const ShapeFrame& f);
    int FirstMME(const ShapeFrame& f);
    int FirstMEO(const ShapeFrame& f);
    int FirstMEM(const ShapeFrame& f);
    int FirstMEE(const ShapeFrame& f);
    int FirstEOO(const ShapeFrame& f);
    int FirstEOM(const ShapeFrame& f);
    int FirstEOE(const ShapeFrame& f);
    int FirstEMO(const ShapeFrame& f);
    int FirstEMM(const ShapeFrame& f);
    int FirstEME(const ShapeFrame& f);
    int FirstEEM(const ShapeFrame& f);
    int FirstEEE(const ShapeFrame& f);
    // FirstMOO and FirstEEO propose nothing.

    // ---- Second-line tests, named by the colours of X, Qd and T; 0 when no rule holds ----
    int SecondOOE(const ShapeFrame& f);
    int SecondOMM(const ShapeFrame& f);
    int SecondMOO(const ShapeFrame& f);
    int SecondMOM(const ShapeFrame& f);
    int SecondMOE(const ShapeFrame& f);
    int SecondMME(const ShapeFrame& f);
    int SecondEOO(const ShapeFrame& f);
    int SecondEOM(const ShapeFrame& f);
    int SecondEOE(const ShapeFrame& f);
    int SecondEMM(const ShapeFrame& f);
    int SecondEME(const ShapeFrame& f);
    int SecondEEE(const ShapeFrame& f);
    // SecondOOO, OOM, OMO, OME, MMM, MEM, MEE and EEM propose nothing; the other colourings
    // are not dispatched.

    // ---- Middle tests on p off the first line; 0 when nothing holds ----
    int InsideOpponentThree(int p);
    int BetweenOpponentTwo(int p);
    int InsideOwnThree(int p);
    int InsideOwnTwo(int p);
};

// Builds a finder for colour c on the board and asks it about p.
int FindLocalShape(TuqBoard* board, int p, int c);
