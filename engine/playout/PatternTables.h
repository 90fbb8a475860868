#pragma once

// The engine's pattern knowledge: 3x3 weights and ids for the playout and the learner,
// the large-pattern dictionary for the priors, and the learned gamma tables. Built once
// by PatternTables::Instance and read-only afterwards, so every thread reads it without a lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "board/TuqColor.h"

class TuqBoard;

// ---- 3x3 codes ----
// A Code3x3 holds the colours of a point's eight neighbours, two bits each, from the low
// bits up: west, south-west, south, south-east, east, north-east, north, north-west.

// Exchanges White and Black in every field; empty and border stay.
constexpr int SwapColors3x3(int code)
{
    return ((code >> 1) & 0x5555) | ((code & 0x5555) << 1);
}

// Quarter turn: west goes to south, south to east, east to north, north to west.
constexpr int Rotate3x3(int code)
{
    return ((code << 4) | (code >> 12)) & 0xFFFF;
}

// North-south mirror: field i goes to field (8 - i) mod 8 (west and east stay).
constexpr int Mirror3x3(int code)
{
    auto field = [code](int i) { return (code >> (2 * i)) & 3; };
    return (code & 0x0303) | field(1) << 14 | field(7) << 2 | field(2) << 12 | field(6) << 4 | field(3) << 10 |
           field(5) << 6;
}

// The eight symmetric forms: a, R(a), R2(a), R3(a), M(a), R(M(a)), R2(M(a)), R3(M(a)).
constexpr std::array<int, 8> SymmetricForms3x3(int code)
{
    std::array<int, 8> forms{};
    int a = code;
    int m = Mirror3x3(code);
    for (int i = 0; i < 4; ++i) {
        forms[i] = a;
        forms[4 + i] = m;
        a = Rotate3x3(a);
        m = Rotate3x3(m);
    }
    return forms;
}

constexpr int SmallestForm3x3(int code)
{
    int a = code;
    int m = Mirror3x3(code);
    int smallest = a < m ? a : m;
    for (int i = 0; i < 3; ++i) {
        a = Rotate3x3(a);
        m = Rotate3x3(m);
        smallest = a < smallest ? a : smallest;
        smallest = m < smallest ? m : smallest;
    }
    return smallest;
}

// Fields: 0 W, 1 SW, 2 S, 3 SE, 4 E, 5 NE, 6 N, 7 NW. The border fields of a point of a 2x2 to
// 19x19 board: none, one whole side (three fields), or two adjacent sides (five fields).
constexpr int BORDER_WEST = 0b10000011, BORDER_SOUTH = 0b00001110, BORDER_EAST = 0b00111000,
              BORDER_NORTH = 0b11100000;
constexpr int VALID_BORDER_MASKS[9] = {0,
                                       BORDER_WEST,
                                       BORDER_SOUTH,
                                       BORDER_EAST,
                                       BORDER_NORTH,
                                       BORDER_WEST | BORDER_SOUTH,
                                       BORDER_SOUTH | BORDER_EAST,
                                       BORDER_EAST | BORDER_NORTH,
                                       BORDER_NORTH | BORDER_WEST};

// Whether some point of a 2x2 to 19x19 board can have this code.
constexpr bool IsValidCode3x3(int code)
{
    int borderMask = 0;
    for (int i = 0; i < 8; ++i)
        if (((code >> (2 * i)) & 3) == 3)
            borderMask |= 1 << i;
    for (int mask : VALID_BORDER_MASKS)
        if (borderMask == mask)
            return true;
    return false;
}

// Calls visit(code) for each of the 7,641 valid codes.
template <typename Visit>
constexpr void ForEachValidCode3x3(Visit visit)
{
    for (int mask : VALID_BORDER_MASKS) {
        int base = 0, freeFields[8] = {}, freeCount = 0, combinations = 1;
        for (int i = 0; i < 8; ++i) {
            if (mask & (1 << i))
                base |= 3 << (2 * i);
            else {
                freeFields[freeCount++] = i;
                combinations *= 3;
            }
        }
        for (int n = 0; n < combinations; ++n) {
            int code = base;
            for (int j = 0, digits = n; j < freeCount; ++j, digits /= 3)
                code |= (digits % 3) << (2 * freeFields[j]);
            visit(code);
        }
    }
}

