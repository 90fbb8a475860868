#include "board/TacticReader.h"

#include <bit>
#include <utility>

// Room for the seeds of a scan-line fill: a run is pushed at most once per walked run next
// to it, so twice the cells is more than enough.
static constexpr int SEED_CAPACITY = 2 * BOARD_CELLS;

// Walks the stones of colour `color` connected to `stone` run by run (rows walked left and
// right, the rows above and below scanned between the run's ends) and calls visit(stone)
// for each; stops early when visit returns true. Marks the stones in `marks`.
template <class Visit>
static bool WalkChainByRuns(const int* cell, MarkBuffer& marks, int stone, Visit visit)
{
    int color = cell[stone];
    int seeds[SEED_CAPACITY];
    int top = 0;
    seeds[top++] = stone;
    while (top > 0) {
        int seed = seeds[--top];
        if (cell[seed] != color || marks.IsMarked(seed))
            continue;
        int left = seed;
        while (cell[left - 1] == color)
            --left;
        int right = seed;
        while (cell[right + 1] == color)
            ++right;
        for (int x = left; x <= right; ++x) {
            marks.Mark(x);
            if (visit(x))
                return true;
        }
        for (int rowStep : {STEP_NORTH, STEP_SOUTH}) {
            for (int x = left; x <= right; ++x) {
                int q = x + rowStep;
                if (cell[q] == color && (x == right || cell[q + 1] != color) && !marks.IsMarked(q)
                    && top < SEED_CAPACITY)
                    seeds[top++] = q;
            }
        }
    }
    return false;
}

int TacticReader::CollectLiberties(int stone, int limit, int* out)
{
    const int* cell = board->position.cell;
    MarkBuffer& marks = board->mark1;
    marks.NewMarking();
    int count = 0;
    if (limit <= 0)
        return 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = stone + step;
        if (cell[q] == COLOR_EMPTY) {
            marks.Mark(q);
            out[count++] = q;
            if (count >= limit)
                return count;
        }
    }
    // Scan-line fill over the chain; liberties in the order met.
    int color = cell[stone];
    int seeds[SEED_CAPACITY + 1];   // a spare slot for the write that does not push
    int top = 0;
    seeds[top++] = stone;
    while (top > 0) {
        int seed = seeds[--top];
        if (cell[seed] != color || marks.IsMarked(seed))
            continue;
        int left = seed;
        while (cell[left - 1] == color)
            --left;
        int right = seed;
        while (cell[right + 1] == color)
            ++right;
        for (int x = left; x <= right; ++x)
            marks.Mark(x);
        for (int end : {left - 1, right + 1}) {
            if (cell[end] == COLOR_EMPTY && marks.TryMark(end)) {
                out[count++] = end;
                if (count >= limit)
                    return count;
            }
        }
        for (int rowStep : {STEP_NORTH, STEP_SOUTH}) {
            for (int x = left; x <= right; ++x) {
                int q = x + rowStep;
                int color_q = cell[q];
                // The last stone of a run above or below seeds that run unless it was walked: pushed
                // with a mask, not a branch (the colours are random). Never an empty cell.
                bool seed = (color_q == color) & ((x == right) | (cell[q + 1] != color)) & !marks.IsMarked(q)
                            & (top < SEED_CAPACITY);
                seeds[top] = q;
                top += seed;
                if (color_q == COLOR_EMPTY && marks.TryMark(q)) {
                    out[count++] = q;
                    if (count >= limit)
                        return count;
                }
            }
        }
    }
    return count;
}

int TacticReader::FloodLiberties(int stone, int limit, int* out)
{
    // Depth first, one stone at a time: each neighbour is sorted out with selections (the
    // colours are random, so a branch per neighbour would mostly be mispredicted), and the
    // limit is tested once per stone, so up to three points past it may be written.
    const int* cell = board->position.cell;
    board->mark1.NewMarking();
    const unsigned generation = board->mark1.generation;   // in a local: the marks cannot change it
    unsigned* marks = board->mark1.marks;
    const int color = cell[stone];
    int stack[BOARD_CELLS];   // a stone is pushed once, when it is marked
    int top = 0;
    int count = 0;
    marks[stone] = generation;
    stack[top++] = stone;
    while (top > 0) {
        const int s = stack[--top];
#pragma GCC unroll 4
        for (int step : NEIGHBOR_STEPS) {
            const int q = s + step;
            const int c = cell[q];
            // Every neighbour is marked, whatever it holds: this marking is the fill's own.
            const bool fresh = marks[q] != generation;
            marks[q] = generation;
            out[count] = q;
            count += (c == COLOR_EMPTY) & fresh;
            stack[top] = q;
            top += (c == color) & fresh;
        }
        if (count >= limit)
            return limit;
    }
    return count;
}

