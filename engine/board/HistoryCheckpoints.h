#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "board/TuqPosition.h"

// Positions of a board's game kept at every SPACING records of its history, so that an undo
// replays the records from the nearest kept position instead of from the set-up stones: a step
// back costs at most SPACING records, however long the game. A position is kept only while the
// board holds what a replay from the set-up stones makes of its records (from a clearing or an
// undo on, through moves, passes and removals); it is used only while the set-up and every
// record before it are still those it was kept with.
class HistoryCheckpoints {
public:
    static constexpr int SPACING = 32768;

    struct Kept {
        int records;         // history length at the position
        uint64_t recordsKey; // of the records before it
        uint64_t setupKey;   // of the set-up stones, the first colour and the size
        TuqPosition position;  // without its history
    };

    HistoryCheckpoints() = default;
    // The kept positions belong to one board's own game: a copy, or a board assigned another,
    // starts without any and keeps none until it is cleared or undoes.
    HistoryCheckpoints(const HistoryCheckpoints&) {}
    HistoryCheckpoints& operator=(const HistoryCheckpoints&)
    {
        Forget(false);
        return *this;
    }

    // Whether the position after this many records is one to keep.
    bool IsDue(int records) const { return records == m_next; }
    // Drops every kept position. Positions are kept from then on when the board holds what a
    // replay makes of its (now empty) history, not until the next clearing or undo otherwise.
    void Forget(bool replayed);
    // Drops the positions after this many records, which the board now holds as a replay makes
    // them, and keeps positions again from there on.
    void TakeBack(int records);
    // Keeps the position after the given records (the position's own history is set aside
    // meanwhile, never copied).
    void Keep(TuqPosition& position, const TuqMoveRecord* records, int count, uint64_t setupKey);
    // The kept position with the most records up to the given number whose set-up and records
    // are those of the history; nullptr if none.
    const Kept* Find(const std::vector<TuqMoveRecord>& history, int records, uint64_t setupKey) const;

    static uint64_t SetupKey(int size, int firstColor, const std::vector<int>& black, const std::vector<int>& white);
    static uint64_t RecordsKey(uint64_t key, const TuqMoveRecord* first, const TuqMoveRecord* last);

private:
    static constexpr int NEVER = INT_MAX;

    std::vector<Kept> m_kept;   // in increasing records, each a multiple of SPACING
    int m_next = NEVER;         // the history length at which the next position is kept
};
