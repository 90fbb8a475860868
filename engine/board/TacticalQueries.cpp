#include "board/TacticalQueries.h"

#include <initializer_list>

#include "board/SelectIf.h"
#include "board/TacticReader.h"

// Points on the first line, and the four corner points.
static bool IsFirstLine(const TuqBoard& board, int p) { return board.geometry[p].lineA == 1; }
static bool IsCornerPoint(const TuqBoard& board, int p) { return board.geometry[p].lineB == 1; }

static bool IsStoneColor(int color) { return color == COLOR_WHITE || color == COLOR_BLACK; }

static int CaptureMove(TuqBoard& board, int stone) { return FindCapturingMove(board, stone); }

// ---------------------------------------------------------------------------------------
// Eyes

int EyeDiagonalScore(TuqBoard& board, int p, int c)
{
    int opp = 3 - c;
    int score = IsFirstLine(board, p) ? 2 : 0;
    for (int step : DIAGONAL_STEPS) {
        int d = p + step;
        int color = board.Cell(d);
        if (color == opp) {
            score += 2;
        } else if (color == COLOR_EMPTY) {
            if (board.QuickLibertiesAfterMove(d, opp) > 1 || board.IsKoCaptureMove(d, opp)
                || board.IsSelfAtariIntoOwnEye(d, opp))
                score += 1;
        }
    }
    return score;
}

bool IsFalseEye(TuqBoard& board, int p, int c) { return EyeDiagonalScore(board, p, c) > 3; }
bool IsHalfEye(TuqBoard& board, int p, int c) { return EyeDiagonalScore(board, p, c) == 3; }
bool IsTrueEye(TuqBoard& board, int p, int c) { return EyeDiagonalScore(board, p, c) < 3; }

bool IsEyeLikePoint(TuqBoard& board, int p, int c)
{
    return board.CountNeighborsOrEdge(p, c) >= 3 && EyeDiagonalScore(board, p, c) <= 2;
}

// ---------------------------------------------------------------------------------------
// Small tests

bool TouchesTwoEdges(const TuqBoard& board, int stone)
{
    int last = board.size - 1;
    unsigned edges = 0;
    int s = stone;
    do {
        const PointGeometry& g = board.geometry[s];
        if (g.lineA == 1 && g.lineB > 1) {
            int column = TuqMove::Column(s);
            int row = TuqMove::Row(s);
            if (row == 0) edges |= 1;
            if (row == last) edges |= 2;
            if (column == 0) edges |= 4;
            if (column == last) edges |= 8;
        }
        s = board.NextStone(s);
    } while (s != stone);
    return (edges & (edges - 1)) != 0;   // two or more bits
}

int MinLibertiesOfEnemyNextToLastMove(TuqBoard& board, int stone)
{
    PointList enemies;
    board.ListAdjacentEnemyChains(stone, enemies);
    int last = board.LastMove();
    int best = 999;
    for (int i = 0; i < enemies.count; ++i) {
        int e = enemies[i];
        if (board.AreChainsAdjacent(e, last)) {
            int liberties = board.ChainAt(e).libertyCount;
            if (liberties < best)
                best = liberties;
        }
    }
    return best == 999 ? 0 : best;
}

// ---------------------------------------------------------------------------------------
// Killing shapes

bool IsNakadeShape(const TuqBoard& board, const int* points, const int* counts, int n)
{
    if (n < 1 || n > 6)
        return false;
    if (n <= 3)
        return true;
    int p[6];
    int k[6];
    for (int i = 0; i < n; ++i) {
        p[i] = points[i];
        k[i] = counts[i];
    }
    // Exchange sort, descending. Not stable: the corner test below reads the first two
    // points as this sort leaves them.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (k[i] < k[j]) {
                int t = k[i]; k[i] = k[j]; k[j] = t;
                t = p[i]; p[i] = p[j]; p[j] = t;
            }
    switch (n) {
    case 4:   // pyramid, square, bent four in the corner
        return k[0] == 3 || k[3] == 2 || IsCornerPoint(board, p[0]) || IsCornerPoint(board, p[1]);
    case 5:   // cross, bulky five
        return k[0] == 4 || (k[0] == 3 && k[3] == 2 && k[4] == 1);
    default:  // rabbity six
        return k[0] == 4 && k[3] == 2 && k[4] == 1;
    }
}

