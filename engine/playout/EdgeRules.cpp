// The second-level edge rules: shared pieces of edge knowledge that the handlers run on a block
// shifted along the edge or turned. Unlike a handler, a rule tests its own block points too.
// Rules are numbered in their listed order; see ReplyFrame.h for the notation.

#include "playout/ReplyFrame.h"

using R = ReplyRules;

// Every rule is its own if, so one call may fire several. Only rules 13 and 14 depend on another
// rule's outcome. Rules 4 and 5 match rules 15 and 16 of EdgeRule02 in conditions and result, so
// the copies stay alike only when edited together.
void ReplyRules::EdgeRule01(const ReplyFrame& f)
{
    /*  1 */ if (f.O(0,2) && f.M(2,0) && f.O(2,2) && f.IsOwnSafeMove(1,0) && f.o(1,1) == 3) f.Area(1,0);
    /*  2 */ if (f.E(-1,2) && f.E(0,2) && f.M(1,2) && f.E(2,0) && f.NotM(2,1) && f.O(2,2) && f.IsOwnSafeMove(1,1) && f.cross(-1,0) == 1) f.Settled(1,1);
    /*  3 */ const bool rule3 = f.M(-1,2) && f.E(0,2) && f.NotM(0,3) && f.M(1,2);
             // rule3 is kept because rules 13 and 14 fire only when it did not. When its
             // Settled(0,2) applies, the Settled(1,1) of those two rules is suppressed.
             if (rule3) f.Settled(0,2);
    /*  4 */ if (f.E(-1,2) && f.M(-1,3) && f.E(0,2) && f.M(0,3) && f.E(1,2) && f.M(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2)) f.Settled(1,1);
    /*  5 */ if (f.E(-1,2) && f.M(-1,3) && f.E(-2,0) && f.E(-2,1) && f.E(-2,2) && f.M(-2,3) && f.E(0,2) && f.M(0,3) && f.E(1,2) && f.NotO(1,3)
                 && f.cross(1,0) == 1) f.Settled(-1,1);
    /*  6 */ if (f.M(-1,2) && f.E(0,2) && f.M(0,3) && f.E(1,2) && f.M(1,3) && f.M(2,0) && f.M(2,1) && f.NotO(2,2)) f.Settled(1,1);
    /*  7 */ if (f.NotM(0,2) && f.NotM(1,2) && f.E(2,0) && f.M(2,1) && f.E(3,0) && f.M(3,1)) f.Settled(1,1);
    /*  8 */ if (f.O(-1,2) && f.E(-2,0) && f.E(-2,1) && f.M(0,2) && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.IsOwnSafeMove(1,1)) f.Settled(1,1);
    /*  9 */ if (f.E(-1,2) && f.NotO(-1,3) && f.M(0,2) && f.M(0,3) && f.M(1,2) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.NotO(3,0) && f.M(3,1)
                 && f.cross(-1,0) == 1) f.Settled(-1,1);
    /* 10 */ if (f.E(-1,2) && f.M(0,2) && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.NotO(3,0) && f.M(3,1) && f.cross(-1,0) == 1) f.Settled(-1,1);
    /* 11 */ if (f.E(-1,2) && f.M(-2,0) && f.M(-2,1) && f.M(0,2) && f.M(1,2) && f.m(-1,2) == 3) f.Settled(-1,1);
    /* 12 */ if (f.M(-1,2) && f.M(-2,0) && f.M(-2,1) && f.M(0,2) && f.M(1,2) && f.M(2,0) && f.M(2,1) && f.lib(-2,1) >= 3 && f.lib(2,1) >= 3) f.Settled(0,0);
    /* 13 */ if (!rule3 && f.M(1,2) && f.NotM(2,0) && f.O(2,1) && f.OwnLibertiesAfterMove(1,1) >= 3 && f.cross(-1,0) >= 2) f.Settled(1,1);
    /* 14 */ if (!rule3 && f.M(1,2) && f.E(2,1) && f.M(2,2) && f.IsOwnSafeMove(1,1) && f.cross(-1,0) >= 2 && f.o(2,1) == 0) f.Settled(1,1);
}

