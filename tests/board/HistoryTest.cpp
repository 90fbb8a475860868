// Moves with their history, removal, set-up stones, undo by replay, superko and passes.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BoardChecker.h"
#include "BoardTestUtil.h"
#include "board/HistoryCheckpoints.h"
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

// The position that Undo(n) stands for: the set-up stones, then each record but the last n
// played again with Play.
TuqBoard ReplayedOneByOne(const TuqBoard& board, int n)
{
    TuqBoard replayed(board);
    replayed.ResetToSetup();
    replayed.ComputeCodes3x3();
    for (int i = 0; i < board.HistorySize() - n; ++i)
        replayed.Play(board.position.history[i].point, board.position.history[i].color);
    return replayed;
}

struct RemovalCase {
    const char* name;
    std::vector<std::string> rows;
    const char* records;  // "B C3" a move of that colour, "x C3" the removal of that point
};

// A removal empties its cell and nothing else, and leaves every chain exact: each part that the
// stone's chain leaves becomes a chain of its own, with its liberties, and the chains next to it
// gain a liberty. Moves after it capture by those chains and liberties, and every undo reaches
// the position that a replay of the records one by one reaches.
TEST(Removal, EachPartOfTheChainLeftBecomesAChain)
{
    const RemovalCase cases[] = {
        {"a chain split in two, both parts captured after",
         {". . . . . . .",
          ". . . . . . .",
          ". O O . O . .",
          "O X X X X O .",
          ". O O O O . .",
          ". . . . . . .",
          ". . . . . . ."},
         "x C4 W C4 B G7 W D5 x A4 B A4 W B4"},
        {"a chain split in four, joined again, and split again",
         {". . . . . . .",
          ". . . X . . .",
          ". . . X . . .",
          ". X X X X X .",
          ". . . X . . .",
          ". . . X . . .",
          ". . . . . . ."},
         "x D4 B D4 x D5 W C6 W E6 W D7 W D5 x B4 B A1"},
        {"a ring left in one piece, then split",
         {". . . . .",
          ". X X X .",
          ". X . X .",
          ". X X X .",
          ". . . . ."},
         "x B4 W A5 x D4 B B4 W A1 x C2 B E5"},
        {"a chain of six liberties left with four, which four moves take",
         {". . . . . . .",
          ". . . . . . .",
          ". . . . . . .",
          ". . X X . . .",
          ". . . . . . .",
          ". . . . . . .",
          ". . . . . . ."},
         "x D4 W C5 W C3 W B4 W D4 B G1 x G1 B A7"},
        {"the chain in atari next to the removed stone lives on",
         {". . . . .",
          ". . . . .",
          "X O X . .",
          ". X . . .",
          ". . . . ."},
         "x C3 B B4 x A3 W E5"},
        {"lone stones, an empty point and a cell off the board",
         {". . . . .",
          ". X . . .",
          ". . . O .",
          ". . . . .",
          ". . . . ."},
         "x B4 x C3 x H8 x D3 B C3 x C3 W A1"},
        {"a chain without liberties (a suicide without a legality test) stays",
         {". . . . .",
          ". O . . .",
          "O . O . X",
          ". O . . .",
          ". . . . ."},
         "B B3 x E3 W D2 x D2 x C3 B E1"},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TuqBoard board = BoardFromRows(c.rows);
        std::istringstream in(c.records);
        std::string color;
        std::string point;
        while (in >> color >> point) {
            SCOPED_TRACE(color + " " + point);
            const int p = Pt(point.c_str());
            const TuqBoard before(board);
            board.Play(p, color == "x" ? COLOR_EMPTY : color == "B" ? COLOR_BLACK : COLOR_WHITE);
            ASSERT_TRUE(CheckBoard(board));
            if (color != "x")
                continue;
            for (int i = 0; i < BOARD_CELLS; ++i)
                ASSERT_EQ(board.Cell(i), i == p && before.Cell(i) != COLOR_BORDER ? COLOR_EMPTY : before.Cell(i)) << i;
            EXPECT_EQ(board.position.blackPrisoners, before.position.blackPrisoners);
            EXPECT_EQ(board.position.whitePrisoners, before.position.whitePrisoners);
        }
        for (int n = 0; n <= board.HistorySize(); ++n) {
            SCOPED_TRACE(n);
            TuqBoard undone(board);
            ASSERT_TRUE(undone.Undo(n));
            EXPECT_TRUE(SamePosition(undone, ReplayedOneByOne(board, n)));
        }
    }
}

