// The thinking protocol and the analysis exports, on an engine installed for each test.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "SearchTestUtil.h"
#include "TreeTestHelpers.h"
#include "Tuq.h"
#include "api/TuqEngine.h"

namespace {

using namespace std::chrono_literals;

#ifdef TUQ_SANITIZED
constexpr int kStopRounds = 8;
#else
constexpr int kStopRounds = 32;
#endif

// Limits that no search reaches by itself: only a stop ends it.
constexpr int kEndless = 100000000;
constexpr float kEndlessSeconds = 1000.0f;

class Thinking : public ::testing::Test {
protected:
    void SetUp() override { Install(60000); }
    void TearDown() override
    {
        TuqStopThinking();
        delete TuqExchangeEngine(saved);
        saved = nullptr;
    }

    // A fresh engine with a pool of nodeCount nodes as the global one.
    void Install(int nodeCount)
    {
        TuqStopThinking();
        TuqEngine* previous = TuqExchangeEngine(new TuqEngine(nodeCount));
        if (saved == nullptr)
            saved = previous;
        else
            delete previous;
        engine = TuqGetEngine();
        engine->player.searcher->earlyStop = false;
        // Not the calendar time: a test's one-worker searches then run alike in every run.
        engine->player.generator.seed(1);
    }

    static void WaitForThinking()
    {
        while (TuqIsThinking())
            std::this_thread::sleep_for(1ms);
    }

    struct GeneratedMove {
        int x = 0, y = 0;
        bool pass = false, resign = false;
    };
    static GeneratedMove Read()
    {
        GeneratedMove m;
        TuqReadGeneratedMove(m.x, m.y, m.pass, m.resign);
        return m;
    }