// No rule here is gated by another. Rules 5 to 9, 13, 14 and 17 all settle at (0,1), so several of
// them may add it in one call.
void ReplyRules::EdgeRule02(const ReplyFrame& f)
{
    /*  1 */ if (f.O(0,2) && f.o(-1,0) == 2 && f.o(-1,1) == 2 && f.o(0,1) == 2 && f.o(1,1) == 2) f.Area(-1,1);
    /*  2 */ if (f.O(-1,2) && f.O(-2,1) && f.O(0,2) && f.cross(1,0) == 1) f.Area(1,1);
    /*  3 */ if (f.E(-1,2) && f.O(-2,1) && f.O(-2,2) && f.O(0,2) && f.cross(1,0) == 1) f.Area(1,1);
    /*  4 */ if (f.NotM(-1,2) && f.O(0,2) && f.cross(1,0) == 1 && !f.IsCapturable(1,1, SIDE_M)) f.Area(1,1);
    /*  5 */ if (f.M(-2,0) && f.M(-2,1) && f.M(0,2) && f.E(2,0) && f.O(2,1)) f.Settled(0,1);
    /*  6 */ if (f.M(-2,0) && f.M(0,2) && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.cross(2,0) == 1 && f.lib(-2,1) >= 3 && f.m(-1,1) == 2) f.Settled(0,1);
    /*  7 */ if (f.M(-2,0) && f.M(0,2) && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.M(3,0) && f.M(3,1) && f.lib(-2,1) >= 3 && f.m(-1,1) == 2)
                 f.Settled(0,1);
    /*  8 */ if (f.M(-2,0) && f.M(0,2) && f.lib(-2,1) >= 3 && f.lib(2,1) >= 3 && f.m(-1,1) == 2 && f.m(1,0) == 1 && f.m(1,1) == 2) f.Settled(0,1);
    /*  9 */ if (f.M(-2,0) && f.M(-2,1) && f.M(0,2) && f.IsOwnSafeMove(0,1) && f.cross(1,0) == 1) f.Settled(0,1);
    /* 10 */ if (f.M(-1,2) && f.E(-2,0) && f.M(-2,1) && f.M(0,2) && f.cross(1,0) == 1) f.Settled(-1,0);
    /* 11 */ if (f.M(-1,2) && f.E(-2,0) && f.O(-2,1) && f.M(0,2) && f.cross(1,0) == 1) f.Settled(-1,1);
    /* 12 */ if (f.O(-2,0) && f.M(-2,1) && f.M(0,2) && f.cross(1,0) == 1 && f.lib(-2,0) >= 2) f.Settled(-1,1);
    /* 13 */ if (f.M(-2,0) && f.E(0,2) && f.NotO(1,2) && f.M(2,0) && f.M(2,2) && f.lib(-2,1) >= 3 && f.m(-1,1) == 2) f.Settled(0,1);
    /* 14 */ if (f.M(-2,0) && f.E(0,2) && f.cross(1,0) == 1 && f.lib(-2,1) >= 3 && f.m(-1,1) == 2) f.Settled(0,1);
    /* 15 */ if (f.E(-1,2) && f.M(-1,3) && f.E(0,2) && f.M(0,3) && f.E(1,2) && f.M(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2)) f.Settled(1,1);
    /* 16 */ if (f.E(-1,2) && f.M(-1,3) && f.E(-2,0) && f.E(-2,1) && f.E(-2,2) && f.M(-2,3) && f.E(0,2) && f.M(0,3) && f.E(1,2) && f.NotO(1,3)
                 && f.cross(1,0) == 1) f.Settled(-1,1);
    /* 17 */ if (f.E(-1,2) && f.NotO(-2,0) && f.M(-2,1) && f.M(-2,2) && f.E(0,2) && f.E(1,2) && f.cross(1,0) == 1) f.Settled(0,1);
}

// Reached from EdgeRule20 when (1,0) is E and (1,1) is O. Both rules need M at (2,1) and add
// Area(1,0). Rule 1 needs O at (2,0) with lib 1; rule 2 needs E there with cross value 1.
void ReplyRules::EdgeRule03(const ReplyFrame& f)
{
    /*  1 */ if (f.O(2,0) && f.M(2,1) && f.lib(2,0) == 1) f.Area(1,0);
    /*  2 */ if (f.E(2,0) && f.M(2,1) && f.cross(2,0) == 1) f.Area(1,0);
}

// Reached from EdgeRule20 when (1,0) and (1,1) are both E. Rules 3 and 4 share their conditions,
// so together they add Area(1,0) and the pair (1,2),(1,3). Rule 5 adds NotO(1,3) and moves the
// pair one point outward. Rules 1, 3 and 7 reappear as rules 1, 2 and 17 of EdgeRule10, and rule 2
// as rule 2 of EdgeRule14.
void ReplyRules::EdgeRule04(const ReplyFrame& f)
{
    /*  1 */ if (f.cross(1,0) == 1) f.AnswerAtPair(1,1, 1,2);
    /*  2 */ if (f.O(1,2) && f.IsClosedToOwn(0,2) && f.cross(1,0) == 1) f.Area(1,0);
    /*  3 */ if (f.O(0,2) && f.E(1,2) && f.cross(1,0) == 1) f.Area(1,0);
    /*  4 */ if (f.O(0,2) && f.E(1,2) && f.cross(1,0) == 1) f.AnswerAtPair(1,2, 1,3);
    /*  5 */ if (f.O(0,2) && f.E(1,2) && f.NotO(1,3) && f.cross(1,0) == 1) f.AnswerAtPair(1,3, 1,4);
    /*  6 */ if (f.O(1,2) && f.NotO(2,0) && f.O(2,1) && f.NotM(3,0)) f.Area(1,0);
    /*  7 */ if (f.O(1,2) && f.NotO(2,0) && f.E(2,1) && f.O(2,2) && f.O(3,0) && f.O(3,1)) f.Area(1,0);
}

// Reached from EdgeRule21 rule 1, which needs M at (2,0) and O at (2,1) before running it on the
// same placement.
void ReplyRules::EdgeRule05(const ReplyFrame& f)
{
    /*  1 */ if (f.E(3,0) && f.E(3,1) && f.O(4,0) && f.o(3,1) == 3) f.Area(3,0);
}

// Run by EdgeRule11 rule 2. Its pair (5,0),(6,0) is the same answer that EdgeRule11 rule 1 and
// EdgeRule22 rule 15 give under their own conditions.
void ReplyRules::EdgeRule06(const ReplyFrame& f)
{
    /*  1 */ if (f.E(4,0) && f.O(4,1) && f.NotO(5,0)) f.AnswerAtPair(5,0, 6,0);
}

// Run by EdgeRule13 rule 1 once E at (3,0) and O at (3,1) hold. Rules 1 and 2 both add Area(1,0)
// with E at (4,0): rule 1 for O at (4,1), rule 2 for M there plus more tests.
void ReplyRules::EdgeRule07(const ReplyFrame& f)
{
    /*  1 */ if (f.E(4,0) && f.O(4,1)) f.Area(1,0);
    /*  2 */ if (f.E(4,0) && f.M(4,1) && f.O(5,0) && f.O(5,1) && f.IsOpponentFalseEye(4,1) && f.o(4,1) == 3) f.Area(1,0);
    /*  3 */ if (f.E(4,0) && f.NotO(4,1) && f.line(4,1) == 1) f.AnswerAtPair(4,1, 4,2);
}