// Random moves, passes and removals on 9 x 9 until the history holds the given number of records.
void PlayRandomRecords(TuqBoard& board, int records, std::mt19937& random)
{
    while (board.HistorySize() < records) {
        const TuqPosition& pos = board.position;
        const int roll = static_cast<int>(random() % 10);
        if (roll < 2 && pos.blackStones + pos.whiteStones > 0) {
            int p;
            do
                p = FIRST_POINT + static_cast<int>(random() % (LAST_POINT - FIRST_POINT + 1));
            while (board.Cell(p) != COLOR_BLACK && board.Cell(p) != COLOR_WHITE);
            board.Play(p, COLOR_EMPTY);
            continue;
        }
        const int color = board.ColorToMove();
        const int p = pos.emptyCount > 0 ? pos.emptyPoints[random() % static_cast<unsigned>(pos.emptyCount)] : 0;
        board.Play(roll < 3 || p == 0 || !board.IsLegal(p, color) ? POINT_PASS : p, color);
    }
}

// The undo of n records, which must start from the position kept after `from` records (0: from
// the set-up stones) and reach the position of a replay from the set-up stones.
void ExpectUndoFrom(TuqBoard& board, int n, int from)
{
    SCOPED_TRACE(n);
    const int records = board.HistorySize() - n;
    const uint64_t setup = HistoryCheckpoints::SetupKey(board.size, board.firstColor, board.blackSetup,
                                                        board.whiteSetup);
    const HistoryCheckpoints::Kept* kept = board.checkpoints.Find(board.position, records, setup);
    EXPECT_EQ(kept != nullptr ? kept->records : 0, from);
    const TuqBoard expected = ReplayedOneByOne(board, n);
    ASSERT_TRUE(board.Undo(n));
    ASSERT_TRUE(CheckBoard(board));
    EXPECT_TRUE(SamePosition(board, expected));
}

// Undo replays from the nearest position kept on the way, which must give the very position of a
// replay from the set-up stones: also after the colour to move was set by hand, after a trial
// move that was taken back, and never from a position whose set-up or records are not the game's.
TEST(Undo, FromAKeptPositionReachesWhatAReplayReaches)
{
    constexpr int SPACING = HistoryCheckpoints::SPACING;
    std::mt19937 random(2024);
    TuqBoard board;
    board.size = 9;
    board.Clear();
    PlayRandomRecords(board, SPACING - 1, random);
    // The colour set by hand, and a removal, which keeps it, as the last record before the first
    // kept position.
    board.position.colorToMove = 3 - board.position.colorToMove;
    int stone = FIRST_POINT;
    while (board.Cell(stone) != COLOR_BLACK && board.Cell(stone) != COLOR_WHITE)
        ++stone;
    board.Play(stone, COLOR_EMPTY);
    PlayRandomRecords(board, 2 * SPACING - 1, random);
    // A trial move just where the second position is due, taken back (a copy of the position put
    // back over the board's), and another move.
    board.IsSuperkoAfterMove(POINT_PASS, board.ColorToMove());
    board.Play(board.position.emptyPoints[0], board.ColorToMove());
    PlayRandomRecords(board, 2 * SPACING + 500, random);

    ExpectUndoFrom(board, 3, SPACING);   // none kept after the copy, nor one with the trial move's record
    ExpectUndoFrom(board, 1, 2 * SPACING);   // kept again by the last undo
    ExpectUndoFrom(board, board.HistorySize() - SPACING, SPACING);   // to the first kept position itself
    PlayRandomRecords(board, 2 * SPACING + 800, random);
    ExpectUndoFrom(board, 0, 2 * SPACING);   // kept again on the way forward
    board.firstColor = 3 - board.firstColor;   // as the first colour may be set by hand
    ExpectUndoFrom(board, 2, 0);
}

