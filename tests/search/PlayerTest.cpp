// The player: time allocation and charging, resignation, the move decision and its report,
// the pass before a search, the ownership search and the tree dump.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "SearchTestUtil.h"
#include "StoneSetup.h"
#include "TreeTestHelpers.h"
#include "api/TuqEngine.h"
#include "search/TuqPlayer.h"

namespace {

// The node count handed to every fixture's engine.
constexpr int kTestNodes = 60000;

// A 9x9 game of 28 records: stones on the two outer columns of each side, then Black's B5
// and White's pass. Black is to move, the middle is open and nothing is settled.
constexpr const char* kOpenGameAfterPass =
    "A1 J1 A2 J2 A3 J3 A4 J4 A5 J5 A6 J6 A7 J7 A8 J8 A9 J9 B2 H2 B4 H4 B6 H6 B8 H8 B5";

// Each test gets a new engine from SetUp, so settings a test changes (resign level, threads, time
// control, stop requests) never reach the next test.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = std::make_unique<TuqEngine>(kTestNodes);
        // With early stopping off, a search runs to its simulation limit, which is why later tests
        // can expect exactly 300 simulations after a 300-simulation decision.
        player().searcher->earlyStop = false;
    }

    // These accessors all reach into the one engine, so the player, its searcher and the game
    // board seen by a test are the ones the engine's calls act on.
    TuqPlayer& player() { return engine->player; }
    TuqSearcher& searcher() { return *engine->player.searcher; }
    TuqBoard& game() { return engine->game; }

    void NewGame(int size)
    {
        // Goes through the engine so the board and the player agree on the size; ResignThreshold
        // and AllocateTime both change with it, as the cases below show.
        engine->SetBoardSize(size);
    }

    // A candidate 0 with the given counts and mean score, without a search.
    SearchNode* SetCandidate(uint32_t wins, uint32_t visits, double meanScore)
    {
        // The node is taken from the searcher's own pool, so Reset and the tree code can treat it
        // like any searched node.
        SearchNode* node = searcher().AllocateNode(0);
        node->move = static_cast<int16_t>(TuqMove("D4").point);
        node->wins = wins;
        node->visits = visits;
        // The sum is stored, not the mean, so MeanScore divides it back by visits: -30 over 100
        // visits stores -3000 and reads back -30; with zero visits the stored sum is 0.
        node->scoreSum.Store(ToValueFixed(meanScore * visits));
        // Slot 0 is what TopMove and ShouldResign read, so this stands in for a finished search's
        // best candidate.
        searcher().candidates[0] = node;
        return node;
    }

    void TimeControl(int mainTime, int byoYomi, int left)
    {
        // Both colours get the same time left, so a case holds whichever colour is to move.
        TuqGameInfo& info = engine->gameInfo;
        info.mainTime = mainTime;
        info.byoYomiTime = byoYomi;
        info.blackTimeLeft = left;
        info.whiteTimeLeft = left;
        // Without this flag AllocateTime ignores the clock and ChargeTime leaves it alone, as the
        // first and the charging tests show.
        info.timeControl = true;
    }

    std::unique_ptr<TuqEngine> engine;
};

TEST_F(PlayerTest, WithoutTimeControlTheLimitsAreTheSettings)
{
    // Under the capture, an empty log proves that no MaxTime line is written when the settings are
    // copied over unchanged.
    LogCapture log;
    player().simulations = 777;
    player().maxTime = 12.5f;
    player().AllocateTime();
    EXPECT_EQ(searcher().maxSimulations, 777);
    EXPECT_EQ(searcher().maxTime, 12.5f);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PlayerTest, TimeAllocationFromTheClock)
{
    struct Case {
        int size;
        int mainTime;
        int byoYomi;
        int left;
        float expected;
    };
    const Case cases[] = {
        // Reserve 30, moves 72 + 60 = 132: 270 / 132.
        {19, 600, 1, 300, 270.0f / 132.0f},
        // The byo-yomi period less its 2.5 s margin is more.
        {19, 600, 30, 300, 27.5f},
        // Within the reserve: nothing, unless the byo-yomi lifts it.
        {19, 600, 1, 20, 0.0f},
        {19, 600, 10, 20, 7.5f},
        // Reserve min(100 / 20, 30) = 5; moves 16 + 13 on 9x9.
        {9, 100, 0, 34, 29.0f / 29.0f},
        // A 2x2 board has no moves left by the formula: at least one is assumed.
        {2, 100, 0, 15, 10.0f},
    };
    // Each case starts a new game and its own capture, so exactly one MaxTime line belongs to it;
    // under time control the simulation limit is lifted to INT_MAX and only the time limits the
    // search.
    for (const Case& c : cases) {
        NewGame(c.size);
        TimeControl(c.mainTime, c.byoYomi, c.left);
        LogCapture log;
        player().AllocateTime();
        EXPECT_EQ(searcher().maxSimulations, INT_MAX);
        EXPECT_NEAR(searcher().maxTime, c.expected, 1e-4) << c.size << " " << c.left;
        EXPECT_EQ(log.Count("   MaxTime:    "), 1);
    }
    // Near 2.045 s as the log shows it.
    NewGame(19);
    TimeControl(600, 1, 300);
    LogCapture log;
    player().AllocateTime();
    // 270 / 132 is 2.0454545...; the log shows six significant digits, the default stream
    // precision.
    EXPECT_EQ(log.Text(), "   MaxTime:    2.04545s\n");
}

