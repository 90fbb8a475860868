#include "playout/PatternTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <random>

#include "board/TuqBoard.h"

// ---- 3x3 code lists ----

// The smallest form of every orbit of valid codes, ascending, then CODE3X3_END.
static constexpr std::array<uint16_t, CODE3X3_COUNT + 1> MakeCode3x3List()
{
    std::array<uint16_t, CODE3X3_COUNT + 1> list{};
    int count = 0;
    ForEachValidCode3x3([&](int code) {
        if (SmallestForm3x3(code) != code)
            return;
        if (count == CODE3X3_COUNT)
            throw "more orbits than expected";   // fails the constant evaluation
        list[count++] = static_cast<uint16_t>(code);
    });
    if (count != CODE3X3_COUNT)
        throw "fewer orbits than expected";
    std::sort(list.begin(), list.begin() + count);
    list[count] = CODE3X3_END;
    return list;
}

static constexpr std::array<uint16_t, EYE_CODE_COUNT> MakeBlackEyeCodes()
{
    std::array<uint16_t, EYE_CODE_COUNT> list{};
    int count = 0;
    ForEachValidCode3x3([&](int code) {
        if (!IsBlackEyeCode3x3(code))
            return;
        if (count == EYE_CODE_COUNT)
            throw "more eye codes than expected";
        list[count++] = static_cast<uint16_t>(code);
    });
    if (count != EYE_CODE_COUNT)
        throw "fewer eye codes than expected";
    std::sort(list.begin(), list.end());
    return list;
}

constexpr std::array<uint16_t, CODE3X3_COUNT + 1> CODE3X3_LIST = MakeCode3x3List();
constexpr std::array<uint16_t, EYE_CODE_COUNT> BLACK_EYE_CODES = MakeBlackEyeCodes();

// ---- PatternKeys ----

PatternKeys::PatternKeys()
{
    // A generator of its own: the dictionary's keys must not depend on any other table's draws.
    std::mt19937 generator(0);
    for (auto& section : keys)
        for (uint64_t& key : section) {
            uint64_t high = generator();
            uint64_t low = generator();
            key = (high << 32) | low;
        }
}

const PatternKeys& PatternKeys::Table()
{
    static const PatternKeys table;
    return table;
}

// Fills the keys while the library loads, so no search pays for it.
[[maybe_unused]] static const PatternKeys& g_patternKeysAtLoad = PatternKeys::Table();

// ---- LargePatternMap ----

void LargePatternMap::Reserve(size_t n)
{
    size_t capacity = 16;
    int bits = 4;
    while (capacity < 2 * n) {
        capacity *= 2;
        ++bits;
    }
    m_keys = std::make_unique<uint64_t[]>(capacity);
    m_ids = std::make_unique<int32_t[]>(capacity);   // zeroed: every slot free
    m_mask = capacity - 1;
    m_shift = 64 - bits;
    m_size = 0;
}

void LargePatternMap::Clear()
{
    m_keys.reset();
    m_ids.reset();
    m_mask = 0;
    m_size = 0;
    m_shift = 64;
}

void LargePatternMap::Insert(uint64_t key, int id)
{
    if (2 * (m_size + 1) > m_mask + 1) {
        // Grow: rare, Reserve is called with the record count first.
        std::unique_ptr<uint64_t[]> keys = std::move(m_keys);
        std::unique_ptr<int32_t[]> ids = std::move(m_ids);
        size_t oldCapacity = m_mask == 0 ? 0 : m_mask + 1;
        Reserve(m_size + 1 > 8 ? 2 * (m_size + 1) : 8);
        for (size_t i = 0; i < oldCapacity; ++i)
            if (ids[i] != 0)
                Insert(keys[i], ids[i]);
    }
    for (size_t slot = Slot(key);; slot = (slot + 1) & m_mask) {
        if (m_ids[slot] == 0) {
            m_keys[slot] = key;
            m_ids[slot] = id;
            ++m_size;
            return;
        }
        if (m_keys[slot] == key)
            return;   // the first id stays
    }
}

// ---- PatternTables ----

PatternTables* PatternTables::s_instance = nullptr;

PatternTables* PatternTables::Instance()
{
    // Guarded anyway, although the engine creates the tables once before any search.
    static std::once_flag once;
    std::call_once(once, [] { s_instance = new PatternTables(); });
    return s_instance;
}