// A set-up stone of the given colour that captures a chain of the other colour in atari, placed
// on the chain's last liberty; false if no such chain is in atari or no such stone may be placed.
bool SetUpCapturingStone(TuqBoard& board, int color)
{
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        if (board.Cell(p) != 3 - color || board.ChainAt(p).libertyCount != 1)
            continue;
        const int liberty = board.ChainAt(p).liberties[0];
        if (!board.IsSuicide(liberty, color)) {
            board.AddStone(liberty, color);
            return true;
        }
    }
    return false;
}

// Random records until a set-up stone of the given colour can capture, and that stone.
void SetUpACapture(TuqBoard& board, std::mt19937& random, int color)
{
    do
        PlayRandomRecords(board, board.HistorySize() + 50, random);
    while (!SetUpCapturingStone(board, color));
}

struct SetupCase {
    const char* name;
    void (*setUp)(TuqBoard& board, std::mt19937& random);
};

// A position of another line of the game copied over the board's, with as many records: an undo
// passes over the position kept on the line the board had, and reaches what a replay reaches.
TEST(Undo, AfterAPositionOfAnotherLineReachesWhatAReplayReaches)
{
    constexpr int SPACING = HistoryCheckpoints::SPACING;
    std::mt19937 random(31);
    TuqBoard board;
    board.size = 9;
    board.Clear();
    PlayRandomRecords(board, SPACING + 100, random);
    const TuqPosition otherLine(board.position);
    ASSERT_TRUE(board.Undo(200));
    PlayRandomRecords(board, SPACING + 100, random);
    board.position = otherLine;
    const TuqBoard expected = ReplayedOneByOne(board, 1);
    ASSERT_TRUE(board.Undo(1));
    ASSERT_TRUE(CheckBoard(board));
    EXPECT_TRUE(SamePosition(board, expected));
}

// The number of records in a text of PlayMovesByColor.
int RecordCount(const std::string& moves)
{
    std::istringstream in(moves);
    std::string word;
    int words = 0;
    while (in >> word)
        ++words;
    return words / 2;
}

// On 9 x 9: the records of `before`, passes, and the records of `last`, the last of which reaches
// the first kept position; then the records of `after`.
void PlayToTheFirstKeptPositionAndOn(TuqBoard& board, const std::string& before, const std::string& last,
                                     const std::string& after)
{
    board.size = 9;
    board.Clear();
    PlayMovesByColor(board, before);
    while (board.HistorySize() + RecordCount(last) < HistoryCheckpoints::SPACING)
        board.Play(POINT_PASS, board.ColorToMove());
    PlayMovesByColor(board, last);
    ASSERT_EQ(board.HistorySize(), HistoryCheckpoints::SPACING);
    PlayMovesByColor(board, after);
}

struct SameStonesCase {
    const char* name;
    const char* own;      // the board's own line, up to the passes
    const char* copied;   // the other line's, whose stones are the same at the kept position
    const char* last;     // the records, on both lines, that reach the kept position
    const char* after;    // the records after it, on both lines
    int undo;
};

