// The reply rules' object, its candidate operations and ownership filters, the two entry points
// with the rules that do not depend on edge shapes, and the dispatch to the edge-shape handlers.

#include "playout/ReplyRules.h"

#include <bit>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "board/TacticReader.h"
#include "board/TacticalQueries.h"
#include "playout/ReplyFrame.h"

namespace {

constexpr int WEIGHT_1 = 1;
constexpr int WEIGHT_5 = 5;
constexpr int WEIGHT_10 = 10;
constexpr int WEIGHT_100 = 100;

// ---- Handler table and block dispatch tables ----

using HandlerMember = void (ReplyRules::*)(const ReplyFrame&);

constexpr HandlerMember HANDLERS[REPLY_HANDLER_COUNT] = {
    &ReplyRules::ShapeOMOO, &ReplyRules::ShapeOEOO, &ReplyRules::ShapeOOMO, &ReplyRules::ShapeOMMO,
    &ReplyRules::ShapeOEMO, &ReplyRules::ShapeOOEO, &ReplyRules::ShapeOMEO, &ReplyRules::ShapeOEEO,
    &ReplyRules::ShapeMMOO, &ReplyRules::ShapeMOMO, &ReplyRules::ShapeMEMO, &ReplyRules::ShapeMOEO,
    &ReplyRules::ShapeMEEO, &ReplyRules::ShapeEEOO, &ReplyRules::ShapeEMOO, &ReplyRules::ShapeEEMO,
    &ReplyRules::ShapeEOMO, &ReplyRules::ShapeEMMO, &ReplyRules::ShapeEOEO, &ReplyRules::ShapeEMEO,
    &ReplyRules::ShapeEEEO, &ReplyRules::ShapeOOMM, &ReplyRules::ShapeOMEM, &ReplyRules::ShapeOMME,
    &ReplyRules::ShapeOOEM, &ReplyRules::ShapeOEMM, &ReplyRules::ShapeOEEM, &ReplyRules::ShapeOEME,
    &ReplyRules::ShapeOMEE, &ReplyRules::ShapeOEEE,
};

constexpr const char* HANDLER_NAMES[REPLY_HANDLER_COUNT] = {
    "ShapeOMOO", "ShapeOEOO", "ShapeOOMO", "ShapeOMMO", "ShapeOEMO", "ShapeOOEO", "ShapeOMEO", "ShapeOEEO",
    "ShapeMMOO", "ShapeMOMO", "ShapeMEMO", "ShapeMOEO", "ShapeMEEO", "ShapeEEOO", "ShapeEMOO", "ShapeEEMO",
    "ShapeEOMO", "ShapeEMMO", "ShapeEOEO", "ShapeEMEO", "ShapeEEEO", "ShapeOOMM", "ShapeOMEM", "ShapeOMME",
    "ShapeOOEM", "ShapeOEMM", "ShapeOEEM", "ShapeOEME", "ShapeOMEE", "ShapeOEEE",
};

// One handler call of a table cell; a reframed call sees the block from the other end:
// its X is N, its D is S and its N is X.
struct BlockCall {
    ReplyHandler handler;
    bool reframed;
};

struct BlockCell {
    int count;
    BlockCall calls[2];
};

constexpr BlockCell NONE{0, {}};
constexpr BlockCell Run(ReplyHandler h) { return {1, {{h, false}, {}}}; }
constexpr BlockCell Back(ReplyHandler h) { return {1, {{h, true}, {}}}; }
constexpr BlockCell BackThenRun(ReplyHandler h) { return {2, {{h, true}, {h, false}}}; }
constexpr BlockCell RunThenBack(ReplyHandler h) { return {2, {{h, false}, {h, true}}}; }

// Colour index of the cells: O, M, E.
enum { IX_O, IX_M, IX_E };

// Per dispatcher, indexed [colour of D][colour of N].
constexpr BlockCell BLOCK_TABLES[REPLY_BLOCK_COUNT][3][3] = {
    // MatchBlockOO: X O, S O
    {{NONE, Run(SHAPE_OMOO), Run(SHAPE_OEOO)},
     {Run(SHAPE_OOMO), Run(SHAPE_OMMO), Run(SHAPE_OEMO)},
     {Run(SHAPE_OOEO), Run(SHAPE_OMEO), Run(SHAPE_OEEO)}},
    // MatchBlockMO: X M, S O
    {{Back(SHAPE_OMOO), BackThenRun(SHAPE_MMOO), Back(SHAPE_EMOO)},
     {Run(SHAPE_MOMO), NONE, Run(SHAPE_MEMO)},
     {Run(SHAPE_MOEO), NONE, Run(SHAPE_MEEO)}},
    // MatchBlockEO: X E, S O
    {{Back(SHAPE_OEOO), Run(SHAPE_EMOO), RunThenBack(SHAPE_EEOO)},
     {Run(SHAPE_EOMO), Run(SHAPE_EMMO), Run(SHAPE_EEMO)},
     {Run(SHAPE_EOEO), Run(SHAPE_EMEO), Run(SHAPE_EEEO)}},
    // MatchBlockOM: X O, S M
    {{Back(SHAPE_OOMO), Back(SHAPE_MOMO), Back(SHAPE_EOMO)},
     {RunThenBack(SHAPE_OOMM), NONE, Run(SHAPE_OEMM)},
     {Run(SHAPE_OOEM), Run(SHAPE_OMEM), Run(SHAPE_OEEM)}},
    // MatchBlockOE: X O, S E
    {{Back(SHAPE_OOEO), Back(SHAPE_MOEO), Back(SHAPE_EOEO)},
     {Back(SHAPE_OOEM), Run(SHAPE_OMME), Run(SHAPE_OEME)},
     {NONE, Run(SHAPE_OMEE), Run(SHAPE_OEEE)}},
};

}  // namespace

