// The exported board, move, query and time functions on the global engine.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "BoardChecker.h"
#include "LogCapture.h"
#include "SmallEngineTest.h"
#include "Tuq.h"
#include "api/TuqEngine.h"
#include "api/TuqLog.h"

namespace {

// Each test runs on the fixture's global engine, read through Game() and the engine pointer;
// FreshEngineGame checks that a test starts from an empty 19 x 19 game with komi 7.5, territory
// scoring, Black to move and no time control.
class Exports : public SmallEngineTest {};

// Runs the body with no global engine, as before TuqInitialize.
template <typename Body>
void WithoutEngine(Body body)
{
    // Exchanging in a null engine hands back the installed one, which the last line puts back, so
    // the fixture's engine and its game are the same before and after the body.
    TuqEngine* saved = TuqExchangeEngine(nullptr);
    body();
    TuqExchangeEngine(saved);
}

TEST_F(Exports, FreshEngineGame)
{
    EXPECT_EQ(Game().size, 19);
    EXPECT_EQ(Game().komi, 7.5f);
    EXPECT_TRUE(Game().territoryScoring);
    EXPECT_EQ(TuqGetNextColor(), COLOR_BLACK);
    EXPECT_EQ(TuqGetHistorySize(), 0);
    EXPECT_EQ(engine->GetGeneratedMove(), 0);
    EXPECT_EQ(engine->gameInfo.byoYomiTime, 1);
    EXPECT_FALSE(engine->gameInfo.timeControl);
}

TEST_F(Exports, PointMapping)
{
    // The exports take x from the left and y from the top, so (0, 0) is the top-left point; any
    // coordinate outside 0 to size - 1 maps to point 0 rather than to a border point.
    EXPECT_EQ(PointFromXY(Game(), 0, 0), 510);
    EXPECT_EQ(PointFromXY(Game(), 18, 18), 114);
    EXPECT_EQ(PointFromXY(Game(), 19, 0), 0);
    EXPECT_EQ(PointFromXY(Game(), 0, -1), 0);
    int x = 0;
    int y = 0;
    XYFromPoint(Game(), 510, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Pass and the no-point value come back as coordinates outside the board, each with its own x,
    // so a caller can tell them apart from real points.
    XYFromPoint(Game(), POINT_PASS, x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 22);
    XYFromPoint(Game(), POINT_NONE, x, y);
    EXPECT_EQ(x, -4);
    EXPECT_EQ(y, 22);

    ASSERT_TRUE(TuqPlay(0, 0, COLOR_BLACK));
    EXPECT_EQ(Game().Cell(510), COLOR_BLACK);
    EXPECT_EQ(TuqGetBoardColor(0, 0), COLOR_BLACK);
    TuqSetBoardSize(9);
    EXPECT_EQ(PointFromXY(Game(), 0, 8), Pt("A1"));
    EXPECT_EQ(PointFromXY(Game(), 8, 0), Pt("J9"));
}

TEST_F(Exports, BoardColorOffTheBoardIsBorder)
{
    // A read off the board gives COLOR_BORDER instead of failing, and the bound follows the
    // current size: y = 9 is off a 9 x 9 board.
    EXPECT_EQ(TuqGetBoardColor(-1, 0), COLOR_BORDER);
    EXPECT_EQ(TuqGetBoardColor(0, 19), COLOR_BORDER);
    EXPECT_EQ(TuqGetBoardColor(5, 5), COLOR_EMPTY);
    TuqSetBoardSize(9);
    EXPECT_EQ(TuqGetBoardColor(0, 9), COLOR_BORDER);
    EXPECT_EQ(TuqGetBoardColor(8, 8), COLOR_EMPTY);
}

TEST_F(Exports, BoardSizeOutsideTwoToNineteenIsIgnored)
{
    // A size outside 2 to 19 is ignored outright, so the stone and its record stay; an accepted
    // size starts a new game that keeps the komi but drops the handicap, the player names and the
    // time settings.
    TuqSetKomi(0.5f);
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_BLACK));
    for (int size : {1, 20, 0, -3}) {
        TuqSetBoardSize(size);
        EXPECT_EQ(Game().size, 19);
        EXPECT_EQ(TuqGetHistorySize(), 1);
    }
    engine->gameInfo.SetBlackName("someone");
    TuqTimeSettings(600, 30, 5);
    TuqSetBoardSize(2);
    EXPECT_EQ(Game().size, 2);
    EXPECT_EQ(Game().handicap, 0);
    EXPECT_EQ(Game().komi, 0.5f);
    // A 2 x 2 board has four points, all empty.
    EXPECT_EQ(Game().position.emptyCount, 4);
    EXPECT_EQ(TuqGetHistorySize(), 0);
    EXPECT_EQ(engine->gameInfo.GetBlackName(), "");
    EXPECT_FALSE(engine->gameInfo.timeControl);
    EXPECT_EQ(engine->gameInfo.mainTime, 0);
    EXPECT_EQ(engine->gameInfo.byoYomiTime, 1);
    EXPECT_TRUE(CheckBoard(Game()));
}