bool IsNakadeChain(const TuqBoard& board, int stone)
{
    int stones = board.ChainStones(stone);
    if (stones <= 2)
        return true;
    if (stones > 6)
        return false;
    int color = board.Cell(stone);
    int points[6];
    int counts[6];
    int n = 0;
    int s = stone;
    do {
        points[n] = s;
        counts[n] = board.NeighborCount(s, color);
        ++n;
        s = board.NextStone(s);
    } while (s != stone && n < 6);
    return IsNakadeShape(board, points, counts, n);
}

bool IsEnclosedNakadeSlowPath(TuqBoard& board, int stone)
{
    const TuqChain& chain = board.ChainAt(stone);
    int c = board.Cell(stone);
    int opp = 3 - c;
    int s = chain.stones;
    int l = chain.libertyCount;
    if (s + l > 7)
        return false;
    if (s == 1 && l == 2) {
        int a = chain.liberties[0];
        int b = chain.liberties[1];
        if (TuqMove::IsOnePointJump(a, b) && board.NeighborCount(a, opp) == 3 && board.NeighborCount(b, opp) == 3
            && IsTrueEye(board, a, opp) && IsTrueEye(board, b, opp))
            return true;
    }
    // The empty neighbours of each liberty must be the chain's other liberties (tested in full
    // below); the counts reject most chains at once.
    bool open = false;
    for (int i = 0; i < MAX_CHAIN_LIBERTIES; ++i)   // stale slots past the count are masked
        open |= (i < l) & (board.EmptyNeighbors(chain.liberties[i]) > l - 1);
    if (open)
        return false;
    if (!IsNakadeChain(board, stone))
        return false;

    // The chain's stones and liberties: at most 7 points, so a short list serves as marks.
    int marked[8];
    int markedCount = 0;
    auto isMarked = [&](int p) {
        for (int i = 0; i < markedCount; ++i)
            if (marked[i] == p)
                return true;
        return false;
    };
    int enclosing = 0;   // a stone of the single opponent chain met so far
    auto sameEnclosing = [&](int q) {
        if (enclosing == 0) {
            enclosing = q;
            return true;
        }
        return board.IsSameChain(q, enclosing);
    };

    // The opponent stones next to the chain, taken with selections (their colours are random):
    // the first becomes the enclosing stone, and any other chain fails the test after the walk.
    bool foreign = false;
    int t = stone;
    do {
        marked[markedCount++] = t;
        for (int step : NEIGHBOR_STEPS) {
            int q = t + step;
            bool opponent = board.Cell(q) == opp;
            enclosing = SelectIf(opponent & (enclosing == 0), q, enclosing);
            foreign |= opponent & !board.IsSameChain(q, enclosing);
        }
        t = board.NextStone(t);
    } while (t != stone);
    if (foreign)
        return false;
    for (int i = 0; i < l; ++i)
        marked[markedCount++] = chain.liberties[i];
    for (int i = 0; i < l; ++i) {
        int liberty = chain.liberties[i];
        for (int step : NEIGHBOR_STEPS) {
            int q = liberty + step;
            int color = board.Cell(q);
            if (color == c || color == COLOR_EMPTY) {
                if (!isMarked(q))
                    return false;
            } else if (color == opp) {
                if (!sameEnclosing(q))
                    return false;
            }
        }
    }
    return true;
}

bool MakesNakadeShape(TuqBoard& board, int p, int c)
{
    if (board.Cell(p) != COLOR_EMPTY || board.NeighborCount(p, c) == 0)
        return false;
    int points[6];
    int n = 0;
    points[n++] = p;
    int seen[4];
    int seenCount = 0;
    int lastNeighbor = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (board.Cell(q) != c)
            continue;
        lastNeighbor = q;
        int id = board.ChainId(q);
        bool known = false;
        for (int i = 0; i < seenCount; ++i)
            known = known || seen[i] == id;
        if (known)
            continue;
        seen[seenCount++] = id;
        if (n + board.ChainStones(q) > 6)
            return false;
        int s = q;
        do {
            points[n++] = s;
            s = board.NextStone(s);
        } while (s != q);
    }
    if (n <= 2)
        return true;
    if (n == 3 && HasSafeCrossCut(board, lastNeighbor))
        return false;
    int counts[6];
    for (int i = 0; i < n; ++i)
        counts[i] = board.NeighborCount(points[i], c) + (TuqMove::IsAdjacent(points[i], p) ? 1 : 0);
    return IsNakadeShape(board, points, counts, n);
}

