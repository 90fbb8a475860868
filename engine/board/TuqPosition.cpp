#include "board/TuqPosition.h"

#include <cstring>

#include "board/TuqColor.h"

namespace {

constexpr size_t HISTORY_RESERVE = 100;

}  // namespace

TuqPosition::TuqPosition()
    : koPoint(0), colorToMove(0), lastMove(0), moveBeforeLast(0), lastMoveCode3x3(0),
      capturedStones(0), capturedChains(0), lastCapturedAnchor(0), savedStone(0),
      joinedTwoLibertyCount(0), joinedTwoLibertyPoints{}, blackStones(0), whiteStones(0),
      blackPrisoners(0), whitePrisoners(0), hash(0), searchRootHistoryLength(0), emptyCount(0),
      emptyPoints{}, emptyIndex{}, cell{}, nextStone{}, neighborCounts{}, code3x3{}
{
    history.reserve(HISTORY_RESERVE);
    Reset(MAX_BOARD_SIZE);
}

TuqPosition::TuqPosition(const TuqPosition& other)
{
    history.reserve(HISTORY_RESERVE);
    *this = other;
}

void TuqPosition::CopyGameState(const TuqPosition& other)
{
    koPoint = other.koPoint;
    colorToMove = other.colorToMove;
    lastMove = other.lastMove;
    moveBeforeLast = other.moveBeforeLast;
    lastMoveCode3x3 = other.lastMoveCode3x3;
    capturedStones = other.capturedStones;
    capturedChains = other.capturedChains;
    lastCapturedAnchor = other.lastCapturedAnchor;
    savedStone = other.savedStone;
    joinedTwoLibertyCount = other.joinedTwoLibertyCount;
    std::memcpy(joinedTwoLibertyPoints, other.joinedTwoLibertyPoints, sizeof(joinedTwoLibertyPoints));
    history = other.history;
    blackStones = other.blackStones;
    whiteStones = other.whiteStones;
    blackPrisoners = other.blackPrisoners;
    whitePrisoners = other.whitePrisoners;
}

void TuqPosition::Reset(int size)
{
    ClearPlacementResults();
    colorToMove = COLOR_BLACK;
    lastMove = 0;
    moveBeforeLast = 0;
    lastMoveCode3x3 = 0;
    history.clear();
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
