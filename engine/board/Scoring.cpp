#include "board/Scoring.h"

#include "board/TacticReader.h"
#include "board/TacticalQueries.h"

int WinnerOfScore(double score)
{
    if (score > SCORE_EPSILON)
        return COLOR_BLACK;
    if (score < -SCORE_EPSILON)
        return COLOR_WHITE;
    return 0;
}

// The final term of both counts: prisoners under territory scoring, stones on the board
// under area scoring (with the handicap as extra komi when the flag asks for it).
static double FinishScore(const TuqBoard& board, int sum)
{
    const TuqPosition& pos = board.position;
    if (board.territoryScoring)
        return pos.blackPrisoners + sum - pos.whitePrisoners - static_cast<double>(board.komi);
    double score = pos.blackStones + sum - pos.whiteStones - static_cast<double>(board.komi);
    if (board.handicapInAreaKomi)
        score -= board.handicap;
    return score;
}

// Owner of an empty point from its neighbours alone: 2, 1 or 0.
static int NeighborOwner(const TuqBoard& board, int p)
{
    bool black = board.NeighborCount(p, COLOR_BLACK) > 0;
    bool white = board.NeighborCount(p, COLOR_WHITE) > 0;
    if (black && !white)
        return COLOR_BLACK;
    if (white && !black)
        return COLOR_WHITE;
    return 0;
}

double PlayoutScore(TuqBoard& board) { return PlayoutScore(board, nullptr); }

double PlayoutScore(TuqBoard& board, int* owners)
{
    const TuqPosition& pos = board.position;
    int sum = 0;
    for (int i = 0; i < pos.emptyCount; ++i) {
        int p = pos.emptyPoints[i];
        int owner = NeighborOwner(board, p);
        if (owner != 0 && board.territoryScoring && IsSekiPoint(board, p))
            owner = 0;
        if (owners != nullptr)
            owners[p] = owner;
        if (owner != 0)
            sum += owner == COLOR_BLACK ? 1 : -1;
    }
    return FinishScore(board, sum);
}

int PlayoutWinner(TuqBoard& board, int offset) { return WinnerOfScore(PlayoutScore(board) + offset); }

int PointOwner(TuqBoard& board, int p)
{
    int color = board.Cell(p);
    if (color != COLOR_EMPTY)
        return color;   // a stone, or the border code for every cell off the board
    if (board.territoryScoring && IsSekiPoint(board, p))
        return 0;
    return NeighborOwner(board, p);
}

// One empty region: its size, the point it was found from, and the colours it touches.
struct EmptyRegion {
    int size;
    int first;
    bool black;
    bool white;
};

// Calls visit(region) for every maximal orthogonally connected set of empty points, found
// by a depth-first fill from each unvisited point in the order of the empty-point list.
template <typename Visit>
static void ForEachEmptyRegion(const TuqBoard& board, Visit visit)
{
    const TuqPosition& pos = board.position;
    bool visited[BOARD_CELLS] = {};
    int stack[MAX_EMPTY_POINTS];
    for (int i = 0; i < pos.emptyCount; ++i) {
        int seed = pos.emptyPoints[i];
        if (visited[seed])
            continue;
        EmptyRegion region{0, seed, false, false};
        int top = 0;
        visited[seed] = true;
        stack[top++] = seed;
        while (top > 0) {
            int p = stack[--top];
            ++region.size;
            region.black = region.black || board.NeighborCount(p, COLOR_BLACK) > 0;
            region.white = region.white || board.NeighborCount(p, COLOR_WHITE) > 0;
            for (int step : NEIGHBOR_STEPS) {
                int q = p + step;
                if (pos.cell[q] == COLOR_EMPTY && !visited[q]) {
                    visited[q] = true;
                    stack[top++] = q;
                }
            }
        }
        if (!visit(region))
            return;
    }
}

double RegionScore(TuqBoard& board)
{
    int sum = 0;
    ForEachEmptyRegion(board, [&](const EmptyRegion& region) {
        if (region.black == region.white)
            return true;   // both colours or neither: nobody's
        if (board.territoryScoring && region.size <= 2 && IsSekiPoint(board, region.first))
            return true;
        sum += region.black ? region.size : -region.size;
        return true;
    });
    return FinishScore(board, sum);
}

int WinnerByRegions(TuqBoard& board) { return WinnerOfScore(RegionScore(board)); }

// Captures, on the copy, the chain of every listed point that still holds a stone there.
static void RemoveDeadChains(TuqBoard& copy, const PointList& dead)
{
    for (int i = 0; i < dead.count; ++i) {
        int p = dead[i];
        if (TuqMove::IsInBox(p) && (copy.Cell(p) == COLOR_BLACK || copy.Cell(p) == COLOR_WHITE))
            copy.CaptureChain(p);
    }
}

double ScoreWithDeadStonesRemoved(const TuqBoard& board, const PointList& dead)
{
    TuqBoard copy(board);
    RemoveDeadChains(copy, dead);
    return RegionScore(copy);
}

int WinnerWithDeadStonesRemoved(const TuqBoard& board, const PointList& dead)
{
    return WinnerOfScore(ScoreWithDeadStonesRemoved(board, dead));
}