bool MakesNakadeSixWith(const TuqBoard& board, int stone, int a, int b)
{
    if (board.ChainStones(stone) != 4)
        return false;
    int color = board.Cell(stone);
    int points[6];
    int n = 0;
    int s = stone;
    do {
        points[n++] = s;
        s = board.NextStone(s);
    } while (s != stone && n < 4);
    points[n++] = a;
    points[n++] = b;
    int counts[6];
    for (int i = 0; i < 6; ++i)
        counts[i] = board.NeighborCount(points[i], color) + (TuqMove::IsAdjacent(points[i], a) ? 1 : 0)
                    + (TuqMove::IsAdjacent(points[i], b) ? 1 : 0);
    return IsNakadeShape(board, points, counts, 6);
}

// ---------------------------------------------------------------------------------------
// Seki points
//
// Case table (B = Black, W = White; kX = liberties of X's move at the point, limit 3;
// sX = size of the chain X's move would make):
//   1  touches both, kB = kW = 1: large chains sharing one more liberty; safe cross-cuts on
//      both sides; or the other liberty of one side is suicide for the other (corner detail)
//   2  touches both, kB = kW = 2, sizes >= 8 against 5: a big chain around a four-stone
//      killing shape that shares all of its three liberties
//   3  an empty neighbour left: not seki
//   4  corner point with two neighbours of one colour, that colour's move in atari, the other's
//      without liberty
//   5  the 2-2 point with a one-liberty move for one side next to a corner
//   6  one side's move without liberty, the other's in atari
//   7  one side's move with two liberties joining two chains, the other's without liberty
//   8  anything else: not seki
// Every case that does not answer falls through to the next.

// Case 1.1 to 1.3. Answers 1 true, 0 false, -1 go on.
static int SekiSharedLastLiberties(TuqBoard& board, int p, int sB, int sW)
{
    if (sB > 3 && sW > 3) {
        bool nB = sB <= 6 && MakesNakadeShape(board, p, COLOR_BLACK);
        bool nW = sW <= 6 && MakesNakadeShape(board, p, COLOR_WHITE);
        if (!nB && !nW) {
            int aB = board.LibertyAfterMoveExcept(p, COLOR_BLACK, POINT_NONE);
            int aW = board.LibertyAfterMoveExcept(p, COLOR_WHITE, POINT_NONE);
            if (aB != POINT_NONE && aB == aW && !MakesNakadeShape(board, aB, COLOR_BLACK)
                && !MakesNakadeShape(board, aB, COLOR_WHITE))
                return 1;
        }
    }
    int black = board.FirstNeighborOfColor(p, COLOR_BLACK);
    int white = board.FirstNeighborOfColor(p, COLOR_WHITE);
    if (HasSafeCrossCut(board, black) && HasSafeCrossCut(board, white))
        return 1;
    // A chain in atari has no other liberty; its 0 never answers suicide.
    int qB = board.OtherLiberty(black, p);
    if (qB != POINT_NONE && board.IsSuicide(qB, COLOR_WHITE)) {
        if (IsCornerPoint(board, qB) && board.ChainSizeAfterMove(qB, COLOR_BLACK) == 3)
            return board.IsSelfAtari(qB, COLOR_BLACK) ? 1 : 0;
        return 1;
    }
    int qW = board.OtherLiberty(white, p);
    if (qW != POINT_NONE && board.IsSuicide(qW, COLOR_BLACK)) {
        if (IsCornerPoint(board, qW) && board.ChainSizeAfterMove(qW, COLOR_WHITE) == 3)
            return board.IsSelfAtari(qW, COLOR_WHITE) ? 1 : 0;
        return 1;
    }
    return -1;
}

