// The sub-rules that the edge-shape handlers share, and the handler for an opponent stone at X
// beside a mover's stone at N with both second-line points empty. Rules are numbered in their
// listed order; see ReplyFrame.h for the notation.

#include "playout/ReplyFrame.h"

using R = ReplyRules;

namespace {

// The frame of a pair p, q: X = p, N = q and S the point inward of p, so that (1,1) is inward
// of q, (2,0) the point beyond q and (0,1) the point inward of p. p must be a board point.
ReplyFrame PairFrame(ReplyRules& r, const FramePoint& p, const FramePoint& q, int pointP)
{
    const FramePoint inward = FramePoint::OfStep(-r.board->geometry[pointP].stepA);
    return ReplyFrame(r, p, q + inward, q);
}

}  // namespace

bool ReplyRules::CaptureNextTo(int p)
{
    if (p == 0)
        return false;
    for (int step : NEIGHBOR_STEPS) {
        const int q = p + step;
        if (!IsOpponent(q))
            continue;
        if (const int m = CapturingMove(q); m != 0) {
            AddUnlessOpponentArea(m);
            return true;
        }
    }
    return false;
}

bool ReplyRules::EdgeReplyBeyond(const ReplyFrame& f)
{
    /*  1 */ if (f.E(2,0) && f.O(2,1) && f.IsEdgeReplyPoint(2,0, 3,0, SIDE_O)) { f.Area(2,0); return true; }
    /*  2 [after rule 1] */ if (f.E(2,0) && f.E(2,1) && f.cross(2,0) == 1 && f.IsEdgeReplyPoint(2,1, 2,2, SIDE_O)) { f.Area(2,1); return false; }
    return false;
}

bool ReplyRules::ExtendBeyond(const ReplyFrame& f)
{
    int m = 0;
    /*  1 */ if (f.E(2,0) && f.E(2,1) && f.E(3,0) && f.NotO(3,1) && !f.IsOpponentSelfAtari(2,1)) { f.Settled(2,1); return true; }
    /*  2 [after rule 1] */ if (f.E(2,0) && f.O(2,1) && !f.IsChainCaptured(2,1) && (m = f.CapturingMove(2,1))) { f.Area(m); return true; }
    /*  3 [after rules 1, 2] */ if (f.E(2,0) && f.M(2,1) && f.IsEdgeReplyPoint(2,0, 3,0, SIDE_M) && f.IsOwnSafeMove(2,0)) { f.Settled(2,0); return true; }
    return false;
}

bool ReplyRules::AnswerAtPair(const FramePoint& pp, const FramePoint& qp)
{
    const int p = PointAt(pp.x, pp.y);
    if (p == 0)
        return false;
    // p (0,0), q (1,0), i (0,1) inward of p.
    const ReplyFrame f = PairFrame(*this, pp, qp, p);
    /*  1 */ if (f.M(0,0) && f.lib(0,0) <= 2 && SaveEdgeStone(pp, qp)) return true;
    /*  2 */ if (f.M(0,0) && f.e(0,0) == 3 && f.o(0,1) == 3 && f.o(1,0) == 2) {
                 if (f.IsOpponentFalseEye(1,0)) { f.Area(1,0); return true; }
                 if (f.IsOpponentFalseEye(0,1)) { f.Area(0,1); return true; }
             }
    /*  3 */ if (f.O(0,1) && f.E(0,0) && f.IsEdgeReplyPoint(0,0, 1,0, SIDE_O)) { f.Area(0,0); return true; }
    return false;
}

bool ReplyRules::SaveEdgeStone(const FramePoint& pp, const FramePoint& qp)
{
    const int p = PointAt(pp.x, pp.y);
    if (!IsOwn(p))
        return false;
    // p (0,0), q (1,0), r = 2q - p (2,0); i and the points inward of q and r are (0,1), (1,1), (2,1).
    const ReplyFrame f = PairFrame(*this, pp, qp, p);
    int m = 0;
    /*  1 */ if ((m = f.SafeEdgeLiberty(0,0))) { f.Area(m); return true; }
    /*  2 */ if (f.O(0,1)) {
    /*  2a */    if (f.NotO(1,1) && f.E(1,0) && f.O(2,1) && f.O(2,0) && (m = f.CapturingMove(2,1))) { f.Area(m); return true; }
    /*  2b */    if (f.O(1,1) && f.M(1,0) && f.NotO(2,1) && f.E(2,0) && f.O(3,1) && f.O(3,0)) { f.Area(f.CapturingMove(3,1)); return true; }
             }
    /*  3 */ if (f.M(0,1) && f.CapturingMove(0,1)) {
                 board->ListAdjacentEnemyChains(f.At(0, 1), chains);
                 for (int k = 0; k < chains.count; ++k) {
                     if (board->ChainStones(chains[k]) > 1 && (m = CapturingMove(chains[k])) != 0) {
                         AddUnlessOpponentArea(m);
                         break;
                     }
                 }
                 return true;
             }
    return false;
}