// Run by EdgeRule24 rule 5 when (1,0) is M and (1,1) is E.
void ReplyRules::EdgeRule08(const ReplyFrame& f)
{
    /*  1 */ if (f.O(0,2) && f.E(1,2) && f.O(1,3) && f.O(2,0) && f.O(2,1) && f.IsOpponentEyeLike(1,2)) f.Area(1,1);
}

// Run by EdgeRule20 rule 1 when (1,0) is M and (1,1) is O.
void ReplyRules::EdgeRule09(const ReplyFrame& f)
{
    // m takes the point ReplaceSelfAtariMove returns. The assignment sits last in the && chain, so
    // it happens only when the tests before it pass. Zero counts as false, so Area(m) is then
    // skipped.
    int m = 0;
    /*  1 */ if (f.E(2,0) && f.O(2,1) && f.QuickLiberties(2,0, SIDE_M) <= 1 && (m = f.ReplaceSelfAtariMove(2,0, SIDE_M))) f.Area(m);
    /*  2 */ const bool rule2 = f.E(2,0) && f.E(2,1) && f.O(3,0) && f.O(3,1) && f.IsOwnSafeMove(2,1);
             // Rules 2 and 3 share all tests except IsOwnSafeMove(2,1). If (2,1) is safe,
             // Area(2,1) is added; otherwise rule 3 falls back to Area(2,0).
             if (rule2) f.Area(2,1);
    /*  3 */ if (!rule2 && f.E(2,0) && f.E(2,1) && f.O(3,0) && f.O(3,1)) f.Area(2,0);
}

// Run by EdgeRule20 rule 3 when (1,0) is E and (1,1) is M. Rules 7 and 8 differ only in
// IsOwnSafeMove(2,1): a safe move gives Area(2,1), an unsafe one Area(1,0). Exactly one of them
// fires once their shared tests hold.
void ReplyRules::EdgeRule10(const ReplyFrame& f)
{
    /*  1 */ if (f.cross(1,0) == 1) f.AnswerAtPair(1,1, 1,2);
    /*  2 */ if (f.O(0,2) && f.E(1,2) && f.cross(1,0) == 1) f.Area(1,0);
    /*  3 */ if (f.E(2,1) && f.IsHalfEye(2,1, SIDE_M) && f.m(2,1) == 4) f.GuardOwnHalfEye(2,1);
    /*  4 never fires */
    /*  5 */ if (f.O(0,2) && f.NotM(1,2) && f.M(2,0) && f.NotO(2,1) && f.NotM(2,2) && f.IsOwnLegal(1,0) && f.cross(2,0) == 1) f.Area(1,0);
    /*  6 */ if (f.O(0,2) && f.NotM(1,2) && f.M(2,0) && f.NotO(2,1) && f.NotM(2,2) && f.NotM(3,0) && f.NotM(3,1) && f.IsOwnLegal(1,0)) f.Area(1,0);
    /*  7 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.IsOwnSafeMove(2,1)) f.Area(2,1);
    /*  8 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && !f.IsOwnSafeMove(2,1)) f.Area(1,0);
    /*  9 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.IsOwnHalfEye(3,1) && f.e(3,0) == 3 && f.m(3,1) == 3) f.Settled(3,0);
    /* 10 */ if (f.O(0,2) && f.O(1,2) && f.M(2,0) && f.E(2,1) && f.M(2,2) && f.cross(2,0) == 1 && !f.CapturingMove(2,2)) f.Settled(2,1);
    /* 11 */ if (f.O(1,2) && f.NotO(2,0) && f.E(2,1) && f.NotM(2,2) && f.cross(2,0) == 1) f.Area(1,0);
    /* 12 */ if (f.O(1,2) && f.NotO(2,0) && f.E(2,1) && f.NotM(2,2) && f.O(3,0) && f.O(3,1) && f.O(3,2)) f.Area(1,0);
    /* 13 */ if (f.O(1,2) && f.NotO(2,0) && f.E(2,1) && f.O(2,2) && f.NotM(3,0) && f.O(3,1)) f.Area(1,0);
    /* 14 */ if (f.O(1,2) && f.M(2,0) && f.M(2,1) && f.E(2,2) && f.cross(2,0) == 1 && !f.IsOwnSafeMove(2,2)) f.Area(1,0);
    /* 15 */ if (f.O(1,2) && f.M(2,0) && f.O(2,1) && f.E(3,0) && f.O(3,1)) f.Area(1,0);
    /* 16 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && f.NotM(3,0)) f.Area(1,0);
    /* 17 */ if (f.O(1,2) && f.NotO(2,0) && f.E(2,1) && f.O(2,2) && f.O(3,0) && f.O(3,1)) f.Area(1,0);
}

// Run by EdgeRule21 rule 2 when (2,0) is E and (2,1) is O. Rule 2 hands on to EdgeRule06 with the
// same identity placement that the other handlers here use.
void ReplyRules::EdgeRule11(const ReplyFrame& f)
{
    /*  1 */ if (f.E(3,0) && f.E(3,1) && f.E(4,0) && f.NotO(5,0) && f.o(3,1) == 3) f.AnswerAtPair(5,0, 6,0);
    /*  2 */ if (f.E(3,0) && f.O(3,1)) f.Run(&R::EdgeRule06, 0,0, 1,1, 1,0);
}

