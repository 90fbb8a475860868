#include "board/TuqBoard.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "board/SelectIf.h"
#include "board/ZobristKeys.h"

TuqBoard::TuqBoard()
    : size(MAX_BOARD_SIZE), komi(7.5f), handicap(0), territoryScoring(false), positionalSuperko(true),
      handicapInAreaKomi(false), playerMode(false), threePassRule(false), geometry{}, firstColor(0)
{
    Clear();
}

void TuqBoard::BuildGeometry(int n)
{
    std::memset(geometry, 0, sizeof(geometry));
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            int columnLine = std::min(column + 1, n - column);
            int rowLine = std::min(row + 1, n - row);
            PointGeometry& g = geometry[TuqMove::FromColumnRow(column, row)];
            g.lineA = std::min(columnLine, rowLine);
            g.lineB = std::max(columnLine, rowLine);
        }
    }
    // Steps point away from a neighbour whose line is larger; a later assignment wins.
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            int p = TuqMove::FromColumnRow(column, row);
            int a = geometry[p].lineA;
            int b = geometry[p].lineB;
            const PointGeometry& north = geometry[p + STEP_NORTH];
            const PointGeometry& west = geometry[p + STEP_WEST];
            const PointGeometry& east = geometry[p + STEP_EAST];
            const PointGeometry& south = geometry[p + STEP_SOUTH];
            int s = 0;
            int t = 0;
            if (north.lineA > a) s = -23; else if (north.lineB > b) t = -23;
            if (west.lineA > a) s = +1; else if (west.lineB > b) t = +1;
            if (east.lineA > a) s = -1; else if (east.lineB > b) t = -1;
            if (south.lineA > a) s = +23; else if (south.lineB > b) t = +23;
            if (s == 0) {
                if (north.lineB > b && t != -23) s = -23;
                if (west.lineB > b && t != +1) s = +1;
                if (east.lineB > b && t != -1) s = -1;
                if (south.lineB > b && t != +23) s = +23;
            }
            if (t == 0) {
                if (north.lineA == a && s != -23) t = -23;
                if (west.lineA == a && s != +1) t = +1;
                if (east.lineA == a && s != -1) t = -1;
                if (south.lineA == a && s != +23) t = +23;
            }
            if (s == 0) {
                s = -23;
                t = -1;
            }
            geometry[p].stepA = s;
            geometry[p].stepB = t;
        }
    }
}

void TuqBoard::ComputeCodes3x3()
{
    const int* cell = position.cell;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (cell[i] == COLOR_BORDER) {
            position.code3x3[i] = 0xFFFF;
            continue;
        }
        position.code3x3[i] = cell[i + STEP_WEST]
                              | cell[i + STEP_SOUTH_WEST] << 2
                              | cell[i + STEP_SOUTH] << 4
                              | cell[i + STEP_SOUTH_EAST] << 6
                              | cell[i + STEP_EAST] << 8
                              | cell[i + STEP_NORTH_EAST] << 10
                              | cell[i + STEP_NORTH] << 12
                              | cell[i + STEP_NORTH_WEST] << 14;
    }
}