int TacticReader::CountLiberties(int stone, int limit)
{
    // The stone's own empty neighbours usually settle it; they are counted without a branch
    // per neighbour (the colours are random).
    const int* cell = board->position.cell;
    int near = 0;
    for (int step : NEIGHBOR_STEPS)
        near += cell[stone + step] == COLOR_EMPTY;
    if (near >= limit)
        return limit > 0 ? limit : 0;
    int liberties[BOARD_CELLS];   // room for any limit: the count never passes the empty cells
    return FloodLiberties(stone, limit, liberties);
}

bool TacticReader::HasNeighborInAtari(int stone)
{
    const int* cell = board->position.cell;
    MarkBuffer& marks = board->mark2;
    int opponent = 3 - cell[stone];
    marks.NewMarking();
    return WalkChainByRuns(cell, marks, stone, [&](int s) {
        for (int step : NEIGHBOR_STEPS) {
            int q = s + step;
            if (cell[q] != opponent || !marks.TryMark(q))
                continue;
            if (CountLiberties(q, 2) < 2)
                return true;
        }
        return false;
    });
}

bool TacticReader::CapturesNeighbor(int stone)
{
    const int* cell = board->position.cell;
    int opponent = 3 - cell[stone];
    for (int step : NEIGHBOR_STEPS) {
        int q = stone + step;
        if (cell[q] == opponent && CountLiberties(q, 1) == 0)
            return true;
    }
    return false;
}

bool TacticReader::IsLoneStone(int stone) const
{
    const int* cell = board->position.cell;
    int color = cell[stone];
    for (int step : NEIGHBOR_STEPS)
        if (cell[stone + step] == color)
            return false;
    return true;
}

bool TacticReader::SharesBothLiberties(int stone)
{
    TuqBoard& b = *board;
    const TuqChain& chain = b.ChainAt(stone);
    int first = chain.liberties[0];
    int second = chain.liberties[1];
    int color = b.position.cell[stone];
    for (int step : NEIGHBOR_STEPS) {
        int q = first + step;
        if (q == stone || b.position.cell[q] != color)
            continue;
        int liberties = b.ChainLiberties(q);
        if (liberties >= 4)
            return false;
        if (liberties == 2 && b.OtherLiberty(q, first) == second)
            return true;
    }
    return false;
}

// ---- Ladders ----

int TacticReader::ReadLadder(int stone, int a, int b, int restriction, int depth)
{
    if (depth <= 0)
        return 0;
    const int* cell = board->position.cell;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int attack = attempt == 0 ? a : b;
        int escape = attempt == 0 ? b : a;
        if (restriction != 0 && restriction != attack)
            continue;
        // Both points must be empty cells; anything else is no ladder to read.
        if (cell[attack] != COLOR_EMPTY || cell[escape] != COLOR_EMPTY)
            continue;
        if (LadderTryWorks(stone, attack, escape, depth))
            return attack;
    }
    return 0;
}

