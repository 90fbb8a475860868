#pragma once

#include <cstdint>
#include <vector>

#include "board/TuqPosition.h"

// The positions before the first records of a history, by their hashes, so that the superko test
// of a position that plays on from those records finds a repetition among them with one look-up,
// however many records there are. Brought up to a history once, then only read: threads share one.
class EarlierPositions {
public:
    // Indexes the first n records: what is held already is kept when its records are the first of
    // these (told by a key of their hashes), and only the others are added; else it starts anew.
    void Update(const TuqMoveRecord* records, int n) { Update(records, n, nullptr, n); }
    // The same for every record of a position's game, wherever the position holds them.
    void Update(const TuqPosition& position)
    {
        Update(position.earlierRecords, position.historyBase, position.history.data(), position.HistorySize());
    }
    // Whether some indexed record holds this hash before its move.
    bool Contains(uint64_t hash) const
    {
        if (hash == 0)
            return m_holdsZero;
        if (m_slots.empty())
            return false;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Slot(hash);; i = (i + 1) & mask) {
            if (m_slots[i] == hash)
                return true;
            if (m_slots[i] == 0)
                return false;
        }
    }
    // The number of records indexed.
    int Records() const { return m_records; }

private:
    size_t Slot(uint64_t hash) const { return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> m_shift); }
    // Indexes the first n of the records that first (the first `split` of them) and then rest
    // (the others) hold.
    void Update(const TuqMoveRecord* first, int split, const TuqMoveRecord* rest, int n);
    void Clear();
    void Insert(uint64_t hash);
    void Grow();

    std::vector<uint64_t> m_slots;  // open addressing with linear probing; 0 marks a free slot
    int m_shift = 64;               // 64 less the bits of a slot's number
    size_t m_used = 0;
    bool m_holdsZero = false;       // the empty board's hash is 0, the mark of a free slot
    int m_records = 0;
    uint64_t m_key = 0;             // of the indexed records' hashes, in order
};

// A board's link to an index of its own history's first records. The index belongs to whoever
// built it: a copy of the board starts without one.
struct EarlierPositionsLink {
    const EarlierPositions* index = nullptr;

    EarlierPositionsLink() = default;
    EarlierPositionsLink(const EarlierPositionsLink&) {}
    EarlierPositionsLink& operator=(const EarlierPositionsLink&)
    {
        index = nullptr;
        return *this;
    }
};
