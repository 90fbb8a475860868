// Read-only questions about a position. None of them changes the position; the ones that
// mark use mark buffer 1 (ListLiberties, ListAdjacentEnemyChains) or mark buffer 2
// (LibertiesAfterMove), and the readers nest them by that split. The hot ones sort a
// point's neighbours out with masks and selections rather than branches: the colours are
// random, so such branches are mostly mispredicted, which costs far more than the extra
// instructions.

#include "board/TuqBoard.h"

#include <bit>

#include "board/SelectIf.h"

// Whether the short list holds the value (chain ids or points).
static inline bool ContainsId(const int* list, int count, int value)
{
    for (int i = 0; i < count; ++i)
        if (list[i] == value)
            return true;
    return false;
}

bool TuqBoard::IsStone(int p) const
{
    if (!TuqMove::IsInBox(p))
        return false;
    int color = position.cell[p];
    return color == COLOR_WHITE || color == COLOR_BLACK;
}

bool TuqBoard::IsSameChainChecked(int a, int b) const
{
    return IsStone(a) && IsStone(b) && position.chains.chainOf[a] == position.chains.chainOf[b];
}

bool TuqBoard::IsLibertyOfChain(int p, int stone) const
{
    if (position.cell[p] != COLOR_EMPTY)
        return false;
    const TuqChain& chain = ChainAt(stone);
    if (chain.libertyCount < MAX_CHAIN_LIBERTIES) {
        for (int i = 0; i < chain.libertyCount; ++i)
            if (chain.liberties[i] == p)
                return true;
        return false;
    }
    // Five or more: the list may not hold p, so look for a stone of the chain next to it.
    int color = position.cell[stone];
    int id = position.chains.chainOf[stone];
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (position.cell[q] == color && position.chains.chainOf[q] == id)
            return true;
    }
    return false;
}

// ---- Neighbour scans ----

int TuqBoard::FirstEmptyNeighbor(int p) const
{
    for (int step : NEIGHBOR_STEPS)
        if (position.cell[p + step] == COLOR_EMPTY)
            return p + step;
    return 0;
}

int TuqBoard::FirstEmptyNeighborExcept(int p, int excluded) const
{
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (q != excluded && position.cell[q] == COLOR_EMPTY)
            return q;
    }
    return 0;
}

int TuqBoard::FirstNeighborOfColor(int p, int c) const
{
    for (int step : NEIGHBOR_STEPS)
        if (position.cell[p + step] == c)
            return p + step;
    return 0;
}

int TuqBoard::NeighborChainOfColor(int p, int c, int stone) const
{
    const ChainTable& table = position.chains;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (position.cell[q] != c)
            continue;
        if (stone == 0 || table.chainOf[q] != table.chainOf[stone])
            return ChainAt(q).anchor;
    }
    return 0;
}

int TuqBoard::FirstKoStoneNeighbor(int p) const
{
    for (int step : NEIGHBOR_STEPS)
        if (IsKoStoneAt(p + step))
            return p + step;
    return 0;
}

// ---- Liberties and chains ----

int TuqBoard::OtherLiberty(int stone, int p) const
{
    const TuqChain& chain = ChainAt(stone);
    for (int i = 0; i < chain.libertyCount; ++i)
        if (chain.liberties[i] != p)
            return chain.liberties[i];
    return 0;
}

int TuqBoard::OtherLiberty2(int stone, int p, int q) const
{
    const TuqChain& chain = ChainAt(stone);
    for (int i = 0; i < chain.libertyCount; ++i) {
        int x = chain.liberties[i];
        if (x != p && x != q)
            return x;
    }
    return 0;
}