const char* ReplyHandlerName(ReplyHandler handler)
{
    return handler >= 0 && handler < REPLY_HANDLER_COUNT ? HANDLER_NAMES[handler] : "";
}

ReplyRules::ReplyRules(TuqBoard* b, PointStats** s, CandidateList* list)
    : LocalShape{b, COLOR_BLACK, COLOR_WHITE}, stats(s), candidates(list), playouts(0)
{
    chains.count = 0;
    for (int& p : chains.points)
        p = 0;
}

// ---- Ownership filters and candidates ----

bool ReplyRules::IsOwnedBy(int p, int c) const
{
    if (playouts < OWNERSHIP_MIN_PLAYOUTS)
        return false;
    const int v = (*stats)[p].balance;
    const int half = playouts / 2;
    return c == COLOR_BLACK ? v > half : v < -half;
}

bool ReplyRules::IsAlwaysOwnedBy(int p, int c) const
{
    if (playouts < OWNERSHIP_MIN_PLAYOUTS)
        return false;
    const int v = (*stats)[p].balance;
    return c == COLOR_BLACK ? v == playouts : v == -playouts;
}

// Every addition goes through here. The list holds one entry per board cell; a step that would
// go beyond it drops the entry instead of writing past the list.
void ReplyRules::AddWeighted(int p, int weight)
{
    if (candidates->count < CandidateList::CAPACITY)
        candidates->Add(p, weight);
}

bool ReplyRules::AddCandidate5(int p)
{
    AddWeighted(p, WEIGHT_5);
    return true;
}

bool ReplyRules::AddCandidate100(int p)
{
    AddWeighted(p, WEIGHT_100);
    return true;
}

bool ReplyRules::AddUnlessOpponentArea(int p)
{
    if (IsOwnedBy(p, opponent))
        return false;
    AddWeighted(p, WEIGHT_5);
    return true;
}

bool ReplyRules::AddUnlessSettled(int p)
{
    if (IsOwnedByOther(p, color) || IsAlwaysOwnedBy(p, color))
        return false;
    AddWeighted(p, WEIGHT_5);
    return true;
}

void ReplyRules::RemoveCandidateTwice(int p)
{
    candidates->Remove(p);
    candidates->Remove(p);
}

// ---- Generate ----

