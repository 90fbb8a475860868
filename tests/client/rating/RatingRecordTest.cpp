#include "Profile.h"
#include "RatingRecord.h"
#include "System.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class RatingRecordTest : public ::testing::Test {
protected:
    CMemoryProfile profile;
    CFixedSystem system;
    CRatingRecord record{profile, system};

    void SetHistoryLines(int n) { record.history.assign(static_cast<size_t>(n), "0101100015000202"); }
};

struct PrepareCase {
    int rating;
    int historyLines;
    int userColor, comLevel, handicap, levelAdjust;
};

TEST_F(RatingRecordTest, PrepareGameFollowsLevelAndHistoryLength)
{
    const PrepareCase cases[] = {
        // Starting rank 10 kyu: player level 11, four stones against the weakest computer.
        {600, 0, 2, 15, 4, 0},
        // Level 16; the third game of four raises the computer a level.
        {1100, 6, 2, 17, 0, 1},
        // The fourth game of four lowers it; an odd count gives the user White.
        {1100, 7, 1, 15, 0, -1},
        // Stronger than the computer: the user takes White and gives the stones.
        {2150, 0, 1, 25, 2, 0},
        // Already at the top: no raise.
        {2050, 2, 1, 25, 1, 0},
        // The raise applies in handicap games as well.
        {650, 2, 2, 16, 3, 1},
        {1550, 3, 1, 20, 0, -1},
        // At the bottom: no lowering.
        {600, 3, 2, 15, 4, 0},
        // Not rated yet reads as the lowest level; the handicap never exceeds 9.
        {0, 0, 2, 15, 9, 0},
        {9999, 0, 1, 25, 5, 0},
        {2049, 0, 2, 25, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rating " + std::to_string(c.rating) + ", lines " + std::to_string(c.historyLines));
        record.rating = c.rating;
        SetHistoryLines(c.historyLines);
        record.PrepareGame();
        EXPECT_EQ(record.userColor, c.userColor);
        EXPECT_EQ(record.comLevel, c.comLevel);
        EXPECT_EQ(record.handicap, c.handicap);
        EXPECT_EQ(record.levelAdjust, c.levelAdjust);
    }
}

TEST(RatingRecordLevel, PlayerLevelTruncatesAndClamps)
{
    EXPECT_EQ(CRatingRecord::PlayerLevel(600), 11);
    EXPECT_EQ(CRatingRecord::PlayerLevel(649), 11);
    EXPECT_EQ(CRatingRecord::PlayerLevel(650), 12);
    EXPECT_EQ(CRatingRecord::PlayerLevel(1100), 16);
    EXPECT_EQ(CRatingRecord::PlayerLevel(2150), 27);
    EXPECT_EQ(CRatingRecord::PlayerLevel(0), 6);
    EXPECT_EQ(CRatingRecord::PlayerLevel(9999), 30);
    // Each starting rank gives the level that carries its name.
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(CRatingRecord::PlayerLevel(CRatingRecord::StartingRating(i)), i + 11);
}

struct ResultCase {
    int rating, streak, levelAdjust, result;
    int newRating, newStreak;
};

TEST_F(RatingRecordTest, RecordResultMovesRatingAndStreak)
{
    const ResultCase cases[] = {
        {1100, 2, 1, 2, 1126, 3},    // win on a run of two against a raised computer
        {105, -3, 0, 0, 100, -4},    // 105 - 4 - 19 is raised to the floor
        {1000, -2, 0, 2, 1020, 1},   // a win ends a losing run
        {1000, 3, 0, 0, 980, -1},    // a loss ends a winning run
        {1000, 0, -1, 2, 1016, 1},   // a lowered computer counts 4 less
        {1000, -1, 1, 0, 983, -2},   // a raised one costs 4 less: 1000 - 2 + 4 - 19
        {9990, 5, 0, 2, 9999, 6},    // capped at the top
        {1234, 3, 1, 1, 1234, 3},    // a draw changes neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rating " + std::to_string(c.rating) + ", streak " + std::to_string(c.streak) +
                     ", result " + std::to_string(c.result));
        record.history.clear();
        record.rating = c.rating;
        record.streak = c.streak;
        record.levelAdjust = c.levelAdjust;
        record.comLevel = 17;
        record.handicap = 0;
        record.userColor = 2;
        record.RecordResult(c.result);
        EXPECT_EQ(record.rating, c.newRating);
        EXPECT_EQ(record.streak, c.newStreak);
        ASSERT_EQ(record.history.size(), 1u);
        // The line keeps the rating from before the game and ends in the result.
        EXPECT_EQ(record.history[0].size(), 16u);
        char before[8];
        std::snprintf(before, sizeof before, "%04d", c.rating);
        EXPECT_EQ(record.history[0].substr(4, 4), before);
        char result[8];
        std::snprintf(result, sizeof result, "%02d", c.result);
        EXPECT_EQ(record.history[0].substr(14), result);
    }
}

