/*
 * Checks that SgfGameRecord turns SGF text and files into a board, move history and TuqGameInfo.
 * Replayed text must set the board size, komi, handicap, stones and the colour to move. The
 * SgfReplay fixture parses a string with ParseSgfText, hands the root to the record and lets
 * SgfTree free it. SgfRecordFile adds a temporary folder so that Write and Load can work on real
 * files. Illegal moves and set-up stones are expected to be skipped rather than to fail the
 * replay, and ExpectSoundPosition checks the result with CheckBoard and one liberty per chain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "BoardChecker.h"
#include "SgfTestText.h"
#include "board/SgfGameRecord.h"
#include "board/TuqBoard.h"
#include "board/TuqGameInfo.h"

namespace {

// Points by their SGF text.
int P(const char* text, int size) { return SgfProperty::ToPoint(text, size); }

// A consistent board on which every chain has a liberty: what any legal
// sequence of moves and set-up stones leaves behind.
void ExpectSoundPosition(const TuqBoard& board) {
    EXPECT_TRUE(CheckBoard(board));
    for (int p = 0; p < BOARD_CELLS; ++p) {
        if (board.Cell(p) == COLOR_BLACK || board.Cell(p) == COLOR_WHITE) {
            // ASSERT stops at the first chain without a liberty, so one broken position reports
            // one point rather than hundreds.
            ASSERT_GE(board.ChainAt(p).libertyCount, 1) << p;
        }
    }
}

class SgfReplay : public ::testing::Test {
protected:
    // Replays the text; the tree is freed afterwards.
    bool Replay(const std::string& text, int stop = 0) {
        SgfTree tree(ParseSgfText(text));
        // Text that parses to no tree returns false before Replay, so board and info keep what the
        // last replay left.
        if (!tree.root) return false;
        return record.Replay(tree.root, stop);
    }

    TuqBoard board;
    TuqGameInfo info;
    // The record keeps the addresses of info and board; they are declared above it, so they are
    // built before it and destroyed after it.
    SgfGameRecord record{&info, &board};
};

TEST_F(SgfReplay, SmallRecordGivesBoardKomiAndStones) {
    ASSERT_TRUE(Replay("(;SZ[9]KM[6.5]GN[test]PB[black one]PW[white one];B[ee];W[cc])"));
    EXPECT_EQ(board.size, 9);
    EXPECT_EQ(board.komi, 6.5f);
    EXPECT_EQ(board.Cell(P("ee", 9)), COLOR_BLACK);
    EXPECT_EQ(board.Cell(P("cc", 9)), COLOR_WHITE);
    EXPECT_EQ(board.StoneCount(COLOR_BLACK) + board.StoneCount(COLOR_WHITE), 2);
    // Both moves go into the history, and after White's move Black is to move again.
    EXPECT_EQ(board.HistorySize(), 2);
    EXPECT_EQ(board.ColorToMove(), COLOR_BLACK);
    // "ia" is the top-right point of 9 x 9, so one step to its right must already be border.
    EXPECT_EQ(board.Cell(P("ia", 9) + 1), COLOR_BORDER);  // the 9 x 9 edge
    EXPECT_EQ(info.GetGameName(), "test");
    EXPECT_EQ(info.GetBlackName(), "black one");
    EXPECT_EQ(info.GetWhiteName(), "white one");
}

TEST_F(SgfReplay, KomiAndHandicapDefaults) {
    // With no SZ or KM the record takes 19 x 19 and komi 7.5.
    ASSERT_TRUE(Replay("(;;B[pd])"));
    EXPECT_EQ(board.size, 19);
    EXPECT_EQ(board.komi, 7.5f);
    // A handicap without KM gives komi 0, and the placed handicap stones make White play first.
    ASSERT_TRUE(Replay("(;HA[2]AB[dd][pp];W[pd])"));
    EXPECT_EQ(board.komi, 0.0f);
    EXPECT_EQ(board.handicap, 2);
    EXPECT_EQ(board.Cell(P("pd", 19)), COLOR_WHITE);
    EXPECT_EQ(board.firstColor, COLOR_WHITE);  // cleared with White to move
    // An explicit KM wins over the handicap default.
    ASSERT_TRUE(Replay("(;HA[2]KM[0.5])"));
    EXPECT_EQ(board.komi, 0.5f);
    // The game information is reset by every replay.
    info.SetGameName("old");
    ASSERT_TRUE(Replay("(;SZ[9])"));
    EXPECT_EQ(info.GetGameName(), "");
}

TEST_F(SgfReplay, IllegalMovesAreSkipped) {
    // W on an occupied point, a White suicide in the corner, then a ko retake
    // at once: each skipped, and the moves after them still played.
    ASSERT_TRUE(Replay("(;SZ[5];B[cc];W[cc];B[ab];W[bb];B[ba];W[aa];W[dd])"));
    EXPECT_EQ(board.Cell(P("cc", 5)), COLOR_BLACK);
    EXPECT_EQ(board.Cell(P("aa", 5)), COLOR_EMPTY);
    EXPECT_EQ(board.Cell(P("dd", 5)), COLOR_WHITE);
    // Five moves stand: B cc, B ab, W bb, B ba and W dd. The refused W cc and W aa, whose
    // neighbours ab and ba are both Black, leave no entry.
    EXPECT_EQ(board.HistorySize(), 5);

    // Ko on 5 x 5: Black captures at cb, White may not retake at bb at once.
    ASSERT_TRUE(Replay("(;SZ[5]AB[ba][ab][bc]AW[ca][db][cc][bb];B[cb];W[bb];W[ee])"));
    // Black at cb takes the last liberty of the White stone on bb, and cb itself is left with bb
    // as its only liberty, so White's immediate retake is ko.
    EXPECT_EQ(board.Cell(P("cb", 5)), COLOR_BLACK);
    EXPECT_EQ(board.Cell(P("bb", 5)), COLOR_EMPTY);
    // The history holds B cb and W ee only.
    EXPECT_EQ(board.HistorySize(), 2);
}

TEST_F(SgfReplay, PassesAndUnreadablePoints) {
    // An empty value, "tt" and "A1" all read as passes and are kept in the history, which gives
    // four entries.
    ASSERT_TRUE(Replay("(;SZ[9];B[];W[tt];B[A1];W[ee])"));
    ASSERT_EQ(board.HistorySize(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board.HistoryPoint(i), POINT_PASS) << i;
    EXPECT_EQ(board.Cell(P("ee", 9)), COLOR_WHITE);
}

TEST_F(SgfReplay, StopEndsBeforeTheMoveAfterStopMinusOneRecords) {
    const char* text = "(;SZ[9];B[aa];W[bb];B[cc];W[dd])";
    struct Case {
        int stop;
        int moves;
    };
    // Stop 0 replays everything, and a positive stop plays stop - 1 moves, capped at the four in
    // the record: stop 4 gives 3 and stop 9 gives 4.
    for (Case c : {Case{0, 4}, Case{1, 0}, Case{2, 1}, Case{4, 3}, Case{5, 4}, Case{9, 4}}) {
        ASSERT_TRUE(Replay(text, c.stop));
        EXPECT_EQ(board.HistorySize(), c.moves) << c.stop;
    }
}

TEST_F(SgfReplay, PlayerToMove) {
    // PL in the root sets both the colour to move and firstColor.
    ASSERT_TRUE(Replay("(;SZ[9]PL[white])"));
    EXPECT_EQ(board.ColorToMove(), COLOR_WHITE);
    EXPECT_EQ(board.firstColor, COLOR_WHITE);
    ASSERT_TRUE(Replay("(;SZ[9];B[aa]PL[W])"));  // after a move: only the colour to move
    EXPECT_EQ(board.ColorToMove(), COLOR_WHITE);
    EXPECT_EQ(board.firstColor, COLOR_BLACK);
    // With an empty PL value and no handicap stones placed, Black is still to move.
    ASSERT_TRUE(Replay("(;SZ[9]HA[2]PL[])"));
    EXPECT_EQ(board.ColorToMove(), COLOR_BLACK);
}

TEST_F(SgfReplay, SizesOutsideTheBoardAreRefused) {
    ASSERT_TRUE(Replay("(;SZ[9]GN[kept];B[ee])"));
    // Each of these sizes is refused before anything changes, so size, history and game name stay
    // as the previous replay left them.
    for (const char* size : {"0", "1", "20", "25", "-3", "2147483647"}) {
        EXPECT_FALSE(Replay(std::string("(;SZ[") + size + "]GN[other];B[aa])")) << size;
        EXPECT_EQ(board.size, 9);  // nothing replayed
        EXPECT_EQ(board.HistorySize(), 1);
        EXPECT_EQ(info.GetGameName(), "kept");
    }
    // Size 2 is accepted.
    EXPECT_TRUE(Replay("(;SZ[2];B[aa])"));
    EXPECT_TRUE(Replay("(;SZ[nineteen];B[ss])"));  // unreadable: the default 19
    // "ss" is column 18 on the bottom row, which is code 96 + 18 on 19 x 19.
    EXPECT_EQ(board.Cell(96 + 18), COLOR_BLACK);
}

TEST_F(SgfReplay, BadSetupStonesAreSkipped) {
    // A second stone on a point, a pass, points off the board; set-up stones in
    // a later node count as well.
    ASSERT_TRUE(Replay("(;SZ[5]AB[aa][ab][ba]AW[aa][][tt][zz];AW[bb]AB[ee])"));
    EXPECT_EQ(board.Cell(P("aa", 5)), COLOR_BLACK);
    EXPECT_EQ(board.Cell(P("bb", 5)), COLOR_WHITE);
    EXPECT_EQ(board.Cell(P("ee", 5)), COLOR_BLACK);
    // Black keeps aa, ab, ba and ee, and White keeps only bb: AW aa is occupied, the empty value
    // is a pass, and tt and zz lie off 5 x 5.
    EXPECT_EQ(board.StoneCount(COLOR_BLACK), 4);
    EXPECT_EQ(board.StoneCount(COLOR_WHITE), 1);
    // The set-up lists hold only the stones that were actually placed.
    EXPECT_EQ(board.blackSetup.size(), 4u);
    EXPECT_EQ(board.whiteSetup.size(), 1u);
    ExpectSoundPosition(board);

    // A suicide set-up stone: White into a Black eye.
    ASSERT_TRUE(Replay("(;SZ[5]AB[ab][ba]AW[aa])"));
    EXPECT_EQ(board.Cell(P("aa", 5)), COLOR_EMPTY);
    // A set-up stone that captures is no suicide.
    ASSERT_TRUE(Replay("(;SZ[5]AW[aa]AB[ab][ba])"));
    EXPECT_EQ(board.Cell(P("aa", 5)), COLOR_EMPTY);
    EXPECT_EQ(board.StoneCount(COLOR_WHITE), 0);
    ExpectSoundPosition(board);
}

// One Black group with 81 single-point eyes: unchecked, a White stone in all
// eyes but one would leave 80 chains without a liberty.
TEST_F(SgfReplay, SetupStonesInEyesAreSkipped) {
    std::string black = "AB", white = "AW";
    for (int x = 0; x < 19; ++x) {
        for (int y = 0; y < 19; ++y) {
            const std::string point{static_cast<char>('a' + x), static_cast<char>('a' + y)};
            // Points with both coordinates odd are the 9 x 9 = 81 eyes, and the other 280 points
            // join into one Black group through the even rows and columns.
            if (x % 2 == 0 || y % 2 == 0) {
                black += "[" + point + "]";
            } else if (x != 1 || y != 1) {
                white += "[" + point + "]";
            }
        }
    }
    ASSERT_TRUE(Replay("(;" + black + white + ")"));
    EXPECT_EQ(board.StoneCount(COLOR_BLACK), 361 - 81);
    // Every White stone is refused, since each would sit alone in an eye, with no liberty and no
    // capture.
    EXPECT_EQ(board.StoneCount(COLOR_WHITE), 0);
    ExpectSoundPosition(board);
}

class SgfRecordFile : public SgfReplay {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place with a unique name and creates the folder; a failure
        // here ends the test before its body runs.
        char pattern[] = "/tmp/sgf-record-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // Removes the folder and every file a test left in it.
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
};

TEST_F(SgfRecordFile, WriteThenLoadGivesTheSameGame) {
    ASSERT_TRUE(Replay("(;SZ[9]KM[5.5]HA[2]GN[g]PB[b]PW[w]AB[cc][gg]AW[ee];W[gc];B[cg];W[];B[dd])"));
    // COLOR_EMPTY at gc removes the stone White played there, and Write records this as AE.
    board.Play(P("gc", 9), COLOR_EMPTY);  // a removal
    board.Play(P("ff", 9), COLOR_WHITE);
    const std::string path = dir + "/game.sgf";
    ASSERT_TRUE(record.Write(path, "B+R"));
    const std::string text = ReadAll(path);
    // rfind at position 0 can only match at the start, so this checks the header as a prefix,
    // including PL[W] from the handicap and the line break before AW.
    EXPECT_EQ(text.rfind("(;GM[1]FF[4]AP[Tuq]SZ[9]KM[5.5]RE[B+R]HA[2]PL[W]GN[g]PW[w]PB[b]AB[gg][cc]\nAW[ee]", 0), 0u)
        << text;
    EXPECT_NE(text.find(";AE[gc];W[ff]"), std::string::npos) << text;  // not a White move

    TuqBoard loaded;
    TuqGameInfo loadedInfo;
    SgfGameRecord reader(&loadedInfo, &loaded);
    // Stop 0 loads the whole record into a second board.
    ASSERT_TRUE(reader.Load(path, 0));
    EXPECT_EQ(loaded.size, 9);
    EXPECT_EQ(loaded.komi, 5.5f);
    EXPECT_EQ(loaded.handicap, 2);
    EXPECT_EQ(loadedInfo.GetGameName(), "g");
    EXPECT_EQ(loadedInfo.GetBlackName(), "b");
    EXPECT_EQ(loadedInfo.GetWhiteName(), "w");
    EXPECT_EQ(loaded.blackSetup, board.blackSetup);
    EXPECT_EQ(loaded.whiteSetup, board.whiteSetup);
    EXPECT_EQ(loaded.firstColor, board.firstColor);
    ASSERT_EQ(loaded.HistorySize(), board.HistorySize());
    for (int i = 0; i < board.HistorySize(); ++i) {
        EXPECT_EQ(loaded.position.history[i].point, board.position.history[i].point) << i;
        EXPECT_EQ(loaded.position.history[i].color, board.position.history[i].color) << i;
    }
    // A cell-by-cell comparison also covers captures and removals that the history alone would not
    // show.
    for (int p = 0; p < BOARD_CELLS; ++p) ASSERT_EQ(loaded.Cell(p), board.Cell(p)) << p;
    EXPECT_EQ(loaded.ColorToMove(), board.ColorToMove());
}

TEST_F(SgfRecordFile, WriteOfAFreshBoardAndBadPaths) {
    // A cleared board is written as the header alone, with 19 x 19 and komi 7.5.
    board.Clear();
    const std::string path = dir + "/empty.sgf";
    ASSERT_TRUE(record.Write(path, ""));
    EXPECT_EQ(ReadAll(path), "(;GM[1]FF[4]AP[Tuq]SZ[19]KM[7.5])");
    // A folder that does not exist makes Write return false.
    EXPECT_FALSE(record.Write(dir + "/no/such/folder/x.sgf", ""));
}

TEST_F(SgfRecordFile, LoadTriesTheNameThenSgfThenRegression) {
    // Each temporary stream is destroyed at the end of its statement, so every file is complete
    // before any Load.
    std::ofstream(dir + "/plain") << "(;SZ[9];B[aa])";
    std::ofstream(dir + "/named.sgf") << "(;SZ[9];B[aa];W[bb])";
    std::filesystem::create_directory(dir + "/Regression");
    std::ofstream(dir + "/Regression/case.sgf") << "(;SZ[9];B[aa];W[bb];B[cc])";
    std::ofstream(dir + "/notree.sgf") << "no tree here";
    std::ofstream(dir + "/big.sgf") << "(;SZ[25];B[aa])";

    // "plain" opens under its own name, while "named" opens only through the added ".sgf".
    EXPECT_TRUE(record.Load(dir + "/plain", 0));
    EXPECT_EQ(board.HistorySize(), 1);
    EXPECT_TRUE(record.Load(dir + "/named", 0));
    EXPECT_EQ(board.HistorySize(), 2);
    // A missing file, a file without a tree and a size of 25 all give false.
    EXPECT_FALSE(record.Load(dir + "/missing", 0));
    EXPECT_FALSE(record.Load(dir + "/notree", 0));
    EXPECT_FALSE(record.Load(dir + "/big", 0));

    const auto previous = std::filesystem::current_path();
    // Regression is looked up from the current folder, so the test moves there and restores it
    // before any check, keeping the result in loaded.
    std::filesystem::current_path(dir);
    const bool loaded = record.Load("case", 0);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(board.HistorySize(), 3);
}

}  // namespace