void ReplyRules::Generate(int mover, int runs)
{
    color = mover;
    opponent = 3 - mover;
    playouts = runs;
    const TuqPosition& pos = board->position;
    const int last = pos.lastMove;

    // 1. Save or strengthen the mover's chains that the last move touched.
    ReplyToOwnChains();

    // 2. Capture the last move's chain.
    const TuqChain& chain = board->ChainAt(last);
    if (chain.stones >= 3) {
        const int m = CapturingMove(last);
        if (m != 0 && !candidates->Contains(m) && !IsSekiPoint(*board, m) && !IsSekiShape(*board, m)
            && AddUnlessOpponentArea(m))
            return;
    } else if (chain.libertyCount == 1) {
        const int lib = chain.liberties[0];
        if (board->EmptyNeighbors(lib) >= 1 && IsOwnSafeMove(lib) && !candidates->Contains(lib))
            AddUnlessOpponentArea(lib);
    } else if (chain.libertyCount == 2) {
        const int m = CapturingMove(last);
        if (m != 0 && board->EmptyNeighbors(m) >= 1 && !candidates->Contains(m))
            AddUnlessOpponentArea(m);
    }

    // 3. The last move rescued a chain from atari: chase the chains next to the mover's previous move.
    const int previous = pos.moveBeforeLast;
    if (pos.savedStone != 0 && board->IsOnBoard(previous)) {
        for (int step : NEIGHBOR_STEPS) {
            const int q = previous + step;
            if (!IsOpponent(q))
                continue;
            const int m = CapturingMove(q);
            if (m != 0 && !IsChainCaptured(q))
                AddCandidate5(m);
        }
    }

    // 4. Edge shapes.
    const PointGeometry& g = board->geometry[last];
    if (g.lineA == 1) {
        if (g.lineB == 1)
            ReplyInCorner(last);
        else
            ReplyOnEdge(last);
        ReplyAfterCapture();
        return;
    }
    if (g.lineA == 2) {
        if (g.lineB == 2)
            ReplyAtTwoTwo(last);
        else
            ReplyOnSecondLine(last);
    } else if (g.lineA == 3) {
        if (g.lineB == 3)
            ReplyAtThreeThree(last);
        else
            ReplyOnThirdLine(last);
    }

    // 5-6. The shapes around the last move, then the replies to a capture.
    ReplyAroundLastMove(last);
    ReplyAfterCapture();
}

void ReplyRules::ReplyToOwnChains()
{
    const int last = board->LastMove();
    if (OwnNeighbors(last) == 0)
        return;
    marks.NewMarking();
    int ko = 0;
    int ataris = 0;
    // The mover's neighbours as a mask first, walked in the usual order: the colours are random,
    // so a test per neighbour would mostly be mispredicted.
    unsigned own = 0;
    for (int i = 0; i < 4; ++i)
        own |= unsigned{IsOwn(last + NEIGHBOR_STEPS[i])} << i;
    for (; own != 0; own &= own - 1) {
        const int q = last + NEIGHBOR_STEPS[std::countr_zero(own)];
        const int anchor = board->ChainAnchor(q);
        if (!marks.TryMark(anchor))
            continue;
        const int liberties = board->ChainLiberties(anchor);
        if (liberties == 1) {
            SaveChainInAtari(anchor);
            if (board->IsKoStone(anchor))
                ko = anchor;
            else
                ++ataris;
        } else if (liberties == 2) {
            DefendTwoLibertyChain(anchor);
        }
    }

    // Double atari: capturing the last move's chain answers both.
    const TuqChain& lastChain = board->ChainAt(last);
    if (ataris >= 2 && lastChain.stones >= 2 && lastChain.libertyCount == 1) {
        candidates->Clear();
        AddCandidate5(lastChain.liberties[0]);
        return;
    }

    if (ko != 0) {
        const int k = board->ChainLibertyAt(ko, 0);
        for (int step : NEIGHBOR_STEPS) {
            const int q = k + step;
            if (!IsOwn(q))
                continue;
            const int anchor = board->ChainAnchor(q);
            if (!marks.TryMark(anchor))
                continue;
            if (board->ChainLiberties(anchor) == 2)
                AttackBesideKo(anchor);
        }
    }
}