// The attacker plays `attack`, the escaper extends at `escape`; true when the ladder works.
// Every colour written here is restored before returning.
bool TacticReader::LadderTryWorks(int stone, int attack, int escape, int depth)
{
    int* cell = board->position.cell;
    int escaper = cell[stone];
    int attacker = 3 - escaper;
    int liberties[6];   // FloodLiberties with a limit of 3 writes up to 6

    cell[attack] = attacker;
    // Escaper stones next to the attack that lose their last liberty are captured; only
    // lone stones may be.
    int captured[4];
    int capturedCount = 0;
    // Only an escaper stone without an empty neighbour may have lost its last liberty: those
    // are picked out with masks first (the colours are random), then taken in the usual order.
    unsigned suspects = 0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        int q = attack + NEIGHBOR_STEPS[i];
        bool open = false;
        for (int step : NEIGHBOR_STEPS)
            open |= cell[q + step] == COLOR_EMPTY;
        suspects |= static_cast<unsigned>((cell[q] == escaper) & !open) << i;
    }
    for (; suspects != 0; suspects &= suspects - 1) {
        int q = attack + NEIGHBOR_STEPS[std::countr_zero(suspects)];
        if (FloodLiberties(q, 1, liberties) != 0)
            continue;
        if (!IsLoneStone(q)) {
            cell[attack] = COLOR_EMPTY;
            return false;
        }
        captured[capturedCount++] = q;
    }
    for (int k = 0; k < capturedCount; ++k)
        cell[captured[k]] = COLOR_EMPTY;

    bool works = false;
    bool playable = true;
    int attackLiberties = CountLiberties(attack, 2);
    if (attackLiberties == 1)
        FloodLiberties(attack, 1, liberties);   // its only liberty
    if (attackLiberties == 0) {
        playable = false;
    } else if (attackLiberties == 1) {
        // A lone attacker stone in atari at the escape point is taken by the extension.
        bool hasFriend = false;
        for (int step : NEIGHBOR_STEPS)
            if (cell[attack + step] == attacker)
                hasFriend = true;
        if (hasFriend || liberties[0] != escape)
            playable = false;
        else
            cell[attack] = COLOR_EMPTY;
    }

    if (playable) {
        cell[escape] = escaper;
        int count = 0;
        int friends = 0;
        for (int step : NEIGHBOR_STEPS) {
            int q = escape + step;
            if (cell[q] == COLOR_EMPTY)
                liberties[count++] = q;
            else if (cell[q] == escaper)
                ++friends;
        }
        // In no particular order: the ladder below tries both points as the attack.
        if (friends >= 2)
            count = FloodLiberties(escape, 3, liberties);

        if (count == 2) {
            cell[stone] = COLOR_BORDER;
            bool atari = HasNeighborInAtari(escape);
            cell[stone] = escaper;
            if (!atari)
                works = ReadLadder(escape, liberties[0], liberties[1], 0, depth - 1) != 0;
        } else if (count == 1) {
            works = !CapturesNeighbor(escape);
        } else if (count == 0) {
            // Suicide, or a capture of a single stone: either way the escape fails.
            int sum = 0;
            for (int step : NEIGHBOR_STEPS) {
                int q = escape + step;
                if (cell[q] != attacker || CountLiberties(q, 1) != 0)
                    continue;
                sum += IsLoneStone(q) ? 1 : 2;
                if (sum > 1)
                    break;
            }
            works = sum <= 1;
        }
        cell[escape] = COLOR_EMPTY;
    }

    for (int k = 0; k < capturedCount; ++k)
        cell[captured[k]] = escaper;
    cell[attack] = COLOR_EMPTY;
    return works;
}

// ---- Capturing move ----