TEST_F(RatingRecordTest, HistoryLineOfAWhiteWinOnTwentySecondNovember)
{
    system.month = 11;
    system.day = 22;
    record.rating = 900;
    record.comLevel = 17;
    record.handicap = 0;
    record.userColor = 1;
    record.RecordResult(2);
    ASSERT_EQ(record.history.size(), 1u);
    EXPECT_EQ(record.history[0], "1122090017000102");
    EXPECT_EQ(CRatingRecord::FormatHistoryLine(11, 22, 900, 17, 0, 1, 2), "1122090017000102");
}

TEST_F(RatingRecordTest, UnknownDateIsWrittenAsZeros)
{
    system.dateKnown = false;
    record.rating = 1500;
    record.comLevel = 20;
    record.userColor = 2;
    record.RecordResult(0);
    ASSERT_EQ(record.history.size(), 1u);
    EXPECT_EQ(record.history[0], "0000150020000200");
}

TEST_F(RatingRecordTest, ResultOutsideTheThreeIsIgnored)
{
    record.rating = 1500;
    record.RecordResult(3);
    record.RecordResult(-1);
    EXPECT_TRUE(record.history.empty());
    EXPECT_EQ(record.rating, 1500);
}

TEST_F(RatingRecordTest, SaveAndLoadRoundTrip)
{
    record.rating = 1126;
    record.streak = -2;
    record.history = {"1122090017000102", "1123092617000200"};
    record.Save();
    EXPECT_EQ(profile.GetInt("RatedGame", "Rating", -1), 1126);
    EXPECT_EQ(profile.GetInt("RatedGame", "Streak", -1), -2);
    EXPECT_EQ(profile.GetInt("RatedGame", "GamesPlayed", -1), 2);
    EXPECT_EQ(profile.GetString("RatedGame", "History1", ""), "1123092617000200");

    CRatingRecord loaded(profile, system);
    loaded.Load();
    EXPECT_EQ(loaded.rating, 1126);
    EXPECT_EQ(loaded.streak, -2);
    EXPECT_EQ(loaded.history, record.history);
}

TEST_F(RatingRecordTest, SavingAShorterHistoryLeavesOldLinesBehind)
{
    record.history = {"a", "b", "c"};
    record.Save();
    record.history = {"x"};
    record.Save();
    EXPECT_EQ(profile.GetInt("RatedGame", "GamesPlayed", -1), 1);
    EXPECT_EQ(profile.GetString("RatedGame", "History2", ""), "c");
    record.Load();
    EXPECT_EQ(record.history, std::vector<std::string>{"x"});
}

TEST_F(RatingRecordTest, LoadOfAnEmptyProfileIsNotRated)
{
    record.rating = 5;
    record.history = {"x"};
    record.Load();
    EXPECT_EQ(record.rating, 0);
    EXPECT_EQ(record.streak, 0);
    EXPECT_TRUE(record.history.empty());
}

TEST_F(RatingRecordTest, LoadBoundsAnEditedProfile)
{
    // Missing lines read as empty; a negative count as none; a huge one stops at the bound.
    profile.SetInt("RatedGame", "GamesPlayed", 3);
    profile.SetString("RatedGame", "History1", "1122090017000102");
    record.Load();
    EXPECT_EQ(record.history, (std::vector<std::string>{"", "1122090017000102", ""}));

    profile.SetInt("RatedGame", "GamesPlayed", -7);
    record.Load();
    EXPECT_TRUE(record.history.empty());

    profile.SetInt("RatedGame", "GamesPlayed", 2147483647);
    profile.SetInt("RatedGame", "Rating", 2147483647);
    profile.SetInt("RatedGame", "Streak", 2147483647);
    record.Load();
    EXPECT_EQ(record.history.size(), static_cast<size_t>(CRatingRecord::kMaxHistoryLines));
    EXPECT_EQ(record.rating, CRatingRecord::kMaxRating);
    // A win from there stays in range instead of overflowing.
    record.RecordResult(2);
    EXPECT_EQ(record.rating, CRatingRecord::kMaxRating);
    EXPECT_GT(record.streak, 0);
    // The line written keeps its sixteen digits.
    EXPECT_EQ(record.history.back().size(), 16u);
}

