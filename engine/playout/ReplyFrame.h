#pragma once

// The helper layer in which the edge-shape handlers and second-level rules are written.
//
// A handler receives a block (X, D, N) and reads every point as (a,b) = X + a t + b s with
// t = N - X (along the first line) and s = D - N (inward): b = 0 is the first line, X is (0,0),
// N (1,0), S (0,1), D (1,1). Each rule is one condition chain in the listed order, written with
// the members below; && keeps the left-to-right order, which matters because a few conditions
// run sub-rules that may propose while they are tested.
//
// Frame points may lie several lines beyond the board: nested rules reach eight steps along the
// edge, further than the mailbox border. Every read therefore goes through ReplyRules::PointAt,
// which checks the column and row, and a point off the board reads as a border cell: it is none
// of O, M and E (so every "not" test holds), has no neighbours, no chain, line and cross line 0,
// and every query on it is false or 0. Nothing is ever proposed there.
//
// Conventions of the rule lists and how they are written here:
//   (a,b)=O / =M / =E        O(a,b), M(a,b), E(a,b);  the negations NotO, NotM, NotE
//   m, o, e, lib, size        m(a,b) ... counts of neighbours, liberties and stones; 0 on non-stones
//   cross, line, captured     cross(a,b), line(a,b), captured(a,b)
//   queries                   the LocalShape names, on frame points or on a point code
//   side arguments            SIDE_M (the mover, colour) and SIDE_O (the opponent)
//   area p / settled p        Area(a,b) or Area(point); Settled(...). A query's point is taken
//                             into a local m where the condition tests it: (m = f.CapturingMove(2,1))
//   weight 100 p / remove p   Weight100(...), Remove(...)
//   run R (x; y; z)           Run(&ReplyRules::R, xa,xb, ya,yb, za,zb) with X, D, N at those frame
//                             points; sub-rules answer whether they proposed. A sub-rule named
//                             among the conditions runs there, in its place in the chain, and may
//                             propose while it is tested (also when the rule before just ran it).
//   [after rule j]            the rule also needs the conditions of rule j to have failed; the
//                             conditions of rule j are kept in a local bool
//   ends after / when         return
//   either / one of           ||;  not all of: !(... && ...)

#include "playout/ReplyRules.h"

// A point given by its column and row (0-based from the lower left); it may lie off the board.
struct FramePoint {
    int x;
    int y;

    static FramePoint Of(int point) { return {TuqMove::Column(point), TuqMove::Row(point)}; }
    // The column and row step of a mailbox step of +-1 or +-23.
    static FramePoint OfStep(int step)
    {
        const int x = SelectIf((step == 1) | (step == -1), step, 0);   // no branch: steps vary at random
        return FramePoint{x, (step - x) / BOARD_STRIDE};
    }
    FramePoint operator+(const FramePoint& o) const { return {x + o.x, y + o.y}; }
    FramePoint operator-(const FramePoint& o) const { return {x - o.x, y - o.y}; }
    FramePoint operator*(int k) const { return {x * k, y * k}; }
    bool operator==(const FramePoint& o) const { return x == o.x && y == o.y; }
};

enum FrameSide { SIDE_M, SIDE_O };

class ReplyFrame {
public:
    ReplyRules& r;
    FramePoint origin;   // X
    FramePoint t;        // N - X, along the first line
    FramePoint s;        // D - N, inward

    ReplyFrame(ReplyRules& rules, const FramePoint& x, const FramePoint& d, const FramePoint& n)
        : r(rules), origin(x), t(n - x), s(d - n)
    {
    }

    // ---- Points ----
    FramePoint Pt(int a, int b) const { return {origin.x + a * t.x + b * s.x, origin.y + a * t.y + b * s.y}; }
    // The board point at (a,b), or 0 off the board.
    int At(int a, int b) const
    {
        const FramePoint p = Pt(a, b);
        return r.PointAt(p.x, p.y);
    }
    int SideColor(FrameSide side) const { return side == SIDE_M ? r.color : r.opponent; }

