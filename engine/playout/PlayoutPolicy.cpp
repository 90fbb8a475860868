// The playout's move policy: a cascade of local answers to the last move, then a filtered
// random move. No stage plays a move; Playout::Run plays the one chosen.

#include <algorithm>
#include <bit>
#include <climits>

#include "board/SelectIf.h"
#include "board/TacticReader.h"
#include "board/TacticalQueries.h"
#include "board/TuqHandicap.h"
#include "playout/LastGoodReply.h"
#include "playout/PatternTables.h"
#include "playout/Playout.h"
#include "playout/ShapeFinder.h"

namespace {

// Each stage scans the neighbours of the last move in its own order; the draws depend on it.
constexpr int PATTERN_STEPS[8] = {23, -1, 1, -23, -24, 22, 24, -22};
constexpr int FIGHT_STEPS[8] = {23, -1, 1, -23, 22, 24, -24, -22};

}  // namespace

int Playout::ChooseMove()
{
    const TuqPosition& pos = board->position;
    const int last = pos.lastMove;
    const int c = pos.colorToMove;
    if (!TuqMove::IsInBox(last)) {
        moveType = MOVE_TYPE_RANDOM;
        return RandomMove();
    }
    if (c == mirrorColor) {
        const int m = MirrorReply(*board);
        if (m != 0) {
            moveType = MOVE_TYPE_MIRROR;
            return m;
        }
    }
    candidates.Clear();
    LastGoodReplyMove();
    if (candidates.count > 0) {
        moveType = MOVE_TYPE_LAST_GOOD_REPLY;
        return PickCandidate();
    }
    if (localRules)
        rules.Generate(c, playouts);
    if (candidates.count > 0) {
        moveType = MOVE_TYPE_REPLY_RULES;
        return PickCandidate();
    }
    PatternMoves();
    if (candidates.count > 0) {
        moveType = MOVE_TYPE_PATTERN;
        return PickCandidate();
    }
    if (localRules)
        rules.GenerateShapes(c, playouts);
    if (candidates.count > 0) {
        moveType = MOVE_TYPE_SHAPE;
        return PickCandidate();
    }
    FightMoves();
    if (candidates.count > 0) {
        moveType = MOVE_TYPE_FIGHT;
        return PickCandidate();
    }
    moveType = MOVE_TYPE_RANDOM;
    return RandomMove();
}

void Playout::LastGoodReplyMove()
{
    const TuqPosition& pos = board->position;
    const int c = pos.colorToMove;
    // Other workers write the table without a lock: read each field once and check them all.
    const LastGoodReply& record = LastGoodReplyTable(c)[pos.lastMove];
    const int previousCode = record.PreviousCode();
    const int reply = record.Reply();
    const int replyCode = record.ReplyCode();
    if (previousCode != pos.lastMoveCode3x3 || !TuqMove::IsInBox(reply))
        return;
    if (replyCode != pos.code3x3[reply] || !board->IsLegal(reply, c))
        return;
    candidates.Add(reply, 1);
}

void Playout::PatternMoves()
{
    const TuqPosition& pos = board->position;
    const int c = pos.colorToMove;
    const int last = pos.lastMove;
    if (!anyStrongPattern[c == COLOR_BLACK ? 0 : 1])
        return;
    const int* weights = PatternTables::s_instance->Weights3x3(c);
    // The neighbours are taken with selections, not branches: whether one holds a strong
    // pattern is random. Each is written past the end of the list and kept by the count; the
    // weight of one not taken is read from entry 0, which stays in cache. Only an empty point
    // has a pattern code; the mask keeps the test of any other cell inside the table.
    const uint64_t* strong = strongPatterns[c == COLOR_BLACK ? 0 : 1];
    int count = candidates.count;
    int sum = candidates.weightSum;
    for (int step : PATTERN_STEPS) {
        const int p = last + step;
        const int code = pos.code3x3[p];
        const bool take = (pos.cell[p] == COLOR_EMPTY) & TestBit(strong, code & 0xFFFF);
        const int w = weights[SelectIf(take, code, 0)];
        candidates.moves[count] = p;
        candidates.weights[count] = w;
        count += take;
        sum += SelectIf(take, w, 0);
    }
    candidates.count = count;
    candidates.weightSum = sum;
    for (int i = 0; i < pos.joinedTwoLibertyCount; ++i) {
        const int p = pos.joinedTwoLibertyPoints[i];
        if (pos.cell[p] == COLOR_EMPTY && TuqMove::Distance(p, last) <= 3 && IsStrongPattern(pos.code3x3[p], c))
            candidates.Add(p, weights[pos.code3x3[p]] / 4);
    }
    while (candidates.count > 0) {
        const int p = PickCandidate();
        if (pos.cell[p] != COLOR_EMPTY || p == pos.koPoint || board->IsSuicide(p, c) || !IsSafeMove(p, c)
            || IsNextToEnclosedNakade(*board, p, c)) {
            candidates.Remove(p);
            continue;
        }
        candidates.Clear();
        candidates.Add(p, 1);
        return;
    }
}