TEST_F(PlayerTest, ChargingRoundsToWholeSecondsAndStopsAtZero)
{
    TimeControl(600, 1, 100);
    // Charges round to the nearest second: 2.4 s costs 2 (100 to 98), and 2.5 s costs 3 (98 to
    // 95), so a half rounds up.
    player().ChargeTime(COLOR_BLACK, 2.4f);
    EXPECT_EQ(engine->gameInfo.blackTimeLeft, 98);
    player().ChargeTime(COLOR_BLACK, 2.5f);
    EXPECT_EQ(engine->gameInfo.blackTimeLeft, 95);
    EXPECT_EQ(engine->gameInfo.whiteTimeLeft, 100);
    // A charge beyond the time left floors the clock at 0 and keeps time control on.
    player().ChargeTime(COLOR_WHITE, 500.0f);
    EXPECT_EQ(engine->gameInfo.whiteTimeLeft, 0);
    EXPECT_TRUE(engine->gameInfo.timeControl);
    // Without time control the clock is not touched.
    engine->gameInfo.timeControl = false;
    player().ChargeTime(COLOR_BLACK, 10.0f);
    EXPECT_EQ(engine->gameInfo.blackTimeLeft, 95);
}

TEST_F(PlayerTest, ResignThresholds)
{
    NewGame(19);
    // The base threshold depends on the board size: 0.12 on 19x19, 0.10 on 13x13 and 0.08 on 9x9.
    EXPECT_NEAR(player().ResignThreshold(COLOR_BLACK), 0.12f, 1e-6);
    EXPECT_NEAR(player().ResignThreshold(COLOR_WHITE), 0.12f, 1e-6);
    // With four handicap stones White's threshold falls and Black's rises by the same 0.04.
    game().handicap = 4;
    EXPECT_NEAR(player().ResignThreshold(COLOR_WHITE), 0.08f, 1e-6);
    EXPECT_NEAR(player().ResignThreshold(COLOR_BLACK), 0.16f, 1e-6);
    NewGame(13);
    EXPECT_NEAR(player().ResignThreshold(COLOR_BLACK), 0.10f, 1e-6);
    NewGame(9);
    EXPECT_NEAR(player().ResignThreshold(COLOR_BLACK), 0.08f, 1e-6);
    // Clamped to 0.05 .. 0.4.
    player().resignLevel = 9;
    EXPECT_NEAR(player().ResignThreshold(COLOR_BLACK), 0.4f, 1e-6);
    player().resignLevel = 1;
    game().playerMode = true;
    EXPECT_NEAR(player().ResignThreshold(COLOR_BLACK), 0.05f, 1e-6);
}