    TuqEngine* engine = nullptr;
    TuqEngine* saved = nullptr;
    LogCapture log;
};

// A 9x9 game of 28 records ending in White's pass, Black to move, nothing settled: the
// decision runs the ownership search of the pass check before its move search.
void OpenGameAfterPass()
{
    TuqSetBoardSize(9);
    const char* moves[] = {"A1", "J1", "A2", "J2", "A3", "J3", "A4", "J4", "A5", "J5", "A6", "J6", "A7", "J7",
                           "A8", "J8", "A9", "J9", "B2", "H2", "B4", "H4", "B6", "H6", "B8", "H8", "B5"};
    int color = COLOR_BLACK;
    for (const char* text : moves) {
        const int p = TuqMove(text).point;
        ASSERT_TRUE(TuqPlay(TuqMove::Column(p), 8 - TuqMove::Row(p), color)) << text;
        color = 3 - color;
    }
    TuqPass(COLOR_WHITE);
}

// A finished 5x5 game: Black owns the two left columns, White the two right ones, the middle
// is filled. Not early, so the decision runs the pass check after its search.
void FinishedGameWithoutPass()
{
    TuqSetBoardSize(5);
    const int moves[][2] = {{1, 0}, {3, 0}, {1, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 4},
                            {3, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {2, 0}, {4, 0}, {0, 0}, {4, 4}};
    int color = COLOR_BLACK;
    for (const auto& m : moves) {
        ASSERT_TRUE(TuqPlay(m[0], m[1], color)) << m[0] << "," << m[1];
        color = 3 - color;
    }
}

TEST_F(Thinking, StartReturnsAtOnceAndStopEndsTheThinking)
{
    Watchdog watchdog(120s);
    TuqSetBoardSize(9);
    TuqSetNumberOfSimulations(kEndless);
    TuqSetMaxTime(kEndlessSeconds);
    TuqStartThinking(COLOR_BLACK);
    EXPECT_TRUE(TuqIsThinking());
    std::this_thread::sleep_for(20ms);
    TuqStopThinking();
    EXPECT_FALSE(TuqIsThinking());
    EXPECT_FALSE(engine->player.IsSearching());
    const GeneratedMove m = Read();
    EXPECT_TRUE(m.pass || TuqIsLegal(m.x, m.y, COLOR_BLACK)) << m.x << "," << m.y;
    EXPECT_FALSE(m.resign);
}

TEST_F(Thinking, TheFlagTurnsFalseOnlyWithTheMoveStored)
{
    TuqSetBoardSize(9);
    ASSERT_TRUE(TuqPlay(4, 4, COLOR_BLACK));
    TuqSetNumberOfSimulations(300);
    TuqStartThinking(COLOR_WHITE);
    char pv[256];
    while (TuqIsThinking()) {
        int x, y, visits;
        float rate;
        std::memset(pv, 'z', sizeof pv);
        TuqGetTopMoveInfo(0, x, y, visits, rate, pv, sizeof pv);
        // Ten moves at most, each at most four characters and a blank.
        EXPECT_LT(std::strlen(pv), 50u);
        EXPECT_GE(visits, 0);
        std::this_thread::sleep_for(1ms);
    }
    const GeneratedMove m = Read();
    EXPECT_FALSE(m.pass);
    EXPECT_FALSE(m.resign);
    EXPECT_TRUE(TuqIsLegal(m.x, m.y, COLOR_WHITE)) << m.x << "," << m.y;

    // The move is the top candidate of the search, with its sequence.
    int x, y, visits;
    float rate;
    TuqGetTopMoveInfo(0, x, y, visits, rate, pv, sizeof pv);
    EXPECT_EQ(x, m.x);
    EXPECT_EQ(y, m.y);
    EXPECT_GT(visits, 0);
    EXPECT_GE(rate, 0.0f);
    EXPECT_LE(rate, 1.0f);
    EXPECT_EQ(std::string(pv).rfind(TuqMove(PointFromXY(engine->game, x, y)).ToString(), 0), 0u) << pv;
    // No sixth candidate.
    TuqGetTopMoveInfo(5, x, y, visits, rate, pv, sizeof pv);
    EXPECT_EQ(x, -4);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(rate, 0.0f);
    EXPECT_STREQ(pv, "");
}

TEST_F(Thinking, PassReadsBackWithThePassFlag)
{
    TuqSetBoardSize(5);
    for (int i = 0; i < 20; ++i)
        TuqPass(TuqGetNextColor());
    TuqStartThinking(COLOR_BLACK);
    WaitForThinking();
    const GeneratedMove m = Read();
    EXPECT_TRUE(m.pass);
    EXPECT_FALSE(m.resign);
    EXPECT_EQ(m.x, -3);
    EXPECT_EQ(m.y, 8);
}

TEST_F(Thinking, StartingAgainReplacesTheRunningThinking)
{
    Watchdog watchdog(120s);
    TuqSetBoardSize(9);
    TuqSetNumberOfSimulations(kEndless);
    TuqSetMaxTime(kEndlessSeconds);
    TuqStartThinking(COLOR_BLACK);
    std::this_thread::sleep_for(10ms);
    TuqSetNumberOfSimulations(200);
    TuqStartThinking(COLOR_WHITE);
    EXPECT_TRUE(TuqIsThinking());
    WaitForThinking();
    // The stored move is the second search's best candidate.
    const GeneratedMove m = Read();
    int x, y, visits;
    float rate;
    TuqGetTopMoveInfo(0, x, y, visits, rate, nullptr, 0);
    EXPECT_FALSE(m.pass);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.y, y);
    EXPECT_TRUE(TuqIsLegal(m.x, m.y, COLOR_WHITE));
}

// Stops at random moments: during a search, between the ownership search and the move search,
// in the pass check after a search that ended by itself, after the end, and while the workers
// collect nodes (a small pool).
TEST_F(Thinking, StopReturnsAtAnyMoment)
{
    Watchdog watchdog(300s);
    Install(600);
    TuqSetNumberOfThreads(2);
    std::mt19937 rng(7);
    for (int round = 0; round < kStopRounds; ++round) {
        int simulations = kEndless;
        switch (round % 4) {
        case 0: TuqSetBoardSize(9); break;
        case 1: OpenGameAfterPass(); break;
        case 2: FinishedGameWithoutPass(); break;
        default:
            FinishedGameWithoutPass();
            simulations = 300;
            break;
        }
        const int color = TuqGetNextColor();
        TuqSetNumberOfSimulations(simulations);
        TuqSetMaxTime(kEndlessSeconds);
        TuqStartThinking(color);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        TuqStopThinking();
        EXPECT_FALSE(TuqIsThinking());
        EXPECT_FALSE(engine->player.IsSearching());
        EXPECT_FALSE(engine->player.IsStopRequested());
        const GeneratedMove m = Read();
        EXPECT_TRUE(m.pass || TuqIsLegal(m.x, m.y, color)) << "round " << round;
    }
    // A thinking that is not stopped still finishes by itself afterwards.
    FinishedGameWithoutPass();
    TuqSetNumberOfSimulations(300);
    TuqStartThinking(TuqGetNextColor());
    WaitForThinking();
    EXPECT_FALSE(engine->player.IsSearching());
}

// Clearing or resizing the board while the engine thinks stops the thinking first, so that
// the tree and the game information are not reset under its workers (ThreadSanitizer sees
// the races otherwise). With time control on, the decision reads and charges the clock.
TEST_F(Thinking, ClearAndResizeStopTheThinkingFirst)
{
    Watchdog watchdog(300s);
    Install(3000);   // a small pool: the workers collect while they are stopped
    TuqSetNumberOfThreads(3);
    std::mt19937 rng(11);
    for (int round = 0; round < kStopRounds; ++round) {
        const int size = round % 3 == 0 ? 7 : 9;
        TuqSetBoardSize(size);
        ASSERT_TRUE(TuqPlay(size / 2, size / 2, COLOR_BLACK));
        TuqTimeSettings(600, 30, 0);
        TuqStartThinking(COLOR_WHITE);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        if (round % 2 == 0)
            TuqClearBoard();
        else
            TuqSetBoardSize(size == 7 ? 9 : 7);
        EXPECT_FALSE(TuqIsThinking()) << "round " << round;
        EXPECT_FALSE(engine->player.IsSearching()) << "round " << round;
        EXPECT_EQ(engine->player.searcher->TotalUsed(), 1) << "round " << round;   // a fresh root
        EXPECT_EQ(TuqGetHistorySize(), 0) << "round " << round;
    }
}

// The search reads the game's records where the game keeps them: every call that changes them
// stops a running thinking first, which still stores a move, and then makes its change. Each
// call meets a thinking that only a stop ends, on a game of 401 records (an undo replays them
// in place, a move may move them).
TEST_F(Thinking, EveryChangeOfTheGameStopsTheThinkingFirst)
{
    Watchdog watchdog(300s);
    const struct {
        const char* what;
        bool emptyBoard;  // the change needs one
        std::function<void()> change;
        int historyAfter;
    } cases[] = {
        {"a move", false, [] { EXPECT_TRUE(TuqPlay(8, 8, COLOR_WHITE)); }, 402},
        {"a stone taken away", false, [] { EXPECT_TRUE(TuqPlay(2, 2, COLOR_EMPTY)); }, 402},
        {"a pass", false, [] { TuqPass(COLOR_WHITE); }, 402},
        {"an undo", false, [] { EXPECT_TRUE(TuqUndo(150)); }, 251},
        // Set-up stones start the records again.
        {"a set-up stone", false, [] { EXPECT_TRUE(TuqAddStone(0, 8, COLOR_WHITE)); }, 0},
        {"a clearing", false, [] { TuqClearBoard(); }, 0},
        {"a new size", false, [] { TuqSetBoardSize(7); }, 0},
        {"a handicap", true, [] { TuqFixedHandicap(4); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TuqSetBoardSize(9);
        if (!c.emptyBoard) {
            while (TuqGetHistorySize() < 400) {
                ASSERT_TRUE(TuqPlay(4, 4, COLOR_BLACK));
                ASSERT_TRUE(TuqPlay(4, 4, COLOR_EMPTY));
            }
            ASSERT_TRUE(TuqPlay(2, 2, COLOR_BLACK));
        }
        TuqSetNumberOfSimulations(kEndless);
        TuqSetMaxTime(kEndlessSeconds);
        TuqStartThinking(COLOR_WHITE);
        c.change();
        EXPECT_FALSE(TuqIsThinking());
        EXPECT_FALSE(engine->player.IsSearching());
        EXPECT_EQ(TuqGetHistorySize(), c.historyAfter);
        const GeneratedMove m = Read();
        EXPECT_TRUE(m.pass || m.x >= 0) << m.x << "," << m.y;
    }
}

TEST_F(Thinking, StopAfterTheThinkingEndedChangesNothing)
{
    TuqSetBoardSize(9);
    TuqSetNumberOfSimulations(100);
    TuqStartThinking(COLOR_BLACK);
    WaitForThinking();
    const GeneratedMove before = Read();
    TuqStopThinking();
    const GeneratedMove after = Read();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    EXPECT_FALSE(engine->player.IsStopRequested());
}

TEST_F(Thinking, TerritoryStopsTheThinkingAndRepeats)
{
    Watchdog watchdog(120s);
    TuqSetBoardSize(5);
    ASSERT_TRUE(TuqPlay(1, 1, COLOR_BLACK));
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_WHITE));
    TuqSetNumberOfThreads(2);
    TuqSetNumberOfSimulations(kEndless);
    TuqSetMaxTime(kEndlessSeconds);
    TuqStartThinking(COLOR_BLACK);

    int first[19][19], second[19][19];
    std::memset(first, 0x7f, sizeof first);
    TuqGetTerritoryStatictics(first);
    EXPECT_FALSE(TuqIsThinking());
    TuqGetTerritoryStatictics(second);
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
    int owned = 0;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            if (x >= 5 || y >= 5) {
                EXPECT_EQ(first[y][x], 0) << x << "," << y;
            } else if (first[y][x] != 0) {
                ++owned;
            }
            EXPECT_GE(first[y][x], -999);
            EXPECT_LE(first[y][x], 999);
        }
    }
    EXPECT_GT(owned, 0);
    EXPECT_EQ(engine->player.searcher->threads, 2);
    // The candidates of the stopped search are gone with its tree.
    int x, y, visits;
    float rate;
    TuqGetTopMoveInfo(0, x, y, visits, rate, nullptr, 0);
    EXPECT_EQ(x, -4);
    EXPECT_EQ(TuqGetBestMoveRate(), 0);
}