void TuqBoard::ListLiberties(int stone, PointList& list)
{
    list.Clear();
    const TuqChain& chain = ChainAt(stone);
    if (chain.libertyCount < MAX_CHAIN_LIBERTIES) {
        for (int i = 0; i < chain.libertyCount; ++i)
            list.Add(chain.liberties[i]);
        return;
    }
    // Five or more: the list holds only five, so walk the stones.
    const TuqPosition& pos = position;
    mark1.NewMarking();
    int s = stone;
    do {
        if (pos.neighborCounts[COLOR_EMPTY][s] > 0) {
            for (int step : NEIGHBOR_STEPS) {
                int q = s + step;
                if (pos.cell[q] == COLOR_EMPTY && mark1.TryMark(q))
                    list.Add(q);
            }
        }
        s = pos.nextStone[s];
    } while (s != stone);
}

void TuqBoard::ListAdjacentEnemyChains(int stone, PointList& list)
{
    const TuqPosition& pos = position;
    const int* cell = pos.cell;
    const ChainTable& table = pos.chains;
    int opponent = 3 - cell[stone];
    // Chains are marked by id, which names a live chain as its anchor does; the neighbours are
    // taken with selections (their colours are random), each anchor written to the next free
    // slot, which only a new chain keeps. Every cell carries some valid chain id.
    mark1.NewMarking();
    const unsigned generation = mark1.generation;   // in a local: the marks cannot change it
    unsigned* marks = mark1.marks;
    int count = 0;
    int s = stone;
    do {
        if (pos.neighborCounts[opponent][s] > 0) {
            for (int step : NEIGHBOR_STEPS) {
                int q = s + step;
                bool enemy = cell[q] == opponent;
                int id = table.chainOf[q];
                unsigned old = marks[id];
                marks[id] = SelectIf(enemy, generation, old);
                list.points[count] = table.chains[id].anchor;
                count += enemy & (old != generation);
            }
        }
        s = pos.nextStone[s];
    } while (s != stone);
    list.count = count;
}

void TuqBoard::AppendChainStones(int stone, int limit, PointList& list) const
{
    int s = stone;
    for (int k = 0; k < limit && list.count < BOARD_CELLS; ++k) {
        list.Add(s);
        s = position.nextStone[s];
        if (s == stone)
            break;
    }
}

bool TuqBoard::AreChainsAdjacent(int a, int b)
{
    if (!IsStone(a) || !IsStone(b))
        return false;
    PointList enemies;
    ListAdjacentEnemyChains(a, enemies);
    int id = position.chains.chainOf[b];
    for (int anchor : enemies)
        if (position.chains.chainOf[anchor] == id)
            return true;
    return false;
}

// ---- Atari tests for a move of colour c at an empty point p ----

bool TuqBoard::AtarisEnemyChain(int p, int c) const
{
    int opponent = 3 - c;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (position.cell[q] == opponent && ChainAt(q).libertyCount == 2)
            return true;
    }
    return false;
}

bool TuqBoard::IsDoubleAtari(int p, int c) const
{
    int opponent = 3 - c;
    int first = -1;   // chain id of the first two-liberty neighbour
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (position.cell[q] != opponent || ChainAt(q).libertyCount != 2)
            continue;
        int id = position.chains.chainOf[q];
        if (first < 0)
            first = id;
        else if (id != first)
            return true;
    }
    return false;
}

bool TuqBoard::HasEnemyNeighborInAtari(int p, int c) const
{
    return HasNeighborOfColorInAtari(p, 3 - c);
}

bool TuqBoard::HasNeighborOfColorInAtari(int p, int c) const
{
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (position.cell[q] == c && ChainAt(q).libertyCount == 1)
            return true;
    }
    return false;
}

bool TuqBoard::HasWeakEnemyNeighbor(int p, int c) const
{
    int opponent = 3 - c;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (position.cell[q] == opponent && ChainAt(q).libertyCount <= 2)
            return true;
    }
    return false;
}

int TuqBoard::CountEnemyNeighborsInAtari(int p, int c) const
{
    int opponent = 3 - c;
    int count = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (position.cell[q] == opponent && ChainAt(q).libertyCount == 1)
            ++count;
    }
    return count;
}