TEST_F(PlayerTest, ResignationOnlyAfterTheEarlyGameAndWhenFarBehind)
{
    NewGame(19);
    // A rate of 5 / 100 = 0.05 is below the 19x19 threshold of 0.12.
    SetCandidate(5, 100, -30.0);   // rate 0.05, 30 points behind
    // Stones on every other row, so that nothing is captured.
    auto playStone = [&](int i) { game().Play(TuqMove::FromColumnRow(i % 19, 2 * (i / 19)), game().ColorToMove()); };
    // On 19x19 the first 81 stones still count as the early game, and ShouldResign says no there
    // whatever the rate.
    for (int i = 0; i < 81; ++i)
        playStone(i);
    EXPECT_TRUE(player().IsEarlyGame());
    EXPECT_FALSE(player().ShouldResign(COLOR_BLACK));
    // The 82nd record ends the early game, and the same candidate now resigns.
    playStone(81);   // 82 records
    EXPECT_FALSE(player().IsEarlyGame());
    EXPECT_TRUE(player().ShouldResign(COLOR_BLACK));

    // Not far enough behind at level 1, but at level 2 the rate alone decides.
    SetCandidate(5, 100, -10.0);
    EXPECT_FALSE(player().ShouldResign(COLOR_BLACK));
    player().resignLevel = 2;
    EXPECT_TRUE(player().ShouldResign(COLOR_BLACK));
    player().resignLevel = 0;
    EXPECT_FALSE(player().ShouldResign(COLOR_BLACK));
    player().resignLevel = 1;

    // A rate at the threshold or above, and a candidate without visits, never resign.
    SetCandidate(12, 100, -30.0);
    EXPECT_FALSE(player().ShouldResign(COLOR_BLACK));
    SetCandidate(0, 0, 0.0);
    EXPECT_FALSE(player().ShouldResign(COLOR_BLACK));
    player().ClearCandidates();
    EXPECT_FALSE(player().ShouldResign(COLOR_BLACK));
}

TEST_F(PlayerTest, TopMovesOfEmptyAndUnvisitedSlots)
{
    TopMoveInfo info;
    // An empty slot reports move 0, no visits, a zero rate and an empty variation rather than
    // failing.
    player().TopMove(info, 0);
    EXPECT_EQ(info.move, 0);
    EXPECT_EQ(info.visits, 0u);
    EXPECT_EQ(info.winRate, 0.0f);
    EXPECT_EQ(info.principalVariation, "");

    // An unvisited candidate reports a zero rate without dividing by its zero visits, and its
    // variation is its own move.
    SetCandidate(0, 0, 0.0);
    player().TopMove(info, 0);
    EXPECT_EQ(info.move, TuqMove("D4").point);
    EXPECT_EQ(info.winRate, 0.0f);
    EXPECT_EQ(info.principalVariation, "D4");
    SetCandidate(53, 100, 0.0);
    player().TopMove(info, 0);
    EXPECT_FLOAT_EQ(info.winRate, 0.53f);
    // Slot 5 was never filled, so it reports like an empty slot.
    player().TopMove(info, 5);
    EXPECT_EQ(info.move, 0);

    // Every reset of the tree empties the slots.
    player().Reset();
    EXPECT_EQ(searcher().candidates[0].load(), nullptr);
    SetCandidate(1, 2, 0.0);
    // Changing the thread count also empties the slots, besides setting the count.
    player().SetNumberOfThreads(2);
    EXPECT_EQ(searcher().candidates[0].load(), nullptr);
    EXPECT_EQ(searcher().threads, 2);
}

TEST_F(PlayerTest, ThreadCountsAreBounded)
{
    // Counts below 1 become 1 and counts above MAX_THREADS become MAX_THREADS; ThreadCount agrees
    // with the field.
    player().SetNumberOfThreads(0);
    player().SetNumberOfThreads(-3);
    EXPECT_EQ(searcher().threads, 1);
    player().SetNumberOfThreads(1000);
    EXPECT_EQ(searcher().threads, TuqPlayer::MAX_THREADS);
    EXPECT_EQ(searcher().ThreadCount(), TuqPlayer::MAX_THREADS);
}