// Case 2: big chain g around the four-stone chain h, sharing all three liberties.
static bool SekiBigAroundFour(TuqBoard& board, int g, int h)
{
    const TuqChain& big = board.ChainAt(g);
    const TuqChain& small = board.ChainAt(h);
    if (big.libertyCount != 3 || small.libertyCount != 3 || small.stones != 4 || !IsNakadeChain(board, h))
        return false;
    int l[3] = {big.liberties[0], big.liberties[1], big.liberties[2]};
    for (int liberty : l) {
        if (!board.IsLibertyOfChain(liberty, h))
            return false;
        for (int step : NEIGHBOR_STEPS) {
            int q = liberty + step;
            if (IsStoneColor(board.Cell(q)) && !board.IsSameChain(q, g) && !board.IsSameChain(q, h))
                return false;
        }
    }
    return !MakesNakadeSixWith(board, h, l[0], l[1]) && !MakesNakadeSixWith(board, h, l[0], l[2])
           && !MakesNakadeSixWith(board, h, l[1], l[2]);
}

// Case 4 for side x, which has both neighbours of the corner point p.
static bool SekiInCorner(TuqBoard& board, int p, int x, int kx, int ky)
{
    int y = 3 - x;
    if (board.NeighborCount(p, x) != 2 || kx != 1 || ky != 0)
        return false;
    int a = board.LibertyAfterMoveExcept(p, x, POINT_NONE);
    if (a == POINT_NONE || board.Cell(a) != COLOR_EMPTY)
        return false;
    int k = board.LibertiesAfterMove(a, y, 3);
    if (k == 1)
        return true;
    if (k == 2) {
        int a2 = board.LibertyAfterMoveExcept(a, y, POINT_NONE);
        if (a2 != POINT_NONE && board.Cell(a2) == COLOR_EMPTY && !board.IsSuicide(a2, x)
            && board.AtarisEnemyChain(a2, x))
            return true;
    }
    return false;
}

// Case 5 for side x, whose move at the 2-2 point p has one liberty.
static bool SekiAtTwoTwo(TuqBoard& board, int p, int x)
{
    int y = 3 - x;
    int a = board.LibertyAfterMoveExcept(p, x, POINT_NONE);
    int a2 = board.LibertyAfterMoveExcept(p, y, POINT_NONE);
    if (a == POINT_NONE || a2 == POINT_NONE || board.Cell(a) != COLOR_EMPTY || board.Cell(a2) != COLOR_EMPTY)
        return false;
    if (IsCornerPoint(board, a) && board.IsSelfAtari(a, x) && board.ChainSizeAfterMove(a, x) == 3
        && !board.IsSuicide(a2, x))
        return board.AtarisEnemyChain(a2, x);
    return false;
}

// Case 6 for side x, whose move at p would be in atari (the other side's has no liberty).
static bool SekiBothInAtari(TuqBoard& board, int p, int x)
{
    if (MakesNakadeShape(board, p, x))
        return false;
    int a = board.LibertyAfterMoveExcept(p, x, POINT_NONE);
    if (a == POINT_NONE || board.Cell(a) != COLOR_EMPTY)
        return false;
    return IsAtariAfterMove(board, a, COLOR_BLACK) && IsAtariAfterMove(board, a, COLOR_WHITE);
}

// Case 7 for side x, whose move at p joins two chains with two liberties.
static bool SekiTwoChains(TuqBoard& board, int p, int x)
{
    int y = 3 - x;
    if (MakesNakadeShape(board, p, x))
        return false;
    int first = 0;
    int second = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (board.Cell(q) != x)
            continue;
        if (first == 0) {
            first = q;
        } else if (!board.IsSameChain(q, first)) {
            second = q;
            break;
        }
    }
    if (second == 0)
        return false;
    int t = board.OtherLiberty(first, p);
    int u = board.OtherLiberty(second, p);
    auto bigInAtari = [&](int q) {
        return q != POINT_NONE && board.ChainSizeAfterMove(q, y) > 2 && IsAtariAfterMove(board, q, y);
    };
    auto suicide = [&](int q) { return q != POINT_NONE && board.IsSuicide(q, y); };
    bool atT = bigInAtari(t);
    bool atU = bigInAtari(u);
    if (atT && atU)
        return true;
    if (atT)
        return suicide(u);
    if (atU)
        return suicide(t);
    return false;
}

// A move of colour c at p: its liberties up to 3 (LibertiesAfterMove). Next to no stone of c
// and no empty point, the move's only liberties are the neighbour stones it captures.
static int SekiLiberties(TuqBoard& board, int p, int c)
{
    if (board.NeighborCount(p, c) == 0 && board.EmptyNeighbors(p) == 0) {
        int captures = board.CountEnemyNeighborsInAtari(p, c);
        return captures < 3 ? captures : 3;
    }
    return board.LibertiesAfterMove(p, c, 3);
}