PatternTables::PatternTables()
    : pointSets{},
      classEnds{},
      blackWeights(std::make_unique<int[]>(65536)),
      whiteWeights(std::make_unique<int[]>(65536)),
      blackIds(std::make_unique<uint16_t[]>(65536)),
      whiteIds(std::make_unique<uint16_t[]>(65536)),
      m_dx{},
      m_dy{},
      m_keys(PatternKeys::Table())
{
    Build3x3Weights();
    Build3x3Ids();
    BuildPointSets();
    LoadDictionary();
}

void PatternTables::Build3x3Weights(const float* lightGammas)
{
    std::fill_n(blackWeights.get(), 65536, 1);
    std::fill_n(whiteWeights.get(), 65536, 1);
    for (int k = 0; k < CODE3X3_COUNT; ++k) {
        // The float widened to double, then truncated: 0.2669999897f gives 266, not 267.
        int w = static_cast<int>(static_cast<double>(lightGammas[1 + k]) * 1000.0);
        for (int f : SymmetricForms3x3(CODE3X3_LIST[k])) {
            blackWeights[f] = w;
            whiteWeights[SwapColors3x3(f)] = w;
        }
    }
    // After the pattern weights: an eye is never filled at random, whatever its gamma.
    for (int e : BLACK_EYE_CODES) {
        blackWeights[e] = 0;
        whiteWeights[SwapColors3x3(e)] = 0;
    }
}

void PatternTables::Build3x3Ids()
{
    std::fill_n(blackIds.get(), 65536, 0);
    std::fill_n(whiteIds.get(), 65536, 0);
    for (int k = 0; k < CODE3X3_COUNT; ++k)
        for (int f : SymmetricForms3x3(CODE3X3_LIST[k])) {
            blackIds[f] = static_cast<uint16_t>(k + 1);
            whiteIds[SwapColors3x3(f)] = static_cast<uint16_t>(k + 1);
        }
}

void PatternTables::BuildPointSets()
{
    int records = 0;
    for (int s = 0; s < PATTERN_CLASSES; ++s) {
        for (int y = -10; y <= 9; ++y)
            for (int x = -10; x <= 9; ++x) {
                int ax = std::abs(x), ay = std::abs(y);
                int distance = ax + ay + std::max(ax, ay);
                bool inClass = s == 0 ? (distance == 2 || distance == 3) : distance == s + 3;
                if (!inClass)
                    continue;
                const int orientations[PATTERN_ORIENTATIONS][2] = {
                    {x, y}, {y, x}, {x, -y}, {y, -x}, {-x, -y}, {-y, -x}, {-x, y}, {-y, x}};
                for (int t = 0; t < PATTERN_ORIENTATIONS; ++t) {
                    int dx = orientations[t][0], dy = orientations[t][1];
                    pointSets[records][t] = dx + 23 * dy;
                    m_dx[records][t] = static_cast<int8_t>(dx);
                    m_dy[records][t] = static_cast<int8_t>(dy);
                }
                ++records;
            }
        classEnds[s] = records;
    }
}

void PatternTables::LoadDictionary(const HarvestedPattern* records, size_t count)
{
    // Ids stay within the heavy table's room whatever dictionary is given.
    size_t usable = 0;
    while (usable < count && usable < size_t(MAX_DICTIONARY_RECORDS) && records[usable].sizeClass != DICTIONARY_END)
        ++usable;
    size_t perClass[PATTERN_CLASSES] = {};
    for (size_t i = 0; i < usable; ++i)
        if (records[i].sizeClass >= 0 && records[i].sizeClass < PATTERN_CLASSES)
            ++perClass[records[i].sizeClass];
    for (int s = 0; s < PATTERN_CLASSES; ++s) {
        largePatterns[s].Clear();
        largePatterns[s].Reserve(2 * perClass[s]);
    }
    for (size_t i = 0; i < usable; ++i) {
        const HarvestedPattern& record = records[i];
        if (record.sizeClass < 0 || record.sizeClass >= PATTERN_CLASSES)
            continue;   // a damaged record keeps its id unused
        int id = static_cast<int>(i + 1);
        largePatterns[record.sizeClass].Insert(record.Key1(), id);
        largePatterns[record.sizeClass].Insert(record.Key2(), id);
    }
}