void TuqBoard::PlayStone(int p, int c)
{
    TuqPosition& pos = position;
    ChainTable& table = pos.chains;

    // 1-2. The results describe only this placement.
    pos.ClearPlacementResults();
    if (p == POINT_PASS)
        return;

    // 3. The stone, its key and the neighbours' counts.
    pos.cell[p] = c;
    pos.hash ^= g_zobristKeys.Key(c, p);
    pos.blackStones += c == COLOR_BLACK;   // counted without a branch on the colour
    pos.whiteStones += c != COLOR_BLACK;
    for (int step : NEIGHBOR_STEPS) {
        ++pos.neighborCounts[c][p + step];
        --pos.neighborCounts[COLOR_EMPTY][p + step];
    }
    int friendly = pos.neighborCounts[c][p];

    // 4. The last empty point takes p's slot; p's own index goes stale.
    int slot = pos.emptyIndex[p];
    int last = pos.emptyPoints[--pos.emptyCount];
    pos.emptyPoints[slot] = last;
    pos.emptyIndex[last] = slot;

    // 5. The 3x3 codes of the point's neighbourhood see the new stone.
    UpdateCode3x3(p, c);

    // The neighbours are sorted out with selections rather than branches: their colours are
    // random, so branches would mostly be mispredicted. Every cell carries some valid chain id
    // (a stale one for empty and border cells), so the chain reads are always safe.
    int q[4];
    int id[4];
    bool mine[4];
    for (int i = 0; i < 4; ++i) {
        q[i] = p + NEIGHBOR_STEPS[i];
        mine[i] = pos.cell[q[i]] == c;
        id[i] = table.chainOf[q[i]];
    }

    int target = 0;
    int savedCandidate = 0;
    if (friendly > 0) {
        // 6. Join the chain of the last friendly neighbour, right after that neighbour in its ring.
        int link = 0;
        int joined = 0;
        for (int i = 0; i < 4; ++i) {
            const TuqChain& chain = table.chains[id[i]];
            target = SelectIf(mine[i], id[i], target);
            link = SelectIf(mine[i], q[i], link);
            savedCandidate = SelectIf(mine[i] & (chain.libertyCount == 1), q[i], savedCandidate);
            pos.joinedTwoLibertyPoints[joined] =
                SelectIf(chain.liberties[0] != p, chain.liberties[0], chain.liberties[1]);
            joined += mine[i] & (chain.libertyCount == 2);
        }
        pos.joinedTwoLibertyCount = joined;
        ++table.chains[target].stones;
        table.chainOf[p] = target;
        pos.nextStone[p] = pos.nextStone[link];
        pos.nextStone[link] = p;
    } else {
        // 7. A new chain: a released id first, else the next never-used one.
        target = table.freeTop > 0 ? table.freeIds[--table.freeTop] : table.chainsUsed++;
        TuqChain& chain = table.chains[target];
        chain.stones = 1;
        chain.libertyCount = 0;
        chain.partner = 0;
        chain.anchor = p;
        table.chainOf[p] = target;
        pos.nextStone[p] = p;
    }

    TuqChain& own = table.chains[target];
    if (friendly > 1) {
        // 8. Every other friendly neighbour chain is relabelled into the target and spliced in,
        // taken at its first neighbour in the usual order.
        unsigned absorb = 0;
        for (int i = 0; i < 4; ++i) {
            bool first = mine[i] & (id[i] != target);
            for (int j = 0; j < i; ++j)
                first &= !(mine[j] & (id[j] == id[i]));
            absorb |= unsigned{first} << i;
        }
        for (; absorb != 0; absorb &= absorb - 1) {
            int i = std::countr_zero(absorb);
            int absorbed = id[i];
            TuqChain& h = table.chains[absorbed];
            own.stones += h.stones;
            if (h.partner != 0)
                own.partner = h.partner;
            int d = q[i];
            do {
                table.chainOf[d] = target;
                d = pos.nextStone[d];
            } while (d != q[i]);
            h.anchor = 0;
            table.freeIds[table.freeTop++] = absorbed;
            std::swap(pos.nextStone[p], pos.nextStone[q[i]]);
        }
    }

    // 9. The placed stone's own liberties come before the opponents lose p.
    if (friendly == 0) {
        int count = 0;
        int found[4];
        for (int i = 0; i < 4; ++i) {
            found[count] = q[i];
            count += pos.cell[q[i]] == COLOR_EMPTY;
        }
        for (int i = 0; i < count; ++i)
            own.liberties[i] = found[i];
        own.libertyCount = count;
    } else {
        RecomputeLiberties(p);
    }

    // 10. Each opponent chain next to p loses the liberty once, and may be captured. A capture
    // empties only that chain's cells and changes no other chain's id, so the distinct chains
    // can be listed first.
    int opponent = 3 - c;
    if (pos.neighborCounts[opponent][p] > 0) {
        unsigned hit = 0;
        for (int i = 0; i < 4; ++i) {
            bool first = pos.cell[q[i]] == opponent;
            for (int j = 0; j < i; ++j)
                first &= !((hit >> j & 1u) & (id[j] == id[i]));
            hit |= unsigned{first} << i;
        }
        for (; hit != 0; hit &= hit - 1)
            RemoveLiberty(table.chains[id[std::countr_zero(hit)]].anchor, p);
    }

    // 11-13. A lone stone that took exactly one stone and has one liberty left sets the ko
    // point (the captured stone's point, the last one freed); a join that took a chain out of
    // atari names that chain's stone as saved.
    int liberties = own.libertyCount;
    if (friendly == 0 && pos.capturedStones == 1 && liberties == 1)
        pos.koPoint = pos.emptyPoints[pos.emptyCount - 1];
    if (friendly > 0 && savedCandidate != 0 && liberties >= 2)
        pos.savedStone = savedCandidate;
}

