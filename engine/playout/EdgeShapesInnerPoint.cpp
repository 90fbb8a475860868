// The edge-shape handlers whose outer point X holds an opponent stone while the inner point S
// holds a mover's stone or is empty (ShapeOMEE, of the same group, is in EdgeShapes.cpp). Rules
// are numbered in their listed order and each is one condition chain; see ReplyFrame.h for the
// notation. A sub-rule named among the conditions runs in its place in the chain and may propose
// while it is tested.

#include "playout/ReplyFrame.h"

using R = ReplyRules;

// Has a single rule. Settled(2,1) is proposed only when all five tests on (2,0), (2,1), (2,2),
// (3,0) and (3,1) pass; any other position gets no proposal, and the handler returns nothing.
void ReplyRules::ShapeOOMM(const ReplyFrame& f)
{
    /*  1 */ if (f.E(2,0) && f.E(2,1) && f.NotM(2,2) && f.E(3,0) && f.E(3,1)) f.Settled(2,1);
}

// Has a single rule that reads only the two points at x = -1. Area(-1,0) is proposed exactly when
// E(-1,0) and E(-1,1) both pass; otherwise nothing is proposed.
void ReplyRules::ShapeOMEM(const ReplyFrame& f)
{
    /*  1 */ if (f.E(-1,0) && f.E(-1,1)) f.Area(-1,0);
}