void ReplyRules::SaveChainInAtari(int anchor)
{
    const TuqChain& own = board->ChainAt(anchor);
    const int lib = own.liberties[0];
    const int stones = own.stones;
    const int ko = board->KoPoint();
    board->ListAdjacentEnemyChains(anchor, chains);
    bool capturable[BOARD_CELLS];
    std::memset(capturable, 0, sizeof(capturable));

    for (int i = 0; i < chains.count; ++i) {
        const int e = chains[i];
        const TuqChain& enemy = board->ChainAt(e);
        if (enemy.libertyCount != 1)
            continue;
        const int f = enemy.liberties[0];
        if (f == lib || f == ko)
            continue;
        capturable[board->ChainAnchor(e)] = true;
        if (!(enemy.stones < board->ChainSizeAfterMove(f, color) && TacticReader(board).IsCapturableMove(f, color)))
            AddWeighted(f, WEIGHT_10);
    }

    // A capture beside the liberty answers the atari; the chain does not extend. Summed without
    // branches: every cell carries some valid chain id, whose anchor indexes the flags.
    bool captureBeside = false;
    for (int step : DIAGONAL_STEPS) {
        const int q = lib + step;
        captureBeside |= IsOpponent(q) & capturable[board->ChainAnchor(q)];
    }
    if (captureBeside)
        return;

    if (IsOwnSafeMove(lib) || IsEnclosedExtension(anchor, lib))
        AddWeighted(lib, stones >= 3 ? WEIGHT_5 : WEIGHT_1);
}

bool ReplyRules::IsEnclosedExtension(int stone, int liberty) const
{
    if (board->ChainStones(stone) != 1 || board->EmptyNeighbors(liberty) == 0)
        return false;
    for (int step : NEIGHBOR_STEPS) {
        const int q = liberty + step;
        const int cell = board->Cell(q);
        if (cell == opponent)
            continue;
        if (cell == COLOR_EMPTY && board->CountNeighborsOrEdge(q, opponent) == 3)
            continue;
        if (cell == color && board->ChainStones(q) == 1 && board->CountNeighborsOrEdge(q, opponent) == 3)
            continue;
        return false;
    }
    return true;
}

void ReplyRules::DefendTwoLibertyChain(int anchor)
{
    if (board->ChainStones(anchor) < 3)
        return;
    // The reader's escape counts (limit 4) serve the counts below where they are under 4.
    TacticReader reader(board);
    if (reader.FindCapturingMove(anchor, 0) == 0)
        return;
    board->ListAdjacentEnemyChains(anchor, chains);
    bool captureAdded = false;
    for (int i = 0; i < chains.count; ++i) {
        const int d = chains[i];
        if (board->IsCaptureOfStoneSelfAtari(d))
            return;
        const int m = CapturingMove(d);
        if (m != 0 && !(board->ChainSizeAfterMove(m, color) > 2 && TacticReader(board).IsCapturableMove(m, color))
            && !IsEnclosedNakade(*board, d)) {
            AddCandidate5(m);
            AddCandidate5(m);
            captureAdded = true;
        }
    }
    if (captureAdded)
        return;

    const int l1 = board->ChainLibertyAt(anchor, 0);
    const int l2 = board->ChainLibertyAt(anchor, 1);
    const int k1 = reader.escapeLiberties[0];
    const int k2 = reader.escapeLiberties[1];
    const int a1 = k1 > 0 && k1 < 4 ? k1 : board->LibertiesAfterMove(l1, color, 5);
    const int a2 = k2 > 0 && k2 < 4 ? k2 : board->LibertiesAfterMove(l2, color, 5);
    if (a1 < 3 && a2 < 3) {
        if (a1 == 2 && IsOwnSafeMove(l1))
            AddCandidate5(l1);
        if (a2 == 2 && IsOwnSafeMove(l2))
            AddCandidate5(l2);
    } else if (a1 < 3) {
        AddCandidate5(l2);
    } else if (a2 < 3) {
        AddCandidate5(l1);
    } else if (a1 > a2) {
        AddCandidate5(l1);
    } else if (a2 > a1) {
        AddCandidate5(l2);
    } else {
        AddCandidate5(l1);
        AddCandidate5(l2);
    }
}