TEST_F(RatingRecordTest, ResetForgetsEverything)
{
    record.rating = 1200;
    record.streak = 4;
    record.history = {"1122090017000102"};
    record.PrepareGame();
    record.Reset();
    EXPECT_EQ(record.rating, 0);
    EXPECT_EQ(record.streak, 0);
    EXPECT_EQ(record.userColor, 0);
    EXPECT_EQ(record.comLevel, 0);
    EXPECT_EQ(record.handicap, 0);
    EXPECT_EQ(record.levelAdjust, 0);
    EXPECT_TRUE(record.history.empty());

    // Rated again from the starting rank "10 级": the first game is the 600 one.
    record.StartAtRank(0);
    record.PrepareGame();
    EXPECT_EQ(record.rating, 600);
    EXPECT_EQ(record.streak, 0);
    EXPECT_EQ(record.handicap, 4);
}

struct ParseCase {
    const char* line;
    bool date, rating, level, handicap, colour, result;
};

TEST(RatingHistoryLine, EditedLinesAreReadFieldByField)
{
    const ParseCase cases[] = {
        {"1122090017000102", true, true, true, true, true, true},
        {"0000150020000200", false, true, true, true, true, true},  // date unknown when written
        {"1300150020000200", false, true, true, true, true, true},  // month 13
        {"0230150020000200", false, true, true, true, true, true},  // 30 February
        {"0229150020000200", true, true, true, true, true, true},   // shown in a leap year
        {"0431150020000200", false, true, true, true, true, true},  // 31 April
        {"1122090099990300", true, true, false, false, false, true}, // level, handicap, colour out of range
        {"1122090005000203", true, true, false, true, true, false},  // level 5, result 3
        {"11220900", true, true, false, false, false, false},       // cut short
        {"1122", true, false, false, false, false, false},
        {"", false, false, false, false, false, false},
        {"11x2090017000102", false, true, true, true, true, true},
        {"1122-90017000102", true, false, true, true, true, true},
        {"112209001700010", true, true, true, true, true, false},    // 15 characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CRatingHistoryEntry e = CRatingRecord::ParseHistoryLine(c.line);
        EXPECT_EQ(e.dateValid, c.date);
        EXPECT_EQ(e.ratingValid, c.rating);
        EXPECT_EQ(e.levelValid, c.level);
        EXPECT_EQ(e.handicapValid, c.handicap);
        EXPECT_EQ(e.colourValid, c.colour);
        EXPECT_EQ(e.resultValid, c.result);
    }
    CRatingHistoryEntry e = CRatingRecord::ParseHistoryLine("1122090017000102");
    EXPECT_EQ(e.month, 11);
    EXPECT_EQ(e.day, 22);
    EXPECT_EQ(e.rating, 900);
    EXPECT_EQ(e.level, 17);
    EXPECT_EQ(e.handicap, 0);
    EXPECT_EQ(e.colour, 1);
    EXPECT_EQ(e.result, 2);
}

TEST(RatingHistoryLine, RowTextsLeaveUnreadableFieldsBlank)
{
    using Row = std::array<std::string, 5>;
    EXPECT_EQ(CRatingRecord::HistoryRowTexts("1122090017000102"), (Row{"Nov 22", "900", "4 级", "贴目 (白)", "胜"}));
    EXPECT_EQ(CRatingRecord::HistoryRowTexts("0305150024030201"), (Row{"Mar 05", "1500", "4 段", "让3子 (黑)", "平"}));
    EXPECT_EQ(CRatingRecord::HistoryRowTexts("0101000006010100"), (Row{"Jan 01", "0", "15 级", "不贴目 (白)", "负"}));
    // Written on a day the date was unknown; edited beyond any range; cut short.
    EXPECT_EQ(CRatingRecord::HistoryRowTexts("0000150020000200"), (Row{"", "1500", "1 级", "贴目 (黑)", "负"}));
    EXPECT_EQ(CRatingRecord::HistoryRowTexts("1340123499990399"), (Row{"", "1234", "", "", ""}));
    EXPECT_EQ(CRatingRecord::HistoryRowTexts("1122"), (Row{"Nov 22", "", "", "", ""}));
    EXPECT_EQ(CRatingRecord::HistoryRowTexts(""), Row{});
}

} // namespace