void Playout::FightMoves()
{
    const TuqPosition& pos = board->position;
    const ChainTable& table = pos.chains;
    const int* cell = pos.cell;
    const int c = pos.colorToMove;
    const int o = 3 - c;
    const int last = pos.lastMove;
    // Chains are marked by id, which names a live chain as its anchor does. The generation is
    // kept in a local, which the marks cannot change.
    marks.NewMarking();
    const unsigned generation = marks.generation;
    unsigned* mark = marks.marks;
    // The neighbours holding the mover's stones, one bit each in the stage's order, taken bit by
    // bit: the colours are random, so a branch per neighbour would mostly be mispredicted.
    unsigned own = 0;
    for (int i = 0; i < 8; ++i)
        own |= unsigned{cell[last + FIGHT_STEPS[i]] == c} << i;
    for (; own != 0; own &= own - 1) {
        const int q = last + FIGHT_STEPS[std::countr_zero(own)];
        const int id = table.chainOf[q];
        if (mark[id] == generation)
            continue;
        mark[id] = generation;
        const TuqChain& chain = table.chains[id];
        if (cell[chain.partner] == o) {
            CapturingRaceMove(chain.partner);
            continue;
        }
        const int n = chain.libertyCount;
        if (n > 3)
            continue;
        const int limit = std::min(n + 1, 3);
        // The opponent chains touching this one in the order of TuqBoard::ListAdjacentEnemyChains,
        // each taken once per call; those weak enough are attacked afterwards, in that order. The
        // neighbours are taken with selections; every cell carries some valid chain id.
        int count = 0;
        const int anchor = chain.anchor;
        int s = anchor;
        do {
            if (pos.neighborCounts[o][s] > 0) {
#pragma GCC unroll 4
                for (int around : NEIGHBOR_STEPS) {
                    const int r = s + around;
                    const bool enemy = cell[r] == o;
                    const int e = table.chainOf[r];
                    const unsigned old = mark[e];
                    const bool fresh = enemy & (old != generation);
                    const unsigned keep = unsigned{enemy} - 1u;   // all ones when no enemy
                    mark[e] = (old & keep) | (generation & ~keep);
                    scratch.points[count] = table.chains[e].anchor;
                    count += fresh & (table.chains[e].libertyCount <= limit);
                }
            }
            s = pos.nextStone[s];
        } while (s != anchor);
        scratch.count = count;
        for (int i = 0; i < count; ++i)
            AttackMove(scratch.points[i], n);
    }
}