void ReplyRules::AttackBesideKo(int anchor)
{
    if (IsNakadeChain(anchor))
        return;
    const int l1 = board->ChainLibertyAt(anchor, 0);
    const int l2 = board->ChainLibertyAt(anchor, 1);
    if (board->QuickLibertiesAfterMove(l1, color) >= 2 || board->QuickLibertiesAfterMove(l2, color) >= 2)
        return;
    board->ListAdjacentEnemyChains(anchor, chains);
    for (int i = 0; i < chains.count; ++i) {
        const int e = chains[i];
        if (board->ChainStones(e) <= 1 || board->ChainLiberties(e) != 2)
            continue;
        const int m = CapturingMove(e);
        if (m != 0) {
            AddCandidate5(m);
            AddCandidate5(m);
        }
    }
}

// L is off the first line, so every point read here lies within two cells of a board point,
// where the mailbox border reads as border cells.
void ReplyRules::ReplyAroundLastMove(int last)
{
    if (!candidates->IsEmpty())
        return;

    // 1. Empty points between two of the mover's stones next to L: as a mask first, walked in
    // the usual order (the colours are random).
    unsigned between = 0;
    for (int i = 0; i < 4; ++i) {
        const int q = last + NEIGHBOR_STEPS[i];
        between |= static_cast<unsigned>(IsEmpty(q) & (OwnNeighbors(q) == 2)) << i;
    }
    for (; between != 0; between &= between - 1) {
        const int step = NEIGHBOR_STEPS[std::countr_zero(between)];
        const int q = last + step;
        if (board->EmptyNeighbors(q) == 1) {
            const int e = board->FirstEmptyNeighbor(q);
            if (OwnNeighbors(e) < 2)
                continue;
            const int f = board->FirstEmptyNeighborExcept(e, q);
            if ((f == 0 || !board->IsLibertyOfChain(f, last)) && !IsOwnFalseEye(e) && IsOwnSafeMove(q))
                AddUnlessSettled(q);
        } else {
            const int beyond = q + step;
            if (IsOpponent(beyond) && !IsSameChain(beyond, last) && IsOwnSafeMove(q))
                AddUnlessSettled(q);
        }
    }

    // 2. Capture a two-liberty last move with room around the capture.
    if (candidates->IsEmpty() && board->ChainLiberties(last) == 2) {
        const int m = CapturingMove(last);
        if (m != 0 && board->EmptyNeighbors(m) >= 2)
            AddUnlessSettled(m);
    }

    // 3. Wedge between the mover's stones.
    if (board->EmptyNeighbors(last) != 3 || OwnNeighbors(last) != 1)
        return;
    const int a = board->FirstNeighborOfColor(last, color);
    const int d = a - last;
    const PointGeometry& g = board->geometry[last];
    const int k = d == g.stepB || d == -g.stepB ? g.stepA : g.stepB;
    const int r = last + k;
    const int l = last - k;
    if (!IsOwn(r + d) || !IsOwn(l + d) || !IsEmpty(r - d) || !IsEmpty(l - d))
        return;
    if (IsOwn(last + 2 * k) && IsOwn(last - 2 * k) && !IsOpponent(last + 2 * k - d) && !IsOpponent(last - 2 * k - d))
        AddUnlessSettled(last - d);
    if (IsOwn(last - 2 * d)) {
        if (OwnNeighbors(r - d) == 2 && IsEmpty(last + 2 * k))
            AddUnlessSettled(r);
        if (OwnNeighbors(l - d) == 2 && IsEmpty(last - 2 * k))
            AddUnlessSettled(l);
    }
}

