#pragma once

// The pattern harvester: counts the large patterns around the professional moves of a
// folder of SGF records, keeps the frequent ones and writes them as the source of the
// compiled-in pattern dictionary ("Harvest.txt").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/TuqBoard.h"
#include "learning/SgfSearcher.h"
#include "playout/PatternTables.h"

class TuqHarvester : public SgfSearcher {
public:
    struct Entry {
        uint64_t key1;   // the pattern's key under orientation 0
        uint64_t key2;   // under orientation 4
        int sizeClass;
        int played;      // times a professional move had this pattern
        int seen;        // times a legal point had it in the sampled positions
    };

    // Key 1 -> position in the class's entry list. Open addressing; rebuilt after a prune.
    class KeyIndex {
    public:
        // The entry position of the key, -1 when absent.
        int Find(uint64_t key) const;
        void Insert(uint64_t key, int position);
        void Rebuild(const std::vector<Entry>& entries);

    private:
        size_t Slot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift) & m_mask; }
        void Grow();

        // Key and position side by side: a lookup touches one cache line.
        struct IndexSlot {
            uint64_t key;
            int64_t position;   // position + 1; 0 marks a free slot
        };
        std::vector<IndexSlot> m_slots;
        size_t m_mask = 0;
        size_t m_size = 0;
        int m_shift = 64;
    };

    TuqHarvester();

    void ProcessFile(const std::string& path) override;
    // The entry of the pattern around the point for the first orientation whose key is known.
    Entry* FindPattern(int sizeClass, int point, int color);
    Entry* AddPattern(int sizeClass, int point, int color);
    void HarvestMove(int m, int c);
    // Removes every entry with played < t and seen < 20 t.
    void Prune(int t);
    void PrintProgress();
    // Writes the kept entries, at most dictionaryRoom of them; nothing when the file cannot be created.
    void WriteHarvest(const std::string& fileName);
    void Collect();
    void Run();

    // Entries kept in all classes.
    size_t EntryCount() const;

    TuqBoard board;
    std::vector<Entry> entries[PATTERN_CLASSES];
    KeyIndex keyIndex[PATTERN_CLASSES];
    int games;
    // Patterns the dictionary may hold: ids 1 to this many fit the heavy gamma table.
    size_t dictionaryRoom = MAX_DICTIONARY_RECORDS;

private:
    Entry* FindOrAdd(int sizeClass, int point, int color);
};

// Harvests the current directory into "Harvest.txt".
void RunHarvester();
