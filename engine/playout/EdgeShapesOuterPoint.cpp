// The edge-shape handlers whose inner point S holds an opponent stone while the outer point X
// holds a mover's stone or is empty. Rules are numbered in their listed order and each is one
// condition chain; see ReplyFrame.h for the notation. A sub-rule named among the conditions runs
// in its place in the chain and may propose while it is tested.

#include "playout/ReplyFrame.h"

using R = ReplyRules;

namespace {

// The replacement for the mover's self-atari at the first of the two points where the move is a
// self-atari; 0 when neither is one, or when the chosen point has no replacement.
int SelfAtariReplacement(const ReplyFrame& f, int a1, int b1, int a2, int b2)
{
    // Only the first point that is a self-atari is consulted. When (a1,b1) is one, its replacement
    // is returned even if that is 0, and (a2,b2) is never tested. ShapeEOEO rules 17 and 18 call
    // this with the two points in opposite order: (0,0) then (2,0), and (2,0) then (0,0).
    if (f.IsOwnSelfAtari(a1, b1))
        return f.ReplacementMove(a1, b1);
    // Reached only when the first point is not a self-atari. The second point's replacement,
    // possibly 0, becomes the result.
    if (f.IsOwnSelfAtari(a2, b2))
        return f.ReplacementMove(a2, b2);
    // 0 is the failure value, so a caller that assigns this inside an && chain stops there. The
    // shape handlers treat CapturingMove, ReplacementMove and SafeEdgeLiberty results the same
    // way.
    return 0;
}

}  // namespace

// Both rules run EdgeRule05 with the same three point pairs. They differ only in their closing
// test: O(-2,0) with IsClosedToOwn(-2,1), or cross(-1,0) == 1. Each is a separate if, so when both
// hold the sub-rule runs twice in one call.
void ReplyRules::ShapeMMOO(const ReplyFrame& f)
{
    /*  1 */ if (f.E(-1,0) && f.O(-1,1) && f.O(-2,0) && f.IsClosedToOwn(-2,1)) f.Run(&R::EdgeRule05, -1,0, 0,1, 0,0);
    /*  2 */ if (f.E(-1,0) && f.O(-1,1) && f.cross(-1,0) == 1) f.Run(&R::EdgeRule05, -1,0, 0,1, 0,0);
}

// Three independent rules with no shared state; each is tested on every call, so up to three
// proposals can be made. Rule 1 needs OwnLibertiesAfterMove(-2,0) of at least 3 while lib(-1,1) is
// exactly 2. Rule 2 proposes (2,1) only when (2,0) is not an own safe move. Rule 3 looks out to
// the (3,*) points before settling (2,0).
void ReplyRules::ShapeMOMO(const ReplyFrame& f)
{
    /*  1 */ if (f.E(-1,0) && f.O(-1,1) && f.E(-2,0) && f.O(-2,1) && f.O(2,0) && f.E(2,1) && f.OwnLibertiesAfterMove(-2,0) >= 3
                 && f.lib(-1,1) == 2) f.Area(-2,0);
    /*  2 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.cross(2,0) == 1 && !f.IsOwnSafeMove(2,0)) f.Area(2,1);
    /*  3 */ if (f.E(2,0) && f.E(2,1) && f.NotO(2,2) && f.E(3,0) && f.E(3,1) && f.NotO(3,2) && f.IsClosedToOpponent(1,2) && f.cross(3,0) == 1)
                 f.Settled(2,0);
}

// Ten rules tested in order. Only rules 7 and 9 depend on earlier ones, through the rule6 and
// rule8 flags. Rules 1 and 2 run EdgeRule21 with the same points and the same closing-test split
// that ShapeMMOO uses for EdgeRule05, so both can run in one call.
void ReplyRules::ShapeMEMO(const ReplyFrame& f)
{
    // m is written only in rule 3, by CapturingMove(2,0). The assignment sits inside the && chain,
    // so it happens only after O(2,0) and O(2,1) hold, and a 0 result ends the chain before Area
    // is called.
    int m = 0;
    /*  1 */ if (f.E(-1,0) && f.O(-1,1) && f.O(-2,0) && f.IsClosedToOwn(-2,1)) f.Run(&R::EdgeRule21, -1,0, 0,1, 0,0);
    /*  2 */ if (f.E(-1,0) && f.O(-1,1) && f.cross(-1,0) == 1) f.Run(&R::EdgeRule21, -1,0, 0,1, 0,0);
    /*  3 */ if (f.O(2,0) && f.O(2,1) && (m = f.CapturingMove(2,0))) f.Area(m);
    /*  4 */ if (f.E(-1,0) && f.O(-1,1) && f.M(2,0) && f.O(2,1) && f.E(3,0) && f.O(3,1) && f.o(1,1) == 3) f.Area(1,0);
    /*  5 */ if (f.E(2,0) && f.M(2,1) && f.IsEyeLikePoint(2,0, SIDE_M) && !f.IsCapturable(1,0, SIDE_M)) f.Settled(1,0);
    /*  6 */ const bool rule6 = f.O(0,2) && f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.IsOwnSafeMove(1,0);
             // The flag leaves rule 7 the same five-point shape for the case where rule 6 did not
             // settle (1,0). If (1,0) is an own safe move it is settled; otherwise it becomes Area
             // only when size(0,0) is 1. Example: shape matched and IsOwnSafeMove(1,0) false;
             // size(0,0) of 1 gives Area(1,0), while size 2 gives nothing.
             if (rule6) f.Settled(1,0);
    /*  7 [after rule 6] */ if (!rule6 && f.O(0,2) && f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.size(0,0) == 1) f.Area(1,0);
    /*  8 */ const bool rule8 = f.M(-1,0) && f.E(-1,1) && f.IsOwnSafeMove(1,0) && f.lib(1,1) == 1 && f.m(-1,1) == 3 && f.m(0,1) == 3
                 && !f.HasOwnNeighborInAtari(-1,1);
             // Rules 8 and 9 share one condition, so a match makes two proposals in this order:
             // Remove(-1,1) first, then Settled(1,0). The condition includes m(-1,1) and m(0,1)
             // both equal to 3, and no own neighbour of (-1,1) in atari.
             if (rule8) f.Remove(-1,1);
    /*  9 the conditions of rule 8 */ if (rule8) f.Settled(1,0);
    /* 10 */ if (f.E(-1,0) && f.E(-1,1) && f.IsCapturingMove(-1,1, 0,1) && f.cross(-1,0) == 1) f.Settled(-1,1);
}