bool IsSekiPointSlowPath(TuqBoard& board, int p)
{
    if (board.Cell(p) != COLOR_EMPTY)
        return false;
    int empties = board.EmptyNeighbors(p);
    if (empties > 1)
        return false;
    bool touchesBoth = board.NeighborCount(p, COLOR_BLACK) > 0 && board.NeighborCount(p, COLOR_WHITE) > 0;
    // With an empty neighbour only cases 1 and 2 can answer, and both need the two colours.
    if (empties > 0 && !touchesBoth)
        return false;
    // Every case needs both counts below 3.
    int kB = SekiLiberties(board, p, COLOR_BLACK);
    if (kB == 3)
        return false;
    int kW = SekiLiberties(board, p, COLOR_WHITE);
    if (kW == 3)
        return false;

    if (touchesBoth && kB == 1 && kW == 1) {
        int sB = board.ChainSizeAfterMove(p, COLOR_BLACK);
        int sW = board.ChainSizeAfterMove(p, COLOR_WHITE);
        int answer = SekiSharedLastLiberties(board, p, sB, sW);
        if (answer >= 0)
            return answer == 1;
    }
    if (touchesBoth && kB == 2 && kW == 2) {
        int sB = board.ChainSizeAfterMove(p, COLOR_BLACK);
        int sW = board.ChainSizeAfterMove(p, COLOR_WHITE);
        int big = 0;
        if (sB >= 8 && sW == 5)
            big = COLOR_BLACK;
        else if (sW >= 8 && sB == 5)
            big = COLOR_WHITE;
        if (big != 0
            && SekiBigAroundFour(board, board.FirstNeighborOfColor(p, big), board.FirstNeighborOfColor(p, 3 - big)))
            return true;
    }
    if (empties > 0)
        return false;
    if (IsCornerPoint(board, p)) {
        if (SekiInCorner(board, p, COLOR_WHITE, kW, kB) || SekiInCorner(board, p, COLOR_BLACK, kB, kW))
            return true;
    }
    const PointGeometry& g = board.geometry[p];
    if (g.lineA == 2 && g.lineB == 2) {
        if (kB == 1 && kW == 2)
            return SekiAtTwoTwo(board, p, COLOR_BLACK);
        if (kW == 1 && kB == 2)
            return SekiAtTwoTwo(board, p, COLOR_WHITE);
    }
    if (kB == 0 && kW == 1)
        return SekiBothInAtari(board, p, COLOR_WHITE);
    if (kW == 0 && kB == 1)
        return SekiBothInAtari(board, p, COLOR_BLACK);
    if (kB == 2 && kW == 0)
        return SekiTwoChains(board, p, COLOR_BLACK);
    if (kW == 2 && kB == 0)
        return SekiTwoChains(board, p, COLOR_WHITE);
    return false;
}

// ---------------------------------------------------------------------------------------
// Seki shapes

// Step 5 for one inner chain: its liberties other than j touch nothing foreign. Counts the
// stray inner-colour stones on the diagonals and notes a first-line stone.
static bool InnerChainIsClosed(TuqBoard& board, int chain, int inner, int second, int j, int ic,
                               int& stray, bool& firstLine)
{
    const TuqChain& ch = board.ChainAt(chain);
    int liberties = ch.libertyCount;
    int stones = ch.stones;
    int l[MAX_CHAIN_LIBERTIES];
    for (int i = 0; i < liberties; ++i)
        l[i] = ch.liberties[i];
    auto isStray = [&](int q) {
        return board.Cell(q) == ic && !board.IsSameChain(q, inner) && (second == 0 || !board.IsSameChain(q, second));
    };
    for (int i = 0; i < liberties; ++i) {
        int liberty = l[i];
        if (liberty == j)
            continue;
        if (j == 0 && (liberties == 2 || (liberties == 3 && stones <= 3)) && MakesNakadeShape(board, liberty, ic))
            return false;
        for (int step : NEIGHBOR_STEPS) {
            int q = liberty + step;
            int color = board.Cell(q);
            if (color == ic && !board.IsSameChain(q, chain))
                return false;
            if (color == COLOR_EMPTY && !board.IsLibertyOfChain(q, chain))
                return false;
        }
        for (int step : DIAGONAL_STEPS)
            if (isStray(liberty + step))
                ++stray;
    }
    int s = chain;
    do {
        for (int step : DIAGONAL_STEPS)
            if (isStray(s + step))
                ++stray;
        if (IsFirstLine(board, s))
            firstLine = true;
        s = board.NextStone(s);
    } while (s != chain);
    return true;
}