TEST_F(Thinking, ThreadCounts)
{
    Watchdog watchdog(120s);
    TuqSetNumberOfThreads(0);
    TuqSetNumberOfThreads(-5);
    EXPECT_EQ(engine->player.searcher->threads, 1);
    TuqSetNumberOfThreads(1000);
    EXPECT_EQ(engine->player.searcher->threads, TuqPlayer::MAX_THREADS);
    // A running thinking is stopped first.
    TuqSetBoardSize(9);
    TuqSetNumberOfThreads(2);
    TuqSetNumberOfSimulations(kEndless);
    TuqSetMaxTime(kEndlessSeconds);
    TuqStartThinking(COLOR_BLACK);
    TuqSetNumberOfThreads(3);
    EXPECT_FALSE(TuqIsThinking());
    EXPECT_EQ(engine->player.searcher->threads, 3);
    EXPECT_EQ(engine->player.searcher->ThreadCount(), 3);
}

TEST_F(Thinking, RefusedColorsStartNothing)
{
    for (int color : {0, 3, -1})
        TuqStartThinking(color);
    EXPECT_FALSE(TuqIsThinking());
    EXPECT_EQ(engine->GetGeneratedMove(), 0);
}

TEST_F(Thinking, BestMoveRate)
{
    EXPECT_EQ(TuqGetBestMoveRate(), 0);
    TuqSearcher& searcher = *engine->player.searcher;
    SearchNode* node = searcher.AllocateNode(0);
    searcher.candidates[0] = node;
    EXPECT_EQ(TuqGetBestMoveRate(), 0) << "no visits";
    node->visits = 100;
    node->wins = 53;
    EXPECT_EQ(TuqGetBestMoveRate(), 53);
    node->visits = 1000;
    node->wins = 534;
    EXPECT_EQ(TuqGetBestMoveRate(), 53);
    node->wins = 535;
    EXPECT_EQ(TuqGetBestMoveRate(), 54);
    // Before the first thinking no candidate is shown.
    int x, y, visits;
    float rate;
    TuqGetTopMoveInfo(0, x, y, visits, rate, nullptr, 0);
    EXPECT_EQ(x, -4);
    EXPECT_EQ(visits, 0);
    engine->player.ClearCandidates();
}

