// Point sets, pattern keys, the dictionary and the large-pattern lookup.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "board/TuqBoard.h"
#include "playout/PatternTables.h"

namespace {

struct Move {
    int column, row, color;
};

// A legal random game of the given length; passes are not played.
std::vector<Move> RandomGame(int size, int length, unsigned seed)
{
    TuqBoard board;
    board.size = size;
    board.Clear();
    std::mt19937 random(seed);
    std::vector<Move> moves;
    int color = COLOR_BLACK;
    for (int i = 0; i < length; ++i) {
        std::vector<int> legal;
        for (int k = 0; k < board.position.emptyCount; ++k) {
            int p = board.position.emptyPoints[k];
            if (board.IsLegal(p, color))
                legal.push_back(p);
        }
        if (legal.empty())
            break;
        int p = legal[random() % legal.size()];
        moves.push_back({TuqMove::Column(p), TuqMove::Row(p), color});
        board.Play(p, color);
        color = 3 - color;
    }
    return moves;
}

// Symmetry s (0 to 7) of a point of an n x n board.
void Transform(int s, int n, int& column, int& row)
{
    int c = column, r = row;
    if (s & 1)
        std::swap(c, r);
    if (s & 2)
        c = n - 1 - c;
    if (s & 4)
        r = n - 1 - r;
    column = c;
    row = r;
}

int TransformPoint(int s, int n, int p)
{
    int column = TuqMove::Column(p), row = TuqMove::Row(p);
    Transform(s, n, column, row);
    return TuqMove::FromColumnRow(column, row);
}

// Replays the game under symmetry s, with the colours exchanged when asked.
TuqBoard Replay(int size, const std::vector<Move>& moves, int s, bool swapColors)
{
    TuqBoard board;
    board.size = size;
    board.Clear();
    for (const Move& m : moves) {
        int column = m.column, row = m.row;
        Transform(s, size, column, row);
        board.Play(TuqMove::FromColumnRow(column, row), swapColors ? 3 - m.color : m.color);
    }
    return board;
}

// What the harvester keeps: each class's pattern under orientations 0 and 4, sorted by class.
std::vector<HarvestedPattern> Harvest(const PatternTables& tables, const TuqBoard& board,
                                      const std::vector<int>& centres, int color, int classes = PATTERN_CLASSES)
{
    std::vector<HarvestedPattern> records;
    for (int s = 0; s < classes; ++s)
        for (int centre : centres) {
            uint64_t k1 = tables.LargePatternHash(board, s, centre, color, 0);
            uint64_t k2 = tables.LargePatternHash(board, s, centre, color, 4);
            records.push_back({s, uint32_t(k1), uint32_t(k1 >> 32), uint32_t(k2), uint32_t(k2 >> 32)});
        }
    records.push_back({DICTIONARY_END, 0, 0, 0, 0});
    return records;
}

class LargePatternTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_tables = new PatternTables(); }
    static void TearDownTestSuite()
    {
        delete s_tables;
        s_tables = nullptr;
    }
    static PatternTables* s_tables;
};
PatternTables* LargePatternTest::s_tables = nullptr;

}  // namespace

TEST_F(LargePatternTest, PointSetsFollowTheSizeClasses)
{
    const PatternTables& t = *s_tables;
    const int ends[PATTERN_CLASSES] = {8, 12, 20, 28, 36, 48, 60, 72, 88, 104, 120, 140};
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        EXPECT_EQ(t.classEnds[s], ends[s]);
    std::set<int> seen;
    for (int i = 0; i < PATTERN_POINTS; ++i) {
        int offset = t.pointSets[i][0];
        int x = ((offset % 23) + 23 + 11) % 23 - 11;   // offsets lie within 10 lines
        int y = (offset - x) / 23;
        int ax = std::abs(x), ay = std::abs(y);
        int distance = ax + ay + std::max(ax, ay);
        int s = int(std::upper_bound(ends, ends + PATTERN_CLASSES, i) - ends);
        EXPECT_EQ(distance, s == 0 ? std::clamp(distance, 2, 3) : s + 3) << "record " << i;
        EXPECT_TRUE(seen.insert(offset).second) << "record " << i << " repeats a point";
        const int expected[8] = {x + 23 * y, y + 23 * x, x - 23 * y, y - 23 * x,
                                 -x - 23 * y, -y - 23 * x, -x + 23 * y, -y + 23 * x};
        for (int o = 0; o < PATTERN_ORIENTATIONS; ++o)
            EXPECT_EQ(t.pointSets[i][o], expected[o]) << "record " << i << " orientation " << o;
    }
    // Within a class, by row from the south and within a row from the west.
    EXPECT_EQ(t.pointSets[0][0], -23 - 1);   // (-1, -1)
    EXPECT_EQ(t.pointSets[7][0], 23 + 1);    // (1, 1), the last of class 0
}