// Run by EdgeRule22 rule 1. Every rule but 8 adds Area(1,0), so the same point may be added
// several times in one call. Rule 8 alone adds (3,0).
void ReplyRules::EdgeRule12(const ReplyFrame& f)
{
    /*  1 */ if (!f.IsCapturable(1,0, SIDE_M)) f.Area(1,0);
    /*  2 */ if (f.IsEdgeReplyPoint(1,0, 2,0, SIDE_O)) f.Area(1,0);
    /*  3 */ if (f.E(3,0) && f.O(3,1)) f.Area(1,0);
    /*  4 */ if (f.cross(2,0) == 1) f.Area(1,0);
    /*  5 */ if (f.O(3,0) && f.IsClosedToOwn(3,1)) f.Area(1,0);
    /*  6 */ if (f.M(3,0) && f.E(3,1) && f.O(3,2) && f.IsClosedToOwn(2,2) && f.cross(3,0) == 1) f.Area(1,0);
    /*  7 */ if (f.NotO(3,0) && f.NotM(3,1) && f.MakesNakadeShape(1,0, SIDE_M)) f.Area(1,0);
    /*  8 */ if (f.E(3,0) && f.IsOpponentKoOrEyeMove(3,0) && f.m(3,0) == 3 && !f.IsCapturable(3,0, SIDE_M)) f.Area(3,0);
}

// Run by EdgeRule22 rule 2 when (2,0) is E and (2,1) is O.
void ReplyRules::EdgeRule13(const ReplyFrame& f)
{
    /*  1 */ const bool rule1 = f.E(3,0) && f.O(3,1);
             // rule1 is kept because rules 2, 3 and 6 fire only when it did not. Rules 4 and 5 are
             // tested either way.
             if (rule1) f.Run(&R::EdgeRule07, 0,0, 1,1, 1,0);
    /*  2 */ if (!rule1 && f.NotO(3,0)) f.AnswerAtPair(3,0, 4,0);
    /*  3 */ if (!rule1 && f.cross(2,0) == 1) f.Area(1,0);
    /*  4 */ if (f.O(3,0) && f.IsClosedToOwn(3,1)) f.Area(1,0);
    /*  5 */ if (f.E(3,0) && f.E(3,1) && f.O(4,0) && f.O(4,1)) f.Area(1,0);
    /*  6 */ if (!rule1 && f.E(3,0) && f.line(3,1) == 1) f.AnswerAtPair(3,1, 3,2);
}

// Run by EdgeRule24 rule 6 when (1,0) and (1,1) are both E. Rule 2 is the same test and result as
// rule 2 of EdgeRule04.
void ReplyRules::EdgeRule14(const ReplyFrame& f)
{
    // m is set only by rule 9's CapturingMove(1,2) and read only inside that rule, right after the
    // assignment.
    int m = 0;
    /*  1 */ if (f.IsEdgeReplyPoint(1,1, 1,2, SIDE_O) && f.QuickLiberties(1,1, SIDE_M) > 1 && f.cross(1,0) == 1) f.Area(1,1);
    /*  2 */ if (f.O(1,2) && f.IsClosedToOwn(0,2) && f.cross(1,0) == 1) f.Area(1,0);
    /*  3 */ if (f.O(0,2) && f.O(0,3) && f.E(1,2) && f.O(1,3) && f.cross(1,0) == 1) f.Area(1,1);
    /*  4 */ if (f.O(0,2) && f.O(0,3) && f.E(1,2) && f.E(1,3) && f.cross(1,0) == 1) f.Area(1,0);
    /*  5 */ if (f.IsTrueEye(1,1, SIDE_O) && f.o(1,1) == 3) f.Area(1,0);
    /*  6 */ if (f.M(2,0) && f.O(2,1) && f.IsCapturable(1,1, SIDE_M)) f.Area(1,0);
    /*  7 */ if (f.O(1,2) && f.M(2,0) && f.E(2,1) && (f.O(2,2) || f.cross(2,0) == 1)) f.Area(1,0);
    /*  8 */ if (f.M(1,2) && f.E(2,0) && !f.IsCapturable(1,1, SIDE_M)) f.Area(1,1);
    /*  9 */ const bool rule9 = f.O(1,2) && f.E(2,0) && (m = f.CapturingMove(1,2));
             // When rule 9 finds a capturing move with O at (1,2) and E at (2,0), it adds that
             // move. Rules 10 and 11, which would add Area(1,0), are then skipped.
             if (rule9) f.Area(m);
    /* 10 */ if (!rule9 && f.O(1,2) && f.E(2,0) && (f.O(2,2) || f.cross(2,0) == 1)) f.Area(1,0);
    /* 11 */ if (!rule9 && f.E(2,0) && f.O(2,1) && f.IsCapturable(1,1, SIDE_M)) f.Area(1,0);
    /* 12 */ if ((f.NotE(2,0) && f.MakesNakadeShape(1,0, SIDE_M) && f.m(2,0) > 0) || (f.O(0,2) && f.E(1,2) && f.E(2,0) && f.cross(2,0) == 1)) f.Area(1,0);
    /* 13 */ if (f.O(2,0) && f.M(2,1) && f.CapturingMove(2,0)) f.Area(1,0);
    /* 14 */ if (f.O(2,0) && f.O(2,1)) f.Area(1,0);
}

// Run by EdgeRule23 rule 1 when (2,0) is E and (2,1) is M; its one rule settles (5,0).
void ReplyRules::EdgeRule15(const ReplyFrame& f)
{
    /*  1 */ if (f.E(3,0) && f.E(3,1) && f.E(4,0) && f.E(5,0) && f.M(5,1) && f.IsOwnFalseEye(5,0) && f.m(3,1) == 3) f.Settled(5,0);
}

