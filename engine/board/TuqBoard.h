#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "board/ChainTable.h"
#include "board/EarlierPositions.h"
#include "board/HistoryCheckpoints.h"
#include "board/MarkBuffer.h"
#include "board/PointList.h"
#include "board/TuqColor.h"
#include "board/TuqMove.h"
#include "board/TuqPosition.h"

// Edge geometry of a point: distances in lines to the nearer and the farther edge
// (1 = the edge line) and steps toward those edges. Zero for border cells.
struct PointGeometry {
    int lineA;   // near line
    int lineB;   // far line
    int stepB;   // toward the edge of lineB, or along the edge of lineA
    int stepA;   // toward the edge of lineA
};

// The queries' working space of one board object: a copied board starts with fresh space,
// while an assignment carries the space over (a list only as far as its count), so that the
// board's own copies can be compiler-generated.
inline void CopyScratch(MarkBuffer& to, const MarkBuffer& from) { to = from; }
inline void CopyScratch(PointList& to, const PointList& from)
{
    to.count = from.count;
    std::copy(from.points, from.points + from.count, to.points);
}

template <class T>
struct BoardScratch : T {
    BoardScratch() = default;
    BoardScratch(const BoardScratch&) {}
    BoardScratch& operator=(const BoardScratch& other)
    {
        CopyScratch(*this, other);
        return *this;
    }
};

// The engine's game: rules, geometry, position and history. A value type: every thread
// works on its own copy, because even the queries write the mark buffers and scratch list.
class TuqBoard {
public:
    int size;
    float komi;
    int handicap;                 // with more than 1, White moves first after a reset
    bool territoryScoring;
    bool positionalSuperko;
    bool handicapInAreaKomi;
    bool playerMode;              // read only by the player
    bool threePassRule;
    PointGeometry geometry[BOARD_CELLS];
    TuqPosition position;
    std::vector<int> blackSetup;  // set-up stones, placed before the first history record
    std::vector<int> whiteSetup;
    int firstColor;               // colour to move before the first history record
    // The queries' working space (see BoardScratch).
    BoardScratch<MarkBuffer> mark1;
    BoardScratch<MarkBuffer> mark2;
    BoardScratch<PointList> scratch;
    // Positions of the game kept for Undo (see HistoryCheckpoints); a copy starts without any.
    HistoryCheckpoints checkpoints;
    // An index of the first records of the history for the superko test, when one is linked (see
    // EarlierPositions): a copy starts without one, and every change of the history but a record
    // added drops it.
    EarlierPositionsLink earlierPositions;

    TuqBoard();

    // Copy assignment, by name: the game and the working space.
    void Assign(const TuqBoard& other) { *this = other; }
    // The records that a board taken as a search's root holds of its game's last ones: more than
    // play from the root reads before it (the mirror test nine, the priors seven, the end by passes
    // three).
    static constexpr int ROOT_RECORDS_HELD = 16;
    // This board becomes other's game as the root of a search, without a copy of its records: it
    // holds the last ROOT_RECORDS_HELD of them (all that other holds, when other was taken so) and
    // reads the earlier ones, as the search starts, where other's game keeps them; that game's
    // records must stay as they are while this board, and every board taken from it, searches.
    // Such a board plays on and never undoes; its working space stays its own.
    void AssignRoot(const TuqBoard& other);

    // ---- Cells, chains and counts ----
    int Cell(int p) const { return position.cell[p]; }
    int ChainId(int p) const { return position.chains.chainOf[p]; }
    TuqChain& ChainAt(int stone) { return position.chains.chains[position.chains.chainOf[stone]]; }
    const TuqChain& ChainAt(int stone) const { return position.chains.chains[position.chains.chainOf[stone]]; }
    int ChainAnchor(int stone) const { return ChainAt(stone).anchor; }
    int ChainStones(int stone) const { return ChainAt(stone).stones; }
    int NextStone(int stone) const { return position.nextStone[stone]; }
    int EmptyNeighbors(int p) const { return position.neighborCounts[COLOR_EMPTY][p]; }
    int NeighborCount(int p, int color) const { return position.neighborCounts[color][p]; }
    int Code3x3At(int p) const { return position.code3x3[p]; }
    // Inside the 19 x 19 box and not a border cell of a smaller board.
    bool IsOnBoard(int p) const { return TuqMove::IsInBox(p) && position.cell[p] != COLOR_BORDER; }
    int ColorToMove() const { return position.colorToMove; }
    int KoPoint() const { return position.koPoint; }
    int LastMove() const { return position.lastMove; }
    int MoveBeforeLast() const { return position.moveBeforeLast; }
    uint64_t Hash() const { return position.hash; }
    int HistorySize() const { return position.HistorySize(); }
    int StoneCount(int color) const { return color == COLOR_BLACK ? position.blackStones : position.whiteStones; }

