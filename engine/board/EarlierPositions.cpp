#include "board/EarlierPositions.h"

namespace {

constexpr int FIRST_SLOT_BITS = 6;
// The slots of the hashes this far ahead are fetched while one is put in: the slots are spread
// over the whole table, and a long record's table is far larger than the caches.
constexpr int PREFETCH_DISTANCE = 16;

uint64_t Mix(uint64_t key, uint64_t value)
{
    key = (key ^ value) * 0x9E3779B97F4A7C15ull;
    return key ^ (key >> 29);
}

}  // namespace

void EarlierPositions::Update(const TuqMoveRecord* first, int split, const TuqMoveRecord* rest, int n)
{
    auto hashAt = [&](int i) { return i < split ? first[i].hashBefore : rest[i - split].hashBefore; };
    uint64_t key = 0;
    if (n >= m_records) {
        for (int i = 0; i < m_records; ++i)
            key = Mix(key, hashAt(i));
    }
    if (m_slots.empty() || n < m_records || key != m_key) {
        Clear();
        key = 0;
    }
    for (int i = m_records; i < n; ++i) {
        if (i + PREFETCH_DISTANCE < n)
            __builtin_prefetch(&m_slots[Slot(hashAt(i + PREFETCH_DISTANCE))], 1);
        const uint64_t hash = hashAt(i);
        Insert(hash);
        key = Mix(key, hash);
    }
    m_records = n;
    m_key = key;
}

void EarlierPositions::Clear()
{
    m_slots.assign(size_t{1} << FIRST_SLOT_BITS, 0);
    m_shift = 64 - FIRST_SLOT_BITS;
    m_used = 0;
    m_holdsZero = false;
    m_records = 0;
    m_key = 0;
}

void EarlierPositions::Insert(uint64_t hash)
{
    if (hash == 0) {
        m_holdsZero = true;
        return;
    }
    const size_t mask = m_slots.size() - 1;
    size_t i = Slot(hash);
    for (; m_slots[i] != 0; i = (i + 1) & mask)
        if (m_slots[i] == hash)
            return;
    m_slots[i] = hash;
    // At most half full, so that a look-up ends soon at a free slot.
    if (++m_used * 2 > m_slots.size())
        Grow();
}

void EarlierPositions::Grow()
{
    std::vector<uint64_t> old(m_slots.size() * 2, 0);
    old.swap(m_slots);
    --m_shift;
    const size_t mask = m_slots.size() - 1;
    for (size_t k = 0; k < old.size(); ++k) {
        if (k + PREFETCH_DISTANCE < old.size())
            __builtin_prefetch(&m_slots[Slot(old[k + PREFETCH_DISTANCE])], 1);
        const uint64_t hash = old[k];
        if (hash == 0)
            continue;
        size_t i = Slot(hash);
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = hash;
    }
}