TEST_F(PlayerTest, OwnershipSearchIsRepeatableAndKeepsTheDecisionSettings)
{
    LogCapture log;
    NewGame(5);
    PlayMoves(game(), "B2 D4 B4 D2");
    player().SetNumberOfThreads(2);
    searcher().maxSimulations = 4321;
    searcher().maxTime = 7.0f;
    searcher().workerSeed = 99;

    std::vector<int> first, second;
    // The ownership search runs its own 999 simulations whatever maxSimulations says, and with the
    // same settings it gives the same counts twice.
    player().OwnershipStatistics(first, 0, true);
    EXPECT_EQ(searcher().simulations.load(), 999u);
    player().OwnershipStatistics(second, 0, true);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), static_cast<size_t>(BOARD_CELLS));
    int owned = 0;
    // Points off the board stay 0; a point on it holds a signed count no larger than the 999
    // simulations.
    for (int p = 0; p < BOARD_CELLS; ++p) {
        if (!game().IsOnBoard(p)) {
            EXPECT_EQ(first[p], 0) << p;
        } else {
            EXPECT_LE(std::abs(first[p]), 999);
            owned += first[p] != 0;
        }
    }
    EXPECT_GT(owned, 0);

    // Afterwards the thread count, expansion, limits and seed are as they were before, and the
    // candidate slots are empty.
    EXPECT_EQ(searcher().threads, 2);
    EXPECT_EQ(searcher().ThreadCount(), 2);
    EXPECT_TRUE(searcher().expansion);
    EXPECT_EQ(searcher().maxSimulations, 4321);
    EXPECT_EQ(searcher().maxTime, 7.0f);
    EXPECT_EQ(searcher().workerSeed, 99u);
    EXPECT_EQ(searcher().candidates[0].load(), nullptr);
}

TEST_F(PlayerTest, MoveDecisionReportsAndMovesTheTreeOn)
{
    LogCapture log;
    NewGame(9);
    PlayMoves(game(), "E5 C3");
    player().simulations = 300;
    int move = 0;
    bool resign = true;
    float games = 0.0f;
    // The seed argument 17 becomes the searcher's worker seed; the move is only chosen, not played
    // on the live game.
    player().GenMove(move, COLOR_BLACK, 17, &resign, &games);

    EXPECT_TRUE(game().IsOnBoard(move));
    EXPECT_TRUE(game().IsLegal(move, COLOR_BLACK));
    EXPECT_FALSE(resign);
    EXPECT_GT(games, 0.0f);
    EXPECT_EQ(game().HistorySize(), 2) << "the live game is not changed";
    EXPECT_EQ(searcher().simulations.load(), 300u);
    EXPECT_EQ(searcher().workerSeed, 17u);
    // The tree is rooted after the move, at the best candidate of the search.
    ASSERT_NE(searcher().Root(), nullptr);
    // After the decision the tree is re-rooted at the chosen candidate, so the next search starts
    // with White to move below it.
    EXPECT_EQ(searcher().Root()->move, move);
    EXPECT_EQ(searcher().Root(), searcher().candidates[0].load());
    EXPECT_EQ(searcher().RootColor(), COLOR_WHITE);

    const std::string text = log.Text();
    EXPECT_EQ(text.rfind("* genmove for black...\n   Synchronize -> ", 0), 0u) << text;
    size_t at = 0;
    // The labels must appear in this order; each search starts where the last label was found.
    for (const char* label : {"   Sequence:   ", "   Value:      ", "   Winning:    ", "   Count:      ",
                              "   AvgScore:   ", "   Playout:    300\n", "   Time:       ", "   Games/s:    ",
                              "   Nodes:      "}) {
        const size_t next = text.find(label, at);
        ASSERT_NE(next, std::string::npos) << label << " in\n" << text;
        at = next;
    }
}

TEST_F(PlayerTest, NoPassBeforeTheSearchWithoutAnOpponentPass)
{
    NewGame(5);
    // Sixteen moves end the early game on 5x5, but without a pass by the opponent ShouldPass
    // answers no without running an ownership search.
    PlayMoves(game(), "A1 E5 A2 E4 A3 E3 A4 E2 A5 E1 B1 D5 B3 D3 B5 D1");
    ASSERT_FALSE(player().IsEarlyGame());
    EXPECT_FALSE(player().ShouldPass(game().ColorToMove()));
    EXPECT_EQ(searcher().simulations.load(), 0u) << "no ownership search without a pass";
}

TEST_F(PlayerTest, PassWithoutSearchAfterManyPasses)
{
    LogCapture log;
    NewGame(5);
    // After 20 passes GenMove passes at once: it logs the end position, runs no search and charges
    // no time.
    for (int i = 0; i < 20; ++i)
        game().Play(POINT_PASS, game().ColorToMove());
    TimeControl(600, 0, 300);
    int move = 0;
    bool resign = true;
    player().GenMove(move, COLOR_BLACK, 1, &resign, nullptr);
    EXPECT_EQ(move, POINT_PASS);
    EXPECT_FALSE(resign);
    EXPECT_EQ(log.Count("   This is the end position. I pass."), 1) << log.Text();
    EXPECT_EQ(log.Count("   Sequence:   "), 0);
    EXPECT_EQ(engine->gameInfo.blackTimeLeft, 300) << "no charge for a pass without a search";
}