// The stones of the distinct neighbour chains of a colour, those in atari only when asked: the
// neighbours are taken with masks, not branches (their colours are random), each chain at its
// first neighbour. Every cell carries some valid chain id, a stale one when empty.
static int StonesOfNeighborChains(const TuqPosition& pos, int p, int color, bool onlyInAtari)
{
    const ChainTable& table = pos.chains;
    int id[4];
    bool take[4];
    int stones = 0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        int q = p + NEIGHBOR_STEPS[i];
        id[i] = table.chainOf[q];
        const TuqChain& chain = table.chains[id[i]];
        take[i] = (pos.cell[q] == color) & (!onlyInAtari | (chain.libertyCount == 1));
        bool first = take[i];
        for (int j = 0; j < i; ++j)
            first &= !(take[j] & (id[j] == id[i]));
        stones += int{first} * chain.stones;
    }
    return stones;
}

int TuqBoard::CountCapturedStones(int p, int c)
{
    return StonesOfNeighborChains(position, p, 3 - c, true);
}

int TuqBoard::ChainSizeAfterMove(int p, int c)
{
    if (position.neighborCounts[c][p] == 0)
        return 1;
    return 1 + StonesOfNeighborChains(position, p, c, false);
}

// ---- Liberties after a move ----

int TuqBoard::QuickLibertiesAfterMoveSlowPath(int p, int c) const
{
    const TuqPosition& pos = position;
    int opponent = 3 - c;
    int liberty = 0;
    int joined[4];
    int joinedCount = 0;
    int captured = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        int color = pos.cell[q];
        if (color == COLOR_EMPTY) {
            if (liberty == 0)
                liberty = q;
            else if (q != liberty)
                return 2;
        } else if (color == c) {
            const TuqChain& chain = ChainAt(q);
            if (chain.libertyCount > 2)
                return 2;
            for (int i = 0; i < chain.libertyCount; ++i) {
                int x = chain.liberties[i];
                if (x == p)
                    continue;
                if (liberty == 0)
                    liberty = x;
                else if (x != liberty)
                    return 2;
            }
            joined[joinedCount++] = pos.chains.chainOf[q];
        } else if (color == opponent && ChainAt(q).libertyCount == 1) {
            if (liberty == 0)
                liberty = q;
            else if (q != liberty)
                return 2;
            captured = q;
        }
    }
    if (joinedCount > 0 && captured != 0) {
        // A captured stone away from p that touches a joined chain becomes a second liberty.
        for (int s = pos.nextStone[captured]; s != captured; s = pos.nextStone[s]) {
            if (s == liberty)
                continue;
            for (int step : NEIGHBOR_STEPS) {
                int r = s + step;
                if (pos.cell[r] != c)
                    continue;
                int id = pos.chains.chainOf[r];
                for (int k = 0; k < joinedCount; ++k)
                    if (joined[k] == id)
                        return 2;
            }
        }
    }
    return liberty != 0 ? 1 : 0;
}

int TuqBoard::LibertiesAfterMove(int p, int c, int limit)
{
    const TuqPosition& pos = position;
    const int* cell = pos.cell;
    const ChainTable& table = pos.chains;
    int empties = pos.neighborCounts[COLOR_EMPTY][p];
    if (empties >= limit)
        return limit;
    if (empties == 4)
        return 4;
    // The answer is the number of distinct points found, capped at the limit, whatever the
    // order they are found in: the empty neighbours, each neighbour stone that would be
    // captured, and the listed liberties of the joined chains that are neither p nor an
    // empty neighbour. The neighbours are sorted out with selections instead of branches (their
    // colours are random); every cell carries some valid chain id, a stale one when empty.
    int opponent = 3 - c;
    int id[4];
    unsigned own = 0;   // one bit per neighbour holding c
    int captured[4];
    int capturedCount = 0;
    bool over = false;   // a joined chain alone reaches the limit
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        int q = p + NEIGHBOR_STEPS[i];
        int color = cell[q];
        id[i] = table.chainOf[q];
        int liberties = table.chains[id[i]].libertyCount;
        bool mine = color == c;
        own |= unsigned{mine} << i;
        over |= mine & (liberties > limit);
        captured[capturedCount] = q;
        capturedCount += (color == opponent) & (liberties == 1);
    }
    int n = empties + capturedCount;
    if (over || n >= limit)
        return limit;
    if (own == 0)
        return n;
    // Marks for p and its neighbours: the empty ones count already, the captured stones must not
    // count again below, and marks on the other stones are never asked for (a neighbour stone
    // of a captured chain is captured itself).
    mark2.NewMarking();
    const unsigned generation = mark2.generation;   // in a local: the marks cannot change it
    unsigned* marks = mark2.marks;
    marks[p] = generation;