void ReplyRules::ReplyAfterCapture()
{
    const TuqPosition& pos = board->position;
    if (pos.capturedChains != 1)
        return;
    const int n = pos.capturedStones;
    const int c = pos.lastCapturedAnchor;

    if (n == 2) {
        const int e = board->FirstEmptyNeighbor(c);
        const int t = opponent;
        const int g = board->NeighborChainOfColor(c, t, 0);
        if (e == 0 || g == 0 || board->ChainLiberties(g) != 3 || board->NeighborChainOfColor(c, t, g) != 0
            || board->NeighborChainOfColor(e, t, g) != 0)
            return;
        const int h = board->LibertyAfterMoveExcept(c, t, e);
        if (h != 0 && board->EmptyNeighbors(h) == 0 && OwnNeighbors(h) == 2 && board->LibertiesAfterMove(h, t, 3) == 2)
            AddCandidate5(c);
        return;
    }
    if (n < 3 || n > 6)
        return;

    // The captured points along the stone links from c, by empty neighbours, most first.
    int points[6];
    int counts[6];
    int p = c;
    for (int i = 0; i < n; ++i) {
        points[i] = p;
        counts[i] = board->EmptyNeighbors(p);
        p = board->NextStone(p);
    }
    SortCapturedPoints(points, counts, n);

    switch (n) {
    case 3:
        AddCandidate5(points[0]);
        break;
    case 4:
        if (counts[0] == 3)
            AddCandidate5(points[0]);
        else if (counts[3] == 2)
            break;
        else if (board->geometry[points[0]].lineB == 1)
            AddCandidate5(points[1]);
        else if (board->geometry[points[1]].lineB == 1)
            AddCandidate5(points[0]);
        break;
    case 5:
        if (counts[0] == 4 || (counts[0] == 3 && counts[3] == 2 && counts[4] == 1))
            AddCandidate5(points[0]);
        break;
    default:
        if (counts[0] == 4 && counts[3] == 2 && counts[4] == 1)
            AddCandidate5(points[0]);
        break;
    }
}

// A selection sort, largest count first, that swaps only for a strictly larger count: the first
// of equal counts along the links comes first.
void ReplyRules::SortCapturedPoints(int* points, int* counts, int n)
{
    for (int i = 0; i < n - 1; ++i) {
        int best = i;
        for (int j = i + 1; j < n; ++j)
            if (counts[j] > counts[best])
                best = j;
        if (best != i) {
            std::swap(points[i], points[best]);
            std::swap(counts[i], counts[best]);
        }
    }
}

// ---- GenerateShapes ----

void ReplyRules::GenerateShapes(int mover, int runs)
{
    color = mover;
    opponent = 3 - mover;
    playouts = runs;
    const int last = board->LastMove();
    if (board->geometry[last].lineA > 1)
        ReplyAroundEyes(last);
}

// L is off the first line, so its neighbours and diagonals are board points.
void ReplyRules::ReplyAroundEyes(int last)
{
    if (OpponentNeighbors(last) >= 2 && board->EmptyNeighbors(last) >= 1) {
        for (int step : NEIGHBOR_STEPS) {
            const int q = last + step;
            if (!IsEmpty(q))
                continue;
            if (OpponentNeighbors(q) == 4) {
                if (IsOpponentHalfEye(q))
                    BreakOpponentHalfEye(q);
            } else if (OpponentNeighbors(q) == 3 && board->EmptyNeighbors(q) == 1 && IsOpponentTrueEye(q)) {
                const int e = board->FirstEmptyNeighbor(q);
                if (OpponentNeighbors(e) != 2 || board->EmptyNeighbors(e) != 2)
                    continue;
                const int f = board->FirstEmptyNeighborExcept(e, q);
                if (OpponentNeighbors(f) > 1 && OwnNeighbors(f) == 0)
                    AddUnlessOpponentArea(e);
            }
        }
    }

    if (OwnNeighbors(last) >= 2 && OpponentNeighbors(last) >= 1) {
        for (int step : DIAGONAL_STEPS) {
            const int g = last + step;
            if (!IsEmpty(g))
                continue;
            if (OwnNeighbors(g) == 3 && board->EmptyNeighbors(g) == 1 && IsOwnFalseEye(g)) {
                const int e = board->FirstEmptyNeighbor(g);
                if (OwnNeighbors(e) == 3 && !IsOwnFalseEye(e) && IsOwnSafeMove(g))
                    AddUnlessSettled(g);
            }
            if (OwnNeighbors(g) == 4 && IsOwnHalfEye(g) && CapturingMove(last) == 0)
                GuardOwnHalfEye(g);
        }
    }
}

// The diagonals of a point off the first line or next to the board are mailbox cells; those
// beyond the board read as border.
void ReplyRules::BreakOpponentHalfEye(int q)
{
    for (int step : DIAGONAL_STEPS) {
        const int p = q + step;
        if (!IsEmpty(p))
            continue;
        if (IsOwnSafeMove(p) || (IsOwnKoOrEyeMove(p) && IsOwnLegal(p)))
            AddUnlessOpponentArea(p);
    }
}

