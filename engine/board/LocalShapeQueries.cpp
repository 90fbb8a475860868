// The point queries that the reply rules and the shape finder ask through LocalShape: each is
// a board query, a capture-reader question or a tactical test for one of the two sides.

#include "board/LocalShape.h"

#include "board/TacticReader.h"
#include "board/TacticalQueries.h"

namespace {

// One cap shared by both sides, so the own and opponent liberty counts are taken the same way.
constexpr int LIBERTY_LIMIT = 10;

}  // namespace

int LocalShape::OwnLibertiesAfterMove(int p) const
{
    return board->LibertiesAfterMove(p, color, LIBERTY_LIMIT);
}

int LocalShape::OpponentLibertiesAfterMove(int p) const
{
    return board->LibertiesAfterMove(p, opponent, LIBERTY_LIMIT);
}

bool LocalShape::IsClosedToOwn(int p) const
{
    const int cell = board->Cell(p);
    // An opponent stone is closed outright; an own stone or a border cell falls through and gives
    // false.
    if (cell == opponent)
        return true;
    // Only an empty point can be closed by a self-atari. A ko capture or a throw-in into color's
    // own eye stays open even with one liberty or fewer.
    return cell == COLOR_EMPTY && board->QuickLibertiesAfterMove(p, color) <= 1 && !IsOwnKoOrEyeMove(p);
}

bool LocalShape::IsClosedToOpponent(int p) const
{
    const int cell = board->Cell(p);
    if (cell == color)
        return true;
    // This mirrors IsClosedToOwn with the sides swapped.
    return cell == COLOR_EMPTY && board->QuickLibertiesAfterMove(p, opponent) <= 1 && !IsOpponentKoOrEyeMove(p);
}

bool LocalShape::IsOwnSafeMove(int p) const
{
    return IsSafeMove(*board, p, color);
}

bool LocalShape::IsOpponentSafeMove(int p) const
{
    return IsSafeMove(*board, p, opponent);
}

int LocalShape::CapturingMove(int stone) const
{
    return FindCapturingMove(*board, stone);
}

bool LocalShape::IsChainCaptured(int stone) const
{
    // A fresh reader is built on the board for each call.
    return TacticReader(board).IsChainCaptured(stone);
}

bool LocalShape::IsOwnFalseEye(int p) const
{
    return IsFalseEye(*board, p, color);
}

bool LocalShape::IsOpponentFalseEye(int p) const
{
    return IsFalseEye(*board, p, opponent);
}

bool LocalShape::IsOwnHalfEye(int p) const
{
    return IsHalfEye(*board, p, color);
}

bool LocalShape::IsOpponentHalfEye(int p) const
{
    return IsHalfEye(*board, p, opponent);
}

bool LocalShape::IsOwnTrueEye(int p) const
{
    return IsTrueEye(*board, p, color);
}

bool LocalShape::IsOpponentTrueEye(int p) const
{
    return IsTrueEye(*board, p, opponent);
}

bool LocalShape::IsOwnEyeLike(int p) const
{
    return IsEyeLikePoint(*board, p, color);
}

bool LocalShape::IsOpponentEyeLike(int p) const
{
    return IsEyeLikePoint(*board, p, opponent);
}

bool LocalShape::IsOwnEdgeReply(int p, int ref) const
{
    return IsEdgeReplyPoint(*board, p, ref, color);
}

bool LocalShape::IsOpponentEdgeReply(int p, int ref) const
{
    return IsEdgeReplyPoint(*board, p, ref, opponent);
}

bool LocalShape::MakesOwnNakade(int p) const
{
    return MakesNakadeShape(*board, p, color);
}

bool LocalShape::IsNakadeChain(int stone) const
{
    // The global qualifier reaches the free function, which this member's name would otherwise
    // hide.
    return ::IsNakadeChain(*board, stone);
}

int LocalShape::SafeEdgeLiberty(int stone) const
{
    return FindSafeEdgeLiberty(*board, stone);
}

int LocalShape::ReplacementMove(int p) const
{
    // There is no opponent twin; the replacement is always looked for on behalf of color.
    return ReplaceSelfAtariMove(*board, p, color);
}