TEST_F(Exports, ClearBoardKeepsSizeAndKomi)
{
    TuqSetBoardSize(13);
    TuqSetKomi(6.5f);
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_BLACK));
    TuqClearBoard();
    EXPECT_EQ(Game().size, 13);
    EXPECT_EQ(Game().komi, 6.5f);
    EXPECT_EQ(TuqGetHistorySize(), 0);
    EXPECT_EQ(TuqGetBoardColor(3, 3), COLOR_EMPTY);
    EXPECT_EQ(TuqGetNextColor(), COLOR_BLACK);
}

// A clearing gives back the room of the last game: the game's records, its kept positions and the
// copy of the records, with their index, that the last search kept. Down to what a new board has.
TEST_F(Exports, ClearBoardGivesTheLastGamesRoomBack)
{
    // The capture takes whatever the search below writes to the log.
    LogCapture quiet;
    const size_t room = TuqBoard().position.history.capacity();
    TuqSetBoardSize(9);
    // Each pass plays Black at (2, 2) and then removes it with colour zero, two records per pass,
    // so the history outgrows a new board's capacity many times over.
    while (TuqGetHistorySize() < 50000) {
        ASSERT_TRUE(TuqPlay(2, 2, COLOR_BLACK));
        ASSERT_TRUE(TuqPlay(2, 2, COLOR_EMPTY));
    }
    ASSERT_TRUE(TuqPlay(6, 6, COLOR_BLACK));
    // A short search still copies the long game into the searcher's board, which the first
    // assertion below confirms before the clear is tested.
    engine->player.simulations = 50;
    int move = 0;
    engine->player.GenMove(move, COLOR_WHITE, 1, nullptr, nullptr);
    ASSERT_GE(engine->player.searcher->board.HistorySize(), 50000);
    ASSERT_GT(Game().checkpoints.Room(), 0u);

    TuqClearBoard();
    // The clear must release the capacity, not just empty the records: capacity has to return to
    // exactly a new board's.
    EXPECT_EQ(Game().position.history.capacity(), room);
    EXPECT_EQ(Game().checkpoints.Room(), 0u);
    EXPECT_EQ(engine->player.searcher->board.HistorySize(), 0);
    EXPECT_EQ(engine->player.searcher->board.position.history.capacity(), room);
    EXPECT_EQ(engine->player.searcher->earlierPositions.Records(), 0);
}

TEST_F(Exports, PlayOnTheKoPointSucceedsWhileIsLegalRefusesIt)
{
    TuqSetBoardSize(5);
    // Black B4 A3 B2, White C4 B3 C2 D3; Black C3 takes the ko at B3.
    const int moves[][3] = {{1, 1, 2}, {2, 1, 1}, {0, 2, 2}, {1, 2, 1}, {1, 3, 2}, {2, 3, 1}, {4, 0, 2}, {3, 2, 1}};
    for (const auto& m : moves)
        ASSERT_TRUE(TuqPlay(m[0], m[1], m[2]));
    // Black C3 at (2, 2) captures the White stone at B3, and the count of Black prisoners is the
    // number of stones Black has taken.
    ASSERT_TRUE(TuqPlay(2, 2, COLOR_BLACK));
    EXPECT_EQ(TuqGetNumBlackPrisoners(), 1);
    EXPECT_EQ(TuqGetBoardColor(1, 2), COLOR_EMPTY);
    // The immediate retake at (1, 2) is a ko, which the legality query refuses; the play below
    // still accepts it, captures C3 and credits White with one prisoner.
    EXPECT_FALSE(TuqIsLegal(1, 2, COLOR_WHITE));
    EXPECT_FALSE(TuqIsSuicide(1, 2, COLOR_WHITE));
    EXPECT_TRUE(TuqPlay(1, 2, COLOR_WHITE));
    EXPECT_EQ(TuqGetNumWhitePrisoners(), 1);
    EXPECT_EQ(TuqGetBoardColor(2, 2), COLOR_EMPTY);
    EXPECT_EQ(TuqGetNextColor(), COLOR_BLACK);
    EXPECT_TRUE(CheckBoard(Game()));
}

