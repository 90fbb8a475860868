#pragma once

// Local tactical questions on a board: eyes, killing shapes, seki points, replacement
// moves for self-ataris and a few edge and cutting tests. None of them changes the
// position, but most write the board's mark buffers and scratch list and the capture
// reader writes cell colours for a moment, so a board is asked from one thread only.
// Colours: 1 White, 2 Black; points are mailbox codes, 0 = none.

#include "board/TuqBoard.h"

// ---- Eyes ----
// 2 on the first line, then per diagonal: opponent stone 2, empty point 1 when the opponent
// could play there usefully (two liberties, a ko capture or a self-atari into its own eye).
int EyeDiagonalScore(TuqBoard& board, int p, int c);
bool IsFalseEye(TuqBoard& board, int p, int c);     // score > 3
bool IsHalfEye(TuqBoard& board, int p, int c);      // score = 3
bool IsTrueEye(TuqBoard& board, int p, int c);      // score < 3
// At least three own or border neighbours and a diagonal score of at most 2.
bool IsEyeLikePoint(TuqBoard& board, int p, int c);

// ---- Small tests ----
// The chain has non-corner first-line stones on two or more different edges.
bool TouchesTwoEdges(const TuqBoard& board, int stone);
// Smallest liberty count of the opponent chains touching both the stone's chain and the
// last move's chain; 0 when there is none.
int MinLibertiesOfEnemyNextToLastMove(TuqBoard& board, int stone);

// ---- Killing shapes ----
// n points with, for each, its count of neighbours inside the shape. The arrays are not changed.
bool IsNakadeShape(const TuqBoard& board, const int* points, const int* counts, int n);
bool IsNakadeChain(const TuqBoard& board, int stone);
// A small chain (stones + liberties at most 7) in a space that one opponent chain closes.
bool IsEnclosedNakadeSlowPath(TuqBoard& board, int stone);
inline bool IsEnclosedNakade(TuqBoard& board, int stone)
{
    const TuqChain& chain = board.ChainAt(stone);
    return chain.stones + chain.libertyCount <= 7 && IsEnclosedNakadeSlowPath(board, stone);
}
// c's stone at the empty point p together with the c chains it touches makes a killing shape.
bool MakesNakadeShape(TuqBoard& board, int p, int c);
// The four-stone chain of stone plus the points a and b make a killing shape.
bool MakesNakadeSixWith(const TuqBoard& board, int stone, int a, int b);

// ---- Seki ----
// An empty point that neither side should fill: a shared liberty of a seki.
bool IsSekiPointSlowPath(TuqBoard& board, int p);
inline bool IsSekiPoint(TuqBoard& board, int p)
{
    // Most points fail these first tests of the full one; only the rest are read.
    if (board.Cell(p) != COLOR_EMPTY)
        return false;
    int empties = board.EmptyNeighbors(p);
    if (empties > 1)
        return false;
    if (empties == 1 && (board.NeighborCount(p, COLOR_BLACK) == 0 || board.NeighborCount(p, COLOR_WHITE) == 0))
        return false;
    return IsSekiPointSlowPath(board, p);
}
// An empty point between an inner killing-shape chain and its surrounding chains in seki.
bool IsSekiShapeSlowPath(TuqBoard& board, int p);
inline bool IsSekiShape(TuqBoard& board, int p)
{
    // The first tests of the full one, which most points fail.
    if (board.Cell(p) != COLOR_EMPTY || board.EmptyNeighbors(p) > 1 || board.NeighborCount(p, COLOR_BLACK) == 0
        || board.NeighborCount(p, COLOR_WHITE) == 0)
        return false;
    // The full test fails when a neighbour chain is in atari, and needs a neighbour chain that
    // can be the inner killing shape (at most 3 liberties and 6 stones). Checked with masks
    // rather than branches; every cell carries some valid chain id.
    bool inAtari = false;
    bool small = false;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        int color = board.Cell(q);
        bool stone = (color == COLOR_WHITE) | (color == COLOR_BLACK);
        const TuqChain& chain = board.ChainAt(q);
        inAtari |= stone & (chain.libertyCount == 1);
        small |= stone & (chain.libertyCount <= 3) & (chain.stones <= 6);
    }
    if (inAtari || !small)
        return false;
    return IsSekiShapeSlowPath(board, p);
}

// ---- Filters of the policy and the prior ----
bool IsNextToEnclosedNakade(TuqBoard& board, int p, int c);
bool IsTwoLibertyChainApproach(TuqBoard& board, int p, int c);
bool IsHopelessExtension(TuqBoard& board, int p, int c);
// p on the edge next to ref, judged for colour c (see the implementation for the cases).
bool IsEdgeReplyPoint(TuqBoard& board, int p, int ref, int c);
// A better move for c than the self-atari at p; 0 when there is none. Never the ko point.
int ReplaceSelfAtariMove(TuqBoard& board, int p, int c);
// A first-line liberty that saves the stone's chain by running along the edge; 0 if none.
int FindSafeEdgeLiberty(TuqBoard& board, int stone);