void TuqBoard::CaptureChain(int stone)
{
    TuqPosition& pos = position;
    ChainTable& table = pos.chains;
    int color = pos.cell[stone];
    int opponent = 3 - color;
    int id = table.chainOf[stone];
    TuqChain& chain = table.chains[id];
    int n = chain.stones;

    chain.anchor = 0;
    table.freeIds[table.freeTop++] = id;
    pos.capturedStones += n;
    ++pos.capturedChains;
    pos.lastCapturedAnchor = stone;

    // The ring and chain ids of the emptied cells stay as they were: callers walk them.
    int d = stone;
    do {
        pos.cell[d] = COLOR_EMPTY;
        pos.hash ^= g_zobristKeys.Key(color, d);
        pos.emptyIndex[d] = pos.emptyCount;
        pos.emptyPoints[pos.emptyCount++] = d;
        UpdateCode3x3(d, color);
        for (int step : NEIGHBOR_STEPS) {
            int q = d + step;
            ++pos.neighborCounts[COLOR_EMPTY][q];
            --pos.neighborCounts[color][q];
            if (pos.cell[q] == opponent)
                AddLiberty(q, d);
        }
        d = pos.nextStone[d];
    } while (d != stone);

    if (color == COLOR_BLACK) {
        pos.blackStones -= n;
        pos.whitePrisoners += n;
    } else {
        pos.whiteStones -= n;
        pos.blackPrisoners += n;
    }
}

void TuqBoard::AddLiberty(int stone, int p)
{
    TuqChain& chain = ChainAt(stone);
    if (chain.libertyCount == MAX_CHAIN_LIBERTIES)
        return;
    for (int i = 0; i < chain.libertyCount; ++i)
        if (chain.liberties[i] == p)
            return;
    chain.liberties[chain.libertyCount++] = p;
}

void TuqBoard::RemoveLiberty(int stone, int p)
{
    TuqChain& chain = ChainAt(stone);
    if (chain.libertyCount == 1) {
        CaptureChain(stone);
        return;
    }
    // The listed liberties are distinct; the search reads all five slots and keeps the hit below
    // the count, with selections instead of a branch per slot.
    int count = chain.libertyCount;
    int at = -1;
    for (int i = 0; i < MAX_CHAIN_LIBERTIES; ++i)
        at = SelectIf((i < count) & (chain.liberties[i] == p), i, at);
    if (at < 0)
        return;   // not listed: only possible at five, and the chain keeps five or more
    if (count == MAX_CHAIN_LIBERTIES) {
        // p is occupied by now, so the rescan finds the true liberties.
        RecomputeLiberties(stone);
    } else {
        chain.liberties[at] = chain.liberties[count - 1];
        chain.libertyCount = count - 1;
    }
}

void TuqBoard::RecomputeLiberties(int stone)
{
    // Seen liberties are marked by writing the border colour into their cells, so that stone
    // placement leaves the mark buffers alone. A stone's four neighbours are taken without
    // branches (the colours are random, so branches would mostly be mispredicted); the scan
    // stops after the stone that brought the count to 5, and only the first 5 are kept.
    TuqPosition& pos = position;
    TuqChain& chain = ChainAt(stone);
    int* cell = pos.cell;
    const int* next = pos.nextStone;
    int found[MAX_CHAIN_LIBERTIES + 3] = {};
    int count = 0;
    int d = stone;
    do {
        for (int step : NEIGHBOR_STEPS) {
            int q = d + step;
            int color = cell[q];
            int fresh = color == COLOR_EMPTY;
            found[count] = q;
            cell[q] = color + fresh * COLOR_BORDER;   // empty (0) becomes the border colour
            count += fresh;
        }
        d = next[d];
    } while (d != stone && count < MAX_CHAIN_LIBERTIES);
    // All five slots are written; those past the count are not read.
    for (int i = 0; i < MAX_CHAIN_LIBERTIES; ++i)
        chain.liberties[i] = found[i];
    chain.libertyCount = count < MAX_CHAIN_LIBERTIES ? count : MAX_CHAIN_LIBERTIES;
    for (int i = 0; i < count; ++i)
        cell[found[i]] = COLOR_EMPTY;
}