TEST_F(Exports, PlayRefusals)
{
    TuqSetBoardSize(5);
    EXPECT_FALSE(TuqPlay(5, 0, COLOR_BLACK));
    EXPECT_FALSE(TuqPlay(-1, 0, COLOR_BLACK));
    ASSERT_TRUE(TuqPlay(0, 0, COLOR_BLACK));
    EXPECT_FALSE(TuqPlay(0, 0, COLOR_WHITE));  // occupied
    // A White stone in the corner A1 between Black B1 and A2 would be suicide.
    ASSERT_TRUE(TuqPlay(1, 4, COLOR_BLACK));
    ASSERT_TRUE(TuqPlay(0, 3, COLOR_BLACK));
    EXPECT_TRUE(TuqIsSuicide(0, 4, COLOR_WHITE));
    EXPECT_FALSE(TuqIsLegal(0, 4, COLOR_WHITE));
    EXPECT_FALSE(TuqPlay(0, 4, COLOR_WHITE));
    // Only the three accepted moves left records: a refused play adds none.
    EXPECT_EQ(TuqGetHistorySize(), 3);
    // Off the board both queries answer false, so a false suicide answer alone does not mean the
    // point is playable.
    EXPECT_FALSE(TuqIsSuicide(-1, 0, COLOR_WHITE));
    EXPECT_FALSE(TuqIsLegal(5, 5, COLOR_WHITE));
}

TEST_F(Exports, RemovalWithColorZero)
{
    // Colour zero means removal, and removing from an empty point is refused.
    EXPECT_FALSE(TuqPlay(3, 3, COLOR_EMPTY));  // nothing to remove
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_BLACK));
    ASSERT_EQ(TuqGetNextColor(), COLOR_WHITE);
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_EMPTY));
    EXPECT_EQ(TuqGetBoardColor(3, 3), COLOR_EMPTY);
    // The removal is a record of its own, but it does not pass the turn: White is still to move.
    EXPECT_EQ(TuqGetHistorySize(), 2);
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
    EXPECT_TRUE(TuqUndo(1));
    EXPECT_EQ(TuqGetBoardColor(3, 3), COLOR_BLACK);
    EXPECT_TRUE(CheckBoard(Game()));
}

TEST_F(Exports, UndoCounts)
{
    // Undoing zero records succeeds even on an empty history, while more records than the game
    // holds, or a negative count, is refused and leaves the position as it was.
    EXPECT_TRUE(TuqUndo(0));
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_BLACK));
    TuqBoard before(Game());
    EXPECT_FALSE(TuqUndo(2));
    EXPECT_FALSE(TuqUndo(-1));
    EXPECT_TRUE(SamePosition(Game(), before));
    EXPECT_TRUE(TuqUndo(0));
    EXPECT_TRUE(SamePosition(Game(), before));
    EXPECT_TRUE(TuqUndo(1));
    EXPECT_EQ(TuqGetHistorySize(), 0);
    EXPECT_EQ(TuqGetBoardColor(3, 3), COLOR_EMPTY);
    EXPECT_EQ(TuqGetNextColor(), COLOR_BLACK);
}

TEST_F(Exports, PassAndColorRefusals)
{
    TuqPass(COLOR_BLACK);
    EXPECT_EQ(TuqGetHistorySize(), 1);
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
    // Zero is among the refused colours here, since passing or setting the next colour needs Black
    // or White.
    for (int color : {0, 3, -1, 7}) {
        SCOPED_TRACE(color);
        TuqPass(color);
        TuqSetNextColor(color);
        EXPECT_EQ(TuqGetHistorySize(), 1);
        EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
        EXPECT_FALSE(TuqIsLegal(3, 3, color));
        EXPECT_FALSE(TuqIsSuicide(3, 3, color));
        EXPECT_FALSE(TuqAddStone(3, 3, color));
    }
    // Zero is left out of this loop because it has other meanings: removal for a play and both
    // clocks for the time left.
    for (int color : {3, -1, 7}) {
        EXPECT_FALSE(TuqPlay(3, 3, color));
        TuqTimeLeft(color, 100, 5);
    }
    EXPECT_FALSE(engine->gameInfo.timeControl);
    EXPECT_EQ(TuqGetBoardColor(3, 3), COLOR_EMPTY);
    EXPECT_TRUE(CheckBoard(Game()));
}