    // ---- Colours and counts ----
    // Point 0 is a border cell on every board and never next to a stone, so the colour and stone
    // counts read there directly are the off-board answers: no test, no branch.
    int Color(int p) const { return r.board->Cell(p); }
    int Color(int a, int b) const { return Color(At(a, b)); }
    bool O(int a, int b) const { return Color(a, b) == r.opponent; }
    bool M(int a, int b) const { return Color(a, b) == r.color; }
    bool E(int a, int b) const { return Color(a, b) == COLOR_EMPTY; }
    bool NotO(int a, int b) const { return !O(a, b); }
    bool NotM(int a, int b) const { return !M(a, b); }
    bool NotE(int a, int b) const { return !E(a, b); }
    static_assert(COLOR_BLACK == COLOR_WHITE + 1);
    bool IsStone(int p) const { return static_cast<unsigned>(r.board->Cell(p) - COLOR_WHITE) < 2u; }

    int m(int p) const { return r.board->NeighborCount(p, r.color); }
    int o(int p) const { return r.board->NeighborCount(p, r.opponent); }
    int e(int p) const { return SelectIf(p != 0, r.board->EmptyNeighbors(p), 0); }
    int m(int a, int b) const { return m(At(a, b)); }
    int o(int a, int b) const { return o(At(a, b)); }
    int e(int a, int b) const { return e(At(a, b)); }
    // Every cell carries some valid chain id, so the chain is read before the selection.
    int lib(int p) const { return SelectIf(IsStone(p), r.board->ChainLiberties(p), 0); }
    int size(int p) const { return SelectIf(IsStone(p), r.board->ChainStones(p), 0); }
    int lib(int a, int b) const { return lib(At(a, b)); }
    int size(int a, int b) const { return size(At(a, b)); }
    int cross(int a, int b) const
    {
        return r.board->geometry[At(a, b)].lineB;   // zero for point 0, a border cell
    }
    int line(int a, int b) const
    {
        return r.board->geometry[At(a, b)].lineA;
    }
    // The last move's recorded captured point is (a,b).
    bool captured(int a, int b) const
    {
        const int p = At(a, b);
        return (p != 0) & (r.board->position.lastCapturedAnchor == p);
    }

    // ---- Queries on one point (a frame point or a point code) ----
#define REPLY_FRAME_QUERY(Type, Name, Guard)                                                              \
    Type Name(int p) const { return Guard ? r.LocalShape::Name(p) : Type(); }                               \
    Type Name(int a, int b) const { return Name(At(a, b)); }
    REPLY_FRAME_QUERY(bool, IsOwnSafeMove, p != 0)
    REPLY_FRAME_QUERY(bool, IsOpponentSafeMove, p != 0)
    REPLY_FRAME_QUERY(bool, IsOwnSelfAtari, p != 0)
    REPLY_FRAME_QUERY(bool, IsOpponentSelfAtari, p != 0)
    REPLY_FRAME_QUERY(bool, IsOwnLegal, p != 0)
    REPLY_FRAME_QUERY(bool, IsOpponentKoOrEyeMove, p != 0)
    REPLY_FRAME_QUERY(bool, IsClosedToOwn, p != 0)
    REPLY_FRAME_QUERY(bool, IsClosedToOpponent, p != 0)
    REPLY_FRAME_QUERY(bool, IsOwnFalseEye, p != 0)
    REPLY_FRAME_QUERY(bool, IsOpponentFalseEye, p != 0)
    REPLY_FRAME_QUERY(bool, IsOwnHalfEye, p != 0)
    REPLY_FRAME_QUERY(bool, IsOpponentHalfEye, p != 0)
    REPLY_FRAME_QUERY(bool, IsOwnTrueEye, p != 0)
    REPLY_FRAME_QUERY(bool, IsOpponentTrueEye, p != 0)
    REPLY_FRAME_QUERY(bool, IsOwnEyeLike, p != 0)
    REPLY_FRAME_QUERY(bool, IsOpponentEyeLike, p != 0)
    REPLY_FRAME_QUERY(bool, MakesOwnNakade, p != 0)
    REPLY_FRAME_QUERY(int, OwnLibertiesAfterMove, p != 0)
    REPLY_FRAME_QUERY(int, OpponentLibertiesAfterMove, p != 0)
    REPLY_FRAME_QUERY(int, ReplacementMove, p != 0)
    REPLY_FRAME_QUERY(bool, HasOwnNeighborInAtari, p != 0)
    REPLY_FRAME_QUERY(bool, IsChainCaptured, IsStone(p))
    REPLY_FRAME_QUERY(bool, IsNakadeChain, IsStone(p))
    REPLY_FRAME_QUERY(int, CapturingMove, IsStone(p))
    REPLY_FRAME_QUERY(int, SafeEdgeLiberty, IsStone(p))
#undef REPLY_FRAME_QUERY

