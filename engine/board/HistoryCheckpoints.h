#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "board/TuqPosition.h"

// Positions of a board's game kept at every SPACING records of its history, so that an undo
// replays the records from the nearest kept position instead of from the set-up stones: a step
// back replays at most SPACING records, however long the game. A position kept is what a replay
// from the set-up stones makes of the records before it; it is used only while the set-up and
// every record before it are still those it was kept with.
//
// The board tells its history's changes: its moves, passes and removals one record at a time, an
// undo the records it keeps. While the history changed only so, and the board's position is the
// one it made itself (its OwnLineMark: no position was copied or assigned over it), the records
// before the board's length are those the positions were kept with, and finding one costs the
// kept positions only. After any other change the records are compared by their key from the
// first on, and nothing is kept until the next undo.
class HistoryCheckpoints {
public:
    static constexpr int SPACING = 32768;

    // A record at its index in the history.
    struct RecordAt {
        int index;
        TuqMoveRecord record;
    };

    struct Kept {
        int records;         // history length at the position
        uint64_t recordsKey; // of the records before it
        uint64_t setupKey;   // of the set-up stones, the first colour and the size
        TuqPosition position;  // without its history
        // The records since the position kept before (or the set-up stones) that a replay writes
        // otherwise than play wrote them after set-up stones placed as they came, as a replay
        // writes them: the ko point that the set-up stones left, noted before the first record,
        // and the code of a cell off the board that a removal names. Mostly none.
        std::vector<RecordAt> replayed;
    };

    // What the board holds when its history starts anew.
    enum class Start {
        REPLAYED,  // what a replay makes of its (empty) history: a clearing
        SET_UP,    // set-up stones placed as they came, with an empty history: a set-up stone
    };

    HistoryCheckpoints() = default;
    // The kept positions belong to one board's own game: a copy, or a board assigned another,
    // starts without any and keeps none until it is cleared, set up or undoes.
    HistoryCheckpoints(const HistoryCheckpoints&) {}
    HistoryCheckpoints& operator=(const HistoryCheckpoints&)
    {
        Forget();
        return *this;
    }

    // Drops every kept position after any change that no replay makes; nothing is kept until the
    // next undo.
    void Forget();
    // Drops every kept position: the board's history starts anew, empty, on this position, which
    // the board made itself (a clearing or set-up stones).
    void Restart(Start start, TuqPosition& position);
    // The board recorded a move, pass or removal, its history now this long, on the position
    // whose mark is given.
    void Recorded(int records, const OwnLineMark& line)
    {
        m_length = m_length == records - 1 && line.IsSet() ? records : UNKNOWN;
        if (m_length == UNKNOWN)
            m_next = NEVER;
    }
    // Whether the position after this many records is one to keep.
    bool IsDue(int records) const { return records == m_next; }
    // Whether the board holds what a replay of its records from the set-up stones makes; if not
    // (stones set up as they came, until an undo), a position to keep is made aside by a replay.
    bool HoldsReplay() const { return m_replayed; }
    // Drops the positions after this many records, which the board's position (made by the board
    // itself) now holds as a replay makes them, and keeps positions again from there on.
    void TakeBack(int records, TuqPosition& position);
    // Keeps the position after the given records, as a replay makes it (the position's own
    // history is set aside meanwhile, never copied), with the records before it that a replay
    // writes otherwise.
    void Keep(TuqPosition& position, const TuqMoveRecord* records, int count, uint64_t setupKey,
              std::vector<RecordAt> replayed = {});
    // The kept position with the most records up to the given number whose set-up and records
    // are those of the position's history; nullptr if none.
    const Kept* Find(const TuqPosition& position, int records, uint64_t setupKey) const;
    // How many positions there is room for, kept or not.
    size_t Room() const { return m_kept.capacity(); }
    // Writes the records before a kept position (one that Find gave for these records) as a
    // replay writes them.
    void WriteReplayed(const Kept& kept, std::vector<TuqMoveRecord>& records) const;

    static uint64_t SetupKey(int size, int firstColor, const std::vector<int>& black, const std::vector<int>& white);
    // Of the moves, passes and removals and the stones before each: what a replay reads, not what
    // play notes of the position before a record, which a replay may note otherwise (see Kept).
    static uint64_t RecordsKey(uint64_t key, const TuqMoveRecord* first, const TuqMoveRecord* last);

private:
    static constexpr int NEVER = INT_MAX;
    static constexpr int UNKNOWN = -1;

    std::vector<Kept> m_kept;   // in increasing records, each a multiple of SPACING
    int m_next = NEVER;         // the history length at which the next position is kept
    int m_length = UNKNOWN;     // the history length as the board's own changes left it
    bool m_replayed = false;
};