TEST_F(Exports, AddStoneIsASetupStone)
{
    // Setting up a stone turns the moves already played into set-up stones: the history empties,
    // no last move remains, and undoing everything keeps both stones.
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_BLACK));
    EXPECT_FALSE(TuqAddStone(3, 3, COLOR_WHITE));
    EXPECT_FALSE(TuqAddStone(19, 3, COLOR_WHITE));
    ASSERT_TRUE(TuqAddStone(15, 15, COLOR_WHITE));
    EXPECT_EQ(TuqGetHistorySize(), 0);
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
    EXPECT_EQ(TuqGetBoardColor(15, 15), COLOR_WHITE);
    EXPECT_EQ(Game().LastMove(), 0);
    EXPECT_TRUE(TuqUndo(0));
    EXPECT_EQ(TuqGetBoardColor(3, 3), COLOR_BLACK);
    EXPECT_EQ(TuqGetBoardColor(15, 15), COLOR_WHITE);
}

TEST_F(Exports, AddStoneRefusesTheKoPointAndSuicide)
{
    TuqSetBoardSize(5);
    const int moves[][3] = {{1, 1, 2}, {2, 1, 1}, {0, 2, 2}, {1, 2, 1}, {1, 3, 2}, {2, 3, 1}, {4, 0, 2}, {3, 2, 1}};
    for (const auto& m : moves)
        ASSERT_TRUE(TuqPlay(m[0], m[1], m[2]));
    ASSERT_TRUE(TuqPlay(2, 2, COLOR_BLACK));
    // A set-up stone is refused on the ko point, and a refused one adds no record: nine records
    // remain.
    EXPECT_FALSE(TuqAddStone(1, 2, COLOR_WHITE));  // the ko point
    EXPECT_EQ(TuqGetHistorySize(), 9);
    ASSERT_TRUE(TuqPlay(4, 3, COLOR_WHITE));
    ASSERT_TRUE(TuqPlay(3, 4, COLOR_WHITE));
    EXPECT_FALSE(TuqAddStone(4, 4, COLOR_BLACK));  // E1 between White E2 and D1
    EXPECT_EQ(TuqGetBoardColor(4, 4), COLOR_EMPTY);
    EXPECT_EQ(TuqGetHistorySize(), 11);
}

// Without history the next colour also becomes the game's first colour, so undoing back to the
// start returns White to move.
TEST_F(Exports, SetNextColorChangesTheFirstColorOnlyWithoutHistory)
{
    TuqSetNextColor(COLOR_WHITE);
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
    EXPECT_EQ(Game().firstColor, COLOR_WHITE);
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_WHITE));
    EXPECT_TRUE(TuqUndo(1));
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);

    ASSERT_TRUE(TuqPlay(3, 3, COLOR_WHITE));
    TuqSetNextColor(COLOR_WHITE);  // with history: the first colour stays
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);
    ASSERT_TRUE(TuqPlay(4, 4, COLOR_WHITE));
    TuqSetNextColor(COLOR_BLACK);
    EXPECT_EQ(Game().firstColor, COLOR_WHITE);
    EXPECT_TRUE(TuqUndo(0));
    EXPECT_EQ(TuqGetNextColor(), COLOR_BLACK);  // 3 - the colour of the last record
    EXPECT_TRUE(TuqUndo(2));
    EXPECT_EQ(TuqGetNextColor(), COLOR_WHITE);  // the first colour
}

TEST_F(Exports, TimeControlSwitches)
{
    TuqTimeSettings(600, 30, 5);
    const TuqGameInfo& info = engine->gameInfo;
    EXPECT_TRUE(info.timeControl);
    EXPECT_EQ(info.mainTime, 600);
    EXPECT_EQ(info.byoYomiTime, 30);
    EXPECT_EQ(info.byoYomiStones, 5);
    EXPECT_EQ(info.blackTimeLeft, 600);
    EXPECT_EQ(info.whiteTimeLeft, 600);
    EXPECT_EQ(info.blackStonesLeft, 5);
    EXPECT_EQ(info.whiteStonesLeft, 5);

    // Byo-yomi time with no main time and no stones leaves time control off; a byo-yomi stone
    // count alone switches it on.
    TuqTimeSettings(0, 30, 0);  // byo-yomi time alone does not count
    EXPECT_FALSE(info.timeControl);
    TuqTimeSettings(0, 0, 3);
    EXPECT_TRUE(info.timeControl);
    TuqTimeSettings(0, 30, 0);

    // Colour zero sets both clocks at once and switches time control on.
    TuqTimeLeft(0, 100, 0);
    EXPECT_TRUE(info.timeControl);
    EXPECT_EQ(info.blackTimeLeft, 0);
    EXPECT_EQ(info.whiteTimeLeft, 0);
    TuqTimeLeft(COLOR_BLACK, 120, 2);
    EXPECT_EQ(info.blackTimeLeft, 120);
    EXPECT_EQ(info.blackStonesLeft, 2);
    EXPECT_EQ(info.whiteTimeLeft, 0);
    TuqTimeLeft(COLOR_WHITE, 90, 1);
    EXPECT_EQ(info.whiteTimeLeft, 90);
    EXPECT_EQ(info.whiteStonesLeft, 1);
}