// A position of another line with as many records, whose stones at the kept position are the same
// but whose prisoners and ko point are not, copied over the board's: an undo reaches what a replay
// of the copied line's records reaches, not what the board's own kept position holds.
TEST(Undo, AfterAPositionOfAnotherLineWithTheSameStonesReachesWhatAReplayReaches)
{
    const SameStonesCase cases[] = {
        {"White took a stone on the other line only", "B pass W B1 B pass W A2", "B A1 W B1 B pass W A2", "",
         "B E5 W F5 B E6 W F6 B E7", 1},
        {"a ko taken on the board's own line only, the undo landing on it",
         "B B4 W C4 B A3 W B3 B B2 W C2 B D9 W D3", "B B4 W C4 B A3 W pass B B2 W C2 B D9 W D3", "B C3",
         "W E5 B F5 W E6 B F6 W E7", 5},
    };
    for (const SameStonesCase& c : cases) {
        SCOPED_TRACE(c.name);
        TuqBoard board;
        TuqBoard other;
        PlayToTheFirstKeptPositionAndOn(board, c.own, c.last, c.after);
        PlayToTheFirstKeptPositionAndOn(other, c.copied, c.last, c.after);
        ASSERT_EQ(board.HistorySize(), other.HistorySize());
        board.position = other.position;
        const TuqBoard expected = ReplayedOneByOne(board, c.undo);
        ASSERT_TRUE(board.Undo(c.undo));
        ASSERT_TRUE(CheckBoard(board));
        EXPECT_TRUE(SamePosition(board, expected));
    }
}

struct QuickFindCase {
    const char* name;
    // Makes a history past the first kept position.
    void (*reach)(TuqBoard& board, std::mt19937& random);
    bool quick;   // whether only the board's own changes made it, on the position it made itself
};

// While only the board's own moves, removals and undos made the history, on the position that it
// made itself, finding the kept position costs the kept positions only: no record is read, so a
// record changed behind the board's back goes unseen. After a position was copied or assigned over
// the board's, or a record played without the bookkeeping, the records are read from the first.
TEST(Undo, FindReadsNoRecordWhileTheBoardAloneMadeItsHistory)
{
    constexpr int SPACING = HistoryCheckpoints::SPACING;
    const QuickFindCase cases[] = {
        {"moves, passes and removals after a clearing",
         [](TuqBoard& board, std::mt19937& random) { PlayRandomRecords(board, SPACING + 100, random); }, true},
        {"records after an undo",
         [](TuqBoard& board, std::mt19937& random) {
             PlayRandomRecords(board, SPACING + 100, random);
             ASSERT_TRUE(board.Undo(150));
             PlayRandomRecords(board, SPACING + 100, random);
         },
         true},
        {"records after set-up stones",
         [](TuqBoard& board, std::mt19937& random) {
             SetUpACapture(board, random, COLOR_BLACK);
             PlayRandomRecords(board, SPACING + 100, random);
         },
         true},
        {"a copy of its own position assigned over it",
         [](TuqBoard& board, std::mt19937& random) {
             PlayRandomRecords(board, SPACING + 100, random);
             const TuqPosition same(board.position);
             board.position = same;
         },
         false},
        {"a record played without the bookkeeping",
         [](TuqBoard& board, std::mt19937& random) {
             PlayRandomRecords(board, SPACING + 100, random);
             board.PlayUnkept(POINT_PASS, board.ColorToMove());
         },
         false},
        {"a trial move taken back",
         [](TuqBoard& board, std::mt19937& random) {
             PlayRandomRecords(board, SPACING + 100, random);
             board.IsSuperkoAfterMove(POINT_PASS, board.ColorToMove());
         },
         false},
    };
    for (const QuickFindCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(17);
        TuqBoard board;
        board.size = 9;
        board.Clear();
        c.reach(board, random);
        const uint64_t setup = HistoryCheckpoints::SetupKey(board.size, board.firstColor, board.blackSetup,
                                                            board.whiteSetup);
        TuqMoveRecord& first = board.position.history[0];
        const TuqMoveRecord kept = first;
        first.hashBefore ^= 1;
        const HistoryCheckpoints::Kept* found = board.checkpoints.Find(board.position, board.HistorySize() - 1, setup);
        EXPECT_EQ(found != nullptr ? found->records : 0, c.quick ? SPACING : 0);
        first = kept;
        ExpectUndoFrom(board, 1, SPACING);
    }
}

struct KeepingCase {
    const char* name;
    void (*start)(TuqBoard& board, std::mt19937& random);
};