bool IsScoreSettled(const TuqBoard& board, const PointList& dead)
{
    TuqBoard copy(board);
    RemoveDeadChains(copy, dead);
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        int color = copy.Cell(p);
        if ((color == COLOR_BLACK || color == COLOR_WHITE) && copy.IsKoStone(p))
            return false;   // a ko is still open
    }
    bool settled = true;
    ForEachEmptyRegion(copy, [&](const EmptyRegion& region) {
        if (region.black && region.white && !IsSekiPoint(copy, region.first)) {
            settled = false;   // a contested gap remains
            return false;
        }
        return true;
    });
    return settled;
}

// ---------------------------------------------------------------------------------------
// Capturing races

// A chain whose fate the runs leave open and that can live or fight on its own terms.
static bool IsRaceCandidate(TuqBoard& board, int anchor, int runs, const int* balance)
{
    int window = (4 * runs) / 5;
    int own = balance[anchor];
    if (board.ChainStones(anchor) < 3 || own < -window || own > window)
        return false;
    return HasSafeCrossCut(board, anchor) || TouchesTwoEdges(board, anchor);
}

// Partners both ways, and the same partner for the chains beyond the liberties that the
// opponent cannot fill.
static void PairChains(TuqBoard& board, int black, int white)
{
    board.ChainAt(black).partner = white;
    board.ChainAt(white).partner = black;
    PointList liberties;
    board.ListLiberties(black, liberties);
    for (int i = 0; i < liberties.count; ++i) {
        int l = liberties[i];
        if (board.IsSuicide(l, COLOR_WHITE)) {
            int other = board.NeighborChainOfColor(l, COLOR_BLACK, black);
            if (other != 0)
                board.ChainAt(other).partner = white;
        }
    }
    board.ListLiberties(white, liberties);
    for (int i = 0; i < liberties.count; ++i) {
        int l = liberties[i];
        if (board.IsSuicide(l, COLOR_BLACK)) {
            int other = board.NeighborChainOfColor(l, COLOR_WHITE, white);
            if (other != 0)
                board.ChainAt(other).partner = black;
        }
    }
}

void PairCapturingRaces(TuqBoard& board, int runs, const int* balance)
{
    const int near = runs / 20;
    const ChainTable& table = board.position.chains;
    for (int id = 0; id < table.chainsUsed; ++id) {
        int black = table.chains[id].anchor;   // 0 for a released id: a border cell
        if (board.Cell(black) != COLOR_BLACK || !IsRaceCandidate(board, black, runs, balance))
            continue;
        int ownBlack = balance[black];
        PointList whites;
        board.ListAdjacentEnemyChains(black, whites);
        for (int i = 0; i < whites.count; ++i) {
            int white = whites[i];
            int ownWhite = balance[white];
            if (ownWhite <= ownBlack - near || ownWhite >= ownBlack + near)
                continue;
            if (IsRaceCandidate(board, white, runs, balance))
                PairChains(board, black, white);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Chain distance

std::vector<int> ChainDistanceMap(const TuqBoard& board)
{
    constexpr int UNREACHED = 99;
    std::vector<int> distance(BOARD_CELLS, UNREACHED);
    int last = board.LastMove();
    if (!TuqMove::IsInBox(last) || board.Cell(last) == COLOR_BORDER)
        return distance;

    auto isStone = [&](int p) { return board.Cell(p) == COLOR_BLACK || board.Cell(p) == COLOR_WHITE; };
    // Every anchor enters the queue once, since only an unreached entry is queued.
    int queue[BOARD_CELLS];
    int head = 0;
    int tail = 0;
    auto seed = [&](int p) {
        if (distance[p] == UNREACHED) {
            distance[p] = 0;
            queue[tail++] = p;
        }
    };
    int mover = board.Cell(last);
    if (isStone(last)) {
        for (int step : NEIGHBOR_STEPS) {
            int q = last + step;
            if (board.Cell(q) == 3 - mover)
                seed(board.ChainAnchor(q));
        }
        seed(board.ChainAnchor(last));
    } else {
        seed(last);
    }

    while (head < tail) {
        int x = queue[head++];
        int h = distance[x];
        int s = x;
        do {
            distance[s] = h;
            for (int step : NEIGHBOR_STEPS) {
                int q = s + step;
                int color = board.Cell(q);
                if (color == COLOR_BORDER)
                    continue;
                int entry = color == COLOR_EMPTY ? q : board.ChainAnchor(q);
                if (distance[entry] != UNREACHED)
                    continue;
                distance[entry] = h + 1;
                if (color != COLOR_EMPTY)
                    queue[tail++] = entry;   // empty points are never expanded
            }
            s = isStone(x) ? board.NextStone(s) : x;
        } while (s != x);
    }
    return distance;
}

std::string ChainDistanceText(const TuqBoard& board)
{
    std::vector<int> distance = ChainDistanceMap(board);
    std::string text;
    for (int row = board.size - 1; row >= 0; --row) {
        for (int column = 0; column < board.size; ++column) {
            int d = distance[TuqMove::FromColumnRow(column, row)];
            text += " \"";
            if (d < 99)
                text += std::to_string(d);
            text += '"';
        }
        if (row > 0)
            text += '\n';
    }
    return text;
}