// The seven rules are tested in order and none depends on another's outcome, so one call can make
// several proposals. Rules 6 and 7 both give Settled(0,1). Rules 3 and 4 run ExtendBeyond on the
// same frame but place the Run differently. Rule 3 gates it behind cross(-1,0) == 1 and lib(1,0)
// >= 2. Rule 4 evaluates the Run before those two tests, so ExtendBeyond runs, and may propose,
// even when rule 4 then fails on them. Remove(0,1) follows only when that Run yields true. When
// rule 3's tests all pass, ExtendBeyond runs twice in one call.
void ReplyRules::ShapeOMME(const ReplyFrame& f)
{
    /*  1 */ if (f.NotM(-1,0) && f.O(-1,1) && f.O(2,0) && f.M(2,1) && f.E(3,0) && f.O(3,1) && f.lib(1,1) == 1 && f.size(1,1) == 3) f.Area(3,0);
    /*  2 */ if (f.NotM(-1,0) && f.O(-1,1) && f.NotM(-1,2) && f.O(0,2) && f.O(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3)
                 && f.cross(1,0) == 2) f.Area(2,1);
    // 3 and 4 look inward along the column of (-1,.); an extension there withdraws S.
    /*  3 */ if (f.M(-1,1) && f.E(-1,2) && f.M(0,2) && f.cross(-1,0) == 1 && f.lib(1,0) >= 2) f.Run(&R::ExtendBeyond, -1,1, 0,2, -1,2);
    /*  4 */ if (f.M(-1,1) && f.E(-1,2) && f.M(0,2) && f.Run(&R::ExtendBeyond, -1,1, 0,2, -1,2) && f.cross(-1,0) == 1 && f.lib(1,0) >= 2)
                 f.Remove(0,1);
    /*  5 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,0) && f.M(0,2) && f.lib(1,0) >= 2) f.Settled(-1,0);
    /*  6 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-1,2) && f.M(-2,0) && f.M(-2,1) && f.E(0,2)) f.Settled(0,1);
    /*  7 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-1,2) && f.E(0,2) && f.cross(-1,0) == 1) f.Settled(0,1);
}

// Fifteen rules are tested in turn and several may propose in one call. For example, rules 12 and
// 13 share E(2,0), M(2,1), E(3,0) and E(3,1), and can together give Settled(2,0) and Settled(1,1).
// Only rules 4 and 5 are tied, through the rule4 flag.
void ReplyRules::ShapeOOEM(const ReplyFrame& f)
{
    // m is used only by rule 3, where it takes SafeEdgeLiberty(-1,0). A zero result ends that rule
    // before o(-1,1) is read. A nonzero result is kept even if o(-1,1) == 2 then fails, but no
    // later rule reads m.
    int m = 0;
    /*  1 */ if (f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.O(0,2) && f.O(1,2) && f.IsOwnSelfAtari(1,1) && f.cross(-1,0) == 1) f.Area(-1,1);
    /*  2 */ if (f.E(-1,0) && f.E(2,0) && f.M(2,1) && f.E(3,0) && f.O(3,1) && f.IsOwnSafeMove(2,0) && f.cross(-1,0) == 1) f.Settled(2,0);
    /*  3 */ if (f.M(-1,0) && f.E(-1,1) && f.E(-2,0) && (m = f.SafeEdgeLiberty(-1,0)) && f.o(-1,1) == 2) f.Settled(m);
    /*  4 */ const bool rule4 = f.E(-1,0) && f.M(-1,1) && f.M(2,0) && f.E(2,1) && f.IsCapturingMove(1,1, 1,0) && f.IsOwnTrueEye(2,1)
                 && f.m(1,1) == 2 && f.m(2,1) == 3;
             // The rule-4 conditions are evaluated once into rule4 so that rule 5 reuses the same
             // answer without repeating the capture and eye queries. The Remove call for (-1,0) is
             // therefore made exactly when Settled(1,1) was, and always after it.
             if (rule4) f.Settled(1,1);
    /*  5 the conditions of rule 4 */ if (rule4) f.Remove(-1,0);
    /*  6 */ if (f.M(-1,0) && f.E(2,0) && f.O(2,1) && f.lib(-1,0) >= 2 && !f.IsOwnSelfAtari(1,1)) f.Settled(1,1);
    /*  7 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.IsOwnSafeMove(2,2) && f.cross(2,0) == 1 && f.lib(1,2) == 2) f.Area(2,2);
    /*  8 */ if (f.E(1,2) && f.E(2,0) && f.E(2,1) && f.IsOwnSafeMove(1,1) && f.cross(2,0) == 1) f.Area(1,1);
    /*  9 */ if (f.M(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(3,0) && f.E(3,1) && f.lib(0,0) >= 3) f.Settled(2,1);
    /* 10 */ if (f.E(1,2) && f.E(2,0) && f.E(2,1) && f.OwnLibertiesAfterMove(1,2) >= 3 && f.OwnLibertiesAfterMove(2,1) >= 3
                 && f.OwnLibertiesAfterMove(3,0) >= 3 && f.lib(0,0) == 2 && f.lib(0,1) >= 3 && !f.CapturingMove(0,0)) f.Area(2,1);
    /* 11 */ if (f.O(-1,1) && f.O(0,2) && f.O(1,2) && f.E(2,0) && f.M(2,1) && f.O(2,2) && f.cross(2,0) == 1 && f.lib(-1,1) >= 2) f.Area(1,1);
    /* 12 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.E(3,1) && f.OpponentLibertiesAfterMove(1,1) <= 2) f.Settled(2,0);
    /* 13 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.E(3,1) && f.IsOwnSafeMove(1,1) && f.OwnLibertiesAfterMove(3,0) >= 3 && f.lib(1,0) >= 3)
                 f.Settled(1,1);
    /* 14 */ if (f.M(-1,0) && f.O(-1,1) && f.E(-2,0) && f.O(-3,1) && f.E(2,0) && f.M(2,1) && f.IsOwnLegal(-2,0) && f.MakesOwnNakade(-2,0)
                 && f.m(-2,0) == 3) f.Area(-2,0);
    /* 15 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-2,0) && f.E(-2,1) && f.E(2,0) && f.M(2,1) && f.OpponentLibertiesAfterMove(-1,1) >= 3
                 && f.OpponentLibertiesAfterMove(1,1) == 2 && f.OpponentLibertiesAfterMove(2,0) == 2) f.Settled(-1,1);
}

// Rules 1 and 2 hand the position to EdgeRule23 and EdgeRule19 before any rule of this handler is
// tested. EdgeRule19 gets the (0,0), (1,1), (1,0) triple and EdgeRule23 the (1,0), (0,1), (0,0)
// triple. Rules 4 to 7 all need CapturingMove(0,0) to return 0. Rules 4 and 5 make the same
// GuardOwnHalfEye(2,1) call: one needs m(2,1) == 3 with cross(2,0) == 1, the other m(2,1) == 4.
// Rules 7 and 8 both give Area(-1,1).
void ReplyRules::ShapeOEMM(const ReplyFrame& f)
{
    /*  1 */ if (f.M(2,0) && f.IsClosedToOpponent(2,1)) f.Run(&R::EdgeRule23, 1,0, 0,1, 0,0);
    /*  2 */ if (f.O(-1,1)) f.Run(&R::EdgeRule19, 0,0, 1,1, 1,0);
    /*  3 */ if (f.E(-1,0) && f.M(-1,1) && f.O(2,1) && f.IsOwnSafeMove(1,0) && f.lib(2,1) >= 2) f.Settled(1,0);
    /*  4 */ if (f.O(-1,0) && f.M(2,0) && f.E(2,1) && f.IsOwnHalfEye(2,1) && f.cross(2,0) == 1 && f.m(2,1) == 3 && !f.CapturingMove(0,0))
                 f.GuardOwnHalfEye(2,1);
    /*  5 */ if (f.O(-1,0) && f.M(2,0) && f.E(2,1) && f.IsOwnHalfEye(2,1) && f.m(2,1) == 4 && !f.CapturingMove(0,0)) f.GuardOwnHalfEye(2,1);
    /*  6 */ if (f.O(-1,0) && f.M(2,0) && f.E(3,0) && f.M(3,1) && f.IsClosedToOpponent(2,1) && !f.CapturingMove(0,0))
                 f.Run(&R::ExtendBeyond, 2,0, 3,1, 3,0);
    /*  7 */ if (f.O(-1,0) && f.O(2,0) && f.O(2,1) && f.IsClosedToOwn(2,2) && f.IsOpponentEyeLike(-1,1) && f.IsOpponentHalfEye(0,2) && f.e(0,1) == 2
                 && !f.CapturingMove(0,0) && f.o(0,2) == 3) f.Area(-1,1);
    /*  8 */ if (f.E(-1,0) && f.E(-1,1) && f.NotM(-1,2) && f.O(0,2) && f.O(1,2) && f.NotM(2,0) && f.O(2,1) && f.O(2,2) && f.cross(-1,0) == 1)
                 f.Area(-1,1);
    // 9 With the inner stones at four liberties the descent suffices; otherwise (-1,1) is urgent.
    /*  9 */ const bool rule9 = f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.M(0,2) && f.M(2,0) && f.M(2,1) && f.cross(-1,0) == 1 && f.lib(0,1) >= 4;
             // Rule 10 repeats every test of rule 9 except lib(0,1) >= 4, and adds !rule9. So once
             // the stone pattern and cross(-1,0) == 1 hold, the liberty count alone picks the
             // answer. With lib(0,1) at 4 or more, rule 9 gives Settled(-1,0). With lib(0,1) at 3,
             // rule 9 fails and rule 10 gives Weight100(-1,1) instead.
             if (rule9) f.Settled(-1,0);
    /* 10 [after rule 9] */ if (!rule9 && f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.M(0,2) && f.M(2,0) && f.M(2,1) && f.cross(-1,0) == 1)
                 f.Weight100(-1,1);
    /* 11 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-2,0) && f.O(-2,1) && f.IsOpponentEdgeReply(-2,0, -3,0) && f.cross(1,0) == 1) f.Area(-2,0);
    /* 12 */ if (f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.O(-2,0) && f.O(-2,1) && f.O(-2,2) && f.O(0,2) && f.O(1,2) && f.cross(1,0) == 1)
                 f.Settled(-1,1);
}

// Eighteen rules, independent except 15 to 17, which share flags. Settled(1,1) can be proposed by
// several of them in one call: rules 3, 4 and 11 to 14. Rules 12 and 13 differ only at (1,2), O in
// one and E in the other, plus rule 13's extra NotM(2,2).
void ReplyRules::ShapeOEEM(const ReplyFrame& f)
{
    // m is set by CapturingMove(0,0) in rule 2 and by CapturingMove(0,2) in rule 15. Each rule
    // reads only the value it has just assigned, and a zero result stops its chain before any
    // proposal.
    int m = 0;
    /*  1 */ if (f.E(-1,0) && f.M(-1,1) && f.M(1,2) && f.E(2,0) && f.M(2,1) && f.OpponentLibertiesAfterMove(-1,0) <= 2) f.Settled(1,0);
    /*  2 */ if (f.E(2,0) && f.M(2,1) && (m = f.CapturingMove(0,0)) && f.cross(-1,0) == 1) f.Settled(m);
    /*  3 */ if (f.E(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.lib(0,0) >= 3) f.Settled(1,1);
    /*  4 */ if (f.O(-1,0) && f.M(2,0) && f.M(2,1) && f.O(2,2) && f.CapturingMove(2,1) && f.IsOwnSafeMove(1,1) && !f.CapturingMove(0,0)) f.Settled(1,1);
    /*  5 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-2,0) && f.E(-2,1) && f.M(2,0) && f.M(2,1) && f.OwnLibertiesAfterMove(-2,0) >= 3) f.Settled(-1,1);
    /*  6 */ if (f.O(-1,0) && f.E(-1,1) && f.O(-1,2) && f.E(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.IsClosedToOwn(2,2)
                 && f.IsOpponentEyeLike(-1,1) && f.IsOpponentEyeLike(0,2)) f.Area(1,1);
    /*  7 */ if (f.M(-1,0) && f.M(-1,1) && f.O(2,0) && f.O(2,1) && f.size(-1,0) == 3) f.Area(1,0);
    /*  8 */ if (f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.O(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.cross(-1,0) == 1) f.Area(-1,1);
    /*  9 */ if (f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.O(-2,0) && f.O(-2,1) && f.O(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1)
                 && f.OpponentLibertiesAfterMove(1,1) == 2) f.Area(-1,1);
    /* 10 */ if (f.O(-1,0) && f.E(-1,1) && f.O(-1,2) && f.O(0,2) && f.NotM(1,2) && f.cross(1,0) == 1) f.Area(1,1);
    /* 11 */ if (f.E(-1,0) && f.O(0,2) && f.IsClosedToOpponent(-1,1) && f.cross(1,0) == 1 && !f.IsOpponentSelfAtari(1,1)) f.Settled(1,1);
    /* 12 */ if (f.E(-1,0) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.IsClosedToOpponent(-1,1) && f.OwnLibertiesAfterMove(2,0) >= 3) f.Settled(1,1);
    /* 13 */ if (f.E(-1,0) && f.E(1,2) && f.E(2,0) && f.E(2,1) && f.NotM(2,2) && f.IsClosedToOpponent(-1,1) && f.OwnLibertiesAfterMove(2,0) >= 3)
                 f.Settled(1,1);
    /* 14 */ if (f.E(-1,0) && f.E(-1,1) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.OwnLibertiesAfterMove(2,0) >= 3) f.Settled(1,1);
    /* 15 */ const bool rule15 = f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.O(0,2) && f.E(1,2) && (m = f.CapturingMove(0,2)) && f.cross(1,0) == 1;
             // This proposes the point that rule 15's CapturingMove(0,2) returned. Nothing between
             // the flag and this line assigns m, so the value is still rule 15's.
             if (rule15) f.Area(m);
             // after15 repeats rule 15's tests at (-1,0), (-1,1), (-1,2), (0,2), (1,2) and
             // cross(1,0), and adds E(-2,0) and O(-2,1). Given those shared tests, !rule15 can
             // only mean CapturingMove(0,2) returned 0. Rules 16 and 17 therefore act only when no
             // capture was found there, and both read this one flag.
             const bool after15 = !rule15 && f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.E(-2,0) && f.O(-2,1) && f.O(0,2) && f.E(1,2) && f.cross(1,0) == 1;
    /* 16 [after rule 15] */ if (after15) f.Area(1,1);
    /* 17 [after rule 15], the conditions of rule 16 */ if (after15) f.Remove(-1,0);
    /* 18 */ if (f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.E(-2,0) && f.O(-2,1) && f.NotM(-2,2) && f.E(-3,0) && f.O(-3,1) && f.O(0,2) && f.O(1,2)
                 && f.cross(1,0) == 1) f.Area(-1,0);
}

// Twenty-seven independent rules. Rules 9 to 17 all end in e(0,0) == 3, lib(0,2) >= 2 and m(0,1)
// == 3; all of them give Settled(1,0) except rule 13, which gives Settled(0,1). The four-way
// disjunctions of rules 10, 11, 12 and 14 list the same four terms in different orders. Each is
// equivalent to (NotO(1,2) || NotO(-1,2)) together with (IsOwnEyeLike(2,0) || (E(3,0) && M(3,1))),
// and the order changes only which queries short-circuit. Rules 7 and 8 run ExtendBeyond on the
// same frame, so it can run twice.
void ReplyRules::ShapeOEME(const ReplyFrame& f)
{
    /*  1 */ if (f.O(-1,0) && f.E(-1,1) && f.M(-1,2) && f.NotO(-2,0) && f.M(-2,1) && f.NotO(-2,2) && f.M(0,2) && f.E(1,2) && f.cross(1,0) == 1)
                 f.Run(&R::ExtendBeyond, 1,1, 0,2, 1,2);
    /*  2 */ if (f.E(-1,0) && f.M(-1,1) && f.E(0,2) && f.IsOwnTrueEye(0,2) && f.m(0,2) == 3 && !f.IsOpponentSafeMove(-1,0) && !f.IsOpponentSafeMove(1,0))
                 f.Settled(0,1);
    /*  3 */ if (f.E(-1,0) && f.M(-1,1) && f.E(-1,2) && f.E(0,2) && f.M(0,3) && f.M(1,2) && f.cross(-1,0) == 1 && !f.SafeEdgeLiberty(0,0)) f.Settled(0,1);
    /*  4 */ if (f.E(-1,0) && f.M(-1,1) && f.NotM(-2,0) && f.NotM(-2,1) && f.M(2,0) && f.IsClosedToOpponent(2,1) && f.IsOpponentSafeMove(-1,0))
                 f.Settled(-1,0);
    /*  5 */ if (f.E(-1,0) && f.M(-1,1) && f.E(-2,0) && f.M(2,0) && f.IsClosedToOpponent(2,1) && f.IsOwnTrueEye(0,1) && f.m(0,1) == 3) f.Settled(-1,0);
    /*  6 */ if (f.E(-1,0) && f.M(-1,1) && f.M(-2,0) && f.M(-2,1) && f.M(2,0) && f.IsClosedToOpponent(2,1)) f.Settled(0,1);
    // 7 and 8 look inward along the column of (-1,.).
    /*  7 */ if (f.E(-1,0) && f.M(-1,1) && f.E(-1,2) && f.E(2,0) && f.M(2,1) && f.cross(-1,0) == 1 && f.m(0,1) == 3)
                 f.Run(&R::ExtendBeyond, -1,1, 0,2, -1,2);
    /*  8 */ if (f.E(-1,0) && f.M(-1,1) && f.E(-1,2) && f.cross(-1,0) == 1 && f.m(0,1) == 3 && !f.IsOpponentSafeMove(1,0))
                 f.Run(&R::ExtendBeyond, -1,1, 0,2, -1,2);
    /*  9 */ if (f.E(-1,0) && f.M(-1,1) && f.M(-2,0) && f.M(-2,1) && f.M(2,0) && f.O(2,1) && f.IsOwnSafeMove(1,0) && f.e(0,0) == 3 && f.lib(0,2) >= 2
                 && f.m(0,1) == 3 && (f.IsClosedToOpponent(-1,2) || f.IsClosedToOpponent(1,2))) f.Settled(1,0);
    /* 10 */ if (f.E(-1,0) && f.M(-1,1) && f.E(2,0) && f.cross(-1,0) == 1 && f.e(0,0) == 3 && f.lib(0,2) >= 2 && f.m(0,1) == 3
                 && ((f.NotO(1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(-1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(-1,2) && f.E(3,0) && f.M(3,1))
                     || (f.NotO(1,2) && f.E(3,0) && f.M(3,1)))) f.Settled(1,0);
    /* 11 */ if (f.E(-1,0) && f.M(-1,1) && f.M(-2,0) && f.E(2,0) && f.e(0,0) == 3 && f.lib(0,2) >= 2 && f.m(0,1) == 3
                 && ((f.NotO(1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(-1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(1,2) && f.E(3,0) && f.M(3,1))
                     || (f.NotO(-1,2) && f.E(3,0) && f.M(3,1)))) f.Settled(1,0);
    /* 12 */ if (f.E(-1,0) && f.M(-1,1) && f.E(-2,0) && f.M(-2,1) && f.E(2,0) && f.e(0,0) == 3 && f.lib(0,2) >= 2 && f.m(0,1) == 3
                 && ((f.NotO(-1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(1,2) && f.E(3,0) && f.M(3,1))
                     || (f.NotO(-1,2) && f.E(3,0) && f.M(3,1)))) f.Settled(1,0);
    /* 13 */ if (f.E(-1,0) && f.M(-1,1) && f.O(-1,2) && f.O(1,2) && f.E(2,0) && f.e(0,0) == 3 && f.lib(0,2) >= 2 && f.m(0,1) == 3) f.Settled(0,1);
    /* 14 */ if (f.E(-1,0) && f.M(-1,1) && f.O(-2,0) && f.M(-2,1) && f.E(2,0) && f.e(0,0) == 3 && f.lib(-2,0) == 1 && f.lib(0,2) >= 2 && f.m(0,1) == 3
                 && ((f.NotO(-1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(1,2) && f.IsOwnEyeLike(2,0)) || (f.NotO(-1,2) && f.E(3,0) && f.M(3,1))
                     || (f.NotO(1,2) && f.E(3,0) && f.M(3,1)))) f.Settled(1,0);
    /* 15 */ if (f.E(-1,0) && f.M(-1,1) && f.NotM(2,0) && f.O(2,1) && f.IsOwnSafeMove(1,0) && f.cross(-1,0) == 1 && f.e(0,0) == 3 && f.lib(0,2) >= 2
                 && f.m(0,1) == 3) f.Settled(1,0);
    /* 16 */ if (f.E(-1,0) && f.M(-1,1) && f.E(-2,0) && f.NotO(-2,1) && f.NotM(2,0) && f.O(2,1) && f.IsOwnSafeMove(1,0) && f.e(0,0) == 3
                 && f.lib(0,2) >= 2 && f.m(0,1) == 3) f.Settled(1,0);
    /* 17 */ if (f.E(-1,0) && f.M(-1,1) && f.M(-2,0) && f.NotM(2,0) && f.O(2,1) && f.IsOwnSafeMove(1,0) && f.e(0,0) == 3 && f.lib(-2,0) >= 2
                 && f.lib(0,2) >= 2 && f.m(0,1) == 3) f.Settled(1,0);
    /* 18 */ if (f.E(-1,0) && f.E(-1,1) && f.O(2,0) && !f.IsCapturable(1,0, SIDE_M)) f.Settled(1,0);
    /* 19 */ if (f.E(-1,0) && f.E(-1,1) && f.O(0,2) && f.lib(1,1) >= 4) f.Area(0,1);
    /* 20 */ if (f.E(-1,0) && f.E(-1,1) && f.NotO(-1,2) && f.E(0,2) && f.M(0,3) && f.M(1,2) && f.cross(-1,0) == 1 && !f.SafeEdgeLiberty(0,0))
                 f.Settled(0,1);
    /* 21 */ if (f.E(-1,0) && f.E(-1,1) && f.NotO(-1,2) && f.M(0,2) && f.NotO(1,2) && f.E(2,0) && f.M(2,1) && f.NotO(3,0) && f.IsClosedToOpponent(3,1)
                 && f.cross(-1,0) == 1) f.Settled(1,0);
    /* 22 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.M(-2,0) && f.E(-2,1) && f.M(-2,2) && f.M(0,2) && f.IsClosedToOpponent(1,2) && f.cross(1,0) == 1)
                 f.Settled(-1,1);
    /* 23 */ if (f.E(-1,0) && f.E(-1,1) && f.M(0,2) && f.NotM(2,0) && f.O(2,1) && f.IsOwnSafeMove(1,0) && f.cross(-1,0) == 1) f.Settled(1,0);
    /* 24 */ if (f.E(-1,0) && f.E(-1,1) && f.E(0,2) && f.NotO(2,0) && f.NotO(2,1) && f.IsOwnHalfEye(0,2) && f.cross(-1,0) == 1 && f.m(0,2) == 3)
                 f.Area(0,1);
    /* 25 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,0) && f.M(-2,1) && f.M(0,2) && f.cross(-1,0) == 2) f.Settled(-1,0);
    /* 26 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.M(-1,3) && f.E(-2,0) && f.E(-2,1) && f.E(-2,2) && f.E(-2,3) && f.M(0,2) && f.M(1,2)
                 && f.NotO(2,0) && f.M(2,1) && f.cross(-1,0) == 2) f.Settled(-2,1);
    /* 27 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,0) && f.E(-2,1) && f.E(-2,2) && f.M(-2,3) && f.M(0,2) && f.NotO(1,2) && f.M(2,0)
                 && f.IsClosedToOpponent(-1,3) && f.IsClosedToOpponent(2,1) && f.cross(-1,0) == 2) f.Settled(-1,1);
}

// Three rules, with rule 1 acting as a gate: when both points at x = -1 pass E, only EdgeRule02 is
// consulted.
void ReplyRules::ShapeOEEE(const ReplyFrame& f)
{
    /*  1 */ const bool rule1 = f.E(-1,0) && f.E(-1,1);
             // The Run result is ignored, so rules 2 and 3 are shut out whenever rule 1's two
             // tests pass, whether EdgeRule02 proposed or not. When the gate fails, rules 2 and 3
             // are tested independently and can both propose.
             if (rule1) f.Run(&R::EdgeRule02, 0,0, 1,1, 1,0);
    /*  2 [after rule 1] */ if (!rule1 && f.O(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.cross(0,0) == 1) f.Area(1,1);
    /*  3 [after rule 1] */ if (!rule1 && f.E(2,0) && f.E(2,1) && f.IsCapturingMove(1,0, 0,0) && f.cross(0,0) == 1) f.Settled(1,0);
}