// Keeping a position is bookkeeping: the record that reaches it leaves the board as play made it,
// with its chains, rings and lists in the same order, the prisoners that set-up stones took and
// its records as play wrote them, also after set-up stones, which a replay places in another order
// than they came. An undo from a kept position reaches what a replay reaches, records included.
TEST(Play, TheRecordThatKeepsAPositionChangesNothingElse)
{
    constexpr int SPACING = HistoryCheckpoints::SPACING;
    const KeepingCase cases[] = {
        {"a clearing", [](TuqBoard&, std::mt19937&) {}},
        {"a handicap", [](TuqBoard& board, std::mt19937&) { board.PlaceHandicapByTable(5); }},
        {"a Black set-up stone that captures",
         [](TuqBoard& board, std::mt19937& random) { SetUpACapture(board, random, COLOR_BLACK); }},
        {"a White set-up stone that captures",
         [](TuqBoard& board, std::mt19937& random) { SetUpACapture(board, random, COLOR_WHITE); }},
        {"a set-up stone that leaves a ko point, and removals of a cell off the board next to set-up stones",
         [](TuqBoard& board, std::mt19937&) {
             PlayMovesByColor(board, "B B4 W C4 B A3 W B3 B B2 W C2 B J5 W D3");
             board.AddStone(Pt("C3"), COLOR_BLACK);
             ASSERT_EQ(board.KoPoint(), Pt("B3"));
             for (int i = 0; i < 3; ++i)
                 board.Play(Pt("K5"), COLOR_EMPTY);
         }},
        {"set-up stones and an undo",
         [](TuqBoard& board, std::mt19937& random) {
             SetUpACapture(board, random, COLOR_WHITE);
             PlayRandomRecords(board, 100, random);
             ASSERT_TRUE(board.Undo(10));
         }},
    };
    for (const KeepingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(23);
        TuqBoard board;
        board.size = 9;
        board.Clear();
        c.start(board, random);
        for (int kept : {SPACING, 2 * SPACING}) {
            SCOPED_TRACE(kept);
            PlayRandomRecords(board, kept - 1, random);
            TuqBoard played(board);
            PlayRandomRecords(played, kept, random);
            const TuqMoveRecord& record = played.position.history.back();
            board.Play(record.point, record.color);
            ASSERT_TRUE(SamePosition(board, played));
        }
        ExpectUndoFrom(board, 0, 2 * SPACING);
        ExpectUndoFrom(board, SPACING, SPACING);
    }
}

// After set-up stones (a handicap, or a set-up stone between moves that captures), positions are
// kept from the set-up on, as after a clearing: an undo replays from the nearest one and reaches
// the very position of a replay from the set-up stones, whose prisoners leave out those that the
// set-up stones took; the board keeps those until an undo, and the colour to move set by hand.
TEST(Undo, AfterSetupStonesFromAKeptPositionReachesWhatAReplayReaches)
{
    constexpr int SPACING = HistoryCheckpoints::SPACING;
    const SetupCase cases[] = {
        {"a handicap", [](TuqBoard& board, std::mt19937&) { board.PlaceHandicapByTable(4); }},
        {"a Black set-up stone that captures, between moves",
         [](TuqBoard& board, std::mt19937& random) { SetUpACapture(board, random, COLOR_BLACK); }},
        {"a White set-up stone that captures, between moves",
         [](TuqBoard& board, std::mt19937& random) { SetUpACapture(board, random, COLOR_WHITE); }},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(99);
        TuqBoard board;
        board.size = 9;
        board.Clear();
        c.setUp(board, random);
        ASSERT_EQ(board.HistorySize(), 0);
        const int setupBlackPrisoners = board.position.blackPrisoners;
        const int setupWhitePrisoners = board.position.whitePrisoners;

        // The colour set by hand and kept by a removal, the record that reaches the first kept
        // position.
        PlayRandomRecords(board, SPACING - 1, random);
        const int handSet = 3 - board.ColorToMove();
        board.position.colorToMove = handSet;
        int stone = FIRST_POINT;
        while (board.Cell(stone) != COLOR_BLACK && board.Cell(stone) != COLOR_WHITE)
            ++stone;
        board.Play(stone, COLOR_EMPTY);
        EXPECT_EQ(board.ColorToMove(), handSet);
        PlayRandomRecords(board, 2 * SPACING + 500, random);
        const TuqBoard replayed = ReplayedOneByOne(board, 0);
        EXPECT_EQ(board.position.blackPrisoners, replayed.position.blackPrisoners + setupBlackPrisoners);
        EXPECT_EQ(board.position.whitePrisoners, replayed.position.whitePrisoners + setupWhitePrisoners);

        ExpectUndoFrom(board, 1, 2 * SPACING);
        ExpectUndoFrom(board, board.HistorySize() - SPACING - 7, SPACING);
        PlayRandomRecords(board, 2 * SPACING + 100, random);
        ExpectUndoFrom(board, 0, 2 * SPACING);
    }
}