// Eleven rules. Rule 4 shares rule 3's condition and rule 11 runs only when rule 10 failed; the
// others are independent. Rule 1 runs EdgeRule20 on (0,0), (-1,1), (-1,0), and rule 2 runs
// EdgeRule18 on (1,0), (2,1), (2,0). Rules 5 to 8 all propose Area(2,1) under different tests, so
// the same point can be proposed more than once in a call.
void ReplyRules::ShapeMOEO(const ReplyFrame& f)
{
    // m is written only in rule 11, by ReplacementMove(2,0), and is read only by that rule's Area
    // call.
    int m = 0;
    /*  1 */ if (f.IsClosedToOwn(1,1)) f.Run(&R::EdgeRule20, 0,0, -1,1, -1,0);
    /*  2 */ if (f.E(2,0) && f.E(2,1) && f.lib(0,1) >= 2) f.Run(&R::EdgeRule18, 1,0, 2,1, 2,0);
    /*  3 */ const bool rule3 = f.M(-1,0) && f.O(0,2) && f.E(1,2) && f.IsNakadeChain(-1,0) && f.IsOpponentEdgeReply(1,2, 1,3) && f.cross(1,0) == 1;
             // The flag lets rule 4 reuse the same condition. A match proposes Area(1,2) and then
             // Remove(1,1), in that order.
             if (rule3) f.Area(1,2);
    /*  4 the conditions of rule 3 */ if (rule3) f.Remove(1,1);
    /*  5 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.M(3,0) && f.O(3,1) && f.E(3,2) && f.lib(3,0) >= 2) f.Area(2,1);
    /*  6 */ if (f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.O(3,1) && f.M(3,2) && f.OpponentLibertiesAfterMove(3,0) == 2
                 && f.lib(3,2) >= 2) f.Area(2,1);
    /*  7 */ if (f.O(0,2) && f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.M(3,1) && (f.IsOwnSafeMove(2,1) || f.MakesOwnNakade(2,1)))
                 f.Area(2,1);
    /*  8 */ if (f.O(0,2) && f.O(1,2) && f.O(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.o(3,1) == 2) f.Area(2,1);
    /*  9 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && !f.IsCapturable(1,1, SIDE_M)) f.Area(1,1);
    /* 10 */ const bool rule10 = f.O(-1,1) && f.E(2,0) && f.M(2,2) && f.IsOwnSafeMove(2,0) && f.o(1,1) == 4 && f.size(0,0) <= 2;
             // When rule 10's shape holds but (2,0) is not an own safe move, rule 11 tries the
             // replacement for (2,0) instead, under the same o(1,1) == 4 and size(0,0) <= 2
             // limits. A replacement of 0 ends the chain. The !rule10 guard keeps the two rules
             // from both proposing in one call.
             if (rule10) f.Area(2,0);
    /* 11 [after rule 10] */ if (!rule10 && f.O(-1,1) && f.E(2,0) && f.M(2,2) && (m = f.ReplacementMove(2,0)) && f.o(1,1) == 4 && f.size(0,0) <= 2)
                 f.Area(m);
}

// Nine rules. Rule 3 shares rule 2's condition and rule 6 runs only when rule 5 failed. Rules 6, 7
// and 8 all propose Area(1,0) under different tests, so that point can be proposed more than once.
void ReplyRules::ShapeMEEO(const ReplyFrame& f)
{
    // m is shared by rules 2, 3 and 5. In rule 2 it is assigned inside the argument to
    // IsOwnSafeMove, as OtherLiberty(2,0, 1,0, 1,1), so rule2 can be true only after that
    // assignment ran.
    int m = 0;
    /*  1 */ if (f.M(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(0,2) && f.M(1,2) && f.M(2,0) && f.M(2,1) && f.OpponentLibertiesAfterMove(-1,1) == 2
                 && f.OpponentLibertiesAfterMove(0,2) == 2) f.Settled(1,1);
    /*  2 */ const bool rule2 = f.E(-1,0) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.M(2,2) && f.IsOpponentSelfAtari(-1,0)
                 && f.IsOwnSafeMove(m = f.OtherLiberty(2,0, 1,0, 1,1)) && f.lib(2,0) == 3;
             // Nothing between the condition and this call writes m, so Area receives the very
             // liberty just tested as an own safe move. Rule 3 then proposes Remove(1,0) under the
             // same flag.
             if (rule2) f.Area(m);
    /*  3 the conditions of rule 2 */ if (rule2) f.Remove(1,0);
    /*  4 */ if (f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.O(0,2) && f.O(2,0) && f.O(2,1) && f.cross(-1,0) == 1) f.Area(-1,0);
    /*  5 */ const bool rule5 = f.O(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.O(2,2) && (m = f.CapturingMove(2,0));
             // Rule 5 proposes the capturing move for (2,0) when all five O points are present.
             // Rule 6 uses the same shape, so it effectively runs only when CapturingMove returned
             // 0. It then falls back to (1,0), but only if that point is an own safe move or makes
             // an own nakade.
             if (rule5) f.Area(m);
    /*  6 [after rule 5] */ if (!rule5 && f.O(0,2) && f.O(1,2) && f.O(2,0) && f.O(2,1) && f.O(2,2) && (f.IsOwnSafeMove(1,0) || f.MakesOwnNakade(1,0)))
                 f.Area(1,0);
    /*  7 */ if (f.O(1,2) && f.E(2,0) && f.O(2,1) && (f.IsClosedToOwn(2,2) || (f.IsClosedToOwn(0,2) && f.lib(2,1) >= 3))) f.Area(1,0);
    /*  8 */ if (f.O(0,2) && f.E(1,2) && f.E(2,0) && f.O(2,1) && f.lib(2,1) >= 3) f.Area(1,0);
    /*  9 */ if (f.NotO(-1,0) && f.E(2,0) && f.E(2,1) && f.OwnLibertiesAfterMove(1,1) >= 3 && f.lib(0,0) >= 2) f.Settled(1,1);
}

// Fourteen independent rules with no flags and no early exit. Rules 1 to 6 come in pairs that run
// EdgeRule22, EdgeRule13 and EdgeRule07 with fixed points. Each pair splits on an IsClosedToOwn
// test versus a cross(...) == 1 test, so a pair can run its sub-rule twice. Rules 10 and 11 both
// propose Area(1,0) when CapturingMove(2,1) is 0. Rules 12 and 13 differ only in M at (3,2) versus
// E at (3,2) with M at (4,2); both settle (3,1).
void ReplyRules::ShapeEEOO(const ReplyFrame& f)
{
    /*  1 */ if (f.O(-1,0) && f.IsClosedToOwn(-1,1)) f.Run(&R::EdgeRule22, 0,0, 1,1, 1,0);
    /*  2 */ if (f.cross(0,0) == 1) f.Run(&R::EdgeRule22, 0,0, 1,1, 1,0);
    /*  3 */ if (f.E(-1,0) && f.O(-1,1) && f.O(-2,0) && f.IsClosedToOwn(-2,1)) f.Run(&R::EdgeRule13, -1,0, 0,1, 0,0);
    /*  4 */ if (f.E(-1,0) && f.O(-1,1) && f.cross(-1,0) == 1) f.Run(&R::EdgeRule13, -1,0, 0,1, 0,0);
    /*  5 */ if (f.E(2,0) && f.O(2,1) && f.E(3,0) && f.O(3,1) && f.O(4,0) && f.IsClosedToOwn(4,1)) f.Run(&R::EdgeRule07, 3,0, 2,1, 2,0);
    /*  6 */ if (f.E(2,0) && f.O(2,1) && f.E(3,0) && f.O(3,1) && f.cross(3,0) == 1) f.Run(&R::EdgeRule07, 3,0, 2,1, 2,0);
    /*  7 */ if (f.E(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(3,0) && f.O(3,1) && f.o(1,2) == 3 && f.o(2,2) == 2) f.Area(2,2);
    /*  8 */ if (f.E(2,0) && f.E(2,1) && f.O(2,2) && f.E(3,0) && f.O(3,1) && f.IsOpponentTrueEye(2,1)) f.Area(2,0);
    /*  9 */ if (f.E(2,0) && f.E(2,1) && f.IsEdgeReplyPoint(2,1, 2,2, SIDE_O) && f.cross(2,0) == 1) f.Area(2,1);
    /* 10 */ if (f.E(2,0) && f.M(2,1) && f.cross(-1,0) == 1 && !f.CapturingMove(2,1)) f.Area(1,0);
    /* 11 */ if (f.NotM(-1,0) && f.E(2,0) && f.M(2,1) && f.IsClosedToOwn(-1,1) && !f.CapturingMove(2,1)) f.Area(1,0);
    /* 12 */ if (f.NotM(1,2) && f.E(2,0) && f.M(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.M(3,2) && f.E(4,0) && f.E(4,1) && f.lib(2,2) >= 2)
                 f.Settled(3,1);
    /* 13 */ if (f.NotM(1,2) && f.E(2,0) && f.M(2,1) && f.O(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.E(4,0) && f.E(4,1) && f.M(4,2)
                 && f.lib(2,2) >= 2) f.Settled(3,1);
    // 14 Turned: its first line runs inward along the column of (3,.).
    /* 14 */ if (f.O(1,2) && f.M(2,0) && f.M(2,1) && f.O(2,2) && f.E(3,0) && f.O(3,1) && f.E(3,2) && f.cross(3,0) == 1)
                 f.Run(&R::EdgeReplyBeyond, 3,1, 2,2, 3,2);
}

// Fifteen rules. Rules 9 and 10 are skipped when rule 5 matched; the rest are independent. Rules 1
// to 4 pair EdgeRule21 and EdgeRule12 in the same closed-or-cross split used elsewhere. Rules 12
// to 15 all require CapturingMove(0,1) to return 0 before proposing.
void ReplyRules::ShapeEMOO(const ReplyFrame& f)
{
    // m is written by SafeEdgeLiberty(1,0) in rule 5 and by ReplacementMove(4,0) in rule 8. Each
    // value is read only by the call in its own rule.
    int m = 0;
    /*  1 */ if (f.O(-1,0) && f.IsClosedToOwn(-1,1)) f.Run(&R::EdgeRule21, 0,0, 1,1, 1,0);
    /*  2 */ if (f.cross(0,0) == 1) f.Run(&R::EdgeRule21, 0,0, 1,1, 1,0);
    /*  3 */ if (f.E(-1,0) && f.O(-1,1) && f.O(-2,0) && f.IsClosedToOwn(-2,1)) f.Run(&R::EdgeRule12, -1,0, 0,1, 0,0);
    /*  4 */ if (f.E(-1,0) && f.O(-1,1) && f.cross(-1,0) == 1) f.Run(&R::EdgeRule12, -1,0, 0,1, 0,0);
    /*  5 */ const bool rule5 = f.M(2,0) && f.E(2,1) && f.E(3,0) && f.O(3,1) && (m = f.SafeEdgeLiberty(1,0));
             // Settles the safe edge liberty that rule 5 found for (1,0). The flag then bars rules
             // 9 and 10, which would otherwise break an opponent half-eye at (-1,1) or propose
             // (-2,0) in the same call.
             if (rule5) f.Settled(m);
    /*  6 */ if (f.M(-1,0) && f.M(-1,1) && f.E(2,0) && f.E(2,1) && f.IsCapturingMove(2,1, 1,1) && f.lib(1,1) == 2) f.Settled(2,1);
    /*  7 */ if (f.E(2,0) && f.E(2,1) && f.O(3,0) && !f.CapturingMove(3,0) && f.o(2,1) == 3) f.Area(2,0);
    /*  8 */ if (f.E(2,0) && f.E(2,1) && f.E(3,1) && f.E(4,0) && f.M(4,2) && f.IsOpponentEyeLike(0,0) && f.IsOwnSelfAtari(4,0)
                 && f.OpponentLibertiesAfterMove(4,0) <= 3 && (m = f.ReplacementMove(4,0)) && f.o(2,1) == 2 && f.o(3,1) == 3) f.Area(m);
    /*  9 [after rule 5] */ if (!rule5 && f.O(-1,0) && f.E(-1,1) && f.IsHalfEye(-1,1, SIDE_O) && f.o(-1,1) == 4) f.BreakOpponentHalfEye(-1,1);
    /* 10 [after rule 5] */ if (!rule5 && f.E(-1,0) && f.M(-1,1) && f.O(-1,2) && f.E(-2,0) && f.O(-2,1) && f.M(-2,2) && f.E(-3,0) && f.O(-3,1)
                 && f.M(-4,0) && f.O(0,2) && f.IsOwnSafeMove(-2,0) && f.lib(-2,1) == 2 && f.lib(-2,2) >= 2 && f.lib(0,1) >= 2) f.Area(-2,0);
    /* 11 */ if (f.E(2,0) && f.O(2,1) && f.IsEdgeReplyPoint(2,0, 3,0, SIDE_O)) f.Area(2,0);
    /* 12 */ if (f.E(-1,0) && f.E(2,0) && f.M(2,1) && f.lib(0,1) == 2 && !f.CapturingMove(0,1)) f.Area(0,0);
    /* 13 */ if (f.E(2,0) && f.M(2,1) && f.M(3,0) && f.M(3,1) && f.lib(3,0) == 1 && !f.CapturingMove(0,1) && f.size(3,0) == 3) f.Area(2,0);
    /* 14 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.M(3,1) && f.IsOwnEyeLike(3,0) && f.IsOwnSafeMove(2,0) && !f.CapturingMove(0,1)) f.Settled(2,0);
    /* 15 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.M(3,1) && f.E(4,0) && f.M(4,1) && !f.CapturingMove(0,1)) f.Settled(2,0);
}

// Twenty-three independent rules with no shared state. Rules 10 and 11 share the shape O(0,2),
// O(1,2), E(2,0), E(2,1), O(2,2) with cross(2,0) == 1. Rule 10 adds E(-1,0), O(-1,1) and an
// opponent true eye at (-1,0), then proposes (0,0). Rule 11 instead needs NotE(-1,0), NotO(-1,1)
// or no true eye there, then proposes (1,0). Rule 14's two alternatives split on
// CapturingMove(1,1): the first needs 0, the second needs a capture.
void ReplyRules::ShapeEEMO(const ReplyFrame& f)
{
    /*  1 */ if (f.M(-1,0) && f.M(-1,1) && f.lib(1,1) >= 2 && !f.IsCapturable(0,0, SIDE_M)) f.Settled(0,0);
    /*  2 */ if (f.E(-1,0) && f.M(-1,1) && f.M(2,0) && f.M(2,1) && f.IsCapturingMove(0,0, 0,1)) f.Settled(0,0);
    /*  3 */ if (f.E(-1,0) && f.M(-1,1) && f.E(2,0) && f.M(2,1) && !f.CapturingMove(0,1)) f.Settled(0,0);
    /*  4 */ if (f.E(-1,0) && f.M(-1,1) && f.E(2,0) && f.M(2,1) && f.IsOwnEyeLike(2,0) && f.IsOwnSafeMove(1,0) && !f.CapturingMove(0,1)) f.Settled(1,0);
    /*  5 */ if (f.M(1,2) && f.M(2,0) && f.E(2,1) && f.NotO(2,2) && f.E(3,0) && f.E(3,1) && f.NotO(3,2) && f.cross(2,0) == 2) f.Settled(3,1);
    /*  6 */ if (f.M(2,0) && f.O(2,1) && f.E(3,0) && f.E(3,1) && f.IsCapturingMove(3,1, 2,1) && f.cross(2,0) == 2) f.Settled(3,1);
    /*  7 */ if (f.O(2,0) && f.O(2,1) && !f.IsCapturable(1,0, SIDE_M)) f.Area(1,0);
    /*  8 */ if (f.O(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.M(3,0) && f.M(3,1) && f.M(3,2)) f.Settled(1,0);
    /*  9 */ if (f.O(0,2) && f.O(1,2) && f.M(1,3) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3) && f.cross(2,0) == 1 && !f.CapturingMove(1,3))
                 f.Area(2,2);
    /* 10 */ if (f.E(-1,0) && f.O(-1,1) && f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.IsOpponentTrueEye(-1,0) && f.cross(2,0) == 1)
                 f.Area(0,0);
    /* 11 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.cross(2,0) == 1
                 && (f.NotE(-1,0) || f.NotO(-1,1) || !f.IsOpponentTrueEye(-1,0))) f.Area(1,0);
    /* 12 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-2,0) && f.E(-2,1) && f.E(-2,2) && f.O(0,2) && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.cross(-2,0) == 1
                 && f.lib(0,1) <= 4 && f.lib(1,1) == 4 && !f.CapturingMove(0,1) && !f.CapturingMove(1,1)) f.Area(1,0);
    /* 13 */ if (f.E(-1,0) && f.E(-1,1) && f.O(0,2) && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.NotO(2,2) && f.M(3,1) && f.e(2,0) == 3
                 && !f.CapturingMove(0,1) && !f.CapturingMove(1,1)) f.Settled(1,0);
    /* 14 */ if (f.E(-1,0) && f.E(-1,1) && f.E(2,0) && f.E(2,1) && !f.CapturingMove(0,1)
                 && ((f.O(0,2) && f.M(1,2) && f.IsOwnHalfEye(2,2) && f.e(2,0) == 3 && f.e(2,1) == 3 && f.m(2,2) == 3 && !f.CapturingMove(1,1))
                     || (f.M(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.CapturingMove(1,1)))) f.Settled(2,1);
    /* 15 */ if (f.E(-1,0) && f.E(-1,1) && f.E(2,0) && f.M(2,1) && f.E(3,0) && f.E(3,1) && f.E(3,2) && f.E(4,0) && f.E(4,1) && f.IsOwnHalfEye(3,2)
                 && f.cross(4,0) == 1 && f.m(3,2) != 0 && !f.CapturingMove(0,1)) f.Settled(3,1);
    /* 16 */ if (f.E(-1,0) && f.E(-1,1) && f.E(2,0) && f.M(2,1) && f.E(3,0) && f.IsClosedToOpponent(3,1) && f.IsOwnHalfEye(3,1) && f.cross(3,0) == 2
                 && f.e(3,0) == 3 && f.m(3,1) == 3 && !f.CapturingMove(0,1)) f.Settled(3,0);
    /* 17 */ if (f.E(-1,0) && f.E(-1,1) && f.E(2,0) && f.M(2,1) && f.NotO(3,0) && f.IsClosedToOpponent(3,1) && f.IsOwnSafeMove(1,0)
                 && !f.CapturingMove(0,1)) f.Settled(1,0);
    /* 18 */ if (f.E(-1,0) && f.E(-1,1) && f.E(2,0) && f.M(2,1) && f.M(3,0) && f.E(3,1) && !f.CapturingMove(0,1) && !f.IsOpponentSafeMove(3,1))
                 f.Settled(1,0);
    /* 19 */ if (f.E(-1,0) && f.E(-1,1) && f.E(2,0) && f.M(2,1) && f.M(3,0) && f.O(3,1) && f.IsChainCaptured(3,1) && !f.CapturingMove(0,1))
                 f.Settled(1,0);
    /* 20 */ if (f.M(-1,0) && f.E(-1,1) && f.E(-2,0) && f.M(0,2) && f.NotO(2,0) && f.M(2,1) && f.IsOpponentSelfAtari(-1,1) && f.m(-1,1) == 3)
                 f.Settled(0,0);
    /* 21 */ if (f.E(-1,0) && f.O(-1,1) && f.O(-2,0) && f.IsClosedToOwn(-2,1) && f.lib(1,1) >= 2) f.Area(0,0);
    /* 22 */ if (f.E(-1,0) && f.O(-1,1) && f.E(-2,0) && f.M(-2,1) && f.M(2,0) && f.M(2,1) && f.IsChainCaptured(1,1) && f.IsNakadeChain(1,1)
                 && f.lib(-2,1) >= 2) f.Area(-1,0);
    /* 23 */ if (f.M(-1,0) && f.O(-1,1) && f.O(-2,0) && f.IsClosedToOwn(-2,1) && !f.CapturingMove(1,1)) f.Area(0,0);
}

// Twenty-three rules in three groups. Rules 1 to 11 are independent, rule 13 shares rule 12's
// condition, rules 14 and 15 run only if rule 12 failed, and rules 16 to 23 need both rule 12 and
// rule 15 to have failed. Rules 3 to 6 all need a nakade chain at (2,1) and cross(2,0) == 1. Rule
// 3 uses IsOpponentEdgeReply for (-1,0); rules 4 to 6 propose (-1,1), (2,2) or (2,3), each only if
// it is an own safe move.
void ReplyRules::ShapeEOMO(const ReplyFrame& f)
{
    // m is set by CapturingMove(0,1) in rules 11 and 15. In each, a 0 result stops that rule. In
    // rule 15 the value is also passed to IsCapturable before it is proposed.
    int m = 0;
    /*  1 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.M(-2,0) && f.M(-2,1) && f.M(0,2) && f.E(2,0) && f.M(2,1) && f.NotO(3,0) && f.M(3,1)
                 && f.IsClosedToOpponent(-2,2) && f.IsClosedToOpponent(1,2)) f.Settled(-1,0);
    /*  2 */ if (f.E(0,2) && f.O(1,2) && f.E(2,0) && f.M(2,1) && f.IsOwnSafeMove(0,2) && f.cross(2,0) == 1 && f.lib(1,2) <= 3 && f.lib(2,1) >= 2)
                 f.Area(0,2);
    /*  3 */ if (f.E(-1,0) && f.O(-1,1) && f.O(0,2) && f.E(2,0) && f.M(2,1) && f.IsNakadeChain(2,1) && f.IsOpponentEdgeReply(-1,0, -2,0)
                 && f.cross(2,0) == 1) f.Area(-1,0);
    /*  4 */ if (f.E(-1,0) && f.E(-1,1) && f.O(0,2) && f.E(2,0) && f.M(2,1) && f.IsNakadeChain(2,1) && f.IsOwnSafeMove(-1,1) && f.cross(2,0) == 1)
                 f.Area(-1,1);
    /*  5 */ if (f.O(0,2) && f.O(1,2) && f.E(2,0) && f.M(2,1) && f.E(2,2) && f.IsNakadeChain(2,1) && f.IsOwnSafeMove(2,2) && f.cross(2,0) == 1)
                 f.Area(2,2);
    /*  6 */ if (f.O(0,2) && f.O(0,3) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.M(2,1) && f.E(2,2) && f.E(2,3) && f.IsNakadeChain(2,1)
                 && f.IsOwnSafeMove(2,3) && f.cross(2,0) == 1) f.Area(2,3);
    /*  7 */ if (f.E(-1,0) && f.O(-1,1) && f.E(-2,0) && f.O(-2,1) && f.IsChainCaptured(1,1) && f.IsOpponentEdgeReply(-2,0, -3,0) && f.lib(-2,1) == 3)
                 f.Area(-2,0);
    /*  8 */ if (f.E(-1,0) && f.O(-1,1) && f.IsChainCaptured(1,1) && f.IsEdgeReplyPoint(-1,0, -2,0, SIDE_O) && (f.NotE(-2,0) || f.NotO(-2,1)))
                 f.Area(-1,0);
    /*  9 */ if (f.E(-1,0) && f.O(-1,1) && f.IsEdgeReplyPoint(0,0, 1,0, SIDE_O) && !f.IsChainCaptured(1,1)) f.Area(0,0);
    /* 10 */ if (f.O(-1,0) && f.O(-1,1) && f.O(-1,2) && f.M(-2,0) && f.M(-2,1) && f.E(-2,2) && f.O(-2,3) && f.E(-3,0) && f.O(-3,1) && f.E(-3,2)
                 && f.O(-3,3) && f.cross(-3,0) == 1 && !f.CapturingMove(1,1)) f.Area(-2,2);
    /* 11 */ if (f.M(2,0) && f.M(2,1) && (m = f.CapturingMove(0,1)) && f.cross(0,0) == 1) f.Settled(m);
    /* 12 */ const bool rule12 = f.M(-1,0) && f.M(-1,1) && f.M(-1,2) && f.M(0,2) && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2)
                 && !f.CapturingMove(-1,0);
             // A match proposes Remove(0,0) and then, in rule 13, Settled(2,1). The flag also bars
             // rules 14 and 15 and, through after15, rules 16 to 23.
             if (rule12) f.Remove(0,0);
    /* 13 the conditions of rule 12 */ if (rule12) f.Settled(2,1);
    /* 14 [after rule 12, 13] */ if (!rule12 && f.E(2,0) && f.E(2,1) && f.M(3,0) && f.M(3,1) && f.IsOwnSafeMove(2,1) && f.OwnLibertiesAfterMove(2,0) == 1)
                 f.Settled(2,1);
    /* 15 [after rule 12, 13] */ const bool rule15 = !rule12 && f.E(2,0) && f.E(2,1) && (m = f.CapturingMove(0,1)) && !f.IsCapturable(m, SIDE_M);
             // The capturing move for (0,1) is proposed only when that point m is not itself
             // capturable for SIDE_M. A 0 from CapturingMove ends the chain before IsCapturable is
             // asked.
             if (rule15) f.Area(m);
             // after15 folds both flags into one gate, so rules 16 to 23 run only when neither
             // rule 12 nor rule 15 matched. Rule 14 does not feed this gate, so a settle from rule
             // 14 still lets the later rules run.
             const bool after15 = !rule12 && !rule15;
    /* 16 [after rule 12, 13, 15] */ if (after15 && f.E(2,0) && f.E(2,1) && f.E(3,0) && f.o(1,1) == 3 && f.o(2,1) == 2) f.Area(2,1);
    /* 17 [after rule 12, 13, 15] */ if (after15 && f.E(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(3,0) && f.E(3,1) && f.E(3,2)
                 && f.cross(2,0) == 2 && !f.IsOpponentSelfAtari(1,2)) f.Settled(2,1);
    /* 18 [after rule 12, 13, 15] */ if (after15 && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.NotM(2,2) && f.cross(2,0) == 1 && f.lib(0,1) >= 2
                 && f.lib(1,2) >= 2) f.Area(2,1);
    /* 19 [after rule 12, 13, 15] */ if (after15 && f.O(1,2) && f.E(2,0) && f.E(2,1) && f.M(2,2) && f.cross(2,0) == 1 && f.lib(0,1) >= 2
                 && f.lib(1,2) >= 2 && f.size(2,2) == 1) f.Area(2,1);
    /* 20 [after rule 12, 13, 15] */ if (after15 && f.O(0,2) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.O(2,2) && f.cross(2,0) == 1)
                 f.Area(2,1);
    /* 21 [after rule 12, 13, 15] */ if (after15 && f.O(0,2) && f.E(1,2) && f.O(1,3) && f.E(2,0) && f.E(2,1) && f.NotO(2,2) && f.NotM(2,3)
                 && f.cross(2,0) == 1) f.Area(2,1);
    /* 22 [after rule 12, 13, 15] */ if (after15 && f.M(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.M(2,3) && f.IsClosedToOpponent(1,3)
                 && f.cross(2,0) == 1) f.Settled(2,1);
    // 23 Turned: its first line runs inward along the column of (2,.).
    /* 23 [after rule 12, 13, 15] */ if (after15 && f.M(1,2) && f.M(1,3) && f.M(1,5) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.E(2,3) && f.M(2,4)
                 && f.E(2,5) && f.IsClosedToOpponent(1,4) && f.cross(2,0) == 1) f.Run(&R::ExtendBeyond, 2,4, 1,5, 2,5);
}

// Twelve independent rules with no flags. In rule 1 the capturing point found for (0,1) is passed
// to f.m in its one-argument form. The rule settles that point only when f.m(m) is below 3 and
// lib(0,1) is exactly 2. Rule 4 runs ExtendBeyond on (-1,0), (-2,1), (-2,0) when (-1,1) would be
// an opponent self-atari.
void ReplyRules::ShapeEMMO(const ReplyFrame& f)
{
    // m is written only by rule 1. The capture point is assigned before lib(0,1) and f.m(m) are
    // tested, so those tests see the fresh value.
    int m = 0;
    /*  1 */ if (f.M(-1,0) && f.M(-1,1) && (m = f.CapturingMove(0,1)) && f.lib(0,1) == 2 && f.m(m) < 3) f.Settled(m);
    /*  2 */ if (f.M(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,1) && f.E(0,2) && f.M(1,2) && f.IsOwnEyeLike(-2,1) && !f.IsOpponentSafeMove(0,2))
                 f.Settled(-1,1);
    /*  3 */ if (f.M(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(0,2) && f.E(0,3) && f.M(1,2) && f.IsOwnEyeLike(0,3) && !f.IsOpponentSafeMove(-1,1))
                 f.Settled(0,2);
    /*  4 */ if (f.M(-1,0) && f.E(-1,1) && f.E(-2,0) && f.M(0,2) && f.IsOpponentSelfAtari(-1,1) && f.lib(1,0) >= 2 && f.m(-1,1) == 3)
                 f.Run(&R::ExtendBeyond, -1,0, -2,1, -2,0);
    /*  5 */ if (f.M(-1,0) && f.E(-1,1) && f.E(-1,2) && f.M(0,2) && f.IsCapturingMove(-1,1, 0,1) && f.m(-1,2) == 3) f.Settled(-1,1);
    /*  6 */ if (f.O(-1,0) && f.NotM(-1,1) && f.O(2,0) && f.M(2,1) && f.E(3,0) && f.O(3,1) && f.lib(1,1) == 1 && f.size(1,1) == 3) f.Area(3,0);
    /*  7 */ if (f.E(-1,0) && f.E(-1,1) && f.O(-1,2) && f.M(-2,0) && f.E(-2,1) && f.M(-2,2) && f.O(0,2) && f.IsOwnSafeMove(0,0)) f.Area(0,0);
    /*  8 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,0) && f.E(-2,1) && f.M(-2,2) && f.M(0,2) && f.lib(1,1) >= 2) f.Settled(-1,1);
    /*  9 */ if (f.E(-1,0) && f.E(-1,1) && f.M(-1,2) && f.E(-2,0) && f.E(-2,1) && f.M(-2,2) && f.E(0,2) && f.IsOwnEyeLike(0,2) && f.lib(1,1) >= 2)
                 f.Settled(-1,1);
    /* 10 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-1,2) && f.M(-1,3) && f.E(0,2) && f.M(0,3) && f.M(1,2) && f.OwnLibertiesAfterMove(-1,1) >= 3
                 && !f.CapturingMove(1,2)) f.Settled(-1,1);
    /* 11 */ if (f.M(-1,0) && f.O(-1,1) && f.M(-1,2) && f.E(-2,0) && f.E(-2,1) && f.M(0,2) && f.lib(1,1) >= 2 && f.m(-2,0) == 2 && f.m(-2,1) == 2
                 && !f.IsOwnSelfAtari(-2,1)) f.Settled(-2,1);
    /* 12 */ if (f.M(-1,0) && f.O(-1,1) && f.M(-1,2) && f.M(-1,3) && f.E(-2,0) && f.O(-2,1) && f.E(-2,2) && f.E(-2,3) && f.M(0,2)
                 && f.IsClosedToOpponent(1,2) && f.IsOwnEdgeReply(-2,3, -2,4) && f.IsOwnSafeMove(-2,3) && f.cross(-2,0) == 1 && f.lib(1,1) >= 2)
                 f.Settled(-2,3);
}

// Ends when the capture beside a lone stone at (2,1) is proposed, and after the safe edge
// liberty of (3,0).
void ReplyRules::ShapeEOEO(const ReplyFrame& f)
{
    // m is rewritten by rules 8, 12, 17, 18 and 22, and each value is read only inside its own
    // rule. Rules 1 to 3 choose EdgeRule16, 17 or 18 by O, M or E at (2,0) with (2,1) E, all on
    // the same three points. Rule 13's body only returns, so nothing after it runs when its chain
    // holds. Rule 22 returns right after Settled(m), so rule 23 runs only when rule 22's chain
    // failed. Rules 17 and 18 are mirror images: each names one side's point first in
    // SelfAtariReplacement.
    int m = 0;
    /*  1 */ if (f.O(2,0) && f.E(2,1)) f.Run(&R::EdgeRule16, 1,0, 2,1, 2,0);
    /*  2 */ if (f.M(2,0) && f.E(2,1)) f.Run(&R::EdgeRule17, 1,0, 2,1, 2,0);
    /*  3 */ if (f.E(2,0) && f.E(2,1)) f.Run(&R::EdgeRule18, 1,0, 2,1, 2,0);
    /*  4 */ if (f.E(-1,0) && f.O(-1,1) && f.IsClosedToOwn(1,1)) f.Run(&R::EdgeRule22, 0,0, -1,1, -1,0);
    /*  5 */ if (f.O(-1,0) && f.M(-1,1) && f.E(-2,0) && f.M(-2,1) && f.E(-3,0) && f.captured(0,0) && f.IsClosedToOwn(1,1) && f.IsOwnSafeMove(-2,0)
                 && f.cross(-3,0) == 1) f.Settled(-2,0);
    /*  6 */ if (f.cross(0,0) == 1 && f.m(1,1) >= 1 && !f.IsCapturable(1,1, SIDE_M)) f.Area(1,1);
    /*  7 */ if (f.O(1,2) && f.O(2,1) && f.IsHalfEye(1,1, SIDE_O) && f.cross(0,0) == 1) f.BreakOpponentHalfEye(1,1);
    /*  8 */ if (f.E(0,2) && f.E(1,2) && f.O(2,1) && (m = f.CapturingMove(1,3)) && f.cross(0,0) == 1 && f.o(1,2) == 2) f.Area(m);
    /*  9 */ if (f.E(1,2) && f.O(2,1) && f.IsOwnSafeMove(1,2) && f.cross(0,0) == 1 && f.m(1,2) >= 1) f.Area(1,2);
    /* 10 */ if (f.E(2,0) && f.O(2,2) && f.IsOwnSafeMove(2,1) && f.cross(0,0) == 1 && f.e(1,1) == 2 && f.m(2,1) >= 1) f.Area(2,1);
    /* 11 */ if (f.E(0,2) && f.O(2,2) && f.IsOwnSafeMove(1,2) && f.cross(0,0) == 1 && f.e(1,1) == 2 && f.m(1,2) >= 1) f.Area(1,2);
    /* 12 */ if (f.O(0,2) && f.O(1,2) && f.IsOwnSelfAtari(0,0) && (m = f.ReplacementMove(0,0)) && f.cross(1,0) == 1 && f.lib(0,1) == 2) f.Area(m);
    /* 13 ends the list when it proposes */
             if (f.O(1,2) && f.E(2,0) && f.M(2,1) && f.size(2,1) == 1 && f.CaptureNextTo(2,1)) return;
    /* 14 */ if (f.E(2,0) && f.M(2,1) && f.E(3,0) && f.cross(3,0) == 1 && f.e(3,0) == 2 && (f.NotO(1,2) || !f.CaptureNextTo(2,1) || f.size(2,1) != 1))
                 f.Settled(2,0);
    /* 15 */ if (f.O(1,2) && f.E(2,0) && f.E(2,1) && f.E(2,2) && f.M(3,0) && f.O(3,1) && f.O(3,2) && f.m(2,2) == 1 && !f.CapturingMove(3,0))
                 f.Area(2,1);
    /* 16 */ if (f.E(2,0) && f.m(1,1) >= 1 && !f.IsCapturable(1,1, SIDE_M)) f.Area(1,1);
    /* 17 */ if (f.O(0,2) && f.E(2,0) && f.M(2,2) && f.OpponentLibertiesAfterMove(2,0) <= 3 && f.o(1,1) == 4 && (m = SelfAtariReplacement(f, 0,0, 2,0)))
                 f.Area(m);
    /* 18 */ if (f.M(0,2) && f.E(2,0) && f.O(2,2) && f.OpponentLibertiesAfterMove(0,0) <= 3 && f.o(1,1) == 4 && (m = SelfAtariReplacement(f, 2,0, 0,0)))
                 f.Area(m);
    /* 19 */ if (f.E(-1,0) && f.O(-1,1) && f.IsCapturable(1,1, SIDE_M) && f.IsEdgeReplyPoint(-1,0, -2,0, SIDE_O)) f.Area(-1,0);
    /* 20 */ if (f.NotO(-1,0) && f.M(-1,1) && f.O(-1,2) && f.M(-2,0) && f.E(-2,1) && f.M(-2,2) && f.O(0,2) && f.IsOwnSafeMove(-2,1)
                 && f.cross(-2,0) == 1 && !f.CapturingMove(-2,2)) f.Settled(-2,1);
    /* 21 */ if (f.E(-1,0) && f.M(-1,1) && f.M(-2,0) && f.E(-2,1) && f.IsOwnHalfEye(-2,1) && f.m(-2,1) == 4) f.GuardOwnHalfEye(-2,1);
    /* 22 ends the list */
             if (f.O(1,2) && f.E(2,0) && f.M(2,1) && f.O(2,2) && f.M(3,0) && f.E(3,1) && (m = f.SafeEdgeLiberty(3,0)) && f.o(3,1) == 2
                 && (!f.CaptureNextTo(2,1) || f.size(2,1) != 1)) { f.Settled(m); return; }
    /* 23 */ if (f.NotO(-1,0) && f.M(-1,1) && f.M(-2,0) && f.E(-2,1) && f.M(-2,2) && f.E(-3,0) && f.E(-3,1) && f.NotO(-3,2) && f.IsOwnEyeLike(-3,0))
                 f.Settled(-3,1);
}

// Three independent rules. Rules 1 and 2 both need E(2,0) and O(2,1), plus no capturing move
// against the M stone each names: (-1,1) for rule 1, which proposes (0,0), and (3,1) for rule 2,
// which proposes (2,0). Rule 3 settles (-1,1) on a column of three E points with cross(-1,0) == 1.
void ReplyRules::ShapeEMEO(const ReplyFrame& f)
{
    /*  1 */ if (f.M(-1,1) && f.E(2,0) && f.O(2,1) && !f.CapturingMove(-1,1)) f.Area(0,0);
    /*  2 */ if (f.E(2,0) && f.O(2,1) && f.M(3,1) && !f.CapturingMove(3,1)) f.Area(2,0);
    /*  3 */ if (f.E(-1,0) && f.E(-1,1) && f.E(-1,2) && f.M(0,2) && f.M(1,2) && f.NotO(2,0) && f.M(2,1) && f.cross(-1,0) == 1) f.Settled(-1,1);
}

// Five independent rules. Rule 1 runs EdgeRule01 on (0,0), (1,1), (1,0) whenever (-1,0) and (-1,1)
// are both E. Rule 2 needs o(0,2) == 3 and o(1,2) == 2 before proposing (1,2). Rules 3 to 5 share
// lib(0,1) >= 3, lib(2,1) >= 3 and o(1,1) == 3, and all propose Area(1,0), so one call can propose
// that point more than once.
void ReplyRules::ShapeEEEO(const ReplyFrame& f)
{
    /*  1 */ if (f.E(-1,0) && f.E(-1,1)) f.Run(&R::EdgeRule01, 0,0, 1,1, 1,0);
    /*  2 */ if (f.E(0,2) && f.E(1,2) && f.O(2,0) && f.O(2,1) && !f.IsOpponentFalseEye(0,2) && f.o(0,2) == 3 && f.o(1,2) == 2) f.Area(1,2);
    /*  3 */ if (f.E(2,0) && f.O(2,1) && f.IsOpponentHalfEye(1,1) && f.IsOwnSelfAtari(1,1) && f.lib(0,1) >= 3 && f.lib(2,1) >= 3 && f.o(1,1) == 3)
                 f.Area(1,0);
    /*  4 */ if (f.O(0,2) && f.E(2,0) && f.O(2,1) && f.lib(0,1) >= 3 && f.lib(2,1) >= 3 && f.o(1,1) == 3) f.Area(1,0);
    /*  5 */ if (f.E(2,0) && f.O(2,1) && f.O(2,2) && f.lib(0,1) >= 3 && f.lib(2,1) >= 3 && f.o(1,1) == 3) f.Area(1,0);
}