bool IsSekiShapeSlowPath(TuqBoard& board, int p)
{
    if (board.Cell(p) != COLOR_EMPTY || board.EmptyNeighbors(p) > 1 || board.NeighborCount(p, COLOR_BLACK) == 0
        || board.NeighborCount(p, COLOR_WHITE) == 0)
        return false;

    // 1. Up to two chains per colour around the point, and its empty neighbour.
    int chains[3][2] = {};
    int chainCount[3] = {};
    int v = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        int color = board.Cell(q);
        if (color == COLOR_EMPTY) {
            v = q;
        } else if (IsStoneColor(color)) {
            bool known = false;
            for (int i = 0; i < chainCount[color]; ++i)
                known = known || board.IsSameChain(q, chains[color][i]);
            if (known)
                continue;
            if (chainCount[color] == 2)
                return false;
            chains[color][chainCount[color]++] = q;
        }
    }
    if (chainCount[COLOR_BLACK] == 2 && chainCount[COLOR_WHITE] == 2)
        return false;
    int mainChain[3] = {};
    for (int color = COLOR_WHITE; color <= COLOR_BLACK; ++color) {
        for (int i = 0; i < chainCount[color]; ++i)
            if (board.ChainAt(chains[color][i]).libertyCount == 1)
                return false;
        mainChain[color] = chains[color][0];
        if (chainCount[color] == 2 && board.ChainStones(chains[color][0]) == 1)
            mainChain[color] = chains[color][1];
    }

    // 2. The empty neighbour is closed by the main chains.
    if (v != 0) {
        for (int step : NEIGHBOR_STEPS) {
            int q = v + step;
            if (q == p)
                continue;
            int color = board.Cell(q);
            if (color == COLOR_BORDER)
                continue;
            if (IsStoneColor(color) && board.IsSameChain(q, mainChain[color]))
                continue;
            return false;
        }
    }

    // 3. The inner chain: a small killing shape; White's takes precedence.
    int inner = 0;
    for (int color : {COLOR_BLACK, COLOR_WHITE}) {
        int m = mainChain[color];
        if (chainCount[color] == 1 && board.ChainAt(m).libertyCount <= 3 && IsNakadeChain(board, m))
            inner = m;
    }
    if (inner == 0 || board.ChainAt(inner).libertyCount == 1)
        return false;
    int ic = board.Cell(inner);
    int oc = 3 - ic;

    // 4. A liberty where the outer side cannot play, shared with a second inner chain.
    int j = 0;
    {
        const TuqChain& ch = board.ChainAt(inner);
        for (int i = 0; i < ch.libertyCount; ++i)
            if (board.IsSuicide(ch.liberties[i], oc)) {
                j = ch.liberties[i];
                break;
            }
    }
    int second = 0;
    if (j != 0) {
        if (!MakesNakadeShape(board, j, ic))
            return false;
        for (int step : NEIGHBOR_STEPS) {
            int q = j + step;
            if (board.Cell(q) != ic || board.IsSameChain(q, inner))
                continue;
            if (second == 0)
                second = q;
            else if (!board.IsSameChain(q, second))
                return false;
        }
        if (second == 0 || board.ChainAt(second).libertyCount > 3 || !IsNakadeChain(board, second))
            return false;
    } else if (board.ChainStones(inner) <= 2) {
        return false;
    }

    // 5 and 6. Both inner chains closed; no stray stones around a first-line chain.
    for (int chain : {inner, second}) {
        if (chain == 0)
            continue;
        int stray = 0;
        bool firstLine = false;
        if (!InnerChainIsClosed(board, chain, inner, second, j, ic, stray, firstLine))
            return false;
        if (firstLine && stray > 0)
            return false;
    }
    if (j == 0 && IsFirstLine(board, p) && chainCount[oc] == 2 && IsCapturingMove(board, p, chains[oc][1]))
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Filters

