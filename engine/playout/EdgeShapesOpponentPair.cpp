// The edge-shape handlers whose outer point X and inner point S both hold opponent stones: the
// opponent's pair on the first and second line, with N and D in every colouring. Rules are
// numbered in their listed order; see ReplyFrame.h for the notation.

#include "playout/ReplyFrame.h"

using R = ReplyRules;

// The whole handler is one unconditional Run of EdgeRule20, so every call reaches it and this
// handler proposes nothing else. The three point pairs (1,0), (2,1), (2,0) are the (0,0), (1,1),
// (1,0) triple used in OEMM rule 2 and OEEE rule 1, moved one step along +x. The same shifted
// triple is given to EdgeRule16 to EdgeRule18 and EdgeRule24.
void ReplyRules::ShapeOMOO(const ReplyFrame& f)
{
    /*  1 */ f.Run(&R::EdgeRule20, 1,0, 2,1, 2,0);
}

// Rule 1 runs EdgeRule24 unconditionally. The other 26 rules are then tested in turn, none
// depending on another's outcome, so one call can make many proposals. Rules 7 and 8 share every
// test except IsOwnSafeMove(3,3): when the shared tests pass, rule 7 gives Area(3,1) if that query
// is true and rule 8 gives Area(2,0) if it is false. Area(2,0) is also the answer of rules 4 to 6,
// 9, 11, 12, 20, 21, 23, 24 and 27, so it may be proposed several times.
void ReplyRules::ShapeOEOO(const ReplyFrame& f)
{
    // m carries a point from the query that sets it to the proposal of the same rule:
    // SafeEdgeLiberty(2,1) in rule 22, CapturingMove(2,4) in rule 25 and OtherLiberty(2,4, 2,3,
    // 1,3) in rule 26. Rule 26 assigns m inside the IsOwnSafeMove argument, so m holds that point
    // even when lib(2,4) == 3 or o(1,3) == 3 then fails. No later rule reads m, so such a leftover
    // is never proposed. In rules 22 and 25 a zero result stops the chain first.
    int m = 0;
    /*  1 */ f.Run(&R::EdgeRule24, 1,0, 2,1, 2,0);
    /*  2 */ if (f.O(2,0) && f.M(2,1) && f.E(3,0) && f.E(3,1) && f.M(3,2) && f.E(4,0) && f.E(4,1) && f.lib(2,1) >= 2) f.Settled(3,0);
    /*  3 */ if (f.O(2,0) && f.M(2,1) && f.E(3,0) && f.M(3,1) && f.E(4,0) && f.E(4,1)) f.Settled(3,0);
    /*  4 */ if (f.E(2,0) && f.M(2,1) && f.O(3,0) && f.O(3,1) && f.IsOpponentFalseEye(2,1) && f.o(2,1) == 3) f.Area(2,0);
    /*  5 */ if (f.E(2,0) && f.M(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.O(3,2) && f.IsClosedToOwn(1,2) && f.cross(3,0) == 1) f.Area(2,0);
    /*  6 */ if (f.E(2,0) && f.M(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.O(3,2) && f.NotM(4,0) && f.O(4,1) && f.IsClosedToOwn(1,2)) f.Area(2,0);
    /*  7 */ if (f.O(1,2) && f.NotM(1,3) && f.E(2,0) && f.M(2,1) && f.E(2,2) && f.O(2,3) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.E(3,3)
                 && f.IsOwnSafeMove(3,3) && f.cross(3,0) == 1) f.Area(3,1);
    /*  8 */ if (f.O(1,2) && f.NotM(1,3) && f.E(2,0) && f.M(2,1) && f.E(2,2) && f.O(2,3) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.E(3,3)
                 && f.cross(3,0) == 1 && !f.IsOwnSafeMove(3,3)) f.Area(2,0);
    /*  9 */ if (f.O(1,2) && f.E(2,0) && f.M(2,1) && f.MakesOwnNakade(2,0) && f.cross(2,0) == 1) f.Area(2,0);
    /* 10 */ if (f.O(0,2) && f.M(0,3) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.M(2,1) && f.E(2,2) && f.O(2,3) && f.cross(2,0) == 1
                 && f.lib(0,3) >= 2 && f.lib(2,3) == 2) f.Area(1,2);
    /* 11 */ if (f.O(1,2) && f.E(2,0) && f.M(2,1) && f.E(3,0) && f.M(3,1) && f.cross(3,0) == 1) f.Area(2,0);
    /* 12 */ if (f.E(2,0) && f.M(2,1) && f.O(2,2) && f.M(3,0) && f.NotO(3,1) && f.O(3,2) && f.E(4,0) && f.O(4,1)) f.Area(2,0);
    /* 13 */ if (f.O(2,0) && f.E(2,1) && f.m(2,1) >= 1 && !f.IsCapturable(2,1, SIDE_M)) f.Area(2,1);
    /* 14 */ if (f.O(2,0) && f.E(2,1) && f.IsHalfEye(2,1, SIDE_O) && f.o(2,1) == 4) f.BreakOpponentHalfEye(2,1);
    /* 15 */ if (f.O(2,0) && f.E(2,1) && f.O(3,0) && f.M(3,1) && f.IsOpponentHalfEye(3,1) && f.o(2,1) == 3 && f.o(3,1) == 3) f.BreakOpponentHalfEye(3,1);
    /* 16 */ if (f.O(2,0) && f.E(2,1) && f.M(3,1) && f.cross(2,0) == 2 && f.e(3,1) == 3 && f.o(2,1) == 3
                 && (f.IsOpponentFalseEye(3,2) || f.IsOwnSafeMove(3,2))) f.Area(3,2);
    /* 17 */ if (f.E(-1,0) && f.M(-1,1) && f.M(2,0) && f.E(2,1) && f.IsClosedToOpponent(-1,2) && f.IsClosedToOpponent(-2,1)
                 && f.IsClosedToOpponent(3,0) && f.IsClosedToOpponent(3,2) && f.m(-1,0) == 2 && f.m(0,1) == 2 && f.m(1,1) == 1 && f.m(2,1) == 3)
                 f.Settled(1,0);
    /* 18 */ if (f.M(2,0) && f.E(2,1) && f.E(3,0) && f.O(3,1) && f.M(4,1) && !f.CapturingMove(4,1)) f.Area(3,0);
    /* 19 */ if (f.M(1,2) && f.M(2,0) && f.E(2,1) && f.E(3,0) && f.O(3,1) && f.M(3,2) && f.lib(1,2) >= 2 && f.lib(3,2) >= 2) f.Area(2,1);
    /* 20 */ if (f.O(0,1) && f.O(1,2) && f.E(2,0) && f.M(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Area(2,0);
    /* 21 */ if (f.O(0,1) && f.O(0,2) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.O(2,3) && f.cross(2,0) == 1) f.Area(2,0);
    /* 22 */ if (f.O(0,1) && f.O(0,2) && f.E(1,2) && f.E(2,0) && f.M(2,1) && f.M(2,2) && (m = f.SafeEdgeLiberty(2,1)) && f.cross(2,0) == 1)
                 f.Settled(m);
    /* 23 */ if (f.O(0,1) && f.O(1,2) && f.O(1,3) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.O(2,3) && f.cross(2,0) == 1 && f.lib(0,0) >= 2)
                 f.Area(2,0);
    /* 24 */ if (f.O(0,1) && f.O(1,2) && f.O(1,3) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.E(2,3) && f.IsOwnSelfAtari(2,3) && f.cross(2,0) == 1)
                 f.Area(2,0);
    /* 25 */ if (f.O(0,1) && f.O(1,2) && f.E(1,3) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.E(2,3) && f.O(2,4) && (m = f.CapturingMove(2,4))
                 && f.cross(2,0) == 1 && f.o(1,3) == 3) f.Area(m);
    /* 26 */ if (f.O(0,1) && f.O(1,2) && f.E(1,3) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.E(2,3) && f.O(2,4)
                 && f.IsOwnSafeMove(m = f.OtherLiberty(2,4, 2,3, 1,3)) && f.cross(2,0) == 1 && f.lib(2,4) == 3 && f.o(1,3) == 3) f.Area(m);
    /* 27 */ if (f.E(2,0) && f.NotO(2,1) && f.O(2,2) && f.IsClosedToOwn(1,2) && f.cross(2,0) == 1) f.Area(2,0);
}

// Nineteen rules; 13 to 15 form a chain through flags. Rules 2 and 3 share their tests from O(1,2)
// to E(3,2) and cross(3,0) == 1. Rule 2 goes to (3,3) when E(3,3) and IsOwnSafeMove(3,3) pass.
// Rule 3 goes to (3,1) when NotE(3,3) holds or the safety query fails. Rules 9 and 10 both give
// Settled(3,1) on the same eight tests from M(1,2) to E(3,2). Rule 9 adds E(4,0) and E(4,1), rule
// 10 adds cross(3,0) == 1, and both may fire.
void ReplyRules::ShapeOOMO(const ReplyFrame& f)
{
    /*  1 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.M(3,1) && f.IsOwnEyeLike(3,0) && f.IsOwnSafeMove(2,0)) f.Settled(2,0);
    /*  2 */ if (f.O(1,2) && f.O(1,3) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.O(2,3) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.E(3,3)
                 && f.IsOwnSafeMove(3,3) && f.cross(3,0) == 1) f.Area(3,3);
    /*  3 */ if (f.O(1,2) && f.O(1,3) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.O(2,3) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.cross(3,0) == 1
                 && (f.NotE(3,3) || !f.IsOwnSafeMove(3,3))) f.Area(3,1);
    /*  4 */ if (f.O(0,2) && f.E(1,2) && f.E(1,3) && f.E(2,0) && f.M(2,1) && f.E(2,2) && f.cross(2,0) == 1 && f.o(1,3) == 3) f.Area(1,2);
    /*  5 */ if (f.O(0,2) && f.E(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.IsOpponentFalseEye(1,2) && f.o(1,2) == 3) f.Area(1,2);
    /*  6 */ if (f.O(0,2) && f.E(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.IsOpponentFalseEye(2,1) && f.o(2,1) == 3) f.Area(2,1);
    /*  7 */ if (f.O(0,2) && f.E(1,2) && f.O(1,3) && f.M(2,0) && f.E(2,1) && f.NotO(2,2) && f.NotM(2,3) && f.cross(2,0) == 1) f.Area(2,1);
    /*  8 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && f.NotO(2,2) && f.IsOwnLegal(2,1) && f.MakesOwnNakade(2,1) && f.cross(2,0) == 1
                 && f.lib(1,2) >= 2) f.Area(2,1);
    /*  9 */ if (f.M(1,2) && f.M(2,0) && f.E(2,1) && f.E(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.E(4,0) && f.E(4,1)) f.Settled(3,1);
    /* 10 */ if (f.M(1,2) && f.M(2,0) && f.E(2,1) && f.E(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.cross(3,0) == 1) f.Settled(3,1);
    /* 11 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1)) f.Area(2,1);
    /* 12 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.O(3,1) && f.IsOpponentEyeLike(3,0)) f.Area(2,1);
    /* 13 */ const bool rule13 = f.M(2,0) && f.E(2,1) && f.IsHalfEye(2,1, SIDE_M) && f.m(2,1) == 4;
             // All three chained rules need M(2,0), E(2,1) and m(2,1) == 4. Each later one is
             // guarded by the earlier flags, so at most one of the guard, Settled or Area answers
             // comes from this chain. Rules 16 and 17 can still give Area(2,1) on their own.
             if (rule13) f.GuardOwnHalfEye(2,1);
    /* 14 [after rule 13] */ const bool rule14 = !rule13 && f.O(1,2) && f.M(2,0) && f.E(2,1) && f.E(3,0) && f.E(3,2) && f.IsOwnSafeMove(2,1)
                                 && f.lib(1,2) >= 2 && f.m(2,1) == 4;
             // Once rule 13 is out, rules 14 and 15 split on IsOwnSafeMove(2,1): rule 14 requires
             // it and rule 15 its negation. For example, with O(1,2), E(3,0), E(3,2), lib(1,2) of
             // 2 and a safe move at (2,1), this line gives Settled(2,1). If the move is unsafe,
             // rule 15 still needs IsOwnLegal and MakesOwnNakade before it gives Area(2,1).
             if (rule14) f.Settled(2,1);
    /* 15 [after rules 13, 14] */ if (!rule13 && !rule14 && f.M(2,0) && f.E(2,1) && f.IsOwnLegal(2,1) && f.MakesOwnNakade(2,1) && f.m(2,1) == 4
                                      && !f.IsOwnSafeMove(2,1)) f.Area(2,1);
    /* 16 */ if (f.O(1,2) && f.E(2,0) && f.E(2,1) && f.cross(2,0) == 1 && f.lib(1,2) >= 2 && (f.IsOwnSafeMove(2,1) || f.MakesOwnNakade(2,1)))
                 f.Area(2,1);
    /* 17 */ if (f.O(0,2) && f.NotO(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.cross(2,0) == 1
                 && (f.O(2,2) || f.NotM(2,3) || f.IsOwnSafeMove(2,1))) f.Area(2,1);
    /* 18 */ if (f.E(2,0) && f.E(2,1) && f.E(3,0) && f.O(3,1) && f.IsOwnSafeMove(2,1) && f.lib(1,1) <= 2) f.Settled(2,1);
    /* 19 */ if (f.O(2,0) && f.M(2,1) && f.E(3,0) && f.M(3,1) && f.E(4,1) && f.IsOwnHalfEye(4,1) && f.m(4,1) == 4) f.GuardOwnHalfEye(4,1);
}

// Ten independent rules. Rule 1 runs EdgeReplyBeyond on the frame (2,1), (1,2), (2,2). That
// sub-rule proposes at most one Area, at its (2,0) or its (2,1), and its result is discarded here.
// Rule 2 shares rule 1's five tests and adds E(0,2), IsOwnSafeMove(0,2) and lib(1,2) == 2, so
// Area(0,2) can follow rule 1's proposal. Rules 4 and 5 share seven tests and differ at (2,3) and
// (2,4). Rule 10 looks toward -x, giving ExtendBeyond the frame (-1,0), (-2,1), (-2,0).
void ReplyRules::ShapeOMMO(const ReplyFrame& f)
{
    /*  1 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Run(&R::EdgeReplyBeyond, 2,1, 1,2, 2,2);
    /*  2 */ if (f.E(0,2) && f.O(1,2) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.IsOwnSafeMove(0,2) && f.cross(2,0) == 1 && f.lib(1,2) == 2) f.Area(0,2);
    /*  3 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.IsOwnSafeMove(2,1) && f.cross(2,0) == 1) f.Settled(2,1);
    /*  4 */ if (f.O(0,2) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.O(2,3) && f.cross(2,0) == 1) f.Area(1,2);
    /*  5 */ if (f.O(0,2) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.E(2,3) && f.NotO(2,4) && f.cross(2,0) == 1)
                 f.AnswerAtPair(2,4, 2,5);
    /*  6 */ if (f.O(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.E(3,0) && f.M(3,1) && f.M(3,2) && f.OpponentLibertiesAfterMove(3,0) <= 2)
                 f.Settled(2,0);
    /*  7 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.IsOpponentEdgeReply(3,2, 3,3)
                 && f.cross(3,0) == 1) f.Area(3,2);
    /*  8 */ if (f.O(1,2) && f.E(2,0) && f.M(2,1) && f.O(2,2) && f.NotO(3,0) && f.O(3,1) && f.E(4,0) && f.O(4,1)) f.Area(2,0);
    /*  9 */ if (f.O(1,2) && f.O(1,3) && f.M(2,0) && f.E(2,1) && f.M(2,2) && f.E(2,3) && f.IsClosedToOwn(0,2) && f.IsOwnSelfAtari(2,3)
                 && f.cross(2,0) == 1 && f.lib(0,0) >= 2) f.Area(2,1);
    /* 10 */ if (f.M(-1,0) && f.E(-1,1) && f.E(-2,0) && f.IsChainCaptured(0,1) && f.m(-1,1) == 3 && f.m(0,1) == 2)
                 f.Run(&R::ExtendBeyond, -1,0, -2,1, -2,0);
}

// Thirty-three rules, independent except 28 and 29. Rules 9 and 12 differ only at (2,0), E in one
// and O in the other, and both give Area(1,2). Rules 23 to 25 share M(2,0), E(3,0), O(3,1) and
// o(1,1) == 3, and each proposes the capture found at (0,0), (1,2) or (2,1), so up to three Area
// calls can result. Rule 26 gives Area(1,0) only when all three of those CapturingMove calls
// return 0 and (1,2) or (3,2) passes IsClosedToOwn.
void ReplyRules::ShapeOEMO(const ReplyFrame& f)
{
    // m is assigned in rules 14, 19 and 23 to 25, from CapturingMove(3,1), (3,0), (0,0), (1,2) and
    // (2,1) in that order. Each rule proposes only the value it has just set, and a zero stops its
    // chain.
    int m = 0;
    /*  1 */ if (f.E(2,0) && f.E(2,1) && f.size(1,1) == 1) f.CaptureNextTo(1,1);
    /*  2 */ if (f.E(-1,0) && f.E(-1,1) && f.M(0,2) && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.IsOwnSafeMove(1,0)) f.Settled(1,0);
    /*  3 */ if (f.O(0,2) && f.O(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3) && f.cross(2,0) == 1) f.Area(2,1);
    /*  4 */ if (f.E(2,0) && f.M(2,1) && f.M(3,0) && f.IsClosedToOpponent(3,1) && f.IsOwnSafeMove(1,0)) f.Settled(1,0);
    /*  5 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.O(2,1) && f.M(2,2) && f.E(3,0) && f.O(3,1) && f.NotO(4,0) && f.lib(0,1) >= 2)
                 f.AnswerAtPair(4,0, 5,0);
    /*  6 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.O(2,1) && f.M(2,2) && f.E(3,0) && f.O(3,1) && f.M(4,0) && f.IsOwnSafeMove(2,0)
                 && f.lib(0,1) >= 2 && f.lib(2,1) == 2) f.Area(2,0);
    /*  7 */ if (f.M(0,2) && f.O(1,2) && f.E(2,0) && f.O(2,1) && f.O(2,2) && f.M(3,0) && f.IsOwnSafeMove(2,0) && f.lib(0,1) == 2) f.Area(2,0);
    /*  8 */ if (f.M(1,2) && f.E(2,0) && f.O(2,1) && !f.IsCapturable(1,0, SIDE_M)) f.Settled(1,0);
    /*  9 */ if (f.E(1,2) && f.E(2,0) && f.O(2,1) && f.IsOpponentFalseEye(1,2) && f.o(1,2) == 3) f.Area(1,2);
    /* 10 */ if (f.E(1,2) && f.O(2,0) && f.O(2,1) && f.E(2,2) && f.IsOpponentTrueEye(2,2) && f.o(1,2) == 2) f.Area(1,2);
    /* 11 */ if (f.E(0,2) && f.E(1,2) && f.O(2,0) && f.O(2,1) && f.IsOpponentTrueEye(0,2) && f.o(1,2) == 2) f.Area(1,2);
    /* 12 */ if (f.E(1,2) && f.O(2,0) && f.O(2,1) && f.IsOpponentFalseEye(1,2) && f.o(1,2) == 3) f.Area(1,2);
    /* 13 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.M(3,1) && (f.m(3,1) == 0 || f.IsOwnSafeMove(2,1))) f.Area(2,1);
    /* 14 */ if (f.O(2,0) && f.E(2,1) && f.E(3,0) && f.O(3,1) && (m = f.CapturingMove(3,1))) f.Settled(m);
    /* 15 */ if (f.E(0,2) && f.E(1,2) && f.M(2,0) && f.CapturingMove(0,0) && f.IsClosedToOpponent(2,1)) f.Settled(0,2);
    /* 16 */ if (f.O(0,2) && f.O(1,2) && f.M(2,0) && f.E(2,1) && f.O(2,2) && f.O(3,0) && f.O(3,1)) f.Area(2,1);
    /* 17 */ if (f.O(0,2) && f.O(1,2) && f.M(2,0) && f.E(2,1) && f.M(2,2) && f.IsOwnSafeMove(2,1) && f.cross(2,0) == 1 && f.size(2,2) == 1)
                 f.Settled(2,1);
    /* 18 */ if (f.M(2,0) && f.E(2,1) && f.IsHalfEye(2,1, SIDE_M) && f.m(2,1) == 4) f.GuardOwnHalfEye(2,1);
    /* 19 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && f.O(3,0) && (m = f.CapturingMove(3,0)) && f.IsClosedToOpponent(3,2) && f.IsClosedToOwn(0,2)
                 && f.m(2,1) == 4) f.Settled(m);
    /* 20 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && f.E(3,0) && f.IsClosedToOwn(0,2) && f.IsOwnFalseEye(2,1) && f.IsOwnSafeMove(2,1)
                 && f.m(2,1) == 4 && !f.IsOwnSafeMove(1,0)) f.Settled(2,1);
    /* 21 */ if (f.M(2,0) && f.E(2,1) && f.E(3,0) && f.E(3,1) && f.IsOwnFalseEye(2,1) && f.e(3,0) == 2 && f.m(2,1) == 3 && f.m(3,1) == 2)
                 f.Settled(3,0);
    /* 22 */ if (f.M(2,0) && f.E(2,1) && f.O(3,0) && f.E(3,1) && f.e(3,0) == 2 && f.m(2,1) == 3 && f.m(3,1) == 2) f.Settled(3,1);
    /* 23 */ if (f.M(2,0) && f.E(3,0) && f.O(3,1) && (m = f.CapturingMove(0,0)) && f.o(1,1) == 3) f.Area(m);
    /* 24 */ if (f.M(2,0) && f.E(3,0) && f.O(3,1) && (m = f.CapturingMove(1,2)) && f.o(1,1) == 3) f.Area(m);
    /* 25 */ if (f.M(2,0) && f.E(3,0) && f.O(3,1) && (m = f.CapturingMove(2,1)) && f.o(1,1) == 3) f.Area(m);
    /* 26 */ if (f.M(2,0) && f.E(3,0) && f.O(3,1) && !f.CapturingMove(0,0) && !f.CapturingMove(1,2) && !f.CapturingMove(2,1) && f.o(1,1) == 3
                 && (f.IsClosedToOwn(1,2) || f.IsClosedToOwn(3,2))) f.Area(1,0);
    /* 27 */ if (f.cross(1,0) == 1) f.AnswerAtPair(1,1, 1,2);
    /* 28 */ const bool rule28 = f.E(-1,0) && f.M(-1,1) && f.M(-1,2) && f.O(0,2) && f.M(0,3) && f.M(0,4) && f.E(1,2) && f.E(1,3) && f.E(1,4)
                 && f.IsOwnSafeMove(-1,0) && f.cross(1,0) == 1 && !f.CapturingMove(0,3);
             // Rule 29's second alternative is rule 28's stone pattern without rule 28's two move
             // queries. Rule 29 also repeats O(0,2), E(1,2) and cross(1,0) == 1. So, under
             // !rule28, that alternative holds exactly when IsOwnSafeMove(-1,0) fails or
             // CapturingMove(0,3) returns nonzero. In that case the answer moves from
             // Settled(-1,0) to Area(1,2).
             if (rule28) f.Settled(-1,0);
    /* 29 [after rule 28] */ if (!rule28 && f.O(0,2) && f.E(1,2) && f.cross(1,0) == 1
                                 && (f.IsEdgeReplyPoint(1,2, 1,3, SIDE_O)
                                     || (f.E(-1,0) && f.M(-1,1) && f.M(-1,2) && f.M(0,3) && f.M(0,4) && f.E(1,3) && f.E(1,4)))) f.Area(1,2);
    /* 30 */ if (f.E(-1,0) && f.M(-1,1) && f.M(-1,2) && f.M(-1,3) && f.E(-2,0) && f.M(-2,1) && f.E(0,2) && f.M(0,3) && f.E(1,2) && f.E(1,3)
                 && f.IsOwnEdgeReply(1,3, 1,4) && f.cross(1,0) == 1) f.Settled(1,3);
    /* 31 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,0) && f.M(-2,1) && f.M(-3,1) && f.M(0,2) && f.E(1,2) && f.cross(1,0) == 1)
                 f.Settled(-1,0);
    /* 32 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,0) && f.M(-2,1) && f.M(-2,2) && f.O(-3,1) && f.M(0,2) && f.E(1,2)
                 && f.cross(1,0) == 1) f.Settled(-2,0);
    /* 33 */ if (f.M(-1,2) && f.M(0,2) && f.E(1,2) && f.IsChainCaptured(0,1) && f.cross(1,0) == 1 && (f.NotE(-1,0) || f.NotE(-1,1)))
                 f.Run(&R::ExtendBeyond, 1,1, 0,2, 1,2);
}

// Rules 1 to 3 send the position to EdgeRule16, EdgeRule17 or EdgeRule18 according to the O, M or
// E test at (2,0), all with the same frame (1,0), (2,1), (2,0). Rules 1 and 2 need E(2,1) as well.
// Rules 4 and 8 make the same BreakOpponentHalfEye(1,1) call under IsHalfEye(1,1, SIDE_O) and
// o(1,1) == 4, gated by E(2,0) and by O(2,1) respectively. A position passing both gates makes
// that call twice. Rule 5 uses IsTrueEye instead and runs EdgeReplyBeyond on rules 1 to 3's frame.
void ReplyRules::ShapeOOEO(const ReplyFrame& f)
{
    /*  1 */ if (f.O(2,0) && f.E(2,1)) f.Run(&R::EdgeRule16, 1,0, 2,1, 2,0);
    /*  2 */ if (f.M(2,0) && f.E(2,1)) f.Run(&R::EdgeRule17, 1,0, 2,1, 2,0);
    /*  3 */ if (f.E(2,0) && f.E(2,1)) f.Run(&R::EdgeRule18, 1,0, 2,1, 2,0);
    /*  4 */ if (f.E(2,0) && f.IsHalfEye(1,1, SIDE_O) && f.o(1,1) == 4) f.BreakOpponentHalfEye(1,1);
    /*  5 */ if (f.E(2,0) && f.IsTrueEye(1,1, SIDE_O) && f.o(1,1) == 4) f.Run(&R::EdgeReplyBeyond, 1,0, 2,1, 2,0);
    /*  6 */ if (f.O(1,2) && f.E(2,0) && f.M(2,1) && f.O(2,2) && f.M(3,0) && f.M(3,1) && f.O(3,2) && f.size(2,1) == 3) f.Area(2,0);
    /*  7 */ if (f.M(-1,0) && f.E(-1,1) && f.E(2,0) && f.M(2,1) && f.IsClosedToOpponent(-2,0) && f.IsClosedToOpponent(-2,2)
                 && f.IsClosedToOpponent(2,2) && f.IsClosedToOpponent(3,1) && f.m(-1,1) == 3 && f.m(0,1) == 1 && f.m(1,1) == 2 && f.m(2,0) == 2)
                 f.Settled(1,1);
    /*  8 */ if (f.O(2,1) && f.IsHalfEye(1,1, SIDE_O) && f.o(1,1) == 4) f.BreakOpponentHalfEye(1,1);
    /*  9 */ if (f.O(0,2) && f.E(1,2) && f.O(1,3) && f.O(2,1) && f.O(2,2) && f.IsOpponentFalseEye(1,2)) f.Area(1,2);
    /* 10 */ if (f.O(0,2) && f.E(1,2) && f.NotO(1,3) && f.O(2,1) && f.O(2,2) && f.IsOpponentTrueEye(1,2) && f.IsOwnSafeMove(1,2)) f.Area(1,2);
    /* 11 */ if (f.M(2,0) && f.O(2,1) && f.o(1,1) == 4) f.AnswerAtPair(2,0, 3,0);
}

// Twenty-four rules, independent except 4 and 5. Rules 9 and 10 have identical conditions, so a
// position passing them gets both Area(2,0) and Area(3,2). Rules 5 and 6 call AnswerAtPair further
// along the edge, on (4,0), (5,0) and (5,0), (6,0). Both need IsOwnSelfAtari(1,1) and can fire
// together. Rule 12 runs EdgeReplyBeyond on the (2,1), (1,2), (2,2) frame also used by OMMO rule 1
// and OEEO rule 31.
void ReplyRules::ShapeOMEO(const ReplyFrame& f)
{
    // m is set by SafeEdgeLiberty(1,0) in rule 1 and by CapturingMove(1,4) in rule 16. Each
    // proposes only its own fresh value, and a zero stops that chain.
    int m = 0;
    /*  1 */ if (f.E(2,0) && f.O(2,1) && (m = f.SafeEdgeLiberty(1,0))) f.Settled(m);
    /*  2 */ if (f.E(2,0) && f.O(2,1) && f.O(3,0) && f.IsFalseEye(2,0, SIDE_O)) f.Area(2,0);
    /*  3 */ if (f.M(1,2) && f.E(2,0) && f.O(2,1) && f.O(3,0) && (f.m(1,2) == 0 || f.IsOwnSafeMove(1,1))) f.Area(1,1);
    /*  4 */ const bool rule4 = f.O(1,2) && f.E(2,0) && f.O(2,1) && f.E(3,0) && f.IsOpponentEyeLike(3,0) && f.IsOwnSelfAtari(1,1);
             // Rule 5 repeats rule 4's tests without IsOpponentEyeLike(3,0). So when O(1,2),
             // E(2,0), O(2,1), E(3,0) and IsOwnSelfAtari(1,1) hold, that eye query alone decides:
             // true gives Area(2,0) here, false passes to AnswerAtPair(4,0, 5,0) in rule 5.
             if (rule4) f.Area(2,0);
    /*  5 [after rule 4] */ if (!rule4 && f.O(1,2) && f.E(2,0) && f.O(2,1) && f.E(3,0) && f.IsOwnSelfAtari(1,1)) f.AnswerAtPair(4,0, 5,0);
    /*  6 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.E(3,0) && f.E(4,0) && f.O(4,1) && f.IsOwnSelfAtari(1,1)) f.AnswerAtPair(5,0, 6,0);
    /*  7 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.O(3,0) && f.IsOpponentFalseEye(1,1)) f.Area(1,1);
    /*  8 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.NotO(3,0) && f.IsOwnSafeMove(2,0)) f.Area(2,0);
    /*  9 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.IsOpponentEdgeReply(3,2, 3,3)
                 && f.cross(3,0) == 1) f.Area(2,0);
    /* 10 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.IsOpponentEdgeReply(3,2, 3,3)
                 && f.cross(3,0) == 1) f.Area(3,2);
    // The opponent's move at (2,2) must have exactly 2 liberties, as in rules 29 and 30 of
    // ShapeOEEO.
    /* 11 */ if (f.M(0,2) && f.O(1,2) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.OpponentLibertiesAfterMove(2,2) == 2 && f.cross(2,0) == 1
                 && f.lib(0,2) >= 2 && f.lib(1,2) == 2) f.Area(1,1);
    /* 12 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Run(&R::EdgeReplyBeyond, 2,1, 1,2, 2,2);
    /* 13 */ if (f.E(1,2) && f.E(2,0) && f.O(2,1) && f.IsOpponentTrueEye(1,2) && f.o(1,2) == 3) f.Area(1,1);
    /* 14 */ if (f.E(1,2) && f.E(1,3) && f.E(2,0) && f.O(2,1) && f.IsOwnSafeMove(1,3) && f.o(1,2) == 2) f.Area(1,3);
    /* 15 */ if (f.O(0,2) && f.NotM(0,3) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /* 16 */ if (f.O(0,2) && f.E(0,3) && f.E(1,2) && f.E(1,3) && f.O(1,4) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.E(2,3) && (m = f.CapturingMove(1,4))
                 && f.cross(2,0) == 1) f.Area(m);
    /* 17 */ if (f.E(0,2) && f.O(0,3) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.O(2,3) && f.IsOpponentFalseEye(0,2)
                 && f.cross(2,0) == 1) f.Area(1,2);
    /* 18 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.O(3,1) && f.M(3,2) && f.IsOwnSafeMove(2,1)
                 && f.lib(0,2) <= 3) f.Area(2,1);
    /* 19 */ if (f.NotM(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,1) && f.O(3,2)) f.Area(2,1);
    /* 20 */ if (f.E(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /* 21 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.IsOwnSafeMove(2,2) && f.cross(2,0) == 1 && f.lib(0,2) == 3) f.Area(2,2);
    /* 22 */ if (f.O(1,2) && f.M(2,0) && f.O(2,1) && f.O(2,2) && f.O(2,3) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.E(3,3)
                 && f.IsOpponentEdgeReply(3,3, 3,4) && f.cross(3,0) == 1 && f.lib(0,0) >= 2) f.Area(3,3);
    /* 23 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2)) f.Area(1,1);
    /* 24 */ if (f.M(0,2) && f.M(1,2) && f.E(2,0) && f.NotM(2,1) && f.IsOwnSafeMove(1,1)) f.Settled(1,1);
}

// Forty rules, independent except for the nested branches of rule 34. Rules 10 and 11 share every
// test except IsOpponentEdgeReply(2,3, 2,4): when the shared tests pass, true gives Area(2,3) and
// false gives Area(2,1). Area(1,1) is the answer of many rules, among them 25 to 30, 33 and 38, so
// it can be proposed several times in one call. Rules 31, 32 and 37 run EdgeReplyBeyond on three
// different frames.
void ReplyRules::ShapeOEEO(const ReplyFrame& f)
{
    // m is set by CapturingMove(1,3) in rule 8 and by SafeEdgeLiberty(2,0) in rule 22. Each rule
    // proposes only the value it has just assigned.
    int m = 0;
    /*  1 */ if (f.E(2,0) && f.O(2,1) && f.E(3,0) && f.O(3,1)) f.AnswerAtPair(3,0, 4,0);
    /*  2 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.IsFalseEye(1,1, SIDE_O)) f.Area(1,1);
    /*  3 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.IsHalfEye(1,1, SIDE_O) && f.IsOwnSafeMove(2,0)) f.Area(2,0);
    /*  4 */ if (f.O(0,2) && f.E(1,2) && f.E(2,0) && f.O(2,1) && f.O(2,2)) f.AnswerAtPair(2,0, 3,0);
    /*  5 */ if (f.E(1,2) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.IsOpponentEyeLike(2,2) && f.o(1,2) == 2) f.Area(1,2);
    /*  6 */ if (f.E(0,2) && f.E(1,2) && f.E(2,0) && f.O(2,1) && f.IsOpponentEyeLike(0,2) && f.o(1,2) == 2) f.Area(1,2);
    /*  7 */ if (f.E(1,2) && f.E(2,0) && f.O(2,1) && f.IsOpponentFalseEye(1,2) && f.o(1,2) == 3) f.Area(1,2);
    /*  8 */ if (f.O(0,2) && f.M(0,3) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.O(2,1) && f.E(2,2) && f.E(2,3) && (m = f.CapturingMove(1,3))
                 && f.cross(2,0) == 1) f.Area(m);
    /*  9 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.IsOpponentTrueEye(1,1) && f.cross(2,0) == 1) f.Area(1,0);
    /* 10 */ if (f.O(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3) && f.IsOpponentEdgeReply(2,3, 2,4) && f.cross(2,0) == 1
                 && !f.CapturingMove(0,1)) f.Area(2,3);
    /* 11 */ if (f.O(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3) && f.cross(2,0) == 1 && !f.CapturingMove(0,1)
                 && !f.IsOpponentEdgeReply(2,3, 2,4)) f.Area(2,1);
    /* 12 */ if (f.O(0,2) && f.O(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.O(2,3) && f.cross(2,0) == 1) f.Area(2,1);
    /* 13 */ if (f.O(0,2) && f.O(1,2) && f.M(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3) && f.cross(2,0) == 1) f.Area(1,0);
    /* 14 */ if (f.O(0,2) && f.NotM(0,3) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3) && f.cross(2,0) == 1) f.Area(1,1);
    /* 15 */ if (f.E(-1,0) && f.M(-1,1) && f.E(2,0) && f.E(2,1) && f.IsOwnSafeMove(1,1) && f.OpponentLibertiesAfterMove(-1,0) <= 3
                 && f.lib(-1,1) >= 3 && f.lib(0,0) == 3) f.Area(1,1);
    /* 16 */ if (f.NotM(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.NotM(2,2) && f.M(3,0) && f.O(3,1) && f.IsOwnSafeMove(2,0)) f.Area(2,0);
    /* 17 */ if (f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.o(3,1) == 2) f.Area(2,1);
    /* 18 */ if (f.NotM(1,2) && f.E(2,0) && f.E(2,1) && f.NotM(2,2) && f.E(3,0) && f.O(3,1) && f.cross(3,0) == 1 && f.lib(0,0) >= 3) f.Area(2,0);
    /* 19 */ if (f.NotM(1,2) && f.E(2,0) && f.E(2,1) && f.NotM(2,2) && f.E(3,0) && f.O(3,1) && f.O(4,0) && f.O(4,1) && f.lib(0,0) >= 3) f.Area(2,0);
    /* 20 */ if (f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.O(3,1) && f.lib(0,0) >= 3) f.Area(2,0);
    /* 21 */ if (f.O(0,2) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.O(2,3) && f.E(3,0) && f.O(3,1) && f.O(3,2)
                 && f.IsOpponentEdgeReply(3,0, 4,0) && f.lib(0,0) >= 3) f.Area(3,0);
    /* 22 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && f.O(2,2) && (m = f.SafeEdgeLiberty(2,0))) f.Settled(m);
    /* 23 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.NotM(3,2) && f.cross(3,0) == 1) f.Area(2,1);
    /* 24 */ if (f.M(2,0) && f.MakesNakadeShape(1,0, SIDE_M) && !f.CapturingMove(0,0) && f.o(1,1) == 3 && (f.O(0,2) || f.O(2,2))) f.Area(1,0);
    /* 25 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.o(2,1) == 3) f.Area(1,1);
    /* 26 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /* 27 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.O(3,2)) f.Area(1,1);
    /* 28 */ if (f.M(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.M(2,2) && f.lib(0,2) >= 2 && f.lib(2,2) >= 2) f.Area(1,1);
    /* 29 */ if (f.M(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.E(2,2) && f.OpponentLibertiesAfterMove(2,2) == 2 && f.lib(0,2) >= 2) f.Area(1,1);
    /* 30 */ if (f.E(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.M(2,2) && f.OpponentLibertiesAfterMove(0,2) == 2 && f.lib(2,2) >= 2) f.Area(1,1);
    /* 31 */ if (f.O(1,2) && f.O(2,0) && f.O(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Run(&R::EdgeReplyBeyond, 2,1, 1,2, 2,2);
    /* 32 */ if (f.E(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.cross(0,0) == 1) f.Run(&R::EdgeReplyBeyond, 0,1, 1,2, 0,2);
    /* 33 */ if (f.M(1,2) && f.O(2,0) && f.O(2,1) && (f.IsOwnSafeMove(1,1) || f.MakesOwnNakade(1,1))) f.Area(1,1);
    // One shape, four exclusive answers. The inner if is G: the corner (3,0) and (3,2) empty
    // around the mover's (3,1).
    /* 34 */ if (f.O(1,2) && f.O(2,0) && f.M(2,1) && f.O(2,2)) {
                 // The G branch is tested first, and lib(2,0) == 1 is consulted only when G fails.
                 // For example, if G fails, lib(2,0) is 2 and IsOwnSafeMove(1,1) holds, the last
                 // branch gives Area(1,1). If every branch fails, rule 34 proposes nothing.
                 if (f.cross(3,0) == 1 && f.E(3,0) && f.M(3,1) && f.E(3,2)) {
                     // Within G, (3,3) is chosen only when O(0,2), O(2,3) and E(3,3) pass and the
                     // safety query then succeeds; failing any of these gives (1,1).
                     // IsOwnSafeMove(3,3) is not queried unless the three stone tests pass first.
                     if (f.O(0,2) && f.O(2,3) && f.E(3,3) && f.IsOwnSafeMove(3,3)) f.Area(3,3); else f.Area(1,1);
                 } else if (f.lib(2,0) == 1) f.Area(1,0);
                 else if (f.MakesOwnNakade(1,1) || f.IsOwnSafeMove(1,1)) f.Area(1,1);
             }
    /* 35 */ if (f.M(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.O(2,2) && f.E(3,1) && f.IsOpponentEdgeReply(3,1, 3,2) && f.cross(3,0) == 1
                 && f.e(2,0) == 2) f.Area(3,1);
    /* 36 */ if (f.NotM(0,2) && f.O(1,2) && f.E(2,1) && f.O(2,2) && f.E(3,2) && f.cross(3,0) == 1 && f.e(2,0) == 3 && f.e(2,1) == 3) f.Area(2,0);
    /* 37 */ if (f.NotM(0,2) && f.O(1,2) && f.M(2,0) && f.M(2,1) && f.O(2,2) && f.O(3,1) && f.E(3,2) && f.cross(3,0) == 1 && f.e(2,0) == 2)
                 f.Run(&R::EdgeReplyBeyond, 3,1, 2,2, 3,2);
    /* 38 */ if (f.NotM(0,2) && f.O(1,2) && f.O(2,0) && f.M(2,1) && f.O(2,2) && f.M(3,1) && f.O(3,2) && f.cross(3,0) == 1 && f.e(2,0) == 2)
                 f.Area(1,1);
    /* 39 */ if (f.NotM(0,2) && f.O(1,2) && f.E(2,0) && f.M(2,1) && f.O(2,2) && f.cross(3,0) == 1 && f.e(2,0) == 2) f.Area(2,0);
    /* 40 */ if (f.M(0,2) && f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,1) && f.cross(3,0) == 1 && f.e(3,1) == 3 && f.lib(0,1) == 2
                 && f.lib(0,2) >= 2 && f.lib(1,2) == 3) f.Area(1,1);
}
