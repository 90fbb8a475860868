#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoneSetup.h"
#include "playout/OpeningBook.h"

namespace {

std::vector<int> Answers(const TuqBoard& board)
{
    PointList moves;
    BookMoves(board, moves);
    return std::vector<int>(moves.begin(), moves.end());
}

std::vector<int> AnswersAfter(int size, const std::string& moves)
{
    TuqBoard board;
    SetUpStones(board, size, "", "");
    PlayMoves(board, moves);
    return Answers(board);
}

TEST(OpeningBookTest, TableHoldsThirtySixRecords)
{
    int records = 0;
    for (const int16_t* r = OpeningBook9x9[0]; r[0] != 0; r += BOOK_RECORD_SLOTS) {
        ++records;
        ASSERT_LE(r[0], 30);
        for (int i = 1 + r[0]; i < BOOK_RECORD_SLOTS; ++i)
            EXPECT_EQ(r[i], 0);
    }
    EXPECT_EQ(records, 36);
}

TEST(OpeningBookTest, Answers)
{
    const struct {
        const char* moves;
        const char* answers;
    } cases[] = {
        {"", "E5"},
        // Only the first matching symmetry of each record answers: G5, not also C5.
        {"E5 E3", "G5"},
        // The same under a quarter turn: the record's first symmetry that fits is 1.
        {"E5 C5", "E3"},
        // Record 15 repeats record 4: its answer is listed once.
        {"E5 E3 G5", "E7"},
        {"E5 E3 G5 E7", "D3"},
        {"E5 E3 D3", "D4"},
        {"F4", "D6"},
        {"G4", "C6"},
        {"F4 D6 E6 E7 D5 C5 D7 C6 F7", "E8"},
        {"E5 E3 G5 E7 D3 D4 E4 C3 D2 C4", ""},
        {"A1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswersAfter(9, c.moves), ParsePoints(c.answers)) << c.moves;
}

TEST(OpeningBookTest, SilentOutsidePlainNineByNineGames)
{
    EXPECT_TRUE(AnswersAfter(19, "").empty());
    EXPECT_TRUE(AnswersAfter(13, "").empty());

    TuqBoard board;
    // A set-up stone: the stone count exceeds the history.
    SetUpStones(board, 9, "E5", "", COLOR_WHITE);
    EXPECT_TRUE(Answers(board).empty());
    // A capture: White A1 is taken, three moves leave two stones.
    SetUpStones(board, 9, "", "");
    PlayMoves(board, "B1 A1 A2");
    ASSERT_EQ(board.StoneCount(COLOR_WHITE), 0);
    EXPECT_TRUE(Answers(board).empty());
    // A pass is a history record without a stone.
    SetUpStones(board, 9, "", "");
    PlayMoves(board, "E5");
    board.Play(POINT_PASS, COLOR_WHITE);
    EXPECT_TRUE(Answers(board).empty());
}

TEST(OpeningBookTest, BookMoveReturnsTheFirstAnswer)
{
    TuqBoard board;
    SetUpStones(board, 9, "", "");
    EXPECT_EQ(BookMove(board), TuqMove("E5").point);
    PlayMoves(board, "E5 E3 G5");
    EXPECT_EQ(BookMove(board), TuqMove("E7").point);
    SetUpStones(board, 19, "", "");
    EXPECT_EQ(BookMove(board), POINT_NONE);
}

TEST(OpeningBookTest, RecordMatchesOnlyWithOneMoreMoveThanTheHistory)
{
    TuqBoard board;
    SetUpStones(board, 9, "", "");
    PlayMoves(board, "E5 E3");
    const int16_t* record3 = OpeningBook9x9[2];   // E5 E3 G5
    const int16_t* record4 = OpeningBook9x9[3];   // E5 E3 G5 E7
    EXPECT_TRUE(BookRecordMatches(board, 0, record3));
    EXPECT_TRUE(BookRecordMatches(board, 4, record3));    // left and right exchanged
    EXPECT_FALSE(BookRecordMatches(board, 2, record3));   // half turn: E7 is empty
    EXPECT_FALSE(BookRecordMatches(board, 0, record4));
}

}  // namespace