bool IsNextToEnclosedNakade(TuqBoard& board, int p, int c)
{
    int opp = 3 - c;
    if (board.Cell(p) != COLOR_EMPTY)
        return false;
    int empties = board.EmptyNeighbors(p);
    if (empties > 1 || board.NeighborCount(p, opp) != 1)
        return false;
    if (board.QuickLibertiesAfterMove(p, opp) > 1)
        return false;
    int own = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (board.Cell(q) != c)
            continue;
        if (own == 0)
            own = q;
        else if (!board.IsSameChain(q, own))
            return false;
    }
    int enemy = board.FirstNeighborOfColor(p, opp);
    if (!IsEnclosedNakade(board, enemy))
        return false;
    if (empties == 0)
        return true;
    int e = board.FirstEmptyNeighbor(p);
    if (board.EmptyNeighbors(e) != 1 || board.NeighborCount(e, opp) != 1)
        return false;
    if (board.LibertyAfterMoveExcept(p, opp, POINT_NONE) != e)
        return false;
    // With no own chain at the point, stone 0 asks for any own chain at all.
    return board.NeighborChainOfColor(e, c, own) == 0 && board.NeighborChainOfColor(e, opp, enemy) == 0;
}

bool IsHopelessExtension(TuqBoard& board, int p, int c)
{
    return board.HasNeighborOfColorInAtari(p, c) && board.ChainSizeAfterMove(p, c) > 3
           && !board.HasEnemyNeighborInAtari(p, c) && !IsSafeMove(board, p, c) && !MakesNakadeShape(board, p, c);
}

bool IsTwoLibertyChainApproach(TuqBoard& board, int p, int c)
{
    int opp = 3 - c;
    if (board.Cell(p) != COLOR_EMPTY || board.EmptyNeighbors(p) != 3 || board.NeighborCount(p, opp) != 1)
        return false;
    int o = board.FirstNeighborOfColor(p, opp);
    const TuqChain& chain = board.ChainAt(o);
    if (chain.libertyCount != 2 || chain.stones <= 3 || board.EmptyNeighbors(o) != 2)
        return false;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (board.Cell(q) == COLOR_EMPTY && board.NeighborCount(q, c) >= 2)
            return false;
    }
    if (board.LibertiesAfterMove(board.OtherLiberty(o, p), opp, 3) < 3)
        return false;
    if (CaptureMove(board, o) != 0)
        return false;

    PointList touching;
    board.ListAdjacentEnemyChains(o, touching);
    int lone[MAX_CHAINS];
    int loneCount = 0;
    for (int i = 0; i < touching.count; ++i) {
        const TuqChain& t = board.ChainAt(touching[i]);
        if (t.stones == 1 && t.libertyCount == 2)
            lone[loneCount++] = touching[i];
    }
    if (loneCount < 3)
        return false;
    for (int i = 0; i < loneCount; ++i) {
        const TuqChain& t = board.ChainAt(lone[i]);
        for (int k = 0; k < 2; ++k) {
            int l = t.liberties[k];
            if (!board.IsSelfAtari(l, opp) && board.IsDoubleAtari(l, opp))
                return true;
        }
    }
    return false;
}

bool IsEdgeReplyPoint(TuqBoard& board, int p, int ref, int c)
{
    int opp = 3 - c;
    if (board.Cell(p) != COLOR_EMPTY)
        return false;
    int inward = -board.geometry[p].stepA;   // the same frame for every point read
    if (board.Cell(p + inward) != c)
        return false;
    int i = ref + inward;
    int n = ref + (ref - p);
    int atI = board.Cell(i);
    int atRef = board.Cell(ref);
    if (atI == opp && CaptureMove(board, i) == 0)
        return true;
    if (atI == c && atRef == opp) {
        if (board.Cell(n) == opp)
            return IsSafeMove(board, p, opp);
        if (board.Cell(n + inward) == opp)
            return !(board.ChainAt(ref).libertyCount == 1 && board.ChainSizeAfterMove(p, opp) > 2);
    }
    if (atI != COLOR_EMPTY || atRef != COLOR_EMPTY)
        return false;
    int atN = board.Cell(n);
    if (atN == COLOR_EMPTY && board.Cell(n + inward) == opp && board.ChainAt(n + inward).libertyCount > 3)
        return true;
    return atN == opp && board.ChainAt(n).libertyCount > 2;
}

