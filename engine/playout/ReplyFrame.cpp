/*
 * Implements the out-of-line ReplyFrame queries: each maps frame coordinates to a board point
 * through At, turns the frame side into the mover's or opponent's colour, and forwards to the
 * board, the tactic reader or the free tactical functions, with point 0 (off the board) answering
 * false or 0.
 */
#include "playout/ReplyFrame.h"

#include <cassert>

#include "board/TacticReader.h"
#include "board/TacticalQueries.h"

bool ReplyFrame::IsCapturable(int p, FrameSide c) const
{
    // The && keeps a TacticReader from being built for point 0; the (a,b) overload in the header
    // routes here too.
    return p != 0 && TacticReader(r.board).IsCapturableMove(p, SideColor(c));
}

int ReplyFrame::QuickLiberties(int a, int b, FrameSide c) const
{
    const int p = At(a, b);
    // Off the board this gives 0, matching lib on a non-stone.
    return p != 0 ? r.board->QuickLibertiesAfterMove(p, SideColor(c)) : 0;
}

int ReplyFrame::LibertiesAfterMove(int a, int b, FrameSide c, int limit) const
{
    const int p = At(a, b);
    return p != 0 ? r.board->LibertiesAfterMove(p, SideColor(c), limit) : 0;
}

bool ReplyFrame::IsHalfEye(int a, int b, FrameSide c) const
{
    const int p = At(a, b);
    return p != 0 && ::IsHalfEye(*r.board, p, SideColor(c));
}

bool ReplyFrame::IsTrueEye(int a, int b, FrameSide c) const
{
    const int p = At(a, b);
    return p != 0 && ::IsTrueEye(*r.board, p, SideColor(c));
}

bool ReplyFrame::IsFalseEye(int a, int b, FrameSide c) const
{
    const int p = At(a, b);
    return p != 0 && ::IsFalseEye(*r.board, p, SideColor(c));
}

bool ReplyFrame::IsEyeLikePoint(int a, int b, FrameSide c) const
{
    const int p = At(a, b);
    return p != 0 && ::IsEyeLikePoint(*r.board, p, SideColor(c));
}

bool ReplyFrame::MakesNakadeShape(int a, int b, FrameSide c) const
{
    const int p = At(a, b);
    return p != 0 && ::MakesNakadeShape(*r.board, p, SideColor(c));
}

int ReplyFrame::ReplaceSelfAtariMove(int a, int b, FrameSide c) const
{
    const int p = At(a, b);
    return p != 0 ? ::ReplaceSelfAtariMove(*r.board, p, SideColor(c)) : 0;
}

bool ReplyFrame::IsEdgeReplyPoint(int pa, int pb, int ra, int rb, FrameSide c) const
{
    const int p = At(pa, pb);
    if (p == 0)
        return false;
    // The reference point is a neighbour of p, so its code is a mailbox cell even off the board,
    // and the test reads at most two cells beyond it, all inside the mailbox border.
    const FramePoint d = Pt(ra, rb) - Pt(pa, pb);
    // d is the unit step from p to the reference point; for example, with t = (0,-1) and reference
    // (pa+1,pb), d = (0,-1) and the cell passed is p - BOARD_STRIDE.
    assert(d.x * d.x + d.y * d.y == 1);
    return ::IsEdgeReplyPoint(*r.board, p, p + d.x + d.y * BOARD_STRIDE, SideColor(c));
}

bool ReplyFrame::IsCapturingMove(int pa, int pb, int qa, int qb) const
{
    const int p = At(pa, pb);
    const int q = At(qa, qb);
    // IsStone(q) keeps an empty or off-board q from reaching LocalShape::IsCapturingMove.
    return p != 0 && IsStone(q) && r.LocalShape::IsCapturingMove(p, q);
}
