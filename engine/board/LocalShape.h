#pragma once

#include <string>

#include "board/SelectIf.h"
#include "board/TacticReader.h"   // FindCapturingMove(board, stone), asked alongside the shape tests
#include "board/TuqBoard.h"

// A view of a board through which move-shape questions are asked for one side.
// A plain record: the reply rules and the shape finder start with these three fields
// and add their own after them, so every member here works on them unchanged.
// Built on the stack for one question; it never changes the board.
struct LocalShape {
    TuqBoard* board;   // not owned
    int color;         // the side whose move is judged (1 White, 2 Black)
    int opponent;      // 3 - color, set by whoever builds the view

    // ---- Shape names (ShapeName.cpp) ----
    // The name of the shape that color's move at p would make: one of the romanised terms
    // that the client speaks from wave files of the same name, or "" for no name (always
    // for a point that is not an empty board point). Reads the board only.
    std::string Name(int p) const;
    // Group namers by the number of empty neighbours of p (two, three, four).
    std::string EdgeOrCutName(int p) const;
    std::string ContactName(int p) const;
    std::string OpenAreaName(int p) const;
    std::string OneLibertyName(int) const { return ""; }
    std::string NoLibertyName(int) const { return ""; }
    // Named opening points of an empty neighbourhood.
    std::string OpeningPointName(int p) const;
    bool IsOwnPairWithAtari(int a, int b) const;
    bool IsCutBetween(int a, int b, int c) const;
    bool IsCaptureWithoutDoubleAtari(int p) const;
    bool IsApproachToLoneCorner(int x) const;
    // ---- End of shape names ----

    // ---- Frame points: the coordinate-checked way from a column and row to a point ----
    // Local frames of the shape rules reach several points past the edge, beyond the mailbox
    // border; such points must read as border cells instead of wrapping into other rows.
    // The board point at the column and row, or 0 off the board.
    int PointAt(int x, int y) const
    {
        // A selection, not a branch: the frames often reach past the edge, unpredictably.
        const unsigned n = static_cast<unsigned>(board->size);
        const bool inside = (static_cast<unsigned>(x) < n) & (static_cast<unsigned>(y) < n);
        return SelectIf(inside, TuqMove::FromColumnRow(x, y), 0);
    }
    // ---- End of frame points ----

    // Both points carry the same chain id (no range check).
    bool IsSameChain(int a, int b) const;
    // The capture reader's move against the chain of stone, restricted to move, is move.
    bool IsCapturingMove(int move, int stone) const;
    // Some chain of color next to the point has exactly one liberty.
    bool HasOwnNeighborInAtari(int p) const;
    // The point is empty and all eight neighbours are empty.
    bool IsEmptyArea3x3(int p) const;
    // The nearest other stone, color winning ties; 0 on a board without other stones.
    int NearestStone(int p) const;
    // Move distance to NearestStone; 999 when there is none.
    int NearestStoneDistance(int p) const;
    // The point's near line is a and its far line b.
    bool IsAtLines(int p, int a, int b) const;

    // An empty point near the edge where a move of color is premature or pointless.
    bool IsEmptyEdgeShape(int p) const;
    bool IsEmptyCornerShape(int p) const;       // 1-1 point
    bool IsEmptyOneTwoShape(int p) const;       // 1-2 point
    bool IsEmptyTwoTwoShape(int p) const;       // 2-2 point
    bool IsEmptyFirstLineShape(int p) const;    // first line, far line 3 or more
    bool IsEmptySecondLineShape(int p) const;   // second line, far line 3 or more

    // ---- Point queries of the reply rules and the shape finder (LocalShapeQueries.cpp) ----
    // One-line views of the board queries and tactical tests for color ("Own") or opponent.
    // Points are board points; a stone argument must hold a stone.
    bool IsEmpty(int p) const { return board->Cell(p) == COLOR_EMPTY; }
    bool IsOwn(int p) const { return board->Cell(p) == color; }
    bool IsOpponent(int p) const { return board->Cell(p) == opponent; }
    bool IsNotOpponent(int p) const { return board->Cell(p) != opponent; }
    int OwnNeighbors(int p) const { return board->NeighborCount(p, color); }
    int OpponentNeighbors(int p) const { return board->NeighborCount(p, opponent); }
    int ChainLiberties(int stone) const { return board->ChainLiberties(stone); }
    int OwnLibertiesAfterMove(int p) const;          // limit 10
    int OpponentLibertiesAfterMove(int p) const;
    bool IsOwnSelfAtari(int p) const { return board->QuickLibertiesAfterMove(p, color) < 2; }
    bool IsOpponentSelfAtari(int p) const { return board->QuickLibertiesAfterMove(p, opponent) < 2; }
    bool IsOwnKoOrEyeMove(int p) const { return board->IsKoCaptureOrOwnEyeAtari(p, color); }
    bool IsOpponentKoOrEyeMove(int p) const { return board->IsKoCaptureOrOwnEyeAtari(p, opponent); }
    // An opponent stone, or an empty point where color's move is a self-atari that is
    // neither a ko capture nor a throw-in into color's own eye.
    bool IsClosedToOwn(int p) const;
    bool IsClosedToOpponent(int p) const;
    bool IsOwnLegal(int p) const { return board->IsLegal(p, color); }
    bool IsOwnSafeMove(int p) const;
    bool IsOpponentSafeMove(int p) const;
    // The reader's capture of the stone's chain; 0 when it escapes.
    int CapturingMove(int stone) const;
    bool IsChainCaptured(int stone) const;
    bool IsOwnFalseEye(int p) const;
    bool IsOpponentFalseEye(int p) const;
    bool IsOwnHalfEye(int p) const;
    bool IsOpponentHalfEye(int p) const;
    bool IsOwnTrueEye(int p) const;
    bool IsOpponentTrueEye(int p) const;
    bool IsOwnEyeLike(int p) const;
    bool IsOpponentEyeLike(int p) const;
    bool IsOwnEdgeReply(int p, int ref) const;
    bool IsOpponentEdgeReply(int p, int ref) const;
    bool MakesOwnNakade(int p) const;
    bool IsNakadeChain(int stone) const;
    int SafeEdgeLiberty(int stone) const;            // 0 if none
    int ReplacementMove(int p) const;                // for color; 0 if none
    int OtherLiberty(int stone, int a, int b) const { return board->OtherLiberty2(stone, a, b); }
    // ---- End of the reply-rule point queries ----
};