    // ---- Board upkeep and low-level rules ----
    void BuildGeometry(int n);
    void ComputeCodes3x3();
    // XORs colour c into the codes of the eight cells around p: adds or removes a stone.
    void UpdateCode3x3(int p, int c)
    {
        int* code = position.code3x3;
        code[p + 1] ^= c;
        code[p + 24] ^= c << 2;
        code[p + 23] ^= c << 4;
        code[p + 22] ^= c << 6;
        code[p - 1] ^= c << 8;
        code[p - 24] ^= c << 10;
        code[p - 23] ^= c << 12;
        code[p - 22] ^= c << 14;
    }
    // Places a stone of colour c on the empty point p with all consequences (no legality
    // test); a pass (p = 1) only clears the ko point and the capture results.
    void PlayStone(int p, int c);
    void CaptureChain(int stone);
    void AddLiberty(int stone, int p);
    void RemoveLiberty(int stone, int p);
    void RecomputeLiberties(int stone);
    // A stone of colour c at the empty point p would have no liberty and capture nothing.
    bool IsSuicide(int p, int c) const
    {
        const TuqPosition& pos = position;
        if (pos.neighborCounts[COLOR_EMPTY][p] > 0)
            return false;
        // A friendly chain keeping a liberty or an opponent chain taken saves the stone. Without
        // branches on the random colours; every cell carries some valid chain id.
        int opponent = 3 - c;
        bool saved = false;
        for (int step : NEIGHBOR_STEPS) {
            int q = p + step;
            int color = pos.cell[q];
            int liberties = ChainAt(q).libertyCount;
            saved |= ((color == c) & (liberties >= 2)) | ((color == opponent) & (liberties == 1));
        }
        return !saved;
    }
    // Any point code 0..624 and colour 1 or 2; positional superko is not tested here.
    bool IsLegal(int p, int c) const
    {
        if (p == POINT_PASS || p == POINT_RESIGN)
            return true;
        if (position.cell[p] != COLOR_EMPTY || p == position.koPoint)
            return false;
        return !IsSuicide(p, c);
    }

    // ---- Game operations: moves, history and undo ----
    // A move or pass (p = 1) of colour 1 or 2, or with colour 0 the removal of the stone at p.
    // Returns the colour to move afterwards. No legality test.
    int Play(int p, int c);
    // Play without the bookkeeping of the positions kept for undo, for the copies of a game, which
    // keep none: on a board that keeps them, nothing more is kept until its next undo, which finds
    // them by reading the records' keys.
    int PlayUnkept(int p, int c);
    // The removal of Play without its history record: the stone at p leaves the board and each
    // part of its chain that is left becomes a chain of its own; a cell without a stone stays.
    void RemoveStone(int p);
    // Takes back the last n records; false, with no change, when n < 0 or the history is shorter.
    // The position is the one that the set-up stones and a replay of the other records make; the
    // replay starts from the nearest position kept on the way, when there is one.
    bool Undo(int n);
    void Clear();
    void AddStone(int p, int c);
    void ResetToSetup();
    void RefreshSetupStones();
    // Chains and counters anew from the cells, in cell order; the game state and history stay.
    void Rebuild();
    bool IsSuperkoRepetition() const;
    // Links the index of the history's first records (index->Records() of them); nullptr unlinks.
    void LinkEarlierPositions(const EarlierPositions* index) { earlierPositions.index = index; }
    bool IsSuperkoAfterMove(int p, int c);
    bool IsGameOverByPasses() const;
    int HistoryPoint(int index) const { return position.Record(index).point; }