int TacticReader::FindCapturingMove(int stone, int restriction)
{
    TuqBoard& b = *board;
    int* cell = b.position.cell;
    const TuqChain& chain = b.ChainAt(stone);
    int col = cell[stone];
    int opp = 3 - col;

    escapeLiberties[0] = 0;
    escapeLiberties[1] = 0;

    // 1. One liberty: take it unless that retakes a ko or fills the attacker's own eye.
    if (chain.libertyCount == 1) {
        int liberty = chain.liberties[0];
        if (b.IsKoCaptureMove(liberty, opp) || b.IsSelfAtariIntoOwnEye(liberty, opp))
            return 0;
        return liberty;
    }
    // 2. Three or more liberties are beyond this reader.
    if (chain.libertyCount != 2)
        return 0;

    // 3. X is the liberty where the escaper's extension gets more liberties.
    int l0 = chain.liberties[0];
    int l1 = chain.liberties[1];
    int n0 = b.LibertiesAfterMove(l0, col, 4);
    int n1 = b.LibertiesAfterMove(l1, col, 4);
    escapeLiberties[0] = n0;
    escapeLiberties[1] = n1;
    if (n0 == 4 && n1 == 4)
        return 0;
    int x = l0, y = l1, nx = n0, ny = n1;
    if (n1 > n0) {
        x = l1;
        y = l0;
        nx = n1;
        ny = n0;
    }

    // 4. A single stone: a liberty where the attacker cannot play changes places (its count stays).
    if (chain.stones == 1) {
        bool suicideX = b.IsSuicide(x, opp);
        bool suicideY = b.IsSuicide(y, opp);
        if (suicideX && suicideY)
            return 0;
        if (suicideX || suicideY) {
            if (suicideX)
                std::swap(x, y);
            if (!SharesBothLiberties(stone))
                return 0;
        }
    }

    // 5. Attacker chains in atari next to the target that the escaper can really take.
    b.ListAdjacentEnemyChains(stone, b.scratch);
    int inAtari = 0;
    int t = 0;
    for (int i = 0; i < b.scratch.count; ++i) {
        int anchor = b.scratch.points[i];
        if (b.ChainLiberties(anchor) == 1 && !b.IsCaptureOfStoneSelfAtari(anchor)) {
            if (++inAtari >= 2)
                return 0;
            t = anchor;
        }
    }

    bool adjacentXY = TuqMove::IsAdjacent(x, y);
    if (inAtari == 1) {
        int T = b.ChainLibertyAt(t, 0);
        int n = b.ChainStones(t);

        // 6.1 The capture point lies away from both liberties.
        if (n == 1 && T != x && T != y && !TuqMove::IsAdjacent(T, x) && !TuqMove::IsAdjacent(T, y)) {
            if (!adjacentXY)
                return 0;
            if (b.LibertiesAfterMove(T, col, 3) > 2 || b.AtarisEnemyChain(T, col)
                || b.CountEnemyNeighborsInAtari(T, col) != 1)
                return 0;
            for (int pass = 0; pass < 2; ++pass) {
                int A = pass == 0 ? x : y;
                int B = pass == 0 ? y : x;
                if (b.IsSelfAtari(A, opp) || b.LibertiesAfterMove(B, col, 3) > 2)
                    continue;
                cell[A] = opp;
                cell[T] = col;
                cell[t] = COLOR_EMPTY;
                int result = ReadLadder(stone, B, t, 0, LADDER_DEPTH);
                cell[t] = opp;
                cell[T] = COLOR_EMPTY;
                cell[A] = COLOR_EMPTY;
                if (result != 0)
                    return A;
            }
            return 0;
        }

        // 6.2 A lone attacker stone in atari at Y, diagonal to X, where the escaper would get three
        // liberties: the attack at X works when the attacker's move at Y would be in atari, its
        // move at X is no self-atari, its stone has no safe cross-cut and Y opens onto room.
        if (n == 1 && T == y && ny == 3 && TuqMove::IsDiagonal(x, y) && IsAtariAfterMove(b, y, opp)
            && !b.IsSelfAtari(x, opp) && !HasSafeCrossCut(b, t)) {
            int e = b.FirstEmptyNeighbor(y);
            if (e != 0 && b.LibertiesAfterMove(e, opp, 3) >= 3)
                return x;
        }

        // 6.3 The attacker can save its stones by extending at T.
        if (b.QuickLibertiesAfterMove(T, opp) > 1) {
            if (n == 1 && !adjacentXY && (T == x || T == y)) {
                int other = T == x ? y : x;
                if (b.CountEnemyNeighborsInAtari(T, col) == 1 && b.QuickLibertiesAfterMove(other, opp) >= 2) {
                    int k = b.LibertiesAfterMove(T, col, 4);
                    if (k == 2)
                        return other;
                    if (k == 3) {
                        cell[other] = opp;
                        cell[T] = col;
                        cell[t] = COLOR_EMPTY;
                        int liberties[2];
                        int result = 0;
                        if (CollectLiberties(stone, 2, liberties) == 2)
                            result = ReadLadder(stone, liberties[0], liberties[1], 0, LADDER_DEPTH);
                        cell[t] = opp;
                        cell[T] = COLOR_EMPTY;
                        cell[other] = COLOR_EMPTY;
                        if (result != 0)
                            return other;
                    }
                }
            }
            if (restriction != 0 && restriction != T)
                return 0;
            return ReadLadder(stone, x, y, T, LADDER_DEPTH);
        }

        // 6.4 The attacker cannot save them by extending.
        if (adjacentXY) {
            if (T == x && b.ChainSizeAfterMove(x, opp) == 2 && b.ChainSizeAfterMove(y, opp) == 1
                && IsAtariAfterMove(b, x, opp) && IsAtariAfterMove(b, y, opp) && IsAtariAfterMove(b, y, col))
                return x;
            if (T == y && b.ChainSizeAfterMove(y, opp) == 2 && b.ChainSizeAfterMove(x, opp) == 1
                && IsAtariAfterMove(b, y, opp) && IsAtariAfterMove(b, x, opp) && IsAtariAfterMove(b, x, col))
                return y;
            return 0;
        }
        if (T == x && b.IsSuicide(x, opp) && b.LibertiesAfterMove(x, col, 3) == 2
            && b.QuickLibertiesAfterMove(y, opp) >= 2)
            return y;
        if (T == y && b.IsSuicide(y, opp) && b.LibertiesAfterMove(y, col, 3) == 2
            && b.QuickLibertiesAfterMove(x, opp) >= 2)
            return x;
        return 0;
    }

    // 7. No attacker chain in atari.
    const int8_t(*counts)[BOARD_CELLS] = b.position.neighborCounts;
    if (adjacentXY) {
        if (b.IsSnapbackMove(x, opp))
            return x;
        if (b.IsSnapbackMove(y, opp))
            return y;
        // The second-line shape: the escaper's chain reaches down to the edge.
        if (nx == 3 && ny == 2 && b.geometry[x].lineA == 2 && b.geometry[y].lineA == 1 && counts[col][x] == 3
            && counts[col][y] == 1 && counts[COLOR_EMPTY][y] == 2) {
            int z = b.FirstEmptyNeighborExcept(y, x);
            int beside = z + x - y;
            int w = (z != 0 && cell[beside] == col) ? b.OtherLiberty2(beside, x, z) : 0;
            if (w != 0 && !b.IsSelfAtari(w, opp) && counts[COLOR_EMPTY][w] == 2) {
                cell[x] = col;
                cell[z] = opp;
                int result = ReadLadder(stone, y, w, w, LADDER_DEPTH);
                cell[z] = COLOR_EMPTY;
                cell[x] = COLOR_EMPTY;
                if (result != 0)
                    return y;
            }
        }
    } else {
        if (b.ChainSizeAfterMove(x, opp) == 2 && b.QuickLibertiesAfterMove(x, opp) == 1
            && b.QuickLibertiesAfterMove(y, opp) == 1 && b.LibertyAfterMoveExcept(x, opp, 0) == y
            && b.LibertyAfterMoveExcept(y, opp, 0) == x) {
            if (IsAtariAfterMove(b, y, col))
                return x;
            if (IsAtariAfterMove(b, x, col))
                return y;
        }
        if (nx == 4 && ny == 2 && b.ChainSizeAfterMove(x, opp) == 1 && IsAtariAfterMove(b, x, opp)) {
            int m = b.LibertyAfterMoveExcept(x, opp, 0);
            if (m != 0 && cell[m] == COLOR_EMPTY && b.LibertiesAfterMove(m, col, 3) <= 2) {
                cell[m] = col;
                int result = ReadLadder(stone, y, x, y, LADDER_DEPTH);
                cell[m] = COLOR_EMPTY;
                if (result != 0)
                    return x;
            }
            return 0;
        }
    }

    // 8. Nothing decided by shape: read the ladder from the two liberties.
    return ReadLadder(stone, x, y, restriction, LADDER_DEPTH);
}

