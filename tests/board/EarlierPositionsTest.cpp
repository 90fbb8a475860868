// The superko test with an index of the first records of the history: the same answers as
// reading every record, and an index that no change of the history can leave stale.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BoardTestUtil.h"
#include "board/EarlierPositions.h"
#include "board/HistoryCheckpoints.h"
#include "board/TuqBoard.h"

namespace {

// Plays "B C3 W D4 - C3 B pass ..." in turn: a colour letter and a point or pass, or "-" and the
// point of a stone to take off.
void PlayRecords(TuqBoard& board, const std::string& records)
{
    std::istringstream in(records);
    std::string color;
    std::string point;
    while (in >> color >> point) {
        const int c = color == "B" ? COLOR_BLACK : color == "W" ? COLOR_WHITE : COLOR_EMPTY;
        board.Play(TuqMove(point.c_str()).point, c);
    }
}

TuqBoard NineByNine()
{
    TuqBoard board;
    board.size = 9;
    board.Clear();
    return board;
}

// The answer with the board's index linked and without it (reading every record).
struct Answers {
    bool linked;
    bool read;
};

Answers SuperkoAnswers(TuqBoard& board, const EarlierPositions& index)
{
    board.LinkEarlierPositions(&index);
    const bool linked = board.IsSuperkoRepetition();
    board.LinkEarlierPositions(nullptr);
    return {linked, board.IsSuperkoRepetition()};
}

TEST(EarlierPositions, AnswersAsEveryRecordRead)
{
    struct Case {
        const char* name;
        const char* records;
        int indexed;   // the first records put in the index
        bool repetition;
    };
    const Case cases[] = {
        {"the empty board again, indexed", "B C3 - C3", 1, true},
        {"the empty board again, not indexed", "B C3 - C3", 0, true},
        {"a position of the indexed records", "B C3 W D4 B E5 - D4 - E5", 3, true},
        {"a position of the records after them", "B C3 W D4 B E5 - D4 - E5", 1, true},
        {"the position before the first record after them", "B C3 W D4 B E5 - E5", 2, true},
        {"the position before the last indexed record", "B C3 W D4 B E5 - E5", 3, true},
        {"every record indexed", "B C3 W D4 B E5 - E5", 4, true},
        {"no earlier position", "B C3 W D4 B E5 - E5 W F6", 3, false},
        {"a pass keeps the position", "B C3 W D4 B pass", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuqBoard board = NineByNine();
        PlayRecords(board, c.records);
        ASSERT_LE(c.indexed, board.HistorySize());
        EarlierPositions index;
        index.Update(board.position.history.data(), c.indexed);
        const Answers answers = SuperkoAnswers(board, index);
        EXPECT_EQ(answers.read, c.repetition);
        EXPECT_EQ(answers.linked, c.repetition);
    }
}

// A game of moves, passes and stones taken off on a small board, as many taken off as put on, so
// that it comes back to its earlier positions often, also to those of long ago: at every record the index of the first records, however many, answers as
// reading every record does, both for positions among the indexed records and after them.
TEST(EarlierPositions, AnswersAsEveryRecordReadThroughoutAGameOfRemovals)
{
    constexpr int RECORDS = 3000;
    for (int indexed : {0, 1, 700, 2000}) {
        SCOPED_TRACE(indexed);
        std::mt19937 random(17);
        TuqBoard board;
        board.size = 5;
        board.Clear();
        EarlierPositions index;
        int among[2] = {0, 0};   // repetitions of an indexed position, of a later one
        while (board.HistorySize() < RECORDS) {
            const TuqPosition& pos = board.position;
            const int roll = static_cast<int>(random() % 10);
            if (roll < 5 && pos.blackStones + pos.whiteStones > 0) {
                int p = FIRST_POINT;
                for (int skip = static_cast<int>(random() % unsigned(pos.blackStones + pos.whiteStones));; ++p)
                    if ((board.Cell(p) == COLOR_BLACK || board.Cell(p) == COLOR_WHITE) && skip-- == 0)
                        break;
                board.Play(p, COLOR_EMPTY);
            } else {
                const int color = board.ColorToMove();
                const int p = pos.emptyCount > 0 ? pos.emptyPoints[random() % unsigned(pos.emptyCount)] : 0;
                board.Play(roll == 9 || p == 0 || !board.IsLegal(p, color) ? POINT_PASS : p, color);
            }
            if (board.HistorySize() == indexed)
                index.Update(pos.history.data(), indexed);
            if (board.HistorySize() < indexed)
                continue;
            const Answers answers = SuperkoAnswers(board, index);
            ASSERT_EQ(answers.linked, answers.read) << "after " << board.HistorySize() << " records";
            if (answers.read) {
                int first = 0;
                while (pos.history[first].hashBefore != pos.hash)
                    ++first;
                ++among[first < indexed ? 0 : 1];
            }
        }
        if (indexed > 0) {
            EXPECT_GT(among[0], 0);
        }
        EXPECT_GT(among[1], 0);
    }
}

// An index brought up to another history keeps what it holds only while its records are the
// first of the new ones; the positions of records no longer there are gone from it.
TEST(EarlierPositions, AnUpdateKeepsOnlyPositionsOfTheNewRecords)
{
    const std::string line = "B C3 W D4 B E5 W F6 B G7 W C4 B D5 W E6";
    TuqBoard first = NineByNine();
    PlayRecords(first, line);
    struct Case {
        const char* name;
        std::string records;   // the history the index is brought up to: these records,
        int cut;               // less this many at their end,
        const char* then;      // and these after them
    };
    const Case cases[] = {
        {"the same records", line, 0, ""},
        {"records added", line + " B F7 W G8 - C3 B J9", 0, ""},
        {"fewer records", line, 3, ""},
        {"fewer records, then others", line + " B H8", 4, "W H8 B J8 W J9 B H9"},
        {"another first record", "B C4 W D4 B E5 W F6 B G7 W C3 B D5 W E6", 0, ""},
        {"another record in the middle", "B C3 W D4 B E5 W F6 B G7 W C4 B D6 W E6 B F7 W G8 B H8", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EarlierPositions index;
        index.Update(first.position.history.data(), first.HistorySize());
        TuqBoard second = NineByNine();
        PlayRecords(second, c.records);
        ASSERT_TRUE(second.Undo(c.cut));
        PlayRecords(second, c.then);
        const std::vector<TuqMoveRecord>& records = second.position.history;
        index.Update(records.data(), second.HistorySize());
        EXPECT_EQ(index.Records(), second.HistorySize());

        std::set<uint64_t> held;
        for (const TuqMoveRecord& record : records)
            held.insert(record.hashBefore);
        for (uint64_t hash : held)
            EXPECT_TRUE(index.Contains(hash));
        for (const TuqMoveRecord& record : first.position.history)
            EXPECT_EQ(index.Contains(record.hashBefore), held.count(record.hashBefore) == 1);
    }
}

// Every change of the history but a record added unlinks the index: after it, a new line of as
// many records must not find the old line's positions in it. The old line passed through a
// position that the new line reaches without having been there before.
TEST(EarlierPositions, EveryChangeOfTheHistoryButARecordAddedUnlinksTheIndex)
{
    const std::string line = "B C3 W D4 B E5 W F6 B G7";
    std::string longLine = "B C3 W D4";
    for (int i = 0; i < HistoryCheckpoints::SPACING; ++i)
        longLine += i % 2 == 0 ? " B pass" : " W pass";
    longLine += " B E5 W pass";
    struct Case {
        const char* name;
        std::string oldLine;
        void (*change)(TuqBoard&);
        const char* newLine;
    };
    const Case cases[] = {
        {"a clearing", line, [](TuqBoard& b) { b.Clear(); }, "B E5 W F6 - E5 - F6 B C3"},
        {"an undo to the set-up stones", line, [](TuqBoard& b) { ASSERT_TRUE(b.Undo(b.HistorySize())); },
         "B E5 W F6 - E5 - F6 B C3"},
        {"an undo from a kept position", longLine, [](TuqBoard& b) { ASSERT_TRUE(b.Undo(2)); }, "W F6 B E5 - F6"},
        {"a reset to the set-up stones", line, [](TuqBoard& b) { b.ResetToSetup(); }, "B E5 W F6 - E5 - F6 B C3"},
        {"a set-up stone", line, [](TuqBoard& b) { b.AddStone(TuqMove("H8").point, COLOR_WHITE); },
         "B E5 W F6 - H8 - E5 - F6 B C3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TuqBoard board = NineByNine();
        PlayRecords(board, c.oldLine);
        EarlierPositions index;
        index.Update(board.position.history.data(), board.HistorySize());
        board.LinkEarlierPositions(&index);
        c.change(board);
        PlayRecords(board, c.newLine);
        ASSERT_GE(board.HistorySize(), index.Records());
        EXPECT_EQ(board.earlierPositions.index, nullptr);
        EXPECT_FALSE(board.IsSuperkoRepetition());
    }

    // The index belongs to whoever built it: a copy of the board starts without it.
    TuqBoard board = NineByNine();
    EarlierPositions index;
    board.LinkEarlierPositions(&index);
    TuqBoard copy(board);
    EXPECT_EQ(copy.earlierPositions.index, nullptr);
    TuqBoard assigned;
    assigned.LinkEarlierPositions(&index);
    assigned = board;
    EXPECT_EQ(assigned.earlierPositions.index, nullptr);
}

}  // namespace
