#pragma once

#include "board/TuqBoard.h"

// Geometry over the whole board: the fixed handicap points, the eight symmetries, the centre
// reflection with mirror go, and the nearest stone to a point.

// The fixed handicap points of k stones for the board's size, in placing order; empty when
// the size cannot take k stones.
PointList FixedHandicapPoints(const TuqBoard& board, int k);

// The point under symmetry s (-7..7; -s undoes s) of the board's size. Codes that are no
// board point (a pass, none) come back unchanged, and so does any point with s = 0; an s
// outside -7..7 gives 0.
int TransformPoint(const TuqBoard& board, int p, int s);
// The reflection through the board's centre; codes that are no board point come back unchanged.
int MirrorPoint(const TuqBoard& board, int p);

// The last move is the reflection of the move before it.
bool IsMirrorOfPrevious(const TuqBoard& board);
// The mirror-go answer to the last move for the side to move: tengen on an empty history, a
// pass to a pass, else the reflected point when it is legal; 0 when there is none.
int MirrorReply(const TuqBoard& board);
// The last four pairs of moves reflect each other (needs more than 9 records).
bool IsOpponentMirroring(const TuqBoard& board);

struct MirrorPlayerRecord {
    const TuqBoard* board;
    int color;   // the side found copying, 0 none
};
// The colour that plays mirror go, stored in the record and returned; no caller uses it.
int FindMirrorPlayer(MirrorPlayerRecord& record);

// The stone nearest to p by TuqMove::Distance: on a tie the last one of the given colour,
// else the first in point order; 0 when there is no other stone.
int NearestStone(const TuqBoard& board, int p, int color);
// The distance to that stone, 999 when there is none.
int NearestStoneDistance(const TuqBoard& board, int p, int color);