// ---- Capturable move ----

bool TacticReader::IsCapturableMove(int p, int c)
{
    TuqBoard& b = *board;
    int* cell = b.position.cell;
    const int8_t(*counts)[BOARD_CELLS] = b.position.neighborCounts;
    if (cell[p] != COLOR_EMPTY)
        return false;
    int opp = 3 - c;

    // 1-2. Three or more liberties are safe; no liberty at all is capturable at once.
    int k = b.LibertiesAfterMove(p, c, 3);
    if (k >= 3)
        return false;
    if (k == 0)
        return true;
    if (k == 1) {
        if (b.IsKoCaptureMove(p, c) || b.IsSelfAtariIntoOwnEye(p, c))
            return false;
        return !b.IsSnapbackMove(p, c);
    }

    // 3. Two liberties.
    int A = b.LibertyAfterMoveExcept(p, c, 0);
    int B = b.LibertyAfterMoveExcept(p, c, A);
    // The second liberty can lie on a captured stone that the lookup does not reach; without
    // both points no ladder can be read.
    if (A == 0 || B == 0)
        return false;

    if (TuqMove::IsDiagonal(A, B)) {
        // 3.1 Net: the stone is caught by a loose net around the diagonal liberty.
        if (cell[A] == COLOR_EMPTY && cell[B] == COLOR_EMPTY && counts[opp][p] == 1
            && b.ChainSizeAfterMove(p, c) >= 4) {
            int a = A;
            int other = B;
            if (!TuqMove::IsDiagonal(a, p) && TuqMove::IsDiagonal(other, p))
                std::swap(a, other);
            if (TuqMove::IsDiagonal(a, p) && counts[COLOR_EMPTY][a] == 1 && counts[opp][a] == 1
                && b.ChainSizeAfterMove(a, opp) == 2 && !b.IsSelfAtari(other, opp)) {
                int o = b.FirstNeighborOfColor(a, opp);
                if (TuqMove::IsAdjacent(o, p) && counts[COLOR_EMPTY][o] == 2 && !HasSafeCrossCut(b, o)
                    && b.LibertiesAfterMove(a, c, 4) == 3) {
                    int e = b.FirstEmptyNeighbor(a);
                    int q = b.FirstNeighborOfColor(o, c);
                    if (q != 0 && b.LibertiesAfterMove(e, opp, 3) >= 3) {
                        b.ListAdjacentEnemyChains(q, b.scratch);
                        for (int i = 0; i < b.scratch.count; ++i) {
                            int anchor = b.scratch.points[i];
                            if (b.ChainLiberties(anchor) == 1 && !b.IsCaptureOfStoneSelfAtari(anchor))
                                return false;
                        }
                        return true;
                    }
                }
            }
        }
    } else {
        // 3.2 Approach: B is the liberty next to the stone.
        if (TuqMove::IsAdjacent(A, p))
            std::swap(A, B);
        if (TuqMove::IsAdjacent(B, p) && IsAtariAfterMove(b, A, c) && b.LibertiesAfterMove(B, opp, 3) >= 3) {
            int found = 0;
            for (int step : NEIGHBOR_STEPS) {
                int q = p + step;
                if (cell[q] != opp || b.ChainLiberties(q) != 2)
                    continue;
                if (found != 0 && !b.IsSameChain(found, q))
                    return false;
                found = q;
            }
            if (found != 0 && b.ChainStones(found) == 1
                && (b.ChainLibertyAt(found, 0) == A || b.ChainLibertyAt(found, 1) == A))
                return true;
        }
    }

    // 3.3 Both liberties on captured stones: one chain of two.
    bool bothCaptured = cell[A] == opp && cell[B] == opp;
    if (bothCaptured && !TuqMove::IsAdjacent(A, B))
        return false;

    // 3.4 What the stone captures and which attacker chains it ataris set the restriction.
    int restriction = 0;
    int captured[4];
    int capturedCount = 0;
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (cell[q] != opp)
            continue;
        int liberties = b.ChainLiberties(q);
        if (liberties == 1) {
            if (q != A && q != B)
                return false;
            if (!bothCaptured) {
                if (b.ChainStones(q) != 1 || capturedCount > 0)
                    return false;
                restriction = q == A ? B : A;
                if (b.IsSelfAtari(restriction, opp))
                    return false;
            }
            captured[capturedCount++] = q;
        } else if (liberties == 2) {
            int other = b.OtherLiberty(q, p);
            if (other != A && other != B)
                return false;
            if (b.LibertiesAfterMove(other, opp, 3) < 3)
                return false;
            if (restriction != 0 && restriction != other)
                return false;
            restriction = other;
            if (capturedCount > 0)
                return false;
        }
    }

    // 3.5 Attacker chains in atari around the stone's friends must have their liberty at A or B.
    for (int step : NEIGHBOR_STEPS) {
        int q = p + step;
        if (cell[q] != c)
            continue;
        b.ListAdjacentEnemyChains(q, b.scratch);
        for (int i = 0; i < b.scratch.count; ++i) {
            int anchor = b.scratch.points[i];
            bool isCaptured = false;
            for (int j = 0; j < capturedCount; ++j)
                if (b.IsSameChain(anchor, captured[j]))
                    isCaptured = true;
            if (isCaptured || b.ChainLiberties(anchor) > 1)
                continue;
            int liberty = b.ChainLibertyAt(anchor, 0);
            if (liberty != A && liberty != B)
                return false;
        }
    }

    // 3.6 Play the stone in colours and read the ladder.
    cell[p] = c;
    if (bothCaptured) {
        cell[A] = COLOR_EMPTY;
        cell[B] = COLOR_EMPTY;
    } else {
        for (int j = 0; j < capturedCount; ++j)
            cell[captured[j]] = COLOR_EMPTY;
    }
    int result = ReadLadder(p, A, B, restriction, LADDER_DEPTH);
    if (bothCaptured) {
        cell[A] = opp;
        cell[B] = opp;
    } else {
        for (int j = 0; j < capturedCount; ++j)
            cell[captured[j]] = opp;
    }
    cell[p] = COLOR_EMPTY;
    return result != 0;
}