TEST_F(Thinking, ShapeNamesAndTextBuffers)
{
    char buf[16];
    auto name = [&](int x, int y, int color, int len) {
        std::memset(buf, '#', sizeof buf);
        TuqMakeShapeName(x, y, color, buf, len);
        return std::string(buf, buf + sizeof buf);
    };
    const std::string untouched(16, '#');
    // The 4-4 point of the upper left corner.
    EXPECT_EQ(name(3, 3, COLOR_BLACK, 16), std::string("Hoshi") + std::string(11, '\0'));
    EXPECT_EQ(name(3, 3, COLOR_BLACK, 4), std::string("Hos") + '\0' + std::string(12, '#'));
    EXPECT_EQ(name(3, 3, COLOR_BLACK, 1), std::string(1, '\0') + std::string(15, '#'));
    EXPECT_EQ(name(3, 3, COLOR_BLACK, 0), untouched);
    EXPECT_EQ(name(3, 3, COLOR_BLACK, -2), untouched);
    TuqMakeShapeName(3, 3, COLOR_BLACK, nullptr, 16);
    // Refused colours, off-board and occupied points have no name.
    EXPECT_EQ(name(3, 3, 3, 16)[0], '\0');
    EXPECT_EQ(name(3, 3, 0, 16)[0], '\0');
    EXPECT_EQ(name(-1, 3, COLOR_BLACK, 16)[0], '\0');
    EXPECT_EQ(name(3, 19, COLOR_BLACK, 16)[0], '\0');
    ASSERT_TRUE(TuqPlay(3, 3, COLOR_WHITE));
    EXPECT_EQ(name(3, 3, COLOR_BLACK, 16)[0], '\0');
    EXPECT_EQ(name(2, 2, COLOR_BLACK, 16), std::string("Sansan") + std::string(10, '\0'));
    EXPECT_EQ(TuqGetHistorySize(), 1);
}