    // ---- Queries with the colour written out ----
    bool IsCapturable(int p, FrameSide c) const;
    bool IsCapturable(int a, int b, FrameSide c) const { return IsCapturable(At(a, b), c); }
    int QuickLiberties(int a, int b, FrameSide c) const;
    int LibertiesAfterMove(int a, int b, FrameSide c, int limit) const;
    bool IsHalfEye(int a, int b, FrameSide c) const;
    bool IsTrueEye(int a, int b, FrameSide c) const;
    bool IsFalseEye(int a, int b, FrameSide c) const;
    bool IsEyeLikePoint(int a, int b, FrameSide c) const;
    bool MakesNakadeShape(int a, int b, FrameSide c) const;
    int ReplaceSelfAtariMove(int a, int b, FrameSide c) const;

    // ---- Queries on two or three points ----
    // p next to its reference point r.
    bool IsEdgeReplyPoint(int pa, int pb, int ra, int rb, FrameSide c) const;
    bool IsOwnEdgeReply(int pa, int pb, int ra, int rb) const { return IsEdgeReplyPoint(pa, pb, ra, rb, SIDE_M); }
    bool IsOpponentEdgeReply(int pa, int pb, int ra, int rb) const
    {
        return IsEdgeReplyPoint(pa, pb, ra, rb, SIDE_O);
    }
    // The move at p captures the chain at q.
    bool IsCapturingMove(int pa, int pb, int qa, int qb) const;
    // The first liberty of the chain at q other than a and b; 0 if none.
    int OtherLiberty(int qa, int qb, int aa, int ab, int ba, int bb) const
    {
        const int q = At(qa, qb);
        return IsStone(q) ? r.board->OtherLiberty2(q, At(aa, ab), At(ba, bb)) : 0;
    }

    // ---- Actions; each answers whether it added ----
    bool Area(int p) const { return p != 0 && r.AddUnlessOpponentArea(p); }
    bool Area(int a, int b) const { return Area(At(a, b)); }
    bool Settled(int p) const { return p != 0 && r.AddUnlessSettled(p); }
    bool Settled(int a, int b) const { return Settled(At(a, b)); }
    bool Weight100(int a, int b) const
    {
        const int p = At(a, b);
        return p != 0 && r.AddCandidate100(p);
    }
    void Remove(int a, int b) const
    {
        if (const int p = At(a, b); p != 0)
            r.RemoveCandidateTwice(p);
    }

    // ---- Running rules and sub-rules ----
    // The rule on the block whose X, D and N are the frame points x, d and n of this frame.
    template <class Rule>
    auto Run(Rule rule, int xa, int xb, int da, int db, int na, int nb) const
    {
        const ReplyFrame g(r, Pt(xa, xb), Pt(da, db), Pt(na, nb));
        return (r.*rule)(g);
    }
    bool AnswerAtPair(int pa, int pb, int qa, int qb) const { return r.AnswerAtPair(Pt(pa, pb), Pt(qa, qb)); }
    bool CaptureNextTo(int a, int b) const { return r.CaptureNextTo(At(a, b)); }
    void BreakOpponentHalfEye(int a, int b) const
    {
        if (const int p = At(a, b); p != 0)
            r.BreakOpponentHalfEye(p);
    }
    bool GuardOwnHalfEye(int a, int b) const
    {
        const int p = At(a, b);
        return p != 0 && r.GuardOwnHalfEye(p);
    }
};
