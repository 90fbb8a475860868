/*
 * Counts the large patterns around the professional moves of SGF records and keeps the frequent
 * ones for the pattern dictionary. ProcessFile replays each record's main line onto the one board
 * member. HarvestMove raises played counts on every move, and seen counts every 19th position,
 * through FindOrAdd. Each size class has an entry list plus a KeyIndex from orientation-0 keys to
 * list positions. Prune compacts the lists and rebuilds the indexes every 10000 records and at the
 * end of Collect, which then raises the threshold until the entries fit; Run writes the survivors
 * to Harvest.txt.
 */
#include "learning/TuqHarvester.h"

#include <bit>
#include <cstdio>
#include <iostream>

#include "board/SgfTree.h"

// ---- Key index ----

int TuqHarvester::KeyIndex::Find(uint64_t key) const
{
    // No table exists before the first Insert or after a Rebuild of an empty list, so nothing can
    // be found.
    if (m_mask == 0)
        return -1;
    // Linear probing; the loop ends because Insert keeps at least half the slots free, so a free
    // slot is always reached.
    for (size_t slot = Slot(key);; slot = (slot + 1) & m_mask) {
        const IndexSlot& s = m_slots[slot];
        if (s.position == 0)
            return -1;
        if (s.key == key)
            return static_cast<int>(s.position - 1);
    }
}

// Duplicate keys are not checked here; AddPattern inserts only after FindPattern has missed under
// every orientation.
void TuqHarvester::KeyIndex::Insert(uint64_t key, int position)
{
    // Grows before the table would be more than half full; the first call, on an empty table,
    // allocates 1024 slots.
    if (2 * (m_size + 1) > m_slots.size())
        Grow();
    size_t slot = Slot(key);
    while (m_slots[slot].position != 0)
        slot = (slot + 1) & m_mask;
    // Stores position + 1 so that 0 stays the free-slot mark: position 0 is kept as 1.
    m_slots[slot] = {key, int64_t(position) + 1};
    ++m_size;
}

void TuqHarvester::KeyIndex::Grow()
{
    std::vector<IndexSlot> old;
    old.swap(m_slots);
    size_t capacity = old.empty() ? 1024 : 2 * old.size();
    m_slots.assign(capacity, IndexSlot{0, 0});
    m_mask = capacity - 1;
    // Slot keeps the top log2(capacity) bits of the multiplied key: 1024 slots give a shift of 54
    // and 10 bits.
    m_shift = 64 - std::countr_zero(capacity);
    m_size = 0;
    // Reinsertion cannot trigger another Grow: the old table was at most half full, a quarter of
    // the new one.
    for (const IndexSlot& s : old)
        if (s.position != 0)
            Insert(s.key, static_cast<int>(s.position - 1));
}

// Positions change after a prune, so the table is dropped and every key1 is reinserted with its
// new index; an empty list leaves the mask at 0.
void TuqHarvester::KeyIndex::Rebuild(const std::vector<Entry>& entries)
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_mask = 0;
    m_size = 0;
    m_shift = 64;
    for (size_t i = 0; i < entries.size(); ++i)
        Insert(entries[i].key1, static_cast<int>(i));
}

// ---- Harvester ----

TuqHarvester::TuqHarvester() : games(0) {}

size_t TuqHarvester::EntryCount() const
{
    size_t n = 0;
    for (const std::vector<Entry>& list : entries)
        n += list.size();
    return n;
}

// The index holds only orientation-0 keys, so a rotated or reflected copy of a known pattern is
// matched by trying each orientation's key in turn.
TuqHarvester::Entry* TuqHarvester::FindPattern(int sizeClass, int point, int color)
{
    const PatternTables& tables = *PatternTables::s_instance;
    for (int t = 0; t < PATTERN_ORIENTATIONS; ++t) {
        int position = keyIndex[sizeClass].Find(tables.LargePatternHash(board, sizeClass, point, color, t));
        if (position >= 0)
            return &entries[sizeClass][position];
    }
    return nullptr;
}

// The returned pointer points into the class's vector and stays valid only until the next addition
// to that class or a prune.
TuqHarvester::Entry* TuqHarvester::AddPattern(int sizeClass, int point, int color)
{
    const PatternTables& tables = *PatternTables::s_instance;
    Entry entry{tables.LargePatternHash(board, sizeClass, point, color, 0),
                tables.LargePatternHash(board, sizeClass, point, color, 4), sizeClass, 0, 0};
    std::vector<Entry>& list = entries[sizeClass];
    list.push_back(entry);
    keyIndex[sizeClass].Insert(entry.key1, static_cast<int>(list.size() - 1));
    return &list.back();
}

TuqHarvester::Entry* TuqHarvester::FindOrAdd(int sizeClass, int point, int color)
{
    Entry* e = FindPattern(sizeClass, point, color);
    return e ? e : AddPattern(sizeClass, point, color);
}