TEST(PatternKeys, ComeFromTheirOwnGeneratorSeededWithZero)
{
    std::mt19937 generator(0);
    const PatternKeys& keys = PatternKeys::Table();
    std::set<uint64_t> distinct;
    for (int section = 0; section < PatternKeys::SECTIONS; ++section)
        for (int i = 0; i < PATTERN_POINT_RECORDS; ++i) {
            uint64_t high = generator(), low = generator();
            ASSERT_EQ(keys.keys[section][i], high << 32 | low);
            distinct.insert(keys.keys[section][i]);
        }
    EXPECT_EQ(distinct.size(), size_t(PatternKeys::SECTIONS * PATTERN_POINT_RECORDS));
    EXPECT_EQ(keys.keys[0][0], PatternKeys().keys[0][0]);
}

TEST_F(LargePatternTest, SameIdUnderEverySymmetryAndColorSwap)
{
    PatternTables tables;
    struct Case {
        int size, length;
        unsigned seed;
    };
    // 19 x 19 puts the edge patterns of the larger classes at the mailbox's row ends.
    const Case cases[] = {{19, 120, 1}, {19, 60, 2}, {13, 70, 3}, {9, 35, 4}, {7, 20, 5}};
    for (const Case& c : cases) {
        std::vector<Move> moves = RandomGame(c.size, c.length, c.seed);
        TuqBoard board = Replay(c.size, moves, 0, false);
        std::vector<int> centres;
        for (int k = 0; k < board.position.emptyCount; k += 3)
            centres.push_back(board.position.emptyPoints[k]);
        int mover = board.ColorToMove();
        std::vector<HarvestedPattern> dictionary = Harvest(tables, board, centres, mover);
        tables.LoadDictionary(dictionary.data(), dictionary.size());
        std::vector<TuqBoard> images;
        for (int s = 0; s < 8; ++s)
            for (bool swap : {false, true})
                images.push_back(Replay(c.size, moves, s, swap));

        for (int centre : centres) {
            int id = tables.LargePatternId(board, centre, mover, PATTERN_CLASSES);
            ASSERT_GT(id, 0);
            EXPECT_EQ(dictionary[id - 1].sizeClass, PATTERN_CLASSES - 1) << "the whole pattern is known";
            for (int s = 0; s < 8; ++s)
                for (bool swap : {false, true}) {
                    const TuqBoard& image = images[2 * s + swap];
                    int color = swap ? 3 - mover : mover;
                    EXPECT_EQ(tables.LargePatternId(image, TransformPoint(s, c.size, centre), color, PATTERN_CLASSES), id)
                        << "size " << c.size << " centre " << TuqMove(centre).ToString() << " symmetry " << s
                        << (swap ? " colours swapped" : "");
                }
        }
    }
}

TEST_F(LargePatternTest, LookupReturnsTheLastClassBeforeTheFirstMiss)
{
    PatternTables tables;
    std::vector<Move> moves = RandomGame(19, 80, 11);
    TuqBoard board = Replay(19, moves, 0, false);
    // An inner point with a single stone around it, so the other side to move sees another pattern.
    int centre = 0;
    for (int k = 0; k < board.position.emptyCount && centre == 0; ++k) {
        int p = board.position.emptyPoints[k], code = board.Code3x3At(p), stones = 0, border = 0;
        for (int i = 0; i < 8; ++i) {
            int field = (code >> (2 * i)) & 3;
            stones += field == COLOR_WHITE || field == COLOR_BLACK;
            border += field == COLOR_BORDER;
        }
        if (stones == 1 && border == 0)
            centre = p;
    }
    ASSERT_NE(centre, 0);
    int mover = board.ColorToMove();
    std::vector<HarvestedPattern> full = Harvest(tables, board, {centre}, mover);   // id s + 1 is class s

    tables.LoadDictionary(full.data(), full.size());
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, 0), 0);
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, -1), 0);
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, 1), 1);
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, 3), 3);
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, 12), 12);
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, 40), 12) << "at most 12 classes";

    // Classes 0 to 4 known, 5 missing, 6 known: the lookup stops at 5 and answers class 4's id.
    std::vector<HarvestedPattern> gap = full;
    gap[5].key1Low ^= 1;
    gap[5].key2Low ^= 1;
    tables.LoadDictionary(gap.data(), gap.size());
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, 12), 5);

    // Nothing of class 0: no pattern.
    std::vector<HarvestedPattern> none = full;
    none[0].key1Low ^= 1;
    none[0].key2Low ^= 1;
    tables.LoadDictionary(none.data(), none.size());
    EXPECT_EQ(tables.LargePatternId(board, centre, mover, 12), 0);

    // The other side to move sees another pattern.
    tables.LoadDictionary(full.data(), full.size());
    EXPECT_EQ(tables.LargePatternId(board, centre, 3 - mover, 12), 0);
}