// A mover's eye shape, seen with Black to move: the four orthogonal neighbours are Black or
// border; the diagonals hold at most one White stone, none when some neighbour is border.
constexpr bool IsBlackEyeCode3x3(int code)
{
    if (!IsValidCode3x3(code))
        return false;
    bool border = false;
    int whiteDiagonals = 0;
    for (int i = 0; i < 8; ++i) {
        int field = (code >> (2 * i)) & 3;
        border = border || field == 3;
        if (i % 2 == 0 && field != 2 && field != 3)
            return false;
        if (i % 2 == 1 && field == 1)
            ++whiteDiagonals;
    }
    return whiteDiagonals <= (border ? 0 : 1);
}

constexpr int VALID_CODE3X3_COUNT = 7641;   // 3^8 inside, 4 x 3^5 on an edge, 4 x 3^3 in a corner
constexpr int CODE3X3_COUNT = 1107;         // their orbits under the eight symmetries
constexpr int EYE_CODE_COUNT = 72;
constexpr int CODE3X3_END = 0xFFFF;

// The 3x3 code list: the smallest form of every orbit of valid codes, ascending, then
// CODE3X3_END. It is fully determined by the board geometry, so it needs no learning; the
// compiler computes it. Index k is the 3x3 pattern id k + 1 and light gamma entry 1 + k.
extern const std::array<uint16_t, CODE3X3_COUNT + 1> CODE3X3_LIST;
// The eye codes with Black to move, ascending; White's are their colour swaps.
extern const std::array<uint16_t, EYE_CODE_COUNT> BLACK_EYE_CODES;

// ---- Large patterns ----

constexpr int PATTERN_CLASSES = 12;
constexpr int PATTERN_POINT_RECORDS = 228;   // room; the first 140 are used
constexpr int PATTERN_POINTS = 140;
constexpr int PATTERN_ORIENTATIONS = 8;

// Zobrist-style keys of the large patterns, by section and point-set index:
// 0 a stone of the colour the pattern is taken for, 1 a stone of the other colour,
// 2 a point off the board, 3 a stone with 1 liberty and 4 one with 2 liberties at a class-0 point.
// Drawn from an MT19937 seeded with 0 (high half first); the dictionary depends on these values.
struct PatternKeys {
    static constexpr int SECTIONS = 5;
    uint64_t keys[SECTIONS][PATTERN_POINT_RECORDS];

    PatternKeys();

    // The library's table, filled at load.
    static const PatternKeys& Table();
};

// One record of a large-pattern dictionary: 20 bytes, little-endian, as the harvester writes them.
struct HarvestedPattern {
    int32_t sizeClass;   // 0 to 11; DICTIONARY_END ends the table
    uint32_t key1Low;    // the pattern's hash under orientation 0
    uint32_t key1High;
    uint32_t key2Low;    // under orientation 4 (a half turn)
    uint32_t key2High;

    uint64_t Key1() const { return (uint64_t(key1High) << 32) | key1Low; }
    uint64_t Key2() const { return (uint64_t(key2High) << 32) | key2Low; }
};
static_assert(sizeof(HarvestedPattern) == 20);

constexpr int DICTIONARY_END = 99;
// Pattern ids index TuqHeavyParam::s_data from 1536; the table has room for ids 0 to 399,999.
constexpr int HEAVY_FEATURES = 1536;
constexpr int PATTERN_ID_ROOM = 400000;
constexpr int MAX_DICTIONARY_RECORDS = PATTERN_ID_ROOM - 1;

// Gammas of the light (playout) model: entry 1 + k belongs to code k of the code list.
struct TuqLightParam {
    static constexpr int PARAM_SIZE = 1200;
    static float s_data[PARAM_SIZE];
};

// Gammas of the heavy (prior) model: entries 0 to 1535 are the move features,
// entry 1536 + id the gamma of large pattern id (id 0: no pattern matched).
struct TuqHeavyParam {
    static constexpr int PARAM_SIZE = HEAVY_FEATURES + PATTERN_ID_ROOM;
    static const float (&s_data)[PARAM_SIZE];
};

// The compiled-in dictionary, end record included.
const HarvestedPattern* CompiledDictionary();
size_t CompiledDictionaryRecords();