// ---- Lost chain ----

bool TacticReader::IsChainCaptured(int stone)
{
    TuqBoard& b = *board;
    const TuqChain& chain = b.ChainAt(stone);
    int liberties = chain.libertyCount;
    if (liberties >= 3)
        return false;
    int col = b.position.cell[stone];
    int opp = 3 - col;

    // 2. A weaker attacker chain next to it that it can fight.
    b.ListAdjacentEnemyChains(stone, b.scratch);
    for (int i = 0; i < b.scratch.count; ++i) {
        int anchor = b.scratch.points[i];
        int count = b.ChainLiberties(anchor);
        if (count > liberties)
            continue;
        if (count != 2)
            return false;
        int f = b.ChainLibertyAt(anchor, 0);
        int h = b.ChainLibertyAt(anchor, 1);
        if ((b.QuickLibertiesAfterMove(f, col) >= 2 || b.QuickLibertiesAfterMove(h, col) >= 2)
            && b.QuickLibertiesAfterMove(f, opp) < 2 && b.QuickLibertiesAfterMove(h, opp) < 2)
            return false;
    }

    // 3. The attacker cannot approach from either side.
    if (liberties == 2) {
        int f = chain.liberties[0];
        int e = chain.liberties[1];
        int x = b.QuickLibertiesAfterMove(e, opp) >= 2 ? f : e;
        int y = x == f ? e : f;
        if (b.QuickLibertiesAfterMove(x, opp) <= 1 && b.LibertiesAfterMove(y, opp, 10) < 3)
            return false;
    }

    // 4. A lone stone.
    if (chain.stones == 1) {
        if (b.IsKoStone(stone) || b.IsCaptureOfStoneSelfAtari(stone))
            return false;
        if (liberties == 1) {
            int g = chain.liberties[0];
            const TuqPosition& pos = b.position;
            if (b.geometry[g].lineA == 1 && pos.neighborCounts[COLOR_EMPTY][g] == 1
                && pos.neighborCounts[opp][g] == 0 && b.LibertiesAfterMove(g, opp, 3) == 2) {
                int e = b.FirstEmptyNeighbor(g);
                if (b.geometry[e].lineA == 1 && !IsCapturableMove(e, col))
                    return false;
            }
        }
    }

    // 5-6. Lost when it can be captured now and every escape at a liberty can be captured too.
    if (FindCapturingMove(stone, 0) == 0)
        return false;
    int points[2] = {chain.liberties[0], liberties == 2 ? chain.liberties[1] : 0};
    for (int i = 0; i < liberties; ++i)
        if (!IsCapturableMove(points[i], col))
            return false;
    return true;
}