TEST_F(LargePatternTest, EmptyAreaMatchesTheFirstRecordOfEachClass)
{
    PatternTables tables;
    std::vector<HarvestedPattern> records;
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        records.push_back({s, 0, 0, 0, 0});
    records.push_back({DICTIONARY_END, 0, 0, 0, 0});
    tables.LoadDictionary(records.data(), records.size());
    TuqBoard board;   // empty 19 x 19
    int tengen = TuqMove::FromColumnRow(9, 9);
    EXPECT_EQ(tables.LargePatternId(board, tengen, COLOR_BLACK, 12), 12);
    EXPECT_EQ(tables.LargePatternId(board, tengen, COLOR_WHITE, 3), 3);
    EXPECT_EQ(tables.LargePatternId(board, TuqMove::FromColumnRow(0, 9), COLOR_BLACK, 12), 0) << "edge in view";
}

TEST_F(LargePatternTest, WeakStonesAmongTheNeighboursChangeEveryKey)
{
    TuqBoard board;
    board.size = 9;
    board.Clear();
    int centre = TuqMove::FromColumnRow(4, 4);
    auto keys = [&](const TuqBoard& b) {
        std::vector<uint64_t> k;
        for (int t = 0; t < PATTERN_ORIENTATIONS; ++t)
            k.push_back(s_tables->LargePatternHash(b, 0, centre, COLOR_BLACK, t));
        return k;
    };
    // A lone stone north-east of the centre has 4 liberties; hemmed in it has 2, then 1.
    int stone = centre + STEP_NORTH_EAST;
    for (int color : {COLOR_BLACK, COLOR_WHITE}) {
        TuqBoard b = board;
        b.Play(stone, color);
        std::vector<uint64_t> four = keys(b);
        b.Play(stone + STEP_NORTH, 3 - color);
        b.Play(stone + STEP_EAST, 3 - color);
        ASSERT_EQ(b.ChainAt(stone).libertyCount, 2);
        std::vector<uint64_t> two = keys(b);
        b.Play(stone + STEP_SOUTH, 3 - color);
        ASSERT_EQ(b.ChainAt(stone).libertyCount, 1);
        std::vector<uint64_t> one = keys(b);
        for (int t = 0; t < PATTERN_ORIENTATIONS; ++t) {
            EXPECT_NE(four[t], two[t]) << "orientation " << t;
            EXPECT_NE(two[t], one[t]) << "orientation " << t;
            EXPECT_NE(four[t], one[t]) << "orientation " << t;
        }
        // The hemming stones lie outside class 0: only the liberty feature of (1, 1) changed.
        const PatternKeys& k = PatternKeys::Table();
        EXPECT_EQ(four[0] ^ two[0], k.keys[4][7]) << "(1, 1) is class 0's last record";
    }
}

TEST_F(LargePatternTest, PointsAcrossTheBoardEdgeAreOffTheBoard)
{
    // On 19 x 19 a column offset of 5 or more from the edge runs on into the next mailbox row;
    // those points must count as off the board, not as the stones of the far edge.
    int west = TuqMove::FromColumnRow(0, 9);
    int east = TuqMove::FromColumnRow(18, 9);
    const TuqBoard empty;
    uint64_t westBefore = s_tables->LargePatternHash(empty, 11, west, COLOR_BLACK, 0);
    uint64_t eastBefore = s_tables->LargePatternHash(empty, 11, east, COLOR_BLACK, 0);
    TuqBoard board = empty;
    board.Play(west - 5, COLOR_WHITE);   // T9, five cells west of A10 in the mailbox
    EXPECT_EQ(s_tables->LargePatternHash(board, 11, west, COLOR_BLACK, 0), westBefore);
    board = empty;
    board.Play(east + 5, COLOR_WHITE);   // A11, five cells east of T10 in the mailbox
    EXPECT_EQ(s_tables->LargePatternHash(board, 11, east, COLOR_BLACK, 0), eastBefore);
    // Mirror images agree.
    EXPECT_EQ(westBefore, s_tables->LargePatternHash(empty, 11, east, COLOR_BLACK, 6));
}