int FindSafeEdgeLiberty(TuqBoard& board, int stone)
{
    int c = board.Cell(stone);
    int opp = 3 - c;
    const TuqChain& chain = board.ChainAt(stone);
    if (chain.libertyCount >= 4)
        return 0;
    int liberties[4];
    int count = chain.libertyCount;
    for (int i = 0; i < count; ++i)
        liberties[i] = chain.liberties[i];
    for (int i = 0; i < count; ++i) {
        int d = liberties[i];
        const PointGeometry& g = board.geometry[d];
        if (g.lineA != 1 || g.lineB == 1)
            continue;
        if (board.QuickLibertiesAfterMove(d, c) < 2)
            continue;
        int inward = -g.stepA;
        if (board.Cell(d + inward) != opp)
            continue;
        int e = d - g.stepB;
        if (board.Cell(e) == c && board.IsSameChain(e, stone))
            e = d + g.stepB;
        bool support = board.Cell(e) == c
                       || (board.Cell(e + inward) == c && board.ChainAt(e + inward).libertyCount > 1);
        if (support && IsSafeMove(board, d, c))
            return d;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Replacement of a self-atari

// The best capture of an opponent chain in atari next to the chain of own stone: the most
// stones, a capture that is itself a self-atari counting least; the first of equals wins.
static int BestCaptureAround(TuqBoard& board, int stone, int c, int ko)
{
    PointList enemies;
    board.ListAdjacentEnemyChains(stone, enemies);
    int best = 0;
    int bestPoint = 0;
    for (int i = 0; i < enemies.count; ++i) {
        const TuqChain& e = board.ChainAt(enemies[i]);
        if (e.libertyCount != 1)
            continue;
        int l = e.liberties[0];
        if (l == ko)
            continue;
        int score = board.IsSelfAtari(l, c) ? 1 : e.stones + 1;
        if (score > best) {
            best = score;
            bestPoint = l;
        }
    }
    return best > 0 ? bestPoint : 0;
}

int ReplaceSelfAtariMove(TuqBoard& board, int p, int c)
{
    if (board.Cell(p) != COLOR_EMPTY)
        return 0;
    int liberties = board.LibertiesAfterMove(p, c, 2);
    if (liberties >= 2)
        return 0;
    int opp = 3 - c;
    int ko = board.KoPoint();

    if (liberties == 0) {
        // Take a liberty from an opponent chain that shares this point.
        int remembered = 0;
        for (int step : NEIGHBOR_STEPS) {
            int q = p + step;
            if (board.Cell(q) != opp || board.ChainAt(q).libertyCount != 2)
                continue;
            int l = board.OtherLiberty(q, p);
            if (l == POINT_NONE || l == ko)
                continue;
            if (IsSafeMove(board, l, c))
                return l;
            if (board.IsKoCaptureMove(l, c) || board.IsSelfAtariIntoOwnEye(l, c))
                remembered = l;
        }
        return remembered;
    }

    // Own chains in atari: capture something next to them.
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (board.Cell(q) == c && board.ChainAt(q).libertyCount == 1) {
            int capture = BestCaptureAround(board, q, c, ko);
            if (capture != 0)
                return capture;
        }
    }
    // Own chains with two liberties: capture, or extend at the other liberty; or an empty
    // neighbour that connects out with more liberties.
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        int color = board.Cell(q);
        if (color == c && board.ChainAt(q).libertyCount == 2) {
            int capture = BestCaptureAround(board, q, c, ko);
            if (capture != 0)
                return capture;
            int l = board.OtherLiberty(q, p);
            if (l == POINT_NONE || l == ko)
                continue;
            int k = board.LibertiesAfterMove(l, c, 3);
            if (k > 2)
                return l;
            if (k == 2) {
                for (int s2 : NEIGHBOR_STEPS) {
                    int r = l + s2;
                    if (board.Cell(r) != opp)
                        continue;
                    const TuqChain& e = board.ChainAt(r);
                    if (e.libertyCount == 2 && (e.liberties[0] == p || e.liberties[1] == p))
                        return l;
                }
            }
        } else if (color == COLOR_EMPTY && q != ko && board.NeighborCount(q, c) > 0) {
            if (board.LibertiesAfterMove(q, c, 3) > 2)
                return q;
        }
    }
    return 0;
}
