// Moves with their history, removal, set-up stones, undo by replay, superko and passes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardChecker.h"
#include "BoardTestUtil.h"
#include "board/TuqBoard.h"

namespace {

const char* const CAPTURE_GAME = "B K10 W K11 B A1 W J10 B A2 W L10 B A3";

TEST(Undo, TakingBackACaptureRestoresTheWholePosition)
{
    TuqBoard board;
    PlayMovesByColor(board, CAPTURE_GAME);
    TuqBoard before(board);
    PlayMovesByColor(board, "W K9");
    ASSERT_EQ(board.position.whitePrisoners, 1);
    ASSERT_TRUE(board.Undo(1));
    ASSERT_TRUE(CheckBoard(board));
    EXPECT_TRUE(SamePosition(board, before));
}

TEST(Undo, TakingBackAfterAKoCaptureRestoresTheKoPoint)
{
    TuqBoard board;
    PlayMovesByColor(board, "B B4 W C4 B A3 W B3 B B2 W C2 B D19 W D3 B C3");
    ASSERT_EQ(board.KoPoint(), Pt("B3"));
    TuqBoard before(board);
    PlayMovesByColor(board, "W Q16");
    EXPECT_EQ(board.KoPoint(), 0);
    ASSERT_TRUE(board.Undo(1));
    EXPECT_EQ(board.KoPoint(), Pt("B3"));
    EXPECT_TRUE(SamePosition(board, before));
}

TEST(Undo, CountsOutsideTheHistoryChangeNothing)
{
    TuqBoard board;
    PlayMovesByColor(board, CAPTURE_GAME);
    TuqBoard before(board);
    int size = board.HistorySize();
    for (int n : {size + 1, size + 100, -1, -1000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(board.Undo(n));
        EXPECT_TRUE(SamePosition(board, before));
    }
    EXPECT_TRUE(board.Undo(0));
    EXPECT_TRUE(SamePosition(board, before));
    EXPECT_TRUE(board.Undo(size));
    EXPECT_EQ(board.HistorySize(), 0);
    EXPECT_EQ(board.position.emptyCount, 361);
    EXPECT_TRUE(CheckBoard(board));
}

TEST(Undo, ReplaysFromTheFirstColor)
{
    TuqBoard board;
    board.position.colorToMove = COLOR_WHITE;
    board.firstColor = COLOR_WHITE;
    PlayMovesByColor(board, "W C3");
    ASSERT_TRUE(board.Undo(1));
    EXPECT_EQ(board.ColorToMove(), COLOR_WHITE);
}

TEST(Removal, IsRecordedAndUndone)
{
    TuqBoard board;
    PlayMovesByColor(board, CAPTURE_GAME);
    TuqBoard before(board);
    int color = board.ColorToMove();
    int size = board.HistorySize();

    EXPECT_EQ(board.Play(Pt("K10"), COLOR_EMPTY), color);
    ASSERT_TRUE(CheckBoard(board));
    EXPECT_EQ(board.Cell(Pt("K10")), COLOR_EMPTY);
    ASSERT_EQ(board.HistorySize(), size + 1);
    const TuqMoveRecord& record = board.position.history.back();
    EXPECT_EQ(record.point, Pt("K10"));
    EXPECT_EQ(record.color, COLOR_EMPTY);
    EXPECT_EQ(record.hashBefore, before.Hash());
    EXPECT_EQ(board.LastMove(), 0);
    EXPECT_EQ(board.MoveBeforeLast(), 0);
    EXPECT_EQ(board.position.lastMoveCode3x3, 0);
    EXPECT_EQ(board.ColorToMove(), color);
    EXPECT_EQ(board.StoneCount(COLOR_BLACK), before.StoneCount(COLOR_BLACK) - 1);
    EXPECT_EQ(board.position.blackPrisoners, before.position.blackPrisoners);

    ASSERT_TRUE(board.Undo(1));
    EXPECT_TRUE(SamePosition(board, before));

    // Undo replays the removal with the rest of the game.
    board.Play(Pt("K10"), COLOR_EMPTY);
    PlayMovesByColor(board, "W Q16");
    TuqBoard after(board);
    ASSERT_TRUE(board.Undo(0));
    EXPECT_TRUE(SamePosition(board, after));
}

TEST(Removal, CodesOutsideTheMailboxOnlyAddARecord)
{
    TuqBoard board;
    PlayMovesByColor(board, "B C3 W D4");
    for (int p : {700, -5, 625}) {
        TuqBoard before(board);
        board.Play(p, COLOR_EMPTY);
        EXPECT_TRUE(CheckBoard(board));
        EXPECT_EQ(board.HistorySize(), before.HistorySize() + 1);
        EXPECT_EQ(board.Hash(), before.Hash());
    }
    EXPECT_TRUE(board.Undo(0));
    EXPECT_TRUE(CheckBoard(board));
}

TEST(Rebuild, KeepsTheGameState)
{
    TuqBoard board;
    PlayMovesByColor(board, "B B4 W C4 B A3 W B3 B B2 W C2 B D19 W D3 B C3");
    TuqBoard before(board);
    board.Rebuild();
    ASSERT_TRUE(CheckBoard(board));
    for (int i = 0; i < BOARD_CELLS; ++i)
        ASSERT_EQ(board.Cell(i), before.Cell(i));
    EXPECT_EQ(board.Hash(), before.Hash());
    EXPECT_EQ(board.KoPoint(), Pt("B3"));
    EXPECT_EQ(board.LastMove(), Pt("C3"));
    EXPECT_EQ(board.position.capturedStones, 1);
    EXPECT_EQ(board.position.blackPrisoners, 1);
    EXPECT_EQ(board.HistorySize(), before.HistorySize());
    EXPECT_EQ(board.ColorToMove(), COLOR_WHITE);
}

TEST(SetupStones, AddStoneRestartsTheGameFromTheBoard)
{
    TuqBoard board;
    PlayMovesByColor(board, "B C3 W D4");
    board.AddStone(Pt("Q16"), COLOR_BLACK);
    EXPECT_EQ(board.HistorySize(), 0);
    EXPECT_EQ(board.LastMove(), 0);
    EXPECT_EQ(board.MoveBeforeLast(), 0);
    EXPECT_EQ(board.ColorToMove(), COLOR_BLACK);
    EXPECT_EQ(board.firstColor, COLOR_BLACK);
    EXPECT_EQ(board.blackSetup, (std::vector<int>{Pt("C3"), Pt("Q16")}));
    EXPECT_EQ(board.whiteSetup, (std::vector<int>{Pt("D4")}));

    TuqBoard before(board);
    PlayMovesByColor(board, "B K10 W K11");
    ASSERT_TRUE(board.Undo(2));
    EXPECT_TRUE(CheckBoard(board));
    for (int i = 0; i < BOARD_CELLS; ++i)
        ASSERT_EQ(board.Cell(i), before.Cell(i));
}

TEST(SetupStones, CapturedPrisonersAreKeptButNotReplayed)
{
    TuqBoard board = BoardFromRows({
        ". . . . .",
        ". . X . .",
        ". X O X .",
        ". . . . .",
        ". . . . .",
    });
    board.AddStone(Pt("C2"), COLOR_BLACK);
    EXPECT_EQ(board.Cell(Pt("C3")), COLOR_EMPTY);
    EXPECT_EQ(board.position.blackPrisoners, 1);
    ASSERT_TRUE(board.Undo(0));
    EXPECT_TRUE(CheckBoard(board));
    EXPECT_EQ(board.Cell(Pt("C3")), COLOR_EMPTY);
    EXPECT_EQ(board.position.blackPrisoners, 0);
}

TEST(Clear, HandicapGameStartsWithWhite)
{
    TuqBoard board;
    PlayMovesByColor(board, "B C3");
    board.handicap = 2;
    board.Clear();
    EXPECT_EQ(board.ColorToMove(), COLOR_WHITE);
    EXPECT_EQ(board.firstColor, COLOR_WHITE);
    EXPECT_EQ(board.HistorySize(), 0);
    EXPECT_TRUE(board.blackSetup.empty());
    EXPECT_TRUE(CheckBoard(board));

    board.handicap = 1;
    board.Clear();
    EXPECT_EQ(board.ColorToMove(), COLOR_BLACK);
}

struct PassCase {
    const char* name;
    bool threePassRule;
    const char* sequence;  // m move, p pass, s set-up stone, r removal
    bool over;
};

TEST(Passes, EndOfTheGame)
{
    const PassCase cases[] = {
        {"one pass", false, "mp", false},
        {"two passes", false, "mpp", true},
        {"two passes from the start", false, "pp", true},
        {"pass, move, pass", false, "pmp", false},
        {"two passes under the three-pass rule", true, "mpp", false},
        {"three passes under the three-pass rule", true, "mppp", true},
        {"passes before a set-up stone", false, "mpps", false},
        {"passes before a removal", false, "mppr", false},
        {"pass after a set-up stone", false, "psp", false},
    };
    const char* const points[] = {"C3", "D4", "Q16", "K10", "R4", "E5"};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        TuqBoard board;
        board.threePassRule = c.threePassRule;
        int next = 0;
        for (const char* op = c.sequence; *op; ++op) {
            if (*op == 'm')
                board.Play(Pt(points[next++]), board.ColorToMove());
            else if (*op == 'p')
                board.Play(POINT_PASS, board.ColorToMove());
            else if (*op == 's')
                board.AddStone(Pt(points[next++]), COLOR_BLACK);
            else if (*op == 'r')
                board.Play(Pt("C3"), COLOR_EMPTY);
        }
        EXPECT_EQ(board.IsGameOverByPasses(), c.over);
    }
}

TEST(Passes, PassClearsKoAndRecordsTheBorderCode)
{
    TuqBoard board;
    PlayMovesByColor(board, "B B4 W C4 B A3 W B3 B B2 W C2 B D19 W D3 B C3");
    board.Play(POINT_PASS, COLOR_WHITE);
    EXPECT_EQ(board.KoPoint(), 0);
    EXPECT_EQ(board.LastMove(), POINT_PASS);
    EXPECT_EQ(board.MoveBeforeLast(), Pt("C3"));
    EXPECT_EQ(board.position.history.back().code3x3Before, 0xFFFF);
    EXPECT_EQ(board.position.history.back().koBefore, Pt("B3"));
    EXPECT_EQ(board.ColorToMove(), COLOR_BLACK);
}

TEST(CountTrailingPassesTest, CountsTheLastMoversPasses)
{
    auto history = [](const std::string& points) {
        std::vector<TuqMoveRecord> records;
        for (char ch : points)
            records.push_back({ch == 'p' ? POINT_PASS : Pt("C3"), COLOR_BLACK, 0, 0, 0});
        return records;
    };
    EXPECT_EQ(CountTrailingPasses(history("")), 0);
    EXPECT_EQ(CountTrailingPasses(history("p")), 1);
    EXPECT_EQ(CountTrailingPasses(history("pp")), 1);
    EXPECT_EQ(CountTrailingPasses(history("ppp")), 2);
    EXPECT_EQ(CountTrailingPasses(history("pmp")), 2);
    EXPECT_EQ(CountTrailingPasses(history("mpmp")), 2);
    EXPECT_EQ(CountTrailingPasses(history("pm")), 0);
    EXPECT_EQ(CountTrailingPasses(history("mmpmp")), 2);
    EXPECT_EQ(CountTrailingPasses(history("pppppp")), 3);
}

class Superko : public ::testing::Test {
protected:
    // Black has just taken the ko at C3; White's immediate retake repeats the position.
    Superko()
        : board(BoardFromRows({
              ". . . . .",
              ". X O . .",
              "X O . O .",
              ". X O . .",
              ". . . . .",
          }))
    {
        board.Play(Pt("C3"), COLOR_BLACK);
    }
    TuqBoard board;
};

TEST_F(Superko, RetakingAKoAtOnceRepeatsThePosition)
{
    EXPECT_FALSE(board.IsSuperkoRepetition());
    TuqBoard before(board);
    EXPECT_TRUE(board.IsSuperkoAfterMove(Pt("B3"), COLOR_WHITE));
    EXPECT_TRUE(SamePosition(board, before));

    board.Play(Pt("B3"), COLOR_WHITE);  // no legality test in Play
    EXPECT_TRUE(board.IsSuperkoRepetition());
    board.positionalSuperko = false;
    EXPECT_FALSE(board.IsSuperkoRepetition());
    EXPECT_FALSE(board.IsSuperkoAfterMove(Pt("E5"), COLOR_BLACK));
}

TEST_F(Superko, NeverAfterAPass)
{
    board.Play(POINT_PASS, COLOR_WHITE);
    EXPECT_EQ(board.position.history.back().hashBefore, board.Hash());
    EXPECT_FALSE(board.IsSuperkoRepetition());
}

TEST_F(Superko, RemovalBackToAnEarlierPositionRepeats)
{
    board.Play(Pt("E5"), COLOR_WHITE);
    board.Play(Pt("E5"), COLOR_EMPTY);
    EXPECT_TRUE(board.IsSuperkoRepetition());
}

}  // namespace