// Every playout turns the komi into a fixed-point score: a non-finite or absurd komi is
// refused and the previous one kept.
TEST_F(Exports, KomiOutsideASaneRangeIsRefused)
{
    // Komi within -1000 to 1000 is taken as given; 1000.5 and -1001 fall outside and are refused
    // like NaN and the infinities.
    for (float komi : {0.0f, 6.5f, -7.5f, 0.5f, 1000.0f, -1000.0f}) {
        TuqSetKomi(komi);
        EXPECT_EQ(Game().komi, komi);
    }
    TuqSetKomi(6.5f);
    for (float komi : {NAN, INFINITY, -INFINITY, 1000.5f, -1001.0f, 1.0e30f, FLT_MAX, -FLT_MAX}) {
        TuqSetKomi(komi);
        EXPECT_EQ(Game().komi, 6.5f) << komi;
    }
}

// A negative time is no time left: the clock never holds one, so charging the time used
// cannot overflow.
TEST_F(Exports, NegativeTimesCountAsNoTimeLeft)
{
    const TuqGameInfo& info = engine->gameInfo;
    struct Settings {
        int mainTime, byoYomiTime, byoYomiStones;
        int storedMain, storedByoYomi;
        bool timeControl;
    };
    // Each row gives the input, the main and byo-yomi times expected to be stored after negatives
    // are clamped to zero, and whether time control ends up on.
    const Settings settings[] = {
        {INT_MIN, INT_MIN, 0, 0, 0, false},
        {-1, 30, 0, 0, 30, false},
        {-600, -30, 5, 0, 0, true},   // stones alone switch time control on
        {600, -1, 0, 600, 0, true},
    };
    for (const Settings& s : settings) {
        TuqTimeSettings(s.mainTime, s.byoYomiTime, s.byoYomiStones);
        EXPECT_EQ(info.mainTime, s.storedMain) << s.mainTime;
        EXPECT_EQ(info.byoYomiTime, s.storedByoYomi) << s.byoYomiTime;
        EXPECT_EQ(info.blackTimeLeft, s.storedMain) << s.mainTime;
        EXPECT_EQ(info.whiteTimeLeft, s.storedMain) << s.mainTime;
        EXPECT_EQ(info.timeControl, s.timeControl) << s.mainTime;
    }

    TuqTimeSettings(600, 30, 0);
    TuqTimeLeft(COLOR_BLACK, INT_MIN, 0);
    TuqTimeLeft(COLOR_WHITE, -1, 2);
    EXPECT_EQ(info.blackTimeLeft, 0);
    EXPECT_EQ(info.whiteTimeLeft, 0);
    EXPECT_EQ(info.whiteStonesLeft, 2);
    // Charging a decision's time to an empty clock leaves it empty.
    engine->player.ChargeTime(COLOR_BLACK, 5.0f);
    EXPECT_EQ(info.blackTimeLeft, 0);
}

TEST_F(Exports, EngineFlagsUnderTheMutex)
{
    engine->SetThinking(true);
    engine->SetResign(true);
    EXPECT_TRUE(engine->thinking);
    EXPECT_TRUE(engine->resign);
    engine->SetThinking(false);
    EXPECT_FALSE(engine->thinking);
    // No move has been generated, so the generated move still reads zero.
    EXPECT_EQ(engine->GetGeneratedMove(), 0);
}

TEST_F(Exports, SecondInitializeKeepsTheFirstEngine)
{
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_BLACK));
    // A second initialization installs no new engine and keeps the game: its one record is still
    // there.
    TuqInitialize(nullptr);
    EXPECT_EQ(TuqGetEngine(), engine);
    EXPECT_EQ(TuqGetHistorySize(), 1);
}

