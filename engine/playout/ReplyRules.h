#pragma once

#include "CandidateList.h"
#include "LocalShape.h"
#include "MarkBuffer.h"
#include "PointList.h"
#include "PointStats.h"
#include "TuqBoard.h"

// The playout's local reply rules: they answer the opponent's last move by adding weighted
// candidates to the playout's list.
//
// PLACEHOLDER: the rules themselves are not written yet. Generate and GenerateShapes propose
// nothing, so the policy goes on to its later stages. The fields and entry points are those the
// rules will use. LocalShape gives board (the playout's, not owned), color (the mover) and opponent.
struct ReplyRules : LocalShape {
    PointStats** stats;           // the owning playout's statistics pointer; not owned
    CandidateList* candidates;    // the owning playout's list; not owned
    int playouts;                 // finished runs of the owning playout, copied in by each call
    MarkBuffer marks;             // chains already examined by one call
    PointList chains;             // enemy chains next to a chain

    ReplyRules(TuqBoard* board, PointStats** stats, CandidateList* candidates);

    // Replies to the last move (a board point) for the mover; adds to the (empty) candidate list.
    void Generate(int mover, int playouts);
    // Shape replies around the last move for the mover.
    void GenerateShapes(int mover, int playouts);
};