bool ReplyRules::AnswerCornerEye(const ReplyFrame& f)
{
    /*  1 */ if (f.M(0,1) && f.O(1,0) && f.E(1,1) && f.M(2,0) && f.E(2,1) && f.m(1,1) == 2 && f.m(2,1) == 3) { f.Settled(1,1); return true; }
             if (f.NotE(0,1)) return false;
    /*  2 the half eye's own answer tells whether it was handled */
             const bool rule2 = f.cross(0,0) == 1 && f.M(-1,1) && f.M(-1,2) && f.E(-1,3) && f.E(0,2) && f.m(-1,3) == 4 && f.IsOwnHalfEye(-1,3);
             if (rule2 && f.GuardOwnHalfEye(-1,3)) return true;
    /*  3 [after rule 2] */ if (!rule2 && f.cross(0,0) == 1 && f.M(-1,1) && f.E(-1,2) && f.E(-1,3) && f.E(0,2) && f.m(-1,3) == 3
                                && f.IsOwnHalfEye(-1,3)) { f.Settled(0,2); return true; }
    /*  4 */ if (f.m(0,1) == 3 && f.E(1,1) && f.IsTrueEye(0,1, SIDE_M) && f.O(1,0) && f.m(1,1) == 2 && f.IsCapturingMove(1,1, 1,0)) { f.Settled(1,1); return true; }
    /*  5 [after rule 4] */ if (f.m(0,1) == 4 && f.O(1,0) && f.lib(1,0) == 1) { f.Settled(board->ChainLibertyAt(f.At(1, 0), 0)); return true; }
    /*  6 [after rules 4, 5] */ if (f.m(0,1) == 4 && f.IsTrueEye(0,1, SIDE_M) && f.E(1,0)) return f.Run(&ReplyRules::ExtendBeyond, 0,0, 1,1, 1,0);
    return false;
}

void ReplyRules::ShapeOMEE(const ReplyFrame& f)
{
    int m = 0;
    // N is shut in from the side and from above: it climbs to D.
    /*  1 */ if (f.O(2,0) && f.O(2,1) && f.O(1,2) && f.O(0,2)) f.Settled(1,1);
    // Shut in from the side, where climbing to D would be a self-atari: S, beside the own stone at (-1,1).
    /*  2 */ if (f.O(2,0) && f.O(2,1) && f.E(-1,0) && f.M(-1,1) && f.e(-1,0) == 1 && f.QuickLiberties(1,1, SIDE_M) <= 1) f.Settled(0,1);
    /*  3 */ if (f.E(2,0) && f.O(2,1) && f.O(1,2) && f.O(0,2) && (m = f.SafeEdgeLiberty(1,0))) f.Settled(m);
    /*  4 */ if (f.E(2,0) && f.O(2,1) && f.O(1,2) && f.O(0,2) && f.O(3,0) && f.M(3,1) && f.lib(3,1) >= 2) f.Area(2,0);
    // S captures X.
    /*  5 */ if (f.E(2,0) && f.O(2,1) && f.O(1,2) && f.O(0,2) && f.E(-1,0) && f.E(-1,1) && f.IsCapturingMove(0,1, 0,0)) f.Area(0,1);
    /*  6 */ if (f.E(2,0) && f.O(2,1) && f.O(1,2) && f.O(0,2) && f.cross(2,0) == 1 && f.E(-1,1) && f.o(-1,1) == 3 && f.E(-2,0) && f.lib(-2,1) == 2
                 && f.M(-2,2) && f.lib(-2,2) >= 2 && f.IsOwnSelfAtari(-2,0) && (m = f.ReplacementMove(-2,0))) f.Area(m);
    /*  7 */ if (f.E(2,0) && f.M(2,1) && f.E(-1,0) && f.m(0,1) == 2 && f.m(1,1) == 3 && f.OpponentLibertiesAfterMove(-1,0) == 2) f.Settled(0,1);
    // Looks inward along the column of (-1,.); an extension there withdraws S.
    /*  8 */ const bool rule8 = f.E(2,0) && f.M(2,1) && f.E(-1,0) && f.cross(-1,0) == 1 && f.M(-1,1) && f.M(1,2) && f.M(0,2) && f.E(-1,2);
             if (rule8) f.Run(&R::ExtendBeyond, -1,1, 0,2, -1,2);
    /*  9 */ if (rule8 && f.Run(&R::ExtendBeyond, -1,1, 0,2, -1,2)) f.Remove(0,1);
    /* 10 */ if (f.E(2,0) && f.M(2,1) && f.E(-1,0) && f.cross(-1,0) == 1 && f.E(-1,1) && f.M(1,2) && f.M(0,2)) f.Settled(0,1);
    // D breaks the opponent's half eye at S.
    /* 11 */ if (f.E(2,0) && f.E(2,1) && f.O(1,2) && f.o(0,1) == 3 && f.IsOpponentHalfEye(0,1)) f.Area(1,1);
}