TEST_F(Exports, CallsBeforeInitializeAreRefused)
{
    // With no engine, setters do nothing and queries give neutral answers: a border colour, colour
    // zero and counts of zero.
    WithoutEngine([] {
        TuqSetBoardSize(9);
        TuqClearBoard();
        TuqSetKomi(1.0f);
        TuqSetNextColor(COLOR_WHITE);
        TuqPass(COLOR_BLACK);
        TuqTimeSettings(1, 1, 1);
        TuqTimeLeft(COLOR_BLACK, 1, 1);
        EXPECT_FALSE(TuqAddStone(3, 3, COLOR_BLACK));
        EXPECT_FALSE(TuqPlay(3, 3, COLOR_BLACK));
        EXPECT_FALSE(TuqUndo(0));
        EXPECT_FALSE(TuqIsLegal(3, 3, COLOR_BLACK));
        EXPECT_FALSE(TuqIsSuicide(3, 3, COLOR_BLACK));
        EXPECT_EQ(TuqGetBoardColor(3, 3), COLOR_BORDER);
        EXPECT_EQ(TuqGetNextColor(), 0);
        EXPECT_EQ(TuqGetNumBlackPrisoners(), 0);
        EXPECT_EQ(TuqGetNumWhitePrisoners(), 0);
        EXPECT_EQ(TuqGetHistorySize(), 0);
    });
    // The calls above reached no engine, so the fixture's game is unchanged after the engine is
    // put back.
    EXPECT_EQ(Game().size, 19);
    EXPECT_EQ(Game().komi, 7.5f);
    EXPECT_EQ(TuqGetHistorySize(), 0);
}

// Each test works in its own folder, named by process id and test name, and starts with no engine
// installed, so TuqInitialize builds a fresh one.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path()
                 / ("tuq-log-test-" + std::to_string(::getpid()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        saved = TuqExchangeEngine(nullptr);
#ifdef TUQ_TSAN
        // TuqInitialize's warm-up search takes seconds under ThreadSanitizer, and nothing here
        // is thread code; the self-play test runs TuqInitialize under it.
        GTEST_SKIP();
#endif
    }
    void TearDown() override
    {
        // The log is closed before the engine is deleted and the folder removed, which gives the
        // standard error stream its own buffer back.
        EngineLog().Close();
        delete TuqExchangeEngine(saved);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    TuqEngine* saved = nullptr;
};

TEST_F(LogFile, InitializeRedirectsTheStandardErrorStream)
{
    std::filesystem::path path = folder / "engine.log";
    {
        std::ofstream old(path);
        old << "old contents\n";
    }
    // Initializing with a path truncates the file and sends the standard error stream, and with it
    // the warm-up search's report, into it.
    TuqInitialize(path.c_str());
    ASSERT_NE(TuqGetEngine(), nullptr);
    EXPECT_TRUE(EngineLog().IsOpen());
    std::cerr << "after the warm-up" << std::endl;
    EngineLog().Close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The file was truncated and holds the warm-up search's report, then the line.
    const std::string log = text.str();
    // An rfind from position 0 that returns 0 means the log begins with the report's first line.
    EXPECT_EQ(log.rfind("* genmove for black...\n", 0), 0u) << log;
    EXPECT_NE(log.find("   Playout:    1000\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("old contents"), std::string::npos);
    const std::string last = "after the warm-up\n";
    ASSERT_GE(log.size(), last.size());
    // The line written to the standard error stream after initializing ends the file, so that
    // stream went to the log.
    EXPECT_EQ(log.substr(log.size() - last.size()), last);
}

TEST_F(LogFile, UnopenablePathLeavesTheStandardErrorStream)
{
    std::streambuf* before = std::cerr.rdbuf();
    // The path's parent folder was never created, so the file cannot be opened.
    std::filesystem::path path = folder / "missing" / "engine.log";
    TuqInitialize(path.c_str());
    // The engine is still created; only the log is not opened, and the standard error stream keeps
    // its buffer.
    EXPECT_NE(TuqGetEngine(), nullptr);
    EXPECT_FALSE(EngineLog().IsOpen());
    EXPECT_EQ(std::cerr.rdbuf(), before);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(LogFile, CloseGivesTheStandardErrorStreamItsBufferBack)
{
    std::streambuf* before = std::cerr.rdbuf();
    TuqInitialize((folder / "engine.log").c_str());
    EXPECT_NE(std::cerr.rdbuf(), before);
    EngineLog().Close();
    EXPECT_EQ(std::cerr.rdbuf(), before);
}

}  // namespace
