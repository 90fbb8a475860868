#pragma once

#include "TuqBoard.h"

// Looks for a better local point than the random move's point p: a capture, the vital point of
// an edge shape, the outside liberty instead of a self-atari.
//
// PLACEHOLDER: the shape rules are not written yet; Find proposes nothing and returns p itself.
// The finished object extends LocalShape (board, color, opponent come first).
struct ShapeFinder {
    TuqBoard* board;   // not owned; only read
    int color;         // the side to move
    int opponent;      // 3 - color
    int result;        // the proposed point; 0 while nothing is proposed

    // The replacement point, or p when no shape proposes one.
    int Find(int p);
};

// Builds a finder for colour c on the board and asks it about p.
int FindLocalShape(TuqBoard* board, int p, int c);
