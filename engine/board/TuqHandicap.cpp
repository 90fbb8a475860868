/*
 * Works out geometry over the whole board: handicap points for a size, the symmetries and centre
 * reflection of points, mirror-go detection and replies read from the position's records, and the
 * stone nearest a point. The point maps pass codes that lie off the n x n board through unchanged.
 * Of these functions, only PlaceHandicapByTable changes the board, and it does so through
 * AddStone.
 */
#include "board/TuqHandicap.h"

#include <algorithm>
#include <climits>

// A box code beyond the n x n board has no image on it: such codes, like passes, stay as
// they are instead of landing outside the mailbox.
static bool IsPointOfBoard(const TuqBoard& board, int p)
{
    return TuqMove::IsInBox(p) && TuqMove::Column(p) < board.size && TuqMove::Row(p) < board.size;
}

PointList FixedHandicapPoints(const TuqBoard& board, int k)
{
    PointList points;
    int n = board.size;
    if (k < 2 || k > 9 || n < 7)
        return points;
    // Star lines are low 3 and high 15 on 19 x 19, and low 2 and high 6 on 9 x 9. Only odd sizes
    // from 9 up have a middle line, so other sizes take at most four stones.
    int low = n >= 13 ? 3 : 2;
    int high = n >= 13 ? n - 4 : n - 3;
    bool hasMiddle = n % 2 == 1 && n > 8;
    int middle = n / 2;
    if (k > 4 && !hasMiddle)
        return points;
    points.Add(TuqMove::FromColumnRow(low, low));
    points.Add(TuqMove::FromColumnRow(high, high));
    if (k >= 3)
        points.Add(TuqMove::FromColumnRow(low, high));
    if (k >= 4)
        points.Add(TuqMove::FromColumnRow(high, low));
    // An odd count takes the centre and then goes on as the even count below it: k = 7 on 19 x 19
    // gives the four corners, then (9, 9), then (3, 9) and (15, 9).
    if (k >= 5 && k % 2 == 1) {
        points.Add(TuqMove::FromColumnRow(middle, middle));
        --k;
    }
    if (k >= 6) {
        points.Add(TuqMove::FromColumnRow(low, middle));
        points.Add(TuqMove::FromColumnRow(high, middle));
    }
    if (k >= 8) {
        points.Add(TuqMove::FromColumnRow(middle, low));
        points.Add(TuqMove::FromColumnRow(middle, high));
    }
    return points;
}

void TuqBoard::PlaceHandicapByTable(int k)
{
    if (k <= 1) {
        handicap = k;
        return;
    }
    int n = size;
    // The count is clamped to what the size holds: 9 on odd sizes from 9 up, 4 on 7 x 7 and on
    // even sizes from 8 up, and none under 7. The handicap field keeps the clamped count.
    if (n % 2 == 1 && n > 8)
        k = std::min(k, 9);
    else if (n >= 7)
        k = std::min(k, 4);
    else
        k = 0;
    handicap = k;
    int low = n > 11 ? 3 : 2;
    int high = n - 1 - low;
    int middle = n / 2;
    if (k == 5 || k == 7 || k == 9) {
        AddStone(TuqMove::FromColumnRow(middle, middle), COLOR_BLACK);
        --k;
    }
    // Two stones go on (high, low) and (low, high), four fill the corners, and six and eight add
    // side points. Each AddStone restarts the history from the stones already down.
    const int table[8][2] = {{high, low}, {low, high}, {low, low}, {high, high},
                             {low, middle}, {high, middle}, {middle, low}, {middle, high}};
    for (int i = 0; i < k; ++i)
        AddStone(TuqMove::FromColumnRow(table[i][0], table[i][1]), COLOR_BLACK);
}

