#pragma once

#include <cstdint>
#include <vector>

#include "board/ChainTable.h"
#include "board/TuqMove.h"

constexpr int MAX_EMPTY_POINTS = MAX_BOARD_SIZE * MAX_BOARD_SIZE;

// One history entry: what the move was and what undo needs to know about the state before it.
struct TuqMoveRecord {
    int point;              // 1 for a pass
    int color;              // 0 for a removal
    int code3x3Before;      // the point's Code3x3 just before the move
    uint64_t hashBefore;
    int koBefore;
};

// What a position holds of its game besides the stones, the history and the counts of stones: the
// ko point, the side to move, the last two moves, the results of the last placement and the
// prisoners. One list of these fields, which a rebuild from the cells keeps and CopyGameState copies.
struct TuqGameState {
    int koPoint = 0;             // the point the side to move may not retake at once; 0 none
    int colorToMove = 0;
    int lastMove = 0;            // 1 pass; 0 none, or after a removal or set-up
    int moveBeforeLast = 0;
    int lastMoveCode3x3 = 0;     // Code3x3 that the last move's point had before the move
    // Results of the last stone placement (or pass).
    int capturedStones = 0;
    int capturedChains = 0;
    int lastCapturedAnchor = 0;
    int savedStone = 0;          // a stone whose chain was in atari and is no longer; 0 none
    int joinedTwoLibertyCount = 0;
    int joinedTwoLibertyPoints[4] = {};  // other liberty of each two-liberty chain joined by the placement
    int blackPrisoners = 0;      // White stones captured by Black
    int whitePrisoners = 0;      // Black stones captured by White
};

// Set by a board on the position that its own game operations made (see HistoryCheckpoints).
// Copying never carries it: a copy, and a position assigned another, may hold any line of any
// game, whatever its length, until a board makes it anew.
class OwnLineMark {
public:
    OwnLineMark() = default;
    OwnLineMark(const OwnLineMark&) {}
    OwnLineMark& operator=(const OwnLineMark&)
    {
        m_set = false;
        return *this;
    }
    bool IsSet() const { return m_set; }
    void Set() { m_set = true; }

private:
    bool m_set = false;
};

// The stones of a position and all that follows from them: the counts, the hash, the chains,
// the empty points and the per-cell arrays; with them the search root's length. Fixed arrays
// only, so that a position is restored from another without its history (CopyWithoutHistory).
struct TuqStones {
    int blackStones = 0;
    int whiteStones = 0;
    uint64_t hash = 0;           // XOR of the keys of every stone
    int searchRootHistoryLength = 0;
    ChainTable chains;
    int emptyCount = 0;
    int emptyPoints[MAX_EMPTY_POINTS] = {};
    int emptyIndex[BOARD_CELLS] = {};
    int cell[BOARD_CELLS] = {};
    int nextStone[BOARD_CELLS] = {};
    int8_t neighborCounts[4][BOARD_CELLS] = {};  // per colour code, orthogonal neighbours of that colour (bytes: a smaller working set)
    int code3x3[BOARD_CELLS] = {};
};

// The position part of a board. Plain fixed arrays so that copies are cheap;
// the history is the only heap part.
class TuqPosition : public TuqGameState, public TuqStones {
public:
    // The game's records from historyBase on; a game's position holds all of them (historyBase 0).
    // A position taken as a search's root (TuqBoard::AssignRoot) holds only its game's last few,
    // and reads the earlier ones, when it must, at earlierRecords, where its game keeps them.
    std::vector<TuqMoveRecord> history;
    int historyBase = 0;
    const TuqMoveRecord* earlierRecords = nullptr;
    OwnLineMark ownLine;

    TuqPosition();
    // A copy keeps room for a game's history, so that it can play on without reallocating; not a
    // copy of a position that has no room for one (a position kept for undo, whose copies replay
    // into a history of their own). It allocates once, at the size it needs.
    TuqPosition(const TuqPosition& other);
    TuqPosition& operator=(const TuqPosition& other) = default;
    void CopyFrom(const TuqPosition& other) { *this = other; }

    // Every field but the history, which stays as it is: a position of this one's own game,
    // whose records are the first of this one's history, comes back with CutHistory.
    void CopyWithoutHistory(const TuqPosition& other)
    {
        static_cast<TuqGameState&>(*this) = other;
        static_cast<TuqStones&>(*this) = other;
        ownLine = OwnLineMark();
    }
    // Keeps the first n records (n at most the history's size, and at least the records held
    // elsewhere) and the room of the others.
    void CutHistory(int n)
    {
        history.resize(static_cast<size_t>(n - historyBase));
        ownLine = OwnLineMark();
    }
    // Gives back the history's room beyond its records and the room that a new position has.
    void ReleaseHistoryRoom();

    // Ko point through joined two-liberty points, the history, stone counts and prisoners only.
    void CopyGameState(const TuqPosition& other);
    // No ko point and no results of a placement: what every placement, pass and removal starts with.
    void ClearPlacementResults()
    {
        koPoint = 0;
        capturedStones = 0;
        capturedChains = 0;
        lastCapturedAnchor = 0;
        savedStone = 0;
        joinedTwoLibertyCount = 0;
    }
    // Empties the position for a board of the given size; the codes are left 0.
    void Reset(int size);

    int HistorySize() const { return historyBase + static_cast<int>(history.size()); }
    // Record i of the game, 0 <= i < HistorySize(), wherever it is held.
    const TuqMoveRecord& Record(int i) const
    {
        return i >= historyBase ? history[static_cast<size_t>(i - historyBase)] : earlierRecords[i];
    }
};