void Playout::AttackMove(int e, int n)
{
    const TuqPosition& pos = board->position;
    const int c = pos.colorToMove;
    const int o = 3 - c;
    if (IsEnclosedNakade(*board, e))
        return;
    const TuqChain& chain = board->ChainAt(e);
    const int k = chain.libertyCount;
    if (k == 1) {
        const int x = chain.liberties[0];
        if (board->IsCaptureOfStoneSelfAtari(e) || board->IsKoCaptureMove(x, c) || !IsSafeMove(x, c))
            return;
        candidates.Add(x, 100);
        return;
    }
    TacticReader reader(board);
    const int x = reader.FindCapturingMove(e, 0);
    if (x != 0) {
        if (IsSekiShape(*board, x))
            return;
        if (MakesNakadeShape(*board, x, c) || IsSafeMove(x, c)) {
            candidates.Add(x, 100);
            return;
        }
    }
    // The chain shows at most 3 liberties here, so its list is complete.
    int liberties[MAX_CHAIN_LIBERTIES];
    int after[MAX_CHAIN_LIBERTIES];
    for (int j = 0; j < k; ++j)
        liberties[j] = chain.liberties[j];
    int escapes = 0;
    int escape = 0;
    for (int j = 0; j < k; ++j) {
        // The reader's count for two liberties has the limit 4; below it, it is exact for any limit.
        const int known = k == 2 ? reader.escapeLiberties[j] : 0;
        const bool reuse = known > 0 && (known < 4 || n + 3 == 4);
        after[j] = reuse ? known : board->LibertiesAfterMove(liberties[j], o, n + 3);
        if (after[j] >= n + 3) {
            // A second escape ends the attack; the other counts are not needed.
            if (++escapes >= 2)
                return;
            escape = liberties[j];
        }
    }
    if (k == 2 && after[0] == 1 && after[1] == 1 && board->ChainSizeAfterMove(liberties[0], c) == 3
        && board->ChainSizeAfterMove(liberties[1], c) == 3
        && board->LibertyAfterMoveExcept(liberties[0], c, 0) == liberties[1]) {
        candidates.Add(liberties[0], 1);
        candidates.Add(liberties[1], 1);
        return;
    }
    if (escapes == 1) {
        if (escape != pos.koPoint && IsSafeMove(escape, c))
            candidates.Add(escape, 10);
        return;
    }
    const int p = liberties[Draw() % static_cast<uint32_t>(k)];
    if (IsSafeMove(p, c)) {
        if (p != pos.koPoint && !IsSekiShape(*board, p))
            candidates.Add(p, 5);
    } else {
        const int r = ReplaceSelfAtariMove(*board, p, c);
        if (r != 0 && !IsSekiShape(*board, r))
            candidates.Add(r, 5);
    }
}

void Playout::CapturingRaceMove(int partner)
{
    const TuqPosition& pos = board->position;
    const int c = pos.colorToMove;
    const int margin = playouts / 5;
    const int x = TacticReader(board).FindCapturingMove(partner, 0);
    if (x != 0) {
        candidates.Add(x, 10);
        return;
    }
    const int b = statistics[partner].balance;
    board->ListLiberties(partner, scratch);
    const int before = candidates.count;
    for (int i = 0; i < scratch.count; ++i) {
        const int l = scratch.points[i];
        const int balance = statistics[l].balance;
        const bool favoured = c == COLOR_BLACK ? balance >= b + margin : balance <= b - margin;
        if (!favoured)
            continue;
        if (IsSafeMove(l, c)) {
            if (l != pos.koPoint && !IsSekiShape(*board, l))
                candidates.Add(l, 10);
        } else {
            const int r = ReplaceSelfAtariMove(*board, l, c);
            if (r != 0 && !IsSekiShape(*board, r))
                candidates.Add(r, 10);
        }
    }
    if (candidates.count > before)
        return;
    for (int i = 0; i < scratch.count; ++i) {
        const int l = scratch.points[i];
        if (pos.cell[l] != COLOR_EMPTY || l == pos.koPoint || board->IsSuicide(l, c) || IsSekiShape(*board, l))
            continue;
        if (IsSafeMove(l, c)) {
            candidates.Add(l, 10);
        } else if (const int r = ReplaceSelfAtariMove(*board, l, c); r != 0) {
            candidates.Add(r, 10);
        } else if (IsAcceptableSelfAtari(l, c)) {
            candidates.Add(l, 10);
        }
    }
}

bool Playout::IsSafeMove(int p, int c)
{
    return !TacticReader(board).IsCapturableMove(p, c);
}

bool Playout::IsOwnershipUniform(int p) const
{
    const TuqPosition& pos = board->position;
    const int balance = statistics[p].balance;
    for (int step : NEIGHBOR_STEPS) {
        const int q = p + step;
        if (pos.cell[q] != COLOR_BORDER && statistics[q].balance != balance)
            return false;
    }
    return true;
}

bool Playout::IsAcceptableSelfAtari(int p, int c)
{
    if (board->position.neighborCounts[c][p] == 0)
        return true;
    return IsOwnershipUniform(p) && MakesNakadeShape(*board, p, c);
}