int PatternTables::Id3x3(const TuqBoard& board, int point, int color) const
{
    if (point < 0 || point >= BOARD_CELLS)
        return 0;
    int code = board.Code3x3At(point) & 0xFFFF;
    return color == COLOR_BLACK ? blackIds[code] : whiteIds[code];
}

// The centre's column and row; a centre outside the 19 x 19 box (the pass and resignation
// codes, which the harvester hashes) gets coordinates that put every pattern point off the board.
static inline void CentreCoordinates(int centre, int& column, int& row)
{
    if (TuqMove::IsInBox(centre)) {
        column = TuqMove::Column(centre);
        row = TuqMove::Row(centre);
    } else {
        column = row = -100;
    }
}

// The colour of a pattern point, 3 when it is off the board. Tested by coordinates before the
// cell is read: a column offset must not run on into the neighbouring row of the mailbox, and
// the point need not be a cell at all. Cell 0 is always border.
static inline int PatternCell(const int* cells, int column, int row, int p)
{
    bool inBox = unsigned(column) < unsigned(MAX_BOARD_SIZE) && unsigned(row) < unsigned(MAX_BOARD_SIZE);
    return cells[inBox ? p : 0];
}

static const uint64_t g_noKeys[PATTERN_POINT_RECORDS] = {};

uint64_t PatternTables::HashLiberties(const TuqBoard& board, int centre, int t) const
{
    int cx, cy;
    CentreCoordinates(centre, cx, cy);
    const int* cells = board.position.cell;
    uint64_t key = 0;
    for (int i = 0; i < classEnds[0]; ++i) {
        int p = centre + pointSets[i][t];
        int cell = PatternCell(cells, cx + m_dx[i][t], cy + m_dy[i][t], p);
        if (cell != COLOR_WHITE && cell != COLOR_BLACK)
            continue;
        int liberties = board.ChainAt(p).libertyCount;
        if (liberties == 1)
            key ^= m_keys.keys[3][i];
        else if (liberties == 2)
            key ^= m_keys.keys[4][i];
    }
    return key;
}

uint64_t PatternTables::HashPoints(const TuqBoard& board, int centre, int color, int t, int begin, int end,
                                   uint64_t key) const
{
    int cx, cy;
    CentreCoordinates(centre, cx, cy);
    const int* cells = board.position.cell;
    // Keys by cell colour: empty adds nothing, the colour to move section 0, the other section 1,
    // off the board section 2. Indexing instead of branching: the cells are random.
    const uint64_t* keysOf[4];
    keysOf[COLOR_EMPTY] = g_noKeys;
    keysOf[color == COLOR_BLACK ? COLOR_BLACK : COLOR_WHITE] = m_keys.keys[0];
    keysOf[color == COLOR_BLACK ? COLOR_WHITE : COLOR_BLACK] = m_keys.keys[1];
    keysOf[COLOR_BORDER] = m_keys.keys[2];
    for (int i = begin; i < end; ++i) {
        int cell = PatternCell(cells, cx + m_dx[i][t], cy + m_dy[i][t], centre + pointSets[i][t]);
        key ^= keysOf[cell][i];
    }
    return key;
}

uint64_t PatternTables::LargePatternHash(const TuqBoard& board, int sizeClass, int centre, int color, int t) const
{
    sizeClass = std::clamp(sizeClass, 0, PATTERN_CLASSES - 1);
    uint64_t key = HashLiberties(board, centre, t);
    return HashPoints(board, centre, color, t, 0, classEnds[sizeClass], key);
}

int PatternTables::LargePatternId(const TuqBoard& board, int centre, int color, int n) const
{
    if (n < 1)
        return 0;
    n = std::min(n, PATTERN_CLASSES);
    // Orientations 0 to 3 suffice: the dictionary holds every pattern also under a half turn.
    uint64_t keys[4];
    for (int t = 0; t < 4; ++t)
        keys[t] = HashLiberties(board, centre, t);
    int id = 0;
    int begin = 0;
    for (int j = 0; j < n; ++j) {
        int found = 0;
        for (int t = 0; t < 4; ++t) {
            keys[t] = HashPoints(board, centre, color, t, begin, classEnds[j], keys[t]);
        }
        for (int t = 0; t < 4 && found == 0; ++t)
            found = largePatterns[j].Find(keys[t]);
        if (found == 0)
            return id;   // the largest class whose pattern and all smaller ones are known
        id = found;
        begin = classEnds[j];
    }
    return id;
}