// ---- Wrappers and small tests ----

int FindCapturingMove(TuqBoard& board, int stone)
{
    return TacticReader(board).FindCapturingMove(stone, 0);
}

bool IsSafeMove(TuqBoard& board, int p, int c)
{
    return !TacticReader(board).IsCapturableMove(p, c);
}

bool IsCapturingMove(TuqBoard& board, int move, int stone)
{
    return TacticReader(board).FindCapturingMove(stone, move) == move;
}

bool IsAtariAfterMove(TuqBoard& board, int p, int c)
{
    return board.QuickLibertiesAfterMove(p, c) == 1;
}

bool HasSafeCrossCut(TuqBoard& board, int stone)
{
    const TuqPosition& pos = board.position;
    const int* cell = pos.cell;
    const int* chainOf = pos.chains.chainOf;
    int own = cell[stone];
    int opp = 3 - own;
    int s = stone;
    do {
        if (pos.neighborCounts[opp][s] > 1) {
            for (int vertical : {STEP_NORTH, STEP_SOUTH}) {
                int v = s + vertical;
                if (cell[v] != opp)
                    continue;
                for (int side : {STEP_EAST, STEP_WEST}) {
                    int h = s + side;
                    int diagonal = v + side;
                    if (cell[h] != opp || cell[diagonal] != own || chainOf[v] == chainOf[h])
                        continue;
                    // A cut whose diagonal stone would just be captured does not count.
                    if (board.IsKoStone(diagonal) || board.ChainLiberties(diagonal) > 1)
                        return true;
                }
            }
        }
        s = pos.nextStone[s];
    } while (s != stone);
    return false;
}
