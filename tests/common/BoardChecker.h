/*
 * Tests use these checks to prove a TuqBoard's incrementally kept state matches its cells.
 * CheckBoard makes one pass over every cell to recount colours, the hash, neighbour counts and
 * Code3x3. It then checks the empty list and the ko point, flood-fills each group against its
 * chain record, and checks the free stack. SamePosition is stricter and compares two boards field
 * by field, list order included. Each check returns a gtest AssertionResult whose message names
 * the first mismatch found.
 */
#pragma once

// Recomputes every incrementally kept field of a TuqBoard from its cells and compares,
// so that any test can prove a sequence of operations left the board consistent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/TuqBoard.h"
#include "board/ZobristKeys.h"

namespace board_checker {

// A point counts as on the board only when both its column and its row lie in 0..size-1, so
// padding cells and cells outside a smaller board both fail.
inline bool IsPointOfSize(int p, int size)
{
    int column = TuqMove::Column(p);
    int row = TuqMove::Row(p);
    return column >= 0 && row >= 0 && column < size && row < size;
}

// Failure messages show the move text followed by the raw cell index in parentheses, so a mismatch
// can be found both on the board and in the arrays.
inline std::string Name(int p)
{
    return TuqMove(p).ToString() + "(" + std::to_string(p) + ")";
}

// Packs the eight surrounding cells two bits each, with p-1 in bits 0-1 and p+22 in bits 14-15;
// for example, colour value 1 at p+1 alone gives 1 << 8 = 256.
inline int FullCode3x3(const TuqPosition& pos, int p)
{
    const int* c = pos.cell;
    return c[p - 1] | c[p - 24] << 2 | c[p - 23] << 4 | c[p - 22] << 6 | c[p + 1] << 8 | c[p + 24] << 10
           | c[p + 23] << 12 | c[p + 22] << 14;
}

}  // namespace board_checker

