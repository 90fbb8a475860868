/*
 * Builds, copies and empties positions while minding the history's room. A new position reserves
 * 100 records, a copy reserves the source's records plus 100 in one allocation, and
 * ReleaseHistoryRoom trims larger room back to that. Reset lays out the mailbox for a size,
 * leaving the 3x3 codes at 0 for the board to compute.
 */
#include "board/TuqPosition.h"

#include <cstring>

#include "board/TuqColor.h"

namespace {

constexpr size_t HISTORY_RESERVE = 100;

}  // namespace

TuqPosition::TuqPosition()
{
    history.reserve(HISTORY_RESERVE);
    Reset(MAX_BOARD_SIZE);
}

TuqPosition::TuqPosition(const TuqPosition& other)
    : TuqGameState(other), TuqStones(other), historyBase(other.historyBase), earlierRecords(other.earlierRecords)
{
    // A source without room also has no records, so the copy's history stays empty and
    // unallocated.
    if (other.history.capacity() > 0) {
        history.reserve(other.history.size() + HISTORY_RESERVE);
        history.assign(other.history.begin(), other.history.end());
    }
}

void TuqPosition::ReleaseHistoryRoom()
{
    // For example, 10 records held in room for 1000 are moved into room for 110.
    if (history.capacity() <= history.size() + HISTORY_RESERVE)
        return;
    std::vector<TuqMoveRecord> room;
    room.reserve(history.size() + HISTORY_RESERVE);
    room.assign(history.begin(), history.end());
    history.swap(room);
}

void TuqPosition::CopyGameState(const TuqPosition& other)
{
    static_cast<TuqGameState&>(*this) = other;
    history = other.history;
    historyBase = other.historyBase;
    earlierRecords = other.earlierRecords;
    // Cells, chains, hash and the per-cell arrays are left as they are, and ownLine keeps its own
    // value.
    blackStones = other.blackStones;
    whiteStones = other.whiteStones;
}

void TuqPosition::Reset(int size)
{
    ClearPlacementResults();
    colorToMove = COLOR_BLACK;
    lastMove = 0;
    moveBeforeLast = 0;
    lastMoveCode3x3 = 0;
    history.clear();
    historyBase = 0;
    earlierRecords = nullptr;
    blackStones = 0;
    whiteStones = 0;
    blackPrisoners = 0;
    whitePrisoners = 0;
    hash = 0;
    searchRootHistoryLength = 0;
    chains.chainsUsed = 0;
    chains.freeTop = 0;
    std::memset(chains.chainOf, 0, sizeof(chains.chainOf));
    emptyCount = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        cell[i] = COLOR_BORDER;
        nextStone[i] = i;
        neighborCounts[COLOR_EMPTY][i] = 4;
        neighborCounts[COLOR_WHITE][i] = 0;
        neighborCounts[COLOR_BLACK][i] = 0;
        neighborCounts[COLOR_BORDER][i] = 0;
        int column = TuqMove::Column(i);
        int row = TuqMove::Row(i);
        if (column < 0 || row < 0 || column >= size || row >= size)
            continue;
        cell[i] = COLOR_EMPTY;
        emptyIndex[i] = emptyCount;
        emptyPoints[emptyCount++] = i;
        // Each edge a point lies on moves one neighbour from empty to border: a corner ends with 2
        // of each, and an edge point with 3 empty and 1 border.
        if (column == 0 || column == size - 1) {
            --neighborCounts[COLOR_EMPTY][i];
            ++neighborCounts[COLOR_BORDER][i];
        }
        if (row == 0 || row == size - 1) {
            --neighborCounts[COLOR_EMPTY][i];
            ++neighborCounts[COLOR_BORDER][i];
        }
    }
    std::memset(code3x3, 0, sizeof(code3x3));
}