int TransformPoint(const TuqBoard& board, int p, int s)
{
    // Pass and none return before the range check, so they come back unchanged even when s is out
    // of range.
    if (!TuqMove::IsInBox(p) || s == 0)
        return p;
    if (s < -7 || s > 7)
        return 0;
    if (!IsPointOfBoard(board, p))
        return p;
    // s and -s select inverse transforms.
    static const unsigned char transformOf[15] = {7, 6, 5, 4, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7};
    int last = board.size - 1;
    int c = TuqMove::Column(p);
    int r = TuqMove::Row(p);
    int column = c;
    int row = r;
    switch (transformOf[s + 7]) {
    case 1: column = r; row = last - c; break;          // quarter turn clockwise
    case 2: column = last - c; row = last - r; break;   // half turn
    case 3: column = last - r; row = c; break;          // quarter turn anticlockwise
    case 4: column = last - c; row = r; break;          // left and right exchanged
    case 5: column = last - r; row = last - c; break;   // anti-diagonal
    case 6: column = c; row = last - r; break;          // top and bottom exchanged
    case 7: column = r; row = c; break;                 // diagonal
    default: break;
    }
    return TuqMove::FromColumnRow(column, row);
}

int MirrorPoint(const TuqBoard& board, int p)
{
    if (!IsPointOfBoard(board, p))
        return p;
    // The point at (n - 1 - c, n - 1 - r) is 24n + 168 - p: on 19 x 19, A1 (96) gives 624 - 96 =
    // 528, which is T19.
    return 24 * board.size + 168 - p;
}

bool IsMirrorOfPrevious(const TuqBoard& board)
{
    int before = board.position.moveBeforeLast;
    int last = board.position.lastMove;
    if (!TuqMove::IsInBox(before))
        return before == last;
    return last == MirrorPoint(board, before);
}

int MirrorReply(const TuqBoard& board)
{
    int last = board.position.lastMove;
    int color = board.position.colorToMove;
    if (last == POINT_NONE) {
        int tengen = TuqMove::FromColumnRow(board.size / 2, board.size / 2);
        return board.IsLegal(tengen, color) ? tengen : 0;
    }
    if (last == POINT_PASS)
        return POINT_PASS;
    int reply = MirrorPoint(board, last);
    return board.IsLegal(reply, color) ? reply : 0;
}

bool IsOpponentMirroring(const TuqBoard& board)
{
    const TuqPosition& pos = board.position;
    int h = pos.HistorySize();
    if (h <= 9)
        return false;
    int t = IsMirrorOfPrevious(board) ? h : h - 1;
    // The pairs run from (t-1, t-2) down to (t-7, t-8). Because h is above 9, t - 8 stays at 1 or
    // more, and a pass matches a pass since MirrorPoint returns it unchanged.
    for (int i = 0; i <= 6; i += 2)
        if (pos.Record(t - 1 - i).point != MirrorPoint(board, pos.Record(t - 2 - i).point))
            return false;
    return true;
}

int FindMirrorPlayer(MirrorPlayerRecord& record)
{
    const TuqBoard& board = *record.board;
    int color = 0;
    if (IsOpponentMirroring(board)) {
        int toMove = board.position.colorToMove;
        // If the last move copied the one before, the side that just moved is the copier.
        // Otherwise the side to move is taken as the copier, with its answer still to come.
        color = IsMirrorOfPrevious(board) ? 3 - toMove : toMove;
    }
    record.color = color;
    return color;
}

int NearestStone(const TuqBoard& board, int p, int color)
{
    const int* cell = board.position.cell;
    int best = 0;
    int bestDistance = INT_MAX;
    for (int q = 0; q < BOARD_CELLS; ++q) {
        if (q == p || (cell[q] != COLOR_WHITE && cell[q] != COLOR_BLACK))
            continue;
        int d = TuqMove::Distance(p, q);
        // The distance is 2 to an orthogonal neighbour, 3 to a diagonal one and 5 to a knight's
        // move. The first stone always beats INT_MAX, so a board with no other stone leaves the
        // result at 0.
        if (d < bestDistance || (d == bestDistance && cell[q] == color)) {
            best = q;
            bestDistance = d;
        }
    }
    return best;
}

int NearestStoneDistance(const TuqBoard& board, int p, int color)
{
    int stone = NearestStone(board, p, color);
    return stone != 0 ? TuqMove::Distance(p, stone) : 999;
}