// Checks cells, stone counts, empty list and index, neighbour counts, Code3x3, hash, ko point,
// chains (ids, rings, stone counts, anchors, liberties) and the free stack.
inline ::testing::AssertionResult CheckBoard(const TuqBoard& board)
{
    using namespace board_checker;
    // Returns at the first mismatch, so a message reports one broken invariant even when several
    // are broken.
    const TuqPosition& pos = board.position;
    const ChainTable& table = pos.chains;
    auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };

    // The shape frames read point 0 for every point off the board: a border cell without
    // lines or stone neighbours.
    if (pos.cell[0] != COLOR_BORDER || board.geometry[0].lineA != 0 || board.geometry[0].lineB != 0
        || pos.neighborCounts[COLOR_WHITE][0] != 0 || pos.neighborCounts[COLOR_BLACK][0] != 0)
        return fail("point 0 should read as off the board");

    int blackStones = 0;
    int whiteStones = 0;
    int empties = 0;
    // The expected hash is the XOR of one key per stone, so empty cells add nothing and the order
    // of the stones does not matter.
    uint64_t hash = 0;
    // The loop covers the padding cells as well, because off-board cells must read as border.
    for (int i = 0; i < BOARD_CELLS; ++i) {
        bool onBoard = IsPointOfSize(i, board.size);
        int color = pos.cell[i];
        if (!onBoard) {
            if (color != COLOR_BORDER)
                return fail("cell " + std::to_string(i) + " should be border, holds " + std::to_string(color));
            continue;
        }
        if (color == COLOR_BLACK) {
            ++blackStones;
            hash ^= g_zobristKeys.Key(COLOR_BLACK, i);
        } else if (color == COLOR_WHITE) {
            ++whiteStones;
            hash ^= g_zobristKeys.Key(COLOR_WHITE, i);
        } else if (color == COLOR_EMPTY) {
            ++empties;
        } else {
            return fail("board point " + Name(i) + " holds " + std::to_string(color));
        }
        // Border neighbours are counted too, so an edge point's neighborCounts[COLOR_BORDER] is
        // checked along with the stone counts.
        int counts[4] = {0, 0, 0, 0};
        for (int step : NEIGHBOR_STEPS)
            ++counts[pos.cell[i + step]];
        for (int c = 0; c < 4; ++c)
            if (pos.neighborCounts[c][i] != counts[c])
                return fail("neighbour count of colour " + std::to_string(c) + " at " + Name(i) + " is "
                            + std::to_string(pos.neighborCounts[c][i]) + ", expected " + std::to_string(counts[c]));
        if (pos.code3x3[i] != FullCode3x3(pos, i))
            return fail("Code3x3 at " + Name(i) + " is " + std::to_string(pos.code3x3[i]) + ", expected "
                        + std::to_string(FullCode3x3(pos, i)));
    }
    if (pos.blackStones != blackStones || pos.whiteStones != whiteStones)
        return fail("stone counts " + std::to_string(pos.blackStones) + "/" + std::to_string(pos.whiteStones)
                    + ", expected " + std::to_string(blackStones) + "/" + std::to_string(whiteStones));
    if (pos.hash != hash)
        return fail("hash differs from the XOR of the stones' keys");

    if (pos.emptyCount != empties)
        return fail("empty count " + std::to_string(pos.emptyCount) + ", expected " + std::to_string(empties));
    // With the count already equal to the number of empty points, each entry must be an empty
    // point whose index points back to k. Two entries for one point cannot both match emptyIndex,
    // so the list holds each empty point exactly once.
    for (int k = 0; k < pos.emptyCount; ++k) {
        int p = pos.emptyPoints[k];
        // The range test comes first because p is used as an array index straight after.
        if (p < 0 || p >= BOARD_CELLS || !IsPointOfSize(p, board.size) || pos.cell[p] != COLOR_EMPTY)
            return fail("empty list entry " + std::to_string(k) + " is " + std::to_string(p) + ", not an empty point");
        if (pos.emptyIndex[p] != k)
            return fail("empty index of " + Name(p) + " is " + std::to_string(pos.emptyIndex[p]) + ", expected "
                        + std::to_string(k));
    }

    // A koPoint of 0 means no ko; any other value must be an empty point on the board.
    if (pos.koPoint != 0 && (!IsPointOfSize(pos.koPoint, board.size) || pos.cell[pos.koPoint] != COLOR_EMPTY))
        return fail("ko point " + Name(pos.koPoint) + " is not an empty point");

    // Chains: flood-fill each group and compare with its chain record and ring.
    std::vector<int> groupOf(BOARD_CELLS, -1);   // index of the group that holds the stone
    // Liberty marks store the group number, so a point next to several stones of one group is
    // listed once, and the next group can count it again without the vector being cleared.
    std::vector<int> libertyOf(BOARD_CELLS, -1); // last group that counted the point as liberty
    std::vector<int> ringSeen(BOARD_CELLS, -1);
    std::set<int> liveIds;
    int groups = 0;
    // Stones already claimed by an earlier group are skipped, so each group is checked once,
    // starting from its lowest cell.
    for (int start = 0; start < BOARD_CELLS; ++start) {
        int color = pos.cell[start];
        if (groupOf[start] >= 0 || (color != COLOR_BLACK && color != COLOR_WHITE))
            continue;
        int g = groups++;
        std::vector<int> group{start};
        groupOf[start] = g;
        std::vector<int> liberties;
        // The loop uses an index, not iterators, because push_back grows the group while it is
        // being walked in breadth-first order.
        for (size_t k = 0; k < group.size(); ++k) {
            for (int step : NEIGHBOR_STEPS) {
                int q = group[k] + step;
                if (pos.cell[q] == COLOR_EMPTY && libertyOf[q] != g) {
                    libertyOf[q] = g;
                    liberties.push_back(q);
                }
                if (pos.cell[q] == color && groupOf[q] < 0) {
                    groupOf[q] = g;
                    group.push_back(q);
                }
            }
        }
        // The group's chain id is taken from its first stone, and every other stone must carry the
        // same id.
        int id = table.chainOf[start];
        if (id < 0 || id >= table.chainsUsed)
            return fail("chain id " + std::to_string(id) + " of " + Name(start) + " was never allocated");
        // If the insert finds the id already live, two separate groups share one chain record.
        if (!liveIds.insert(id).second)
            return fail("chain id " + std::to_string(id) + " is shared by two groups");
        for (int s : group)
            if (table.chainOf[s] != id)
                return fail("stone " + Name(s) + " has chain id " + std::to_string(table.chainOf[s]) + ", group has "
                            + std::to_string(id));
        const TuqChain& chain = table.chains[id];
        if (chain.stones != static_cast<int>(group.size()))
            return fail("chain at " + Name(start) + " counts " + std::to_string(chain.stones) + " stones, has "
                        + std::to_string(group.size()));
        // Point 0 is the shared off-board cell, so an anchor of 0 or below is never a stone.
        if (chain.anchor <= 0 || chain.anchor >= BOARD_CELLS || groupOf[chain.anchor] != g)
            return fail("anchor " + Name(chain.anchor) + " of chain at " + Name(start) + " is not one of its stones");
        // Walking nextStone exactly group.size() times must visit each stone once and land back on
        // start. For a ring a→b→c→a, d ends on a.
        int d = start;
        for (size_t k = 0; k < group.size(); ++k) {
            if (groupOf[d] != g || ringSeen[d] == g)
                return fail("stone ring of chain at " + Name(start) + " is broken at " + Name(d));
            ringSeen[d] = g;
            d = pos.nextStone[d];
        }
        if (d != start)
            return fail("stone ring of chain at " + Name(start) + " does not close");
        // A chain keeps at most MAX_CHAIN_LIBERTIES entries. Each entry must be a real liberty of
        // this group and must appear only once.
        int count = chain.libertyCount;
        if (count < 0 || count > MAX_CHAIN_LIBERTIES)
            return fail("chain at " + Name(start) + " shows " + std::to_string(count) + " liberties");
        for (int i = 0; i < count; ++i) {
            int l = chain.liberties[i];
            if (l < 0 || l >= BOARD_CELLS || libertyOf[l] != g)
                return fail("chain at " + Name(start) + " lists " + Name(l) + ", which is no liberty");
            for (int j = 0; j < i; ++j)
                if (chain.liberties[j] == l)
                    return fail("chain at " + Name(start) + " lists " + Name(l) + " twice");
        }
        int real = static_cast<int>(liberties.size());
        // With more real liberties than the cap, the count must equal the cap, and the listed
        // entries may be any subset of the real ones.
        if (count != std::min(real, MAX_CHAIN_LIBERTIES))
            return fail("chain at " + Name(start) + " with " + std::to_string(real) + " liberties shows "
                        + std::to_string(count));
    }

    // Every allocated id is either live or on the free stack, once.
    if (table.freeTop < 0 || table.freeTop > MAX_CHAINS)
        return fail("free stack size " + std::to_string(table.freeTop));
    std::set<int> freeIds;
    for (int k = 0; k < table.freeTop; ++k) {
        int id = table.freeIds[k];
        if (id < 0 || id >= table.chainsUsed || liveIds.count(id) || !freeIds.insert(id).second)
            return fail("free stack entry " + std::to_string(id) + " is invalid, live or repeated");
        if (table.chains[id].anchor != 0)
            return fail("released chain " + std::to_string(id) + " keeps an anchor");
    }
    if (static_cast<int>(liveIds.size() + freeIds.size()) != table.chainsUsed)
        return fail("live and released chain ids do not cover the " + std::to_string(table.chainsUsed) + " used");
    return ::testing::AssertionSuccess();
}