// Every rule needs O at both (0,2) and (1,2). Rules 1 to 4 answer at (1,1); rule 2 answers at
// (2,1) with E there.
void ReplyRules::EdgeRule16(const ReplyFrame& f)
{
    /*  1 */ if (f.O(0,2) && f.O(1,2) && f.M(2,1) && f.cross(2,0) == 1) f.Area(1,1);
    /*  2 */ if (f.O(0,2) && f.O(1,2) && f.NotO(2,0) && f.E(2,1) && f.cross(2,0) == 1) f.Area(2,1);
    /*  3 */ if (f.O(0,2) && f.O(1,2) && f.NotM(2,0) && f.M(2,1) && f.O(2,2) && (f.IsOwnSafeMove(1,1) || f.MakesOwnNakade(1,1))) f.Area(1,1);
    /*  4 */ if (f.O(0,2) && f.O(1,2) && f.M(2,0) && f.M(2,1) && f.O(2,2) && (f.IsOwnSafeMove(1,1) || f.MakesOwnNakade(1,1))) f.Area(1,1);
    /*  5 */ if (f.O(0,2) && f.O(1,2) && f.M(2,0) && f.E(2,1) && f.O(2,2) && f.lib(1,0) == 2 && f.lib(2,0) >= 2) f.Area(1,1);
}

