#include "board/HistoryCheckpoints.h"

#include <utility>

namespace {

uint64_t Mix(uint64_t key, uint64_t value)
{
    key = (key ^ value) * 0x9E3779B97F4A7C15ull;
    return key ^ (key >> 29);
}

int NextMultiple(int records)
{
    return (records / HistoryCheckpoints::SPACING + 1) * HistoryCheckpoints::SPACING;
}

}  // namespace

uint64_t HistoryCheckpoints::RecordsKey(uint64_t key, const TuqMoveRecord* first, const TuqMoveRecord* last)
{
    for (const TuqMoveRecord* r = first; r != last; ++r) {
        key = Mix(key, r->hashBefore);
        key = Mix(key, uint64_t{static_cast<uint32_t>(r->point)} << 32 | static_cast<uint32_t>(r->color));
    }
    return key;
}

uint64_t HistoryCheckpoints::SetupKey(int size, int firstColor, const std::vector<int>& black,
                                      const std::vector<int>& white)
{
    uint64_t key = Mix(Mix(0, static_cast<uint64_t>(size)), static_cast<uint64_t>(firstColor));
    for (int p : black)
        key = Mix(key, static_cast<uint64_t>(p));
    key = Mix(key, ~0ull);
    for (int p : white)
        key = Mix(key, static_cast<uint64_t>(p));
    return key;
}

void HistoryCheckpoints::Forget()
{
    // With their room: a long game's positions are not held for the next.
    std::vector<Kept>().swap(m_kept);
    m_next = NEVER;
    m_length = UNKNOWN;
    m_replayed = false;
}

void HistoryCheckpoints::Restart(Start start, TuqPosition& position)
{
    std::vector<Kept>().swap(m_kept);
    m_next = SPACING;
    m_length = 0;
    m_replayed = start == Start::REPLAYED;
    position.ownLine.Set();
}

void HistoryCheckpoints::TakeBack(int records, TuqPosition& position)
{
    while (!m_kept.empty() && m_kept.back().records > records)
        m_kept.pop_back();
    m_next = NextMultiple(records);
    m_length = records;
    m_replayed = true;
    position.ownLine.Set();
}

void HistoryCheckpoints::Keep(TuqPosition& position, const TuqMoveRecord* records, int count, uint64_t setupKey,
                              std::vector<RecordAt> replayed)
{
    m_next = NextMultiple(count);
    // The key of the records continues that of the last kept position; were that one stale, so
    // is this one, and Find passes over both.
    while (!m_kept.empty() && m_kept.back().records >= count)
        m_kept.pop_back();
    uint64_t key = 0;
    int from = 0;
    if (!m_kept.empty()) {
        key = m_kept.back().recordsKey;
        from = m_kept.back().records;
    }
    key = RecordsKey(key, records + from, records + count);

    // Made in place, from the position without its history: a copy of a position with no room
    // for a history allocates none.
    std::vector<TuqMoveRecord> set;
    set.swap(position.history);
    m_kept.emplace_back(count, key, setupKey, position, std::move(replayed));
    position.history.swap(set);
}

void HistoryCheckpoints::WriteReplayed(const Kept& kept, std::vector<TuqMoveRecord>& records) const
{
    for (const Kept* k = m_kept.data(); k <= &kept; ++k)
        for (const RecordAt& at : k->replayed)
            records[at.index] = at.record;
}

const HistoryCheckpoints::Kept* HistoryCheckpoints::Find(const TuqPosition& position, int records,
                                                         uint64_t setupKey) const
{
    const std::vector<TuqMoveRecord>& history = position.history;
    const Kept* found = nullptr;
    // The records as the board's own changes left them on the position it made: every kept
    // position up to the length was kept with them, and none of them is read.
    if (m_length == position.HistorySize() && position.ownLine.IsSet()) {
        for (const Kept& kept : m_kept) {
            if (kept.records > records)
                break;
            if (kept.setupKey == setupKey)
                found = &kept;
        }
        return found;
    }
    uint64_t key = 0;
    int from = 0;
    for (const Kept& kept : m_kept) {
        if (kept.records > records)
            break;
        key = RecordsKey(key, history.data() + from, history.data() + kept.records);
        from = kept.records;
        if (kept.recordsKey == key && kept.setupKey == setupKey)
            found = &kept;
    }
    return found;
}