// Compares everything that a deterministic replay must reproduce: cells, counts, hash, game
// state, history, the empty list in order, chain ids, rings, liberties in order and the free stack.
inline ::testing::AssertionResult SamePosition(const TuqBoard& a, const TuqBoard& b)
{
    using namespace board_checker;
    // List order counts here. RandomPosition draws moves by index into emptyPoints, so two boards
    // whose lists hold the same points in a different order can play different games.
    const TuqPosition& x = a.position;
    const TuqPosition& y = b.position;
    auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what << " differs"; };
    if (a.size != b.size) return fail("size");
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (x.cell[i] != y.cell[i]) return fail("cell " + Name(i));
    if (x.hash != y.hash) return fail("hash");
    if (x.blackStones != y.blackStones || x.whiteStones != y.whiteStones) return fail("stone count");
    if (x.blackPrisoners != y.blackPrisoners || x.whitePrisoners != y.whitePrisoners) return fail("prisoners");
    if (x.koPoint != y.koPoint) return fail("ko point");
    if (x.colorToMove != y.colorToMove) return fail("colour to move");
    if (x.lastMove != y.lastMove || x.moveBeforeLast != y.moveBeforeLast) return fail("last moves");
    if (x.lastMoveCode3x3 != y.lastMoveCode3x3) return fail("last move's Code3x3");
    if (x.capturedStones != y.capturedStones || x.capturedChains != y.capturedChains
        || x.lastCapturedAnchor != y.lastCapturedAnchor)
        return fail("capture results");
    if (x.savedStone != y.savedStone) return fail("saved stone");
    // Only the first joinedTwoLibertyCount entries are compared; entries past the count may
    // differ.
    if (x.joinedTwoLibertyCount != y.joinedTwoLibertyCount
        || !std::equal(x.joinedTwoLibertyPoints, x.joinedTwoLibertyPoints + x.joinedTwoLibertyCount,
                       y.joinedTwoLibertyPoints))
        return fail("joined two-liberty points");
    if (x.HistorySize() != y.HistorySize()) return fail("history size");
    for (int k = 0; k < x.HistorySize(); ++k) {
        const TuqMoveRecord& r = x.Record(k);
        const TuqMoveRecord& s = y.Record(k);
        if (r.point != s.point || r.color != s.color || r.code3x3Before != s.code3x3Before
            || r.hashBefore != s.hashBefore || r.koBefore != s.koBefore)
            return fail("history record " + std::to_string(k));
    }
    if (x.emptyCount != y.emptyCount || !std::equal(x.emptyPoints, x.emptyPoints + x.emptyCount, y.emptyPoints))
        return fail("empty list");
    const ChainTable& s = x.chains;
    const ChainTable& t = y.chains;
    if (s.chainsUsed != t.chainsUsed || s.freeTop != t.freeTop
        || !std::equal(s.freeIds, s.freeIds + s.freeTop, t.freeIds))
        return fail("chain allocation");
    // Chain records are compared through each stone's id, so released records are compared only
    // through chainsUsed, freeTop and freeIds.
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (x.cell[i] != COLOR_BLACK && x.cell[i] != COLOR_WHITE)
            continue;
        if (s.chainOf[i] != t.chainOf[i] || x.nextStone[i] != y.nextStone[i])
            return fail("chain link of " + Name(i));
        // Reading t.chains through t.chainOf is sound only because the ids were just found equal.
        const TuqChain& c = s.chains[s.chainOf[i]];
        const TuqChain& d = t.chains[t.chainOf[i]];
        if (c.stones != d.stones || c.anchor != d.anchor || c.libertyCount != d.libertyCount
            || c.partner != d.partner || !std::equal(c.liberties, c.liberties + c.libertyCount, d.liberties))
            return fail("chain of " + Name(i));
    }
    // Code3x3 and neighbour counts are compared only on points inside the board.
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (!IsPointOfSize(i, a.size))
            continue;
        if (x.code3x3[i] != y.code3x3[i]) return fail("Code3x3 of " + Name(i));
        for (int c = 0; c < 4; ++c)
            if (x.neighborCounts[c][i] != y.neighborCounts[c][i]) return fail("neighbour counts of " + Name(i));
    }
    if (a.blackSetup != b.blackSetup || a.whiteSetup != b.whiteSetup || a.firstColor != b.firstColor)
        return fail("set-up stones");
    return ::testing::AssertionSuccess();
}

// A point from its text ("C3"); fails the test on text that names no point.
inline int Pt(const char* text)
{
    // EXPECT rather than ASSERT, so the test goes on and the parsed value is returned even when it
    // is out of the box.
    int p = TuqMove(text).point;
    EXPECT_TRUE(TuqMove::IsInBox(p)) << text;
    return p;
}