// Rules 4 to 10 are identical in tests and results to rules 4 to 10 of EdgeRule18. A change to one
// set needs the same change in the other to keep them equal.
void ReplyRules::EdgeRule17(const ReplyFrame& f)
{
    // m takes the point SafeEdgeLiberty(1,0) returns. It is read only in rule 1, right after its
    // assignment; zero skips Settled.
    int m = 0;
    /*  1 */ if (f.O(0,2) && f.O(1,2) && (m = f.SafeEdgeLiberty(1,0))) f.Settled(m);
    /*  2 */ if (f.O(0,2) && f.O(1,2) && f.cross(1,0) == 1) f.Area(1,1);
    /*  3 */ if (f.O(0,2) && f.O(1,2) && f.O(2,1)) f.Area(1,1);
    /*  4 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /*  5 */ if (f.O(0,2) && f.O(1,2) && f.NotO(2,0) && f.M(2,1) && f.O(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /*  6 */ if (f.O(0,2) && f.O(1,2) && f.NotO(2,0) && f.M(2,1) && f.O(2,2) && f.O(3,0) && f.O(3,1)) f.Area(1,1);
    /*  7 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /*  8 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.O(3,1)) f.Area(1,1);
    /*  9 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.M(3,1) && f.IsOwnSafeMove(2,1)) f.Area(2,1);
    /* 10 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.m(3,1) == 2) f.Area(2,1);
}

void ReplyRules::EdgeRule18(const ReplyFrame& f)
{
    /*  1 */ const bool rule1 = f.O(-1,0) && f.O(0,2) && f.O(1,2) && f.lib(-1,0) == 2 && !f.IsOwnSelfAtari(1,0);
             // rule1 is kept because rules 2 and 3 fire only when it did not. Rules 4 onward are
             // tested either way.
             if (rule1) f.Area(1,0);
    /*  2 */ if (!rule1 && f.O(0,2) && f.O(1,2) && f.cross(1,0) == 1) f.Area(1,1);
    /*  3 */ if (!rule1 && f.O(0,2) && f.O(1,2) && f.NotM(2,0) && f.O(2,1) && f.IsOpponentTrueEye(0,1)) f.Area(1,1);
    /*  4 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /*  5 */ if (f.O(0,2) && f.O(1,2) && f.NotO(2,0) && f.M(2,1) && f.O(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /*  6 */ if (f.O(0,2) && f.O(1,2) && f.NotO(2,0) && f.M(2,1) && f.O(2,2) && f.O(3,0) && f.O(3,1)) f.Area(1,1);
    /*  7 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.cross(2,0) == 1) f.Area(1,1);
    /*  8 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.O(3,1)) f.Area(1,1);
    /*  9 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.M(3,1) && f.IsOwnSafeMove(2,1)) f.Area(2,1);
    /* 10 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.m(3,1) == 2) f.Area(2,1);
    /* 11 */ if (f.O(0,2) && f.E(1,2) && f.O(2,1) && f.O(2,2) && (f.IsClosedToOwn(-1,0) || f.IsClosedToOwn(-1,2))) f.Area(1,1);
    /* 12 */ if (f.O(0,2) && f.E(1,2) && f.O(2,1) && f.cross(2,0) == 1 && f.e(2,1) == 3 && (f.IsClosedToOwn(-1,0) || f.IsClosedToOwn(-1,2))) f.Area(1,1);
    /* 13 */ if (f.M(0,2) && f.M(1,2) && f.E(2,1) && f.e(2,0) == 3 && f.e(2,1) == 4) f.Settled(2,1);
    /* 14 */ if (f.O(-1,2) && f.E(0,2) && f.E(1,2) && f.NotM(2,0) && f.O(2,1) && f.O(2,2)) f.Area(1,1);
    /* 15 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.E(3,1) && f.M(4,0) && f.M(4,1)) f.Settled(2,0);
    /* 16 */ if (f.O(-1,2) && f.E(0,2) && f.O(0,3) && f.E(1,2) && f.NotM(1,3) && f.cross(1,0) == 1) f.Area(1,1);
    /* 17 */ if (f.O(-1,2) && f.E(0,2) && f.M(0,3) && f.E(1,2) && f.IsOwnSafeMove(0,2) && f.cross(1,0) == 1) f.Area(0,2);
    /* 18 */ if (f.O(-1,2) && f.NotM(0,2) && f.cross(1,0) == 1) f.Area(1,1);
    /* 19 */ if (f.M(-1,2) && f.O(0,2) && f.E(1,2) && f.IsOwnSafeMove(1,2) && f.cross(1,0) == 1) f.Area(1,2);
}

// Several results come in pairs that share one stored condition: rule 1 with rule 2, rule 4 with
// rule 5, and rule 7 with the gating of rules 8 to 10. Other rules hand on to AnswerCornerEye or
// ExtendBeyond with their own placements.
void ReplyRules::EdgeRule19(const ReplyFrame& f)
{
    // m is assigned in rule 1 by CapturingMove(-1,1) and in rule 11 by SafeEdgeLiberty(1,1). Each
    // rule reads it only after its own assignment succeeded.
    int m = 0;
    /*  1 */ const bool rule1 = f.M(-1,0) && f.E(-2,0) && f.O(-2,1) && (m = f.CapturingMove(-1,1));
             // rule1 also drives rule 2. When Area(m) is added at the capturing move, Remove(1,0)
             // follows under the same conditions.
             if (rule1) f.Area(m);
    /*  2 the conditions of rule 1 */ if (rule1) f.Remove(1,0);
    /*  3 */ if (f.NotO(-1,0) && f.O(2,0) && f.E(2,1) && f.M(3,0) && f.M(3,1) && f.IsOwnSelfAtari(1,0) && !f.IsOwnSelfAtari(2,1)) f.Settled(2,1);
    /*  4 */ const bool rule4 = f.NotO(-1,0) && f.E(2,0) && f.M(2,1) && f.O(3,0) && f.M(3,1) && f.E(4,0) && f.M(4,1) && f.E(5,0) && f.M(5,1)
                 && f.IsOwnEyeLike(5,0);
             // Here the order is reversed from rules 1 and 2: Remove(1,0) comes first, then rule 5
             // settles (4,0) under the same stored conditions.
             if (rule4) f.Remove(1,0);
    /*  5 the conditions of rule 4 */ if (rule4) f.Settled(4,0);
    /*  6 */ if (f.M(2,0) && f.IsClosedToOpponent(2,1)) f.Run(&R::AnswerCornerEye, 2,0, 3,1, 3,0);
    /*  7 */ const bool rule7 = f.M(2,0) && f.Run(&R::AnswerCornerEye, 2,0, 3,1, 3,0) && f.IsClosedToOpponent(2,1);
             // Run sits before IsClosedToOpponent in this && chain, so AnswerCornerEye runs
             // whenever M at (2,0) holds. rule7 is true only if Run returns true and (2,1) is
             // closed to the opponent. It then removes (1,0) and skips rules 8 to 10.
             if (rule7) f.Remove(1,0);
    /*  8 */ if (!rule7 && f.M(2,0) && f.E(3,0) && f.M(3,1) && f.IsClosedToOpponent(2,1)) f.Run(&R::ExtendBeyond, 2,0, 3,1, 3,0);
    /*  9 */ if (!rule7 && f.M(2,0) && f.E(2,1) && f.M(2,2) && f.O(3,0) && f.O(3,1) && f.M(3,2) && f.E(4,0) && f.M(4,1) && f.E(4,2)
                 && f.IsClosedToOpponent(2,1) && f.cross(4,0) == 1) f.Run(&R::ExtendBeyond, 4,1, 3,2, 4,2);
    /* 10 */ if (!rule7 && f.O(-1,0) && f.M(-1,2) && f.E(-2,0) && f.E(-2,1) && f.M(-2,2) && f.M(-3,0) && f.M(-3,1) && f.M(2,0)
                 && f.IsClosedToOpponent(-3,2) && f.IsClosedToOpponent(0,2) && f.IsClosedToOpponent(2,1)) f.Settled(-2,0);
    /* 11 */ if ((m = f.SafeEdgeLiberty(1,1)) && f.cross(1,0) == 1) f.Settled(m);
    /* 12 */ if (f.M(2,0) && f.O(2,1) && f.E(3,0) && f.M(3,1) && f.IsChainCaptured(2,1)) f.Run(&R::ExtendBeyond, 2,0, 3,1, 3,0);
    /* 13 */ if (f.M(2,0) && f.O(2,1) && f.M(3,0) && f.E(4,0) && f.M(4,1) && f.IsChainCaptured(2,1) && f.IsClosedToOpponent(3,1))
                 f.Run(&R::ExtendBeyond, 3,0, 4,1, 4,0);
    /* 14 */ if (f.M(2,0) && f.O(2,1) && f.M(2,3) && f.E(3,0) && f.O(3,1) && f.M(3,2) && f.E(3,3) && f.IsClosedToOpponent(2,2) && f.cross(3,0) == 1)
                 f.Run(&R::ExtendBeyond, 3,2, 2,3, 3,3);
    /* 15 */ if (f.M(2,0) && f.O(2,1) && f.E(3,0) && f.E(3,1) && f.cross(3,0) == 1 && f.lib(1,1) >= 2 && f.lib(2,1) <= 2 && !f.IsOwnSelfAtari(3,1))
                 f.Settled(3,1);
    /* 16 */ if (f.M(2,0) && f.E(2,1) && f.IsHalfEye(2,1, SIDE_M) && f.m(2,1) == 4) f.GuardOwnHalfEye(2,1);
    /* 17 */ if (f.M(2,0) && f.E(2,1) && f.E(3,0) && f.E(3,1) && f.m(2,1) == 3 && f.m(3,1) == 2) f.Settled(3,1);
    /* 18 */ if (f.M(2,0) && f.E(2,1) && f.NotM(3,0) && f.E(3,1) && f.NotO(3,2) && f.cross(3,0) == 1 && f.m(2,1) == 3) f.Settled(3,1);
    /* 19 */ if (f.M(2,0) && f.E(2,1) && f.NotM(3,0) && f.E(3,1) && f.M(3,2) && f.NotO(4,0) && f.NotO(4,1) && f.cross(4,0) == 1 && f.m(2,1) == 3)
                 f.Settled(3,1);
    /* 20 */ if (f.M(2,0) && f.E(2,1) && f.E(4,0) && f.m(2,1) == 3 && f.m(3,1) == 3) f.Run(&R::ExtendBeyond, 3,0, 4,1, 4,0);
    /* 21 */ if (f.M(1,2) && f.M(2,0) && f.E(2,1) && f.NotO(2,2) && f.E(3,0) && f.E(3,1) && f.cross(3,0) == 1) f.Settled(3,1);
    /* 22 */ if (f.E(2,0) && f.E(2,1) && f.E(3,0) && f.M(3,1) && f.E(4,0) && f.M(4,1) && f.IsOwnEdgeReply(4,0, 5,0) && !f.IsOpponentSafeMove(2,1))
                 f.Settled(4,0);
    /* 23 */ if (f.E(2,0) && f.E(2,1) && f.M(2,2) && f.E(3,0) && f.M(3,1) && !f.IsOwnFalseEye(2,1)) f.Settled(2,0);
    /* 24 */ if (f.E(2,0) && f.E(2,1) && f.E(3,1) && f.IsOwnHalfEye(3,1) && f.m(2,1) == 2 && f.m(3,1) == 3) f.Settled(2,1);
    /* 25 */ if (f.E(2,0) && f.E(2,1) && f.cross(2,0) == 1 && !f.IsCapturable(1,0, SIDE_M)) f.Settled(1,0);
    /* 26 */ if (f.M(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.E(3,0) && f.E(3,1) && f.M(3,2) && f.E(4,0) && f.E(4,1) && f.NotO(4,2)
                 && f.cross(4,0) == 1) f.Settled(3,0);
    /* 27 */ if (f.E(2,0) && f.E(2,1) && f.E(3,0) && f.m(2,1) == 3 && (f.M(1,2) || f.M(3,2))) f.Settled(2,0);
    /* 28 */ if (f.M(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.E(3,0) && f.E(3,1) && f.M(3,2) && f.E(4,0) && f.E(4,1) && f.E(4,2)
                 && f.cross(4,0) == 1) f.Settled(3,0);
    /* 29 */ if (f.M(1,2) && f.NotO(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.M(2,3) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.NotO(3,3)
                 && f.cross(3,0) == 1) f.Settled(2,1);
    /* 30 */ if (f.M(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(3,0) && f.E(3,1) && f.IsOwnHalfEye(2,2) && f.m(2,2) == 3) f.Settled(2,1);
    /* 31 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.E(3,1) && f.E(4,0) && f.m(3,1) == 3 && (f.M(2,2) || f.M(4,2))) f.Settled(3,0);
    /* 32 */ if (f.E(2,0) && f.M(2,1) && f.O(3,0) && f.E(3,1) && f.E(4,0) && f.E(5,0) && f.M(5,1) && f.IsOwnEyeLike(5,0) && f.m(3,1) == 3
                 && !f.IsOpponentSafeMove(3,1)) f.Settled(4,0);
}

// Dispatches on (1,0) and (1,1) to EdgeRule09, 03, 10 or 04, all with the identity placement 0,0
// 1,1 1,0. Combinations not listed, such as O at (1,0), run nothing here.
void ReplyRules::EdgeRule20(const ReplyFrame& f)
{
    /*  1 */ if (f.M(1,0) && f.O(1,1)) f.Run(&R::EdgeRule09, 0,0, 1,1, 1,0);
    /*  2 */ if (f.E(1,0) && f.O(1,1)) f.Run(&R::EdgeRule03, 0,0, 1,1, 1,0);
    /*  3 */ if (f.E(1,0) && f.M(1,1)) f.Run(&R::EdgeRule10, 0,0, 1,1, 1,0);
    /*  4 */ if (f.E(1,0) && f.E(1,1)) f.Run(&R::EdgeRule04, 0,0, 1,1, 1,0);
}

// Rules 3 and 4 equal rules 4 and 5 of EdgeRule22. They are the same tests as rules 3 and 4 of
// EdgeRule24, shifted one point further along the edge.
void ReplyRules::EdgeRule21(const ReplyFrame& f)
{
    /*  1 */ if (f.M(2,0) && f.O(2,1)) f.Run(&R::EdgeRule05, 0,0, 1,1, 1,0);
    /*  2 */ if (f.E(2,0) && f.O(2,1)) f.Run(&R::EdgeRule11, 0,0, 1,1, 1,0);
    /*  3 */ if (f.O(2,0) && f.E(3,0) && f.O(3,1) && f.IsClosedToOwn(2,1)) f.Run(&R::EdgeReplyBeyond, 2,0, 3,1, 3,0);
    /*  4 */ if (f.O(2,0) && f.E(3,0) && f.M(3,1) && f.CapturingMove(3,1) && f.IsClosedToOwn(2,1)) f.CaptureNextTo(3,1);
    /*  5 */ if (f.E(2,0) && f.M(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.O(3,2) && f.O(4,0) && f.O(4,1)) f.Area(3,0);
}

// Dispatches first on (2,0) and (2,1), to EdgeRule12 or EdgeRule13. The remaining rules either run
// regardless or only when neither sub-rule ran.
void ReplyRules::EdgeRule22(const ReplyFrame& f)
{
    // m is set only by SafeEdgeLiberty(2,2) in rule 12 and read there.
    int m = 0;
    /*  1 */ const bool rule1 = f.M(2,0) && f.O(2,1);
             if (rule1) f.Run(&R::EdgeRule12, 0,0, 1,1, 1,0);
    /*  2 */ const bool rule2 = f.E(2,0) && f.O(2,1);
             if (rule2) f.Run(&R::EdgeRule13, 0,0, 1,1, 1,0);
             // after12 is true unless (2,1) is O and (2,0) is M or E. It gates rules 3, 6, 9 and
             // 13 to 15.
             const bool after12 = !rule1 && !rule2;
    /*  3 */ if (after12 && f.IsEdgeReplyPoint(1,0, 2,0, SIDE_O)) f.Area(1,0);
    /*  4 */ if (f.O(2,0) && f.E(3,0) && f.O(3,1) && f.IsClosedToOwn(2,1)) f.Run(&R::EdgeReplyBeyond, 2,0, 3,1, 3,0);
    /*  5 */ if (f.O(2,0) && f.E(3,0) && f.M(3,1) && f.CapturingMove(3,1) && f.IsClosedToOwn(2,1)) f.CaptureNextTo(3,1);
    /*  6 */ if (after12 && f.M(2,0) && f.MakesNakadeShape(1,0, SIDE_M)) f.Area(1,0);
    /*  7 */ if (f.E(2,0) && f.M(2,1) && f.M(3,0) && f.NotO(3,1)) f.Area(1,0);
    /*  8 */ if (f.E(2,0) && f.M(2,1) && f.O(3,0) && f.E(3,1) && f.M(4,0) && !f.CapturingMove(4,0) && f.o(2,1) == 2 && f.o(3,1) == 3) f.Area(1,0);
    /*  9 */ if (after12 && f.NotO(2,0)) f.AnswerAtPair(2,0, 3,0);
    /* 10 */ if (f.E(2,1) && f.NotO(2,2) && f.cross(2,0) == 1) f.AnswerAtPair(2,2, 2,3);
    /* 11 */ if (f.O(1,2) && f.M(2,1) && f.E(2,2) && f.O(2,3) && f.cross(2,0) == 1) f.Area(1,0);
    /* 12 */ if (f.E(1,2) && f.E(2,0) && f.M(2,1) && f.M(2,2) && f.E(2,3) && (m = f.SafeEdgeLiberty(2,2)) && f.cross(2,0) == 1 && f.o(1,2) == 3)
                 f.Settled(m);
    /* 13 */ if (after12 && f.E(2,0) && f.E(4,0) && f.NotO(4,1) && f.IsFalseEye(2,1, SIDE_O) && f.cross(4,0) == 1 && f.e(2,0) == 3 && f.o(2,1) == 3)
                 f.AnswerAtPair(4,1, 4,2);
    /* 14 */ if (after12 && f.E(2,0) && f.NotO(4,0) && f.IsFalseEye(2,1, SIDE_O) && f.e(2,0) == 3 && f.o(2,1) == 3) f.AnswerAtPair(4,0, 5,0);
    /* 15 */ if (after12 && f.E(2,0) && f.E(4,0) && f.O(4,1) && f.NotO(5,0) && f.IsFalseEye(2,1, SIDE_O) && f.e(2,0) == 3 && f.o(2,1) == 3)
                 f.AnswerAtPair(5,0, 6,0);
}

// Run with E at (2,0) and M at (2,1), rule 1 hands on to EdgeRule15. Rule 2 settles (2,1) when
// (2,2) is an own true eye with m value 2.
void ReplyRules::EdgeRule23(const ReplyFrame& f)
{
    /*  1 */ if (f.E(2,0) && f.M(2,1)) f.Run(&R::EdgeRule15, 0,0, 1,1, 1,0);
    /*  2 */ if (f.E(2,0) && f.E(2,1) && f.E(2,2) && f.IsOwnTrueEye(2,2) && f.cross(2,0) == 1 && f.m(2,2) == 2) f.Settled(2,1);
}

// Tops a chain of handlers. Rule 1 leads to EdgeRule22, which reaches EdgeRule12 or EdgeRule13 and
// then EdgeRule07. Rule 2 leads to EdgeRule21, then EdgeRule05 or EdgeRule11, then EdgeRule06.
// Rules 5 and 6 run EdgeRule08 and EdgeRule14 directly.
void ReplyRules::EdgeRule24(const ReplyFrame& f)
{
    /*  1 */ if (f.E(1,0) && f.O(1,1)) f.Run(&R::EdgeRule22, 0,0, 1,1, 1,0);
    /*  2 */ if (f.M(1,0) && f.O(1,1)) f.Run(&R::EdgeRule21, 0,0, 1,1, 1,0);
    /*  3 */ if (f.O(1,0) && f.E(2,0) && f.O(2,1) && f.IsClosedToOwn(1,1)) f.Run(&R::EdgeReplyBeyond, 1,0, 2,1, 2,0);
    /*  4 */ if (f.O(1,0) && f.E(2,0) && f.M(2,1) && f.CapturingMove(2,1) && f.IsClosedToOwn(1,1)) f.CaptureNextTo(2,1);
    /*  5 */ if (f.M(1,0) && f.E(1,1)) f.Run(&R::EdgeRule08, 0,0, 1,1, 1,0);
    /*  6 */ if (f.E(1,0) && f.E(1,1)) f.Run(&R::EdgeRule14, 0,0, 1,1, 1,0);
}
