#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "LearningTestUtil.h"
#include "learning/TuqHarvester.h"
#include "playout/PatternTables.h"

namespace {

int Played(const TuqHarvester& harvester, int sizeClass)
{
    int n = 0;
    for (const TuqHarvester::Entry& e : harvester.entries[sizeClass])
        n += e.played;
    return n;
}

int Seen(const TuqHarvester& harvester)
{
    int n = 0;
    for (const auto& list : harvester.entries)
        for (const TuqHarvester::Entry& e : list)
            n += e.seen;
    return n;
}

// The same opening move in every game: each class needs more than 8 of them before the next
// class around the move is counted at all.
TEST(HarvesterTest, LargerClassCountedOnlyAfterEightOfTheSmaller)
{
    struct Case {
        int games;
        std::vector<int> played;   // classes 0, 1, 2, ...; the rest 0
    };
    const Case cases[] = {
        {8, {8, 0}},
        {9, {9, 1}},
        {16, {16, 8, 0}},
        {17, {17, 9, 1, 0}},
    };
    for (const Case& test : cases) {
        TempFolder folder;
        for (int i = 0; i < test.games; ++i)
            folder.Write(std::to_string(i) + ".sgf", SgfRecord(9, {"B[ee]"}));
        TuqHarvester harvester;
        harvester.Search(folder.Folder(), 0);
        EXPECT_EQ(harvester.games, test.games);
        for (size_t s = 0; s < test.played.size(); ++s) {
            EXPECT_EQ(Played(harvester, int(s)), test.played[s]) << test.games << " games, class " << s;
            EXPECT_LE(harvester.entries[s].size(), 1u);
        }
    }
}

// Files that give no record (empty, not a game record, a link to a file that is gone) are
// skipped and counted for the harness to report; a record cut short still counts as read.
TEST(HarvesterTest, UnreadableFilesAreCounted)
{
    TempFolder folder;
    folder.Write("good.sgf", SgfRecord(9, {"B[ee]"}));
    folder.Write("sub/cut.sgf", "(;GM[1]SZ[9];B[ee];W[cc]");
    folder.Write("empty.sgf", "");
    folder.Write("sub/junk.sgf", "not a game record\n");
    std::filesystem::create_symlink(folder.path / "missing.sgf", folder.path / "gone.sgf");
    folder.Write("notes.txt", "");   // not a record file: not counted
    TuqHarvester harvester;
    for (int pass = 0; pass < 2; ++pass) {
        harvester.Search(folder.Folder(), 0);
        EXPECT_EQ(harvester.unreadableFiles.load(), 3) << "pass " << pass;
    }
    EXPECT_EQ(harvester.games, 4);   // good and cut, twice
}

TEST(HarvesterTest, PruneKeepsEntriesPlayedOrSeenOften)
{
    struct Case {
        int played, seen;
        bool kept;
    };
    const Case cases[] = {{7, 159, false}, {8, 0, true}, {0, 160, true}, {7, 160, true}, {0, 0, false}};
    TuqHarvester harvester;
    for (int s : {0, 11})
        for (size_t i = 0; i < std::size(cases); ++i) {
            uint64_t key = 1000 * s + i;
            harvester.entries[s].push_back({key, ~key, s, cases[i].played, cases[i].seen});
            harvester.keyIndex[s].Insert(key, int(i));
        }
    harvester.Prune(8);
    for (int s : {0, 11}) {
        size_t position = 0;
        for (size_t i = 0; i < std::size(cases); ++i) {
            uint64_t key = 1000 * s + i;
            int found = harvester.keyIndex[s].Find(key);
            if (cases[i].kept) {
                // Kept in creation order, and the index points at the moved entry.
                ASSERT_EQ(found, int(position)) << "class " << s << " case " << i;
                EXPECT_EQ(harvester.entries[s][position].key1, key);
                ++position;
            } else {
                EXPECT_EQ(found, -1) << "class " << s << " case " << i;
            }
        }
        EXPECT_EQ(harvester.entries[s].size(), position);
    }
}

TEST(HarvesterTest, SamplesEveryLegalPointAtTheNineteenthMove)
{
    for (int moves : {18, 19}) {
        TempFolder folder;
        folder.Write("game.sgf", RandomGameSgf(9, moves, 7));
        TuqHarvester harvester;
        harvester.Search(folder.Folder(), 0);
        if (moves == 18) {
            EXPECT_EQ(Seen(harvester), 0);
        } else {
            // Every empty legal point and the two codes outside the board, at least at class 0.
            int seenClass0 = 0;
            for (const TuqHarvester::Entry& e : harvester.entries[0])
                seenClass0 += e.seen;
            EXPECT_GE(seenClass0, 81 - 18 - 1 + 2 - 5);
            EXPECT_LE(seenClass0, 81 - 18 + 2);
        }
        EXPECT_EQ(Played(harvester, 0), moves);
    }
}

TEST(HarvesterTest, IllegalMoveEndsTheRecordAndCountsStay)
{
    struct Case {
        std::string record;
        int played;
    };
    const Case cases[] = {
        {SgfRecord(9, {"B[ee]", "W[ee]", "B[cc]"}), 1},             // occupied
        {SgfRecord(9, {"B[ee]", "W[cc]"}, "AB[cc]"), 1},            // occupied by a set-up stone
        {SgfRecord(9, {"B[aa]"}, "AW[ba]AW[ab]"), 0},               // suicide
        {SgfRecord(9, {"B[ee]", "W[tt]", "B[]", "W[cc]"}), 4},      // passes are harvested, junk but safe
        {SgfRecord(25, {"B[ee]"}), 0},                              // a size the board cannot hold
        {SgfRecord(9, {"B[ee]"}, "AB[ee]AB[ee]AW[zz]"), 0},         // duplicate and unreadable set-up stones
    };
    for (const Case& test : cases) {
        TempFolder folder;
        folder.Write("game.sgf", test.record);
        TuqHarvester harvester;
        harvester.Search(folder.Folder(), 0);
        EXPECT_EQ(harvester.games, 1) << test.record;
        EXPECT_EQ(Played(harvester, 0), test.played) << test.record;
    }
}

// Sampling hashes around the pass and resignation codes, whose pattern points are all off the board.
TEST(HarvesterTest, PassCodePatternIsAllOffBoard)
{
    TuqHarvester harvester;
    harvester.board.size = 19;
    harvester.board.handicap = 0;
    harvester.board.Clear();
    TuqHarvester::Entry* pass = harvester.AddPattern(PATTERN_CLASSES - 1, POINT_PASS, COLOR_BLACK);
    uint64_t allOff = 0;
    for (int i = 0; i < PATTERN_POINTS; ++i)
        allOff ^= PatternKeys::Table().keys[2][i];
    EXPECT_EQ(pass->key1, allOff);
    EXPECT_EQ(pass->key2, allOff);
    EXPECT_EQ(harvester.FindPattern(PATTERN_CLASSES - 1, POINT_RESIGN, COLOR_WHITE), pass);
}

TEST(HarvesterTest, HarvestFileHasTheDictionaryFormat)
{
    TempFolder folder;
    for (int i = 0; i < 12; ++i)
        folder.Write(std::to_string(i) + ".sgf", RandomGameSgf(9, 40, 100 + i % 3));
    TuqHarvester harvester;
    harvester.Search(folder.Folder(), 0);
    harvester.Prune(1);
    ASSERT_GT(harvester.EntryCount(), 10u);
    harvester.WriteHarvest(folder / "Harvest.txt");

    std::vector<std::string> lines = ReadLines(folder / "Harvest.txt");
    ASSERT_EQ(lines.size(), harvester.EntryCount() + 1);
    EXPECT_EQ(lines.back(), "{99},");
    // "{", the class in two places, then four keys of eight lower-case hex digits.
    auto isRecord = [](const std::string& line) {
        const std::string shape = "{__,{0x________,0x________,0x________,0x________}},";
        if (line.size() != shape.size())
            return false;
        for (size_t k = 0; k < shape.size(); ++k) {
            bool hex = std::isdigit(static_cast<unsigned char>(line[k])) || (line[k] >= 'a' && line[k] <= 'f');
            if (shape[k] == '_' ? !(hex || (k == 1 && line[k] == ' ')) : line[k] != shape[k])
                return false;
        }
        return true;
    };
    size_t i = 0;
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        for (const TuqHarvester::Entry& e : harvester.entries[s]) {
            ASSERT_TRUE(isRecord(lines[i])) << lines[i];
            char expected[80];
            std::snprintf(expected, sizeof expected, "{%2d,{0x%08x,0x%08x,0x%08x,0x%08x}},", s,
                          unsigned(e.key1), unsigned(e.key1 >> 32), unsigned(e.key2), unsigned(e.key2 >> 32));
            EXPECT_EQ(lines[i], expected);
            ++i;
        }
    // The opening move's empty neighbourhood comes first, with both keys 0.
    EXPECT_EQ(lines[0], "{ 0,{0x00000000,0x00000000,0x00000000,0x00000000}},");
}

// A corner move's class-0 keys are its hashes under orientations 0 and 4, low half first.
TEST(HarvesterTest, KeysAreTheHashesUnderOrientationsZeroAndFour)
{
    TempFolder folder;
    folder.Write("corner.sgf", SgfRecord(9, {"B[aa]"}));
    TuqHarvester harvester;
    harvester.Search(folder.Folder(), 0);
    ASSERT_EQ(harvester.entries[0].size(), 1u);
    harvester.WriteHarvest(folder / "Harvest.txt");

    TuqBoard board;
    board.size = 9;
    board.handicap = 0;
    board.Clear();
    const int a9 = TuqMove::FromColumnRow(0, 8);
    uint64_t key1 = PatternTables::Instance()->LargePatternHash(board, 0, a9, COLOR_BLACK, 0);
    uint64_t key2 = PatternTables::Instance()->LargePatternHash(board, 0, a9, COLOR_BLACK, 4);
    ASSERT_NE(key1, key2);
    char expected[80];
    std::snprintf(expected, sizeof expected, "{ 0,{0x%08x,0x%08x,0x%08x,0x%08x}},", unsigned(key1),
                  unsigned(key1 >> 32), unsigned(key2), unsigned(key2 >> 32));
    EXPECT_EQ(ReadLines(folder / "Harvest.txt"), (std::vector<std::string>{expected, "{99},"}));
}

TEST(HarvesterTest, DictionaryBeyondTheRoomIsCut)
{
    TempFolder folder;
    for (int i = 0; i < 30; ++i)
        folder.Write(std::to_string(i) + ".sgf", RandomGameSgf(9, 60, 200 + i));

    TuqHarvester full;
    full.rootFolder = folder.Folder();
    full.Collect();
    ASSERT_GT(full.EntryCount(), 8u);

    TuqHarvester cut;
    cut.rootFolder = folder.Folder();
    cut.dictionaryRoom = full.EntryCount() / 2;
    cut.Collect();
    EXPECT_LE(cut.EntryCount(), cut.dictionaryRoom);
    EXPECT_GT(cut.EntryCount(), 0u);   // the most common patterns stay

    // The file never holds more than the room, whatever the lists hold.
    TuqHarvester& written = full;
    written.dictionaryRoom = 3;
    written.WriteHarvest(folder / "Harvest.txt");
    EXPECT_EQ(ReadLines(folder / "Harvest.txt").size(), 4u);
}

TEST(HarvesterTest, UnwritableHarvestWritesNothing)
{
    TuqHarvester harvester;
    harvester.WriteHarvest("/nonexistent/tuq/Harvest.txt");
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/tuq/Harvest.txt"));
}

}  // namespace