TEST_F(LargePatternTest, PassAndResignationCentresSeeOnlyBorder)
{
    TuqBoard board;
    board.Play(TuqMove::FromColumnRow(0, 0), COLOR_BLACK);   // A1, within reach of the codes 1 and 2
    board.Play(TuqMove::FromColumnRow(1, 0), COLOR_WHITE);
    const PatternKeys& k = PatternKeys::Table();
    uint64_t allBorder = 0;
    for (int i = 0; i < PATTERN_POINTS; ++i)
        allBorder ^= k.keys[2][i];
    for (int centre : {POINT_NONE, POINT_PASS, POINT_RESIGN})
        for (int t = 0; t < PATTERN_ORIENTATIONS; ++t)
            EXPECT_EQ(s_tables->LargePatternHash(board, 11, centre, COLOR_BLACK, t), allBorder);
    // So the pass's pattern does not depend on the stones.
    EXPECT_EQ(s_tables->LargePatternId(board, POINT_PASS, COLOR_BLACK, 12),
              s_tables->LargePatternId(TuqBoard(), POINT_PASS, COLOR_BLACK, 12));
}

TEST(PatternDictionary, FirstIdOfARepeatedKeyStaysAndTheEndRecordStops)
{
    PatternTables tables;
    std::vector<HarvestedPattern> records = {
        {0, 0, 0, 0, 0},   // id 1
        {0, 5, 0, 6, 0},   // id 2
        {0, 6, 0, 7, 0},   // id 3: key 6 already has id 2
        {1, 5, 0, 5, 0},   // id 4: another class, another map
        {DICTIONARY_END, 0, 0, 0, 0},
        {0, 9, 0, 9, 0},   // beyond the end record
    };
    tables.LoadDictionary(records.data(), records.size());
    EXPECT_EQ(tables.largePatterns[0].Find(0), 1);
    EXPECT_EQ(tables.largePatterns[0].Find(5), 2);
    EXPECT_EQ(tables.largePatterns[0].Find(6), 2);
    EXPECT_EQ(tables.largePatterns[0].Find(7), 3);
    EXPECT_EQ(tables.largePatterns[1].Find(5), 4);
    EXPECT_EQ(tables.largePatterns[0].Find(9), 0);
    EXPECT_EQ(tables.largePatterns[0].Size(), 4u);

    // Without an end record, only the given count is read.
    tables.LoadDictionary(records.data(), 2);
    EXPECT_EQ(tables.largePatterns[0].Find(6), 2);
    EXPECT_EQ(tables.largePatterns[0].Find(7), 0);
}

TEST(PatternDictionary, IdsBeyondTheHeavyTablesRoomAreNotLoaded)
{
    PatternTables tables;
    std::vector<HarvestedPattern> records(MAX_DICTIONARY_RECORDS + 2);
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = {11, uint32_t(i + 1), 0x5a5a5a5a, uint32_t(i + 1), 0x5a5a5a5a};
    records.push_back({DICTIONARY_END, 0, 0, 0, 0});
    tables.LoadDictionary(records.data(), records.size());
    auto key = [](size_t id) { return (uint64_t(0x5a5a5a5a) << 32) | id; };
    EXPECT_EQ(tables.largePatterns[11].Find(key(MAX_DICTIONARY_RECORDS)), MAX_DICTIONARY_RECORDS);
    EXPECT_EQ(tables.largePatterns[11].Find(key(MAX_DICTIONARY_RECORDS + 1)), 0);
    EXPECT_LT(HEAVY_FEATURES + MAX_DICTIONARY_RECORDS, TuqHeavyParam::PARAM_SIZE);
}

TEST(PatternDictionary, CompiledInDataIsNeutral)
{
    PatternTables* tables = PatternTables::Instance();
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(PatternTables::s_instance, tables);
    EXPECT_EQ(PatternTables::Instance(), tables);
    EXPECT_GE(CompiledDictionaryRecords(), 1u);
    EXPECT_EQ(CompiledDictionary()[CompiledDictionaryRecords() - 1].sizeClass, DICTIONARY_END);
    if (CompiledDictionaryRecords() == 1) {
        TuqBoard board;
        EXPECT_EQ(tables->LargePatternId(board, TuqMove::FromColumnRow(9, 9), COLOR_BLACK, 12), 0);
        for (float g : TuqHeavyParam::s_data)
            ASSERT_EQ(g, 1.0f);
    }
    // The room beyond the dictionary's ids holds 1.0 whatever the data.
    EXPECT_EQ(TuqHeavyParam::s_data[TuqHeavyParam::PARAM_SIZE - 1], 1.0f);
}
