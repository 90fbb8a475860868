#pragma once

#include <string>

#include "TacticReader.h"   // FindCapturingMove(board, stone), asked alongside the shape tests
#include "TuqBoard.h"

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
};