bool Playout::IsWeakExtension(int q, int c)
{
    const TuqPosition& pos = board->position;
    const int o = 3 - c;
    if (pos.neighborCounts[COLOR_BLACK][q] == 0 || pos.neighborCounts[COLOR_WHITE][q] == 0)
        return false;
    // The mover's margin on a point: the balance from its own side.
    const int sign = c == COLOR_BLACK ? 1 : -1;
    // The neighbours are taken with selections, not branches (their colours are random); every
    // cell carries some valid chain id and statistics record. Both colours are next to q, so the
    // best and the worst margin are both set.
    int ownStone = 0;
    int ownBest = INT_MIN;
    int opponentWorst = INT_MAX;
    bool fails = false;
    for (int step : NEIGHBOR_STEPS) {
        const int x = q + step;
        const int color = pos.cell[x];
        const bool own = color == c;
        const bool opponent = color == o;
        ownStone = SelectIf(own & (ownStone == 0), x, ownStone);
        fails |= own & (board->ChainId(x) != board->ChainId(ownStone));
        fails |= opponent & (board->ChainAt(x).libertyCount <= 2);
        const int s = sign * statistics[x].balance;
        ownBest = SelectIf(own & (s > ownBest), s, ownBest);
        opponentWorst = SelectIf(opponent & (-s < opponentWorst), -s, opponentWorst);
    }
    if (fails || ownBest >= opponentWorst)
        return false;
    for (int step : NEIGHBOR_STEPS) {
        const int x = q + step;
        if (pos.cell[x] == COLOR_EMPTY && !board->IsLibertyOfChain(x, ownStone))
            return false;
    }
    return true;
}

// A cheap bound first: the own neighbour chains, counted once per neighbour, hold at least six stones.
bool Playout::MayJoinSevenStones(int q, int c) const
{
    const TuqPosition& pos = board->position;
    if (pos.neighborCounts[c][q] == 0)
        return false;
    int stones = 1;
    for (int step : NEIGHBOR_STEPS)   // every cell carries some valid chain id
        stones += int{pos.cell[q + step] == c} * board->ChainAt(q + step).stones;
    return stones >= 7;
}

int Playout::RandomMove()
{
    TuqPosition& pos = board->position;
    const int c = pos.colorToMove;
    int* pool = pos.emptyPoints;
    int m = pos.emptyCount;
    int fallbackA = 0;
    int fallbackB = 0;
    int drawn = -1;   // pool index of the previous try
    for (int tries = 0; m > 0; ++tries) {
        // From the third try on, the previous try's point leaves the pool (swapped to its end,
        // the empty index kept exact); the first try's point stays.
        if (tries >= 2) {
            const int last = m - 1;
            const int a = pool[drawn];
            const int b = pool[last];
            pool[drawn] = b;
            pool[last] = a;
            pos.emptyIndex[b] = drawn;
            pos.emptyIndex[a] = last;
            if (--m == 0)
                break;
        }
        drawn = DrawBelow(m);
        const int p = pool[drawn];
        if (pos.neighborCounts[COLOR_EMPTY][p] == 4)
            return p;
        const int code = pos.code3x3[p];
        if (IsZeroPattern(code, c))
            continue;
        if (tries == 0 && !IsStrongPattern(code, c) && statistics[p].criticality < CRITICAL_POINT
            && (pos.neighborCounts[COLOR_EMPTY][p] == 0 || pos.neighborCounts[c][p] == 0))
            continue;
        if (board->IsSuicide(p, c) || p == pos.koPoint)
            continue;
        int q = localRules ? FindLocalShape(board, p, c) : p;
        // A replacement that the mover cannot play would only turn into a pass.
        if (q != p && !board->IsLegal(q, c))
            q = p;
        if (board->QuickLibertiesAfterMove(q, c) == 1) {
            if (board->FirstNeighborOfColor(q, c) != 0 && board->CountCapturedStones(q, c) <= 1
                && !IsAcceptableSelfAtari(q, c)) {
                fallbackA = q;
                continue;
            }
        } else {
            if (MayJoinSevenStones(q, c) && board->ChainSizeAfterMove(q, c) >= 7 && !IsSafeMove(q, c)) {
                fallbackA = q;
                continue;
            }
            // Only a point between both colours can be a weak extension.
            if (pos.neighborCounts[COLOR_BLACK][q] > 0 && pos.neighborCounts[COLOR_WHITE][q] > 0
                && IsWeakExtension(q, c)) {
                fallbackA = q;
                continue;
            }
        }
        if (IsSekiPoint(*board, q))
            continue;
        if (IsSekiShape(*board, q)) {
            fallbackB = q;
            continue;
        }
        return q;
    }
    if (fallbackA != 0 && !IsSekiPoint(*board, fallbackA))
        return fallbackA;
    if (fallbackB != 0 && !IsSekiPoint(*board, fallbackB))
        return fallbackB;
    return POINT_PASS;
}