// Key -> id of one size class: open addressing with linear probing; id 0 marks a free slot.
class LargePatternMap {
public:
    // Room for n keys at a load of at most one half.
    void Reserve(size_t n);
    void Clear();
    // Keeps the first id of a key that is already present.
    void Insert(uint64_t key, int id);
    // The key's id, 0 when absent.
    int Find(uint64_t key) const
    {
        if (m_mask == 0)
            return 0;
        for (size_t slot = Slot(key);; slot = (slot + 1) & m_mask) {
            int id = m_ids[slot];
            if (id == 0 || m_keys[slot] == key)
                return id;
        }
    }
    size_t Size() const { return m_size; }

private:
    size_t Slot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift) & m_mask; }

    std::unique_ptr<uint64_t[]> m_keys;
    std::unique_ptr<int32_t[]> m_ids;
    size_t m_mask = 0;
    size_t m_size = 0;
    int m_shift = 64;
};

class PatternTables {
public:
    // Creates the tables on the first call. Users may read s_instance directly afterwards.
    static PatternTables* Instance();
    static PatternTables* s_instance;

    // Builds every table from the compiled-in data.
    PatternTables();
    PatternTables(const PatternTables&) = delete;
    PatternTables& operator=(const PatternTables&) = delete;

    // Weights from the light gammas: trunc(double(gamma) * 1000) for every form of a listed
    // code, 1 for every other code, 0 for the eye codes of the colour to move.
    void Build3x3Weights() { Build3x3Weights(TuqLightParam::s_data); }
    void Build3x3Weights(const float* lightGammas);
    void Build3x3Ids();
    void BuildPointSets();
    // The compiled-in dictionary.
    void LoadDictionary() { LoadDictionary(CompiledDictionary(), CompiledDictionaryRecords()); }
    // A given dictionary replaces the maps: records in order, id k from 1, until the end record,
    // the end of the array, or the heavy table's room is reached.
    void LoadDictionary(const HarvestedPattern* records, size_t count);

    // The 3x3 weights for the colour to move (Black's for 2), indexed by Code3x3.
    const int* Weights3x3(int color) const { return color == COLOR_BLACK ? blackWeights.get() : whiteWeights.get(); }
    // The 3x3 pattern id (1 to 1107) of the point's current code for the colour; 0 when absent.
    int Id3x3(const TuqBoard& board, int point, int color) const;
    // The key of the pattern of classes 0 to sizeClass around centre, for the colour to move,
    // under orientation t (0 to 7).
    uint64_t LargePatternHash(const TuqBoard& board, int sizeClass, int centre, int color, int t) const;
    // The id of the largest matching pattern of at most n classes; 0 when n < 1 or nothing matches.
    int LargePatternId(const TuqBoard& board, int centre, int color, int n) const;

    // Mailbox offsets of the large-pattern points under the eight orientations: for (x, y),
    // (x, y), (y, x), (x, -y), (y, -x), (-x, -y), (-y, -x), (-x, y), (-y, x) as x + 23 y.
    int pointSets[PATTERN_POINT_RECORDS][PATTERN_ORIENTATIONS];
    // Records of classes 0 to s: 8, 12, 20, 28, 36, 48, 60, 72, 88, 104, 120, 140.
    int classEnds[PATTERN_CLASSES];
    std::unique_ptr<int[]> blackWeights;   // [65536]
    std::unique_ptr<int[]> whiteWeights;
    std::unique_ptr<uint16_t[]> blackIds;  // [65536], 0 absent
    std::unique_ptr<uint16_t[]> whiteIds;
    LargePatternMap largePatterns[PATTERN_CLASSES];

private:
    // Keys of records [begin, end) under orientation t, XORed into key.
    uint64_t HashPoints(const TuqBoard& board, int centre, int color, int t, int begin, int end, uint64_t key) const;
    uint64_t HashLiberties(const TuqBoard& board, int centre, int t) const;

    // Column and row offsets of pointSets, for the board-point test by coordinates.
    int8_t m_dx[PATTERN_POINT_RECORDS][PATTERN_ORIENTATIONS];
    int8_t m_dy[PATTERN_POINT_RECORDS][PATTERN_ORIENTATIONS];
    const PatternKeys& m_keys;
};