// A copy of the game, which every search makes, leaves the kept positions behind: it allocates
// as much after the game kept positions as before, and so does a game assigned to a board.
TEST(Undo, ACopyOfTheGameLeavesTheKeptPositionsBehind)
{
    auto allocationsOf = [](auto copy) {
        g_allocationCount = 0;
        g_countAllocations = true;
        copy();
        g_countAllocations = false;
        return g_allocationCount.load();
    };
    auto copied = [&allocationsOf](const TuqBoard& game) {
        return allocationsOf([&game] { TuqBoard copy(game); });
    };
    auto assigned = [&allocationsOf](const TuqBoard& game) {
        TuqBoard board;
        return allocationsOf([&board, &game] { board = game; });
    };

    std::mt19937 random(5);
    TuqBoard game;
    game.size = 9;
    game.Clear();
    PlayRandomRecords(game, HistoryCheckpoints::SPACING - 1, random);
    const long copiedBefore = copied(game);
    const long assignedBefore = assigned(game);
    PlayRandomRecords(game, 2 * HistoryCheckpoints::SPACING + 10, random);
    EXPECT_EQ(copied(game), copiedBefore);
    EXPECT_EQ(assigned(game), assignedBefore);
}

// A position kept on the way allocates only its own room in the list of kept positions: nothing
// for a history it has none of.
TEST(Undo, KeepingAPositionAllocatesOnlyItsRoom)
{
    std::mt19937 random(11);
    TuqBoard board;
    board.size = 9;
    board.Clear();
    PlayRandomRecords(board, HistoryCheckpoints::SPACING - 1, random);
    board.position.history.reserve(board.position.history.size() + 10);
    g_allocationCount = 0;
    g_countAllocations = true;
    board.Play(POINT_PASS, board.ColorToMove());
    g_countAllocations = false;
    EXPECT_EQ(g_allocationCount.load(), 1);
}

// Neither a removal, nor a rebuild, nor an undo copies the history: none allocates (an undo only
// where it keeps a position on its way, every HistoryCheckpoints::SPACING records).
TEST(Removal, CostsTheBoardAndNotTheHistory)
{
    TuqBoard board;
    PlayMovesByColor(board, CAPTURE_GAME);
    while (board.HistorySize() < 2000) {
        board.Play(Pt("K10"), COLOR_EMPTY);
        board.Play(Pt("K10"), COLOR_BLACK);
    }
    board.position.history.reserve(board.position.history.size() + 10);
    TuqBoard before(board);
    g_allocationCount = 0;
    g_countAllocations = true;
    board.Play(Pt("K10"), COLOR_EMPTY);
    board.Rebuild();
    const bool undone = board.Undo(1);
    g_countAllocations = false;
    EXPECT_EQ(g_allocationCount.load(), 0);
    EXPECT_TRUE(undone);
    EXPECT_TRUE(SamePosition(board, before));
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