bool ReplyRules::GuardOwnHalfEye(int g)
{
    bool added = false;
    for (int step : DIAGONAL_STEPS) {
        const int p = g + step;
        if (!IsEmpty(p))
            continue;
        if (board->QuickLibertiesAfterMove(p, opponent) >= 2 || IsOpponentKoOrEyeMove(p))
            added = IsOwnSafeMove(p) && AddUnlessSettled(p);
    }
    return added;
}

// ---- Edge-shape dispatch ----

namespace {

// By selections: the colours are random. Point 0 is a border cell, so it needs no test.
int ColorIndex(const ReplyRules& r, int p)
{
    const int cell = r.board->Cell(p);
    const int index = SelectIf(cell == COLOR_EMPTY, IX_E, -1);
    return SelectIf(cell == r.opponent, IX_O, SelectIf(cell == r.color, IX_M, index));
}

}  // namespace

void ReplyRules::ReplyInCorner(int last)
{
    const PointGeometry& g = board->geometry[last];
    for (int i = 0; i < 2; ++i) {
        const int inward = i == 0 ? g.stepA : g.stepB;
        const int along = i == 0 ? g.stepB : g.stepA;
        const int s = last - inward;
        const int n = last - along;
        const int d = n - inward;
        switch (ColorIndex(*this, s)) {
        case IX_O: MatchBlockOO(last, d, n); break;
        case IX_M: MatchBlockOM(last, d, n); break;
        case IX_E: MatchBlockOE(last, d, n); break;
        default: break;
        }
    }
}

void ReplyRules::ReplyOnEdge(int last)
{
    const PointGeometry& g = board->geometry[last];
    const int s = last - g.stepA;
    const int n = last + g.stepB;
    switch (ColorIndex(*this, s)) {
    case IX_O: MatchBlockOO(last, n - g.stepA, n); break;
    case IX_M: MatchBlockOM(last, n - g.stepA, n); break;
    case IX_E: MatchBlockOE(last, n - g.stepA, n); break;
    default: break;
    }
    // Corner points beside L: the block along the other edge, with L as its S.
    for (int k = 0; k < 2; ++k) {
        const int corner = k == 0 ? last + g.stepB : last - g.stepB;
        if (board->geometry[corner].lineB != 1)
            continue;
        const int cn = corner - g.stepA;
        const int cd = last - g.stepA;
        switch (ColorIndex(*this, corner)) {
        case IX_O: MatchBlockOO(corner, cd, cn); break;
        case IX_M: MatchBlockMO(corner, cd, cn); break;
        case IX_E: MatchBlockEO(corner, cd, cn); break;
        default: break;
        }
    }
}

void ReplyRules::ReplyAtTwoTwo(int last)
{
    const PointGeometry& g = board->geometry[last];
    const int corner = last + g.stepA + g.stepB;
    for (int i = 0; i < 2; ++i) {
        const int x = last + (i == 0 ? g.stepA : g.stepB);
        const int d = last + (i == 0 ? g.stepB : g.stepA);
        switch (ColorIndex(*this, x)) {
        case IX_O: MatchBlockOO(x, d, corner); break;
        case IX_M: MatchBlockMO(x, d, corner); break;
        case IX_E: MatchBlockEO(x, d, corner); break;
        default: break;
        }
    }
}

void ReplyRules::ReplyOnSecondLine(int last)
{
    const PointGeometry& g = board->geometry[last];
    const int x = last + g.stepA;
    const int n = x + g.stepB;
    const int d = last + g.stepB;
    switch (ColorIndex(*this, x)) {
    case IX_O: MatchBlockOO(x, d, n); break;
    case IX_M: MatchBlockMO(x, d, n); break;
    case IX_E: MatchBlockEO(x, d, n); break;
    default: break;
    }
}

void ReplyRules::ReplyAtThreeThree(int last)
{
    const PointGeometry& g = board->geometry[last];
    for (int step : {g.stepA, g.stepB}) {
        const int q = last + step;
        switch (ColorIndex(*this, q)) {
        case IX_O: ThirdLineOverOpponent(last, q); break;
        case IX_M: ThirdLineOverOwn(last, q); break;
        case IX_E: ThirdLineOverEmpty(last, q); break;
        default: break;
        }
    }
}