// The ownership search behind the pass check must not leave its own limits and seed to the
// move search that follows it.
TEST_F(PlayerTest, MoveSearchAfterAPassCheckUsesTheDecisionLimits)
{
    LogCapture log;
    NewGame(9);
    // White's pass after this open game makes the pass check run its ownership search before the
    // move search.
    PlayMoves(game(), kOpenGameAfterPass);
    game().Play(POINT_PASS, COLOR_WHITE);
    ASSERT_EQ(game().ColorToMove(), COLOR_BLACK);
    player().simulations = 300;
    int move = 0;
    player().GenMove(move, COLOR_BLACK, 4242, nullptr, nullptr);

    // Two Synchronize lines are the ownership search and the move search; only the move search
    // reports its 300 playouts.
    EXPECT_EQ(log.Count("   Synchronize -> "), 2) << log.Text();
    EXPECT_EQ(log.Count("   Playout:    300\n"), 1) << log.Text();
    EXPECT_EQ(searcher().maxSimulations, 300);
    // Limits and seed are those of the decision (the player's time and simulation settings and
    // seed 4242), not the ownership search's 999 simulations.
    EXPECT_EQ(searcher().maxTime, 60.0f);
    EXPECT_EQ(searcher().workerSeed, 4242u);
    EXPECT_NE(move, POINT_PASS);
}

// A stop requested before the decision cuts every search of it to its first simulation, the
// ownership search of the pass check included; a move is still returned.
TEST_F(PlayerTest, StopRequestCutsEverySearchOfTheDecision)
{
    LogCapture log;
    NewGame(9);
    PlayMoves(game(), kOpenGameAfterPass);
    game().Play(POINT_PASS, COLOR_WHITE);
    player().simulations = 100000;
    player().RequestStop();
    int move = 0;
    player().GenMove(move, COLOR_BLACK, 1, nullptr, nullptr);
    // Both searches stop after their first simulation, yet neither pass message is logged and a
    // legal move or a pass comes back.
    EXPECT_EQ(searcher().simulations.load(), 1u);
    EXPECT_EQ(log.Count("Pass to win!") + log.Count("end position"), 0) << log.Text();
    EXPECT_TRUE(move == POINT_PASS || game().IsLegal(move, COLOR_BLACK));
    // The cut does not overwrite the decision's limit of 100000.
    EXPECT_EQ(searcher().maxSimulations, 100000);
    player().ClearStopRequest();
}

TEST_F(PlayerTest, TreeDump)
{
    // The process id keeps runs of this test apart; the dump is written to Dump.sgf in the current
    // directory, so the test moves there.
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
                                         / ("tuq-dump-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        LogCapture log;
        NewGame(9);
        game().AddStone(TuqMove("C3").point, COLOR_BLACK);
        PlayMoves(game(), "E5 D5");
        player().simulations = 200;
        player().writeDump = true;
        int move = 0;
        player().GenMove(move, COLOR_BLACK, 3, nullptr, nullptr);
    }
    std::ifstream in("Dump.sgf");
    std::stringstream text;
    text << in.rdbuf();
    // The directory is restored and removed before any assertion, so a failing ASSERT cannot leave
    // the process in a deleted folder.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(folder);

    const std::string dump = text.str();
    // The added stone C3 appears as AB[cg]: SGF letters count columns from the left and rows from
    // the top, so row 3 of 9 is g.
    EXPECT_EQ(dump.rfind("(;GM[1]FF[4]AP[Tuq]SZ[9]KM[7.5]AB[cg]", 0), 0u) << dump;
    // The history, then the searched moves of Black with their reports.
    const size_t history = dump.find(";B[ee]");
    ASSERT_NE(history, std::string::npos);
    // E5 is ee and D5 is de; after the history the dump goes on with Black's searched moves and
    // their report comments.
    const size_t last = dump.find(";W[de]", history);
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(dump.find(";B[", last), std::string::npos);
    EXPECT_NE(dump.find("C[Count: ", last), std::string::npos);
    EXPECT_EQ(dump.find("W[]"), std::string::npos) << "passes are left out";
}

}  // namespace