#pragma GCC unroll 4
    for (int step : NEIGHBOR_STEPS)
        marks[p + step] = generation;
    // The joined chains' listed liberties; a chain met at two neighbours finds its liberties
    // marked the second time, so the chains need no sorting out. All five slots are read (those
    // past the count hold stale points), and only the listed ones count and are marked: a fixed
    // loop instead of one that ends on the random count.
    int joined[4];   // chain ids, possibly repeated
    int joinedCount = 0;
    for (unsigned rest = own; rest != 0; rest &= rest - 1) {
        int chainId = id[std::countr_zero(rest)];
        joined[joinedCount++] = chainId;
        const TuqChain& chain = table.chains[chainId];
        for (int i = 0; i < MAX_CHAIN_LIBERTIES; ++i) {
            int x = chain.liberties[i];
            unsigned old = marks[x];
            bool fresh = (i < chain.libertyCount) & (old != generation);
            marks[x] = SelectIf(fresh, generation, old);
            n += fresh;
        }
    }
    if (n >= limit)
        return limit;
    if (capturedCount == 0)
        return n;
    // Each captured chain adds at most one stone beyond the ones next to p: the first stone
    // not met before (in its ring from the captured neighbour) that touches a joined chain.
    // A cheap lower bound the callers rely on.
    for (int k = 0; k < capturedCount; ++k) {
        int s = captured[k];
        for (int t = pos.nextStone[s]; t != s; t = pos.nextStone[t]) {
            if (marks[t] == generation)
                continue;
            marks[t] = generation;
            bool touchesJoined = false;
            for (int step : NEIGHBOR_STEPS) {
                int r = t + step;
                if (cell[r] == c && ContainsId(joined, joinedCount, table.chainOf[r])) {
                    touchesJoined = true;
                    break;
                }
            }
            if (touchesJoined) {
                if (++n >= limit)
                    return n;
                break;
            }
        }
    }
    return n;
}

int TuqBoard::LibertyAfterMoveExcept(int p, int c, int excluded) const
{
    const TuqPosition& pos = position;
    int opponent = 3 - c;
    int lastFriend = 0;
    int farStone = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        int color = pos.cell[q];
        if (color == COLOR_EMPTY) {
            if (q != excluded)
                return q;
        } else if (color == c) {
            const TuqChain& chain = ChainAt(q);
            for (int i = 0; i < chain.libertyCount; ++i) {
                int x = chain.liberties[i];
                if (x != p && x != excluded)
                    return x;
            }
            lastFriend = q;
        } else if (color == opponent) {
            const TuqChain& chain = ChainAt(q);
            if (chain.libertyCount != 1)
                continue;
            if (q != excluded)
                return q;
            if (chain.stones > 1)
                farStone = FirstNeighborOfColor(q, opponent);
        }
    }
    if (farStone != 0 && lastFriend != 0) {
        int id = pos.chains.chainOf[lastFriend];
        for (int step : NEIGHBOR_STEPS) {
            int r = farStone + step;
            if (pos.cell[r] == c && pos.chains.chainOf[r] == id)
                return farStone;
        }
    }
    return 0;
}