void TuqHarvester::HarvestMove(int m, int c)
{
    // A larger class is counted only around patterns whose smaller class is already common.
    for (int i = 0; i < PATTERN_CLASSES; ++i) {
        Entry* e = FindOrAdd(i, m, c);
        // Example: a class-0 pattern met for the ninth time has before = 8, so class 1 is counted
        // too; up to its eighth time the loop stops at class 0.
        int before = e->played++;
        if (before <= 7)
            break;
    }

    // Every 19th position, the patterns of every legal point, for the seen counts.
    if (board.HistorySize() % 19 != 18)
        return;
    // Samples positions whose history size is 18, 37, 56 and so on; FindOrAdd adds unknown
    // patterns with played 0, which the prunes later remove.
    for (int j = 0; j < BOARD_CELLS; ++j) {
        // Pass and resign always count; any other point must be empty, not the ko point and not
        // suicide for the mover.
        bool candidate = j == POINT_PASS || j == POINT_RESIGN ||
                         (board.Cell(j) == COLOR_EMPTY && j != board.KoPoint() && !board.IsSuicide(j, c));
        if (!candidate)
            continue;
        for (int k = 0; k < PATTERN_CLASSES; ++k) {
            Entry* e = FindOrAdd(k, j, c);
            ++e->seen;
            // Seen climbs to a larger class only where the smaller class has been played at least
            // 8 times, as the played counting does.
            if (e->played < 8)
                break;
        }
    }
}

// An entry stays when played >= t or seen >= 20 t: with t = 2, played 1 and seen 39 is dropped,
// while seen 40 is kept.
void TuqHarvester::Prune(int t)
{
    for (int s = 0; s < PATTERN_CLASSES; ++s) {
        std::vector<Entry>& list = entries[s];
        size_t kept = 0;
        // Compaction in place keeps the survivors' order but moves their positions, so the index
        // must be rebuilt.
        for (const Entry& e : list)
            if (!(e.played < t && e.seen < 20 * t))
                list[kept++] = e;
        list.resize(kept);
        list.shrink_to_fit();
        keyIndex[s].Rebuild(list);
    }
}

void TuqHarvester::PrintProgress()
{
    char line[256];
    // One line: the game count, then each class's entry count.
    int n = std::snprintf(line, sizeof line, "%6d (", games);
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        n += std::snprintf(line + n, sizeof line - n, s == 0 ? "%7d" : ",%7d", int(entries[s].size()));
    std::snprintf(line + n, sizeof line - n, ")\n");
    std::cerr << line << std::flush;
}

void TuqHarvester::WriteHarvest(const std::string& fileName)
{
    FILE* file = std::fopen(fileName.c_str(), "w");
    if (!file)
        return;
    size_t written = 0;
    // Classes go in order, each in insertion order; once dictionaryRoom lines are written, every
    // later class breaks at its first entry.
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        for (const Entry& e : entries[s]) {
            if (written == dictionaryRoom)
                break;
            // Each line holds the size class, then key1 and key2 as low and high 32-bit halves.
            std::fprintf(file, "{%2d,{0x%08x,0x%08x,0x%08x,0x%08x}},\n", e.sizeClass, unsigned(e.key1 & 0xFFFFFFFFu),
                         unsigned(e.key1 >> 32), unsigned(e.key2 & 0xFFFFFFFFu), unsigned(e.key2 >> 32));
            ++written;
        }
    // The {99} line closes the list.
    std::fprintf(file, "{99},\n");
    std::fclose(file);
}

void TuqHarvester::ProcessFile(const std::string& path)
{
    // SgfTree takes the root and frees it; a file that gives no record is counted by
    // ReadCountedRecord and skipped.
    SgfTree tree(ReadCountedRecord(path));
    if (!tree.root)
        return;
    ++games;
    // Every 10000th record prunes lightly before its moves are counted, so the lists stop filling
    // with one-off patterns.
    if (games % 10000 == 0)
        Prune(2);
    PrintProgress();
    // An illegal professional move ends the record; what was counted stays.
    ReplayMainLine(tree.root, board, true, [this](const SgfNode*, int m, int c) { HarvestMove(m, c); });
}

void TuqHarvester::Collect()
{
    games = 0;
    // Zero threads: every record runs on this thread, which ProcessFile relies on, as it touches
    // board and entries without the mutex.
    Search(rootFolder, 0);
    Prune(8);
    // Pattern ids beyond the room would index past the heavy gamma table: prune harder.
    for (int t = 9; EntryCount() > dictionaryRoom; ++t) {
        std::cerr << "dictionary of " << EntryCount() << " patterns exceeds the room of " << dictionaryRoom
                  << "; pruning with " << t << "\n";
        Prune(t);
    }
    PrintProgress();
}

void TuqHarvester::Run()
{
    Collect();
    // The file is written to the working directory.
    WriteHarvest("Harvest.txt");
}

void RunHarvester()
{
    TuqHarvester harvester;
    harvester.Run();
}