void ReplyRules::ReplyOnThirdLine(int last)
{
    const int q = last + board->geometry[last].stepA;
    switch (ColorIndex(*this, q)) {
    case IX_O: ThirdLineOverOpponent(last, q); break;
    case IX_M: ThirdLineOverOwn(last, q); break;
    case IX_E: ThirdLineOverEmpty(last, q); break;
    default: break;
    }
}

namespace {

// The step along the third line through L, below which Q lies.
int ThirdLineStep(const TuqBoard& board, int last, int q)
{
    const PointGeometry& g = board.geometry[last];
    const int down = q - last;
    return down == g.stepB || down == -g.stepB ? g.stepA : g.stepB;
}

}  // namespace

void ReplyRules::ThirdLineOverOpponent(int last, int q)
{
    const int k = ThirdLineStep(*board, last, q);
    if ((IsOpponent(last + k) && IsOwn(q + k)) || (IsOpponent(last - k) && IsOwn(q - k)))
        ReplyOnSecondLine(q);
}

void ReplyRules::ThirdLineOverOwn(int last, int q)
{
    const int k = ThirdLineStep(*board, last, q);
    if (IsOpponent(last + k) && IsOpponent(q + k))
        ReplyOnSecondLine(q + k);
    if (IsOpponent(last - k) && IsOpponent(q - k))
        ReplyOnSecondLine(q - k);
}

// The same test as over an own stone.
void ReplyRules::ThirdLineOverEmpty(int last, int q)
{
    ThirdLineOverOwn(last, q);
}

// The block's points lie within one step of the board point X, so their mailbox codes read as
// border cells beyond the edge; the frames of the handlers are checked by column and row.
void ReplyRules::MatchBlock(ReplyBlock block, int x, int d, int n)
{
    if (trace != nullptr)
        trace->OnBlock(block, x, d, n);
    const int t = n - x;
    const int s = d - n;
    const int sides[2] = {x + t, x - t};
    int nColors[2];
    int dColors[2];
    for (int i = 0; i < 2; ++i) {
        nColors[i] = ColorIndex(*this, sides[i]);
        dColors[i] = ColorIndex(*this, sides[i] + s);
    }
    const FramePoint X = FramePoint::Of(x);
    const FramePoint along = FramePoint::OfStep(t);
    const FramePoint inward = FramePoint::OfStep(s);
    const FramePoint sidePoints[2] = {X + along, X - along};
    // D = O on both sides, then D = M, then D = E (the colour indexes are in that order); the
    // first side first when both D have one colour.
    const int firstSide = dColors[1] < dColors[0] ? 1 : 0;
    for (int j = 0; j < 2; ++j) {
        const int i = firstSide ^ j;
        if ((dColors[i] | nColors[i]) < 0)   // either colour off the table
            continue;
        const BlockCell& cell = BLOCK_TABLES[block][dColors[i]][nColors[i]];
        const FramePoint& N = sidePoints[i];
        for (int k = 0; k < cell.count; ++k) {
            const BlockCall& call = cell.calls[k];
            // A reframed call swaps the roles of X and N; chosen by selections, not a branch.
            const bool swap = call.reframed;
            const FramePoint x{SelectIf(swap, N.x, X.x), SelectIf(swap, N.y, X.y)};
            const FramePoint n{SelectIf(swap, X.x, N.x), SelectIf(swap, X.y, N.y)};
            RunHandler(call.handler, x, n + inward, n);
        }
    }
}

void ReplyRules::RunHandler(ReplyHandler handler, const FramePoint& x, const FramePoint& d, const FramePoint& n)
{
    const ReplyFrame f(*this, x, d, n);
    if (trace != nullptr)
        trace->OnHandler(handler, f.At(0, 0), f.At(1, 1), f.At(1, 0));
    // Through a local: g++ 12 with -fsanitize=bounds miscompiles a call straight out of an
    // array of member pointers (a false report, then a crash).
    const HandlerMember member = HANDLERS[handler];
    (this->*member)(f);
}