// ---- Ko and shape tests ----

bool TuqBoard::IsKoCaptureMove(int p, int c) const
{
    const TuqPosition& pos = position;
    if (pos.cell[p] != COLOR_EMPTY)
        return false;
    int opponent = 3 - c;
    if (pos.neighborCounts[opponent][p] + pos.neighborCounts[COLOR_BORDER][p] != 4)
        return false;
    // Summed without branches (the colours are random); every cell carries some valid chain id.
    int stones = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        const TuqChain& chain = ChainAt(q);
        stones += int{(pos.cell[q] == opponent) & (chain.libertyCount == 1)} * chain.stones;
    }
    return stones == 1;
}

bool TuqBoard::IsKoStone(int stone) const
{
    if (position.nextStone[stone] != stone)
        return false;
    const TuqChain& chain = ChainAt(stone);
    return chain.libertyCount == 1 && IsKoCaptureMove(chain.liberties[0], 3 - position.cell[stone]);
}

bool TuqBoard::IsKoStoneAt(int p) const
{
    return IsStone(p) && IsKoStone(p);
}

bool TuqBoard::IsSelfAtariIntoOwnEye(int p, int c) const
{
    const TuqPosition& pos = position;
    if (pos.cell[p] != COLOR_EMPTY || pos.neighborCounts[c][p] > 0)
        return false;
    int opponent = 3 - c;
    if (HasNeighborOfColorInAtari(p, opponent))
        return false;
    if (pos.neighborCounts[COLOR_EMPTY][p] != 1)
        return false;
    int eye = FirstEmptyNeighbor(p);
    for (int step : NEIGHBOR_STEPS) {
        int q = eye + step;
        if (q == p)
            continue;
        int color = pos.cell[q];
        if (color == COLOR_EMPTY || color == opponent)
            return false;
        if (color == c && ChainAt(q).libertyCount == 1)
            return false;
    }
    return true;
}

bool TuqBoard::IsKoCaptureOrOwnEyeAtari(int p, int c) const
{
    return IsKoCaptureMove(p, c) || IsSelfAtariIntoOwnEye(p, c);
}

bool TuqBoard::IsCaptureOfStoneSelfAtari(int stone)
{
    if (position.nextStone[stone] != stone)
        return false;
    const TuqChain& chain = ChainAt(stone);
    if (chain.libertyCount != 1)
        return false;
    int liberty = chain.liberties[0];
    int capturer = 3 - position.cell[stone];
    if (ChainSizeAfterMove(liberty, capturer) == 1)
        return false;
    return QuickLibertiesAfterMove(liberty, capturer) < 2;
}

bool TuqBoard::IsSnapbackMove(int p, int c)
{
    if (position.cell[p] != COLOR_EMPTY)
        return false;
    if (ChainSizeAfterMove(p, c) != 1 || QuickLibertiesAfterMove(p, c) != 1)
        return false;
    int opponent = 3 - c;
    int b = FirstEmptyNeighbor(p);
    if (b == 0)
        return false;
    // The capture at b must join stones and leave them in atari.
    if (ChainSizeAfterMove(b, opponent) == 1 || QuickLibertiesAfterMove(b, opponent) != 1)
        return false;
    int x = NeighborChainOfColor(b, opponent, 0);
    if (x == 0)
        return false;
    PointList around;
    ListAdjacentEnemyChains(x, around);
    for (int anchor : around)
        if (ChainAt(anchor).libertyCount == 1)
            return false;
    return true;
}

bool TuqBoard::IsThrowInAtari(int stone, int p, int c)
{
    if (ChainAt(stone).libertyCount != 2)
        return false;
    if (!IsKoCaptureMove(p, c) && !IsSelfAtariIntoOwnEye(p, c))
        return false;
    int other = OtherLiberty(stone, p);
    return LibertiesAfterMove(other, 3 - c, 3) < 3;
}