    // ---- Board queries (TuqBoardQueries.cpp) and handicap placement (TuqHandicap.cpp) ----
    // Points and colours are ints; c is 1 or 2 and its opponent 3 - c. None changes the
    // position. Those marked (1) or (2) start a new marking of mark buffer 1 or 2; nested
    // callers rely on that split. Lists go into a PointList given by the caller.
    bool HasColor(int p, int c) const { return position.cell[p] == c; }
    // In the 19 x 19 box and holding a stone.
    bool IsStone(int p) const;
    bool IsSameChain(int a, int b) const { return position.chains.chainOf[a] == position.chains.chainOf[b]; }
    bool IsSameChainChecked(int a, int b) const;
    int ChainLiberties(int stone) const { return ChainAt(stone).libertyCount; }
    int ChainLibertyAt(int stone, int k) const { return ChainAt(stone).liberties[k]; }
    bool IsLibertyOfChain(int p, int stone) const;
    int CountNeighborsOrEdge(int p, int c) const
    {
        return position.neighborCounts[c][p] + position.neighborCounts[COLOR_BORDER][p];
    }
    // Neighbour scans in the order N, W, E, S; 0 when nothing qualifies.
    int FirstEmptyNeighbor(int p) const;
    int FirstEmptyNeighborExcept(int p, int excluded) const;
    int FirstNeighborOfColor(int p, int c) const;
    // Anchor of the first neighbour chain of colour c other than the stone's chain (0: any).
    int NeighborChainOfColor(int p, int c, int stone) const;
    int FirstKoStoneNeighbor(int p) const;
    // The first listed liberty other than the given point(s); 0 if none.
    int OtherLiberty(int stone, int p) const;
    int OtherLiberty2(int stone, int p, int q) const;
    void ListLiberties(int stone, PointList& list);              // (1) when five or more
    void ListAdjacentEnemyChains(int stone, PointList& list);    // (1) anchors, in ring order
    void AppendChainStones(int stone, int limit, PointList& list) const;
    bool AreChainsAdjacent(int a, int b);                        // (1)
    bool AtarisEnemyChain(int p, int c) const;
    bool IsDoubleAtari(int p, int c) const;
    bool HasEnemyNeighborInAtari(int p, int c) const;
    bool HasNeighborOfColorInAtari(int p, int c) const;
    bool HasWeakEnemyNeighbor(int p, int c) const;
    int CountEnemyNeighborsInAtari(int p, int c) const;          // neighbours, not chains
    int CountCapturedStones(int p, int c);
    int ChainSizeAfterMove(int p, int c);
    bool IsSelfAtari(int p, int c) const { return QuickLibertiesAfterMove(p, c) < 2; }
    // 0, 1 or 2 (two or more); exact in that range; marks nothing.
    int QuickLibertiesAfterMove(int p, int c) const
    {
        // The count test comes first: it also keeps point 0 and other border codes off the cells.
        if (position.neighborCounts[COLOR_EMPTY][p] >= 2)
            return 2;
        return QuickLibertiesAfterMoveSlowPath(p, c);
    }
    // QuickLibertiesAfterMove for a point with at most one empty neighbour.
    int QuickLibertiesAfterMoveSlowPath(int p, int c) const;
    // (2) Exact up to a limit of 2; above that a cheap lower bound.
    int LibertiesAfterMove(int p, int c, int limit);
    int LibertyAfterMoveExcept(int p, int c, int excluded) const;
    bool IsKoCaptureMove(int p, int c) const;
    bool IsKoStone(int stone) const;
    bool IsKoStoneAt(int p) const;
    bool IsSelfAtariIntoOwnEye(int p, int c) const;
    bool IsKoCaptureOrOwnEyeAtari(int p, int c) const;
    bool IsCaptureOfStoneSelfAtari(int stone);
    bool IsSnapbackMove(int p, int c);                           // (1)
    bool IsThrowInAtari(int stone, int p, int c);                // (2)
    // Sets the handicap count and places the stones by a fixed table; no caller uses it.
    void PlaceHandicapByTable(int k);
    // ---- End of board queries ----

    // ---- Text ----
    std::string ToString() const;
    bool IsStarPoint(int p) const;
};

// Consecutive passes of the last mover: records n-1, n-3, ... up to the first non-pass.
int CountTrailingPasses(const std::vector<TuqMoveRecord>& history);
int CountTrailingPasses(const TuqPosition& position);

std::ostream& operator<<(std::ostream& os, const TuqBoard& board);