TEST_F(Thinking, PriorMapOfASmallBoard)
{
    TuqSetBoardSize(9);
    ASSERT_TRUE(TuqPlay(4, 4, COLOR_BLACK));
    int map[19][19];
    std::memset(map, 0x55, sizeof map);
    TuqGetPriorKnowledge(map);
    int positive = 0;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            if (x >= 9 || y >= 9) {
                EXPECT_EQ(map[y][x], 0) << x << "," << y;
            } else if (map[y][x] > 0) {
                ++positive;
            }
            EXPECT_LE(map[y][x], 1000);
        }
    }
    EXPECT_GT(positive, 0);
    EXPECT_LT(map[4][4], 0) << "a stone gets no prior";
}

TEST(ThinkingWithoutEngine, FactorsNeedNoEngineAndEverythingElseIsRefused)
{
    TuqEngine* saved = TuqExchangeEngine(nullptr);
    TuqSetAmafWeightFactor(0.5f);
    TuqSetPriorWeightFactor(0.25f);
    EXPECT_EQ(AmafWeightFactor(), 0.5f);
    EXPECT_EQ(PriorWeightFactor(), 0.25f);
    TuqSetAmafWeightFactor(1.0f);
    TuqSetPriorWeightFactor(1.0f);

    TuqStartThinking(COLOR_BLACK);
    TuqStopThinking();
    EXPECT_FALSE(TuqIsThinking());
    TuqSetNumberOfThreads(2);
    TuqSetNumberOfSimulations(5);
    TuqSetMaxTime(1.0f);
    EXPECT_EQ(TuqGetBestMoveRate(), 0);
    int map[19][19];
    std::memset(map, 1, sizeof map);
    TuqGetPriorKnowledge(map);
    TuqGetTerritoryStatictics(map);
    EXPECT_EQ(map[0][0], 0x01010101);
    char buf[4] = "abc";
    TuqMakeShapeName(3, 3, COLOR_BLACK, buf, 4);
    EXPECT_STREQ(buf, "");
    TuqExchangeEngine(saved);
}

}  // namespace
