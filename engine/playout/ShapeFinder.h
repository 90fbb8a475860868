#pragma once

#include "LocalShape.h"
#include "TuqBoard.h"

// Looks for a better local point than the random move's point p: a capture, the vital point of
// an edge shape, the outside liberty instead of a self-atari.
//
// PLACEHOLDER: the shape rules are not written yet; Find proposes nothing and returns p itself.
// LocalShape gives board (only read), color (the side to move) and opponent.
struct ShapeFinder : LocalShape {
    int result;   // the proposed point; 0 while nothing is proposed

    // The replacement point, or p when no shape proposes one.
    int Find(int p);
};

// Builds a finder for colour c on the board and asks it about p.
int FindLocalShape(TuqBoard* board, int p, int c);
