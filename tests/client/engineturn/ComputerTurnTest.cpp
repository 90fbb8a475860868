/*
 * Tests how the document runs the computer's turn, hints, analysis and candidate polling against a
 * scripted engine. The engine logs each call as a line of text and keeps the settings it was
 * given. Each test starts a game through the fixture's NewGame, sets the player kinds and state
 * flags directly, and calls one document method. It then checks the flags, the copied candidate
 * array, and the order of logged calls located with IndexOf. A fixed system supplies the tick and
 * processor counts the document reads. The last test checks the shape-name helper against the
 * engine's text.
 */
#include "EngineTurnTestUtil.h"

#include "ShapeName.h"

#include <string>

namespace {

// What was played before the turn starts.
enum class Before { Nothing, BlackMove, BlackPass, TwoPasses };

// One case: whether the game runs, the kind of each side, what was played before the turn, and
// whether a search should start.
struct TurnCase {
    const char* name;
    bool running;
    int blackKind, whiteKind;
    Before before;
    bool expectThinking;
};

TEST_F(FakeDocTest, ComputerTurnStartsOnlyForAComputerSideInARunningGame)
{
    // One pass leaves the game going, so a search still starts; after two passes no search starts.
    const TurnCase cases[] = {
        {"computer White to move", true, PLAYER_HUMAN, PLAYER_COMPUTER, Before::BlackMove, true},
        {"computer Black to move", true, PLAYER_COMPUTER, PLAYER_HUMAN, Before::Nothing, true},
        {"human to move", true, PLAYER_HUMAN, PLAYER_COMPUTER, Before::Nothing, false},
        {"game not running", false, PLAYER_HUMAN, PLAYER_COMPUTER, Before::BlackMove, false},
        {"two passes stand", true, PLAYER_COMPUTER, PLAYER_COMPUTER, Before::TwoPasses, false},
        {"one pass stands", true, PLAYER_COMPUTER, PLAYER_COMPUTER, Before::BlackPass, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame(9);
        // Moves are made between people; the kinds are set afterwards so no search starts early.
        switch (c.before) {
        case Before::Nothing:
            break;
        case Before::BlackMove:
            // Colour 2 is Black and 1 White, matching the StartThinking argument checked below.
            doc.PlayMove(2, 2, 2, -1);
            break;
        case Before::BlackPass:
            doc.PlayPass(2);
            break;
        // Black passes, then White: the game stands on two passes with Black to move again.
        case Before::TwoPasses:
            doc.PlayPass(2);
            doc.PlayPass(1);
            break;
        }
        // After nothing or two passes Black is to move; after Black's move or pass White is. The
        // test expects StartThinking 2 in the first case and StartThinking 1 in the second.
        const bool blackToMove = c.before == Before::Nothing || c.before == Before::TwoPasses;
        doc.m_blackKind = c.blackKind;
        doc.m_whiteKind = c.whiteKind;
        doc.m_gameState = c.running ? GAME_STATE_RUNNING : GAME_STATE_RECORD;
        // The clock is stopped first, so the check below shows whether StartComputerTurn itself
        // started it.
        doc.m_clockRunning = false;
        // A known tick count lets the test check the turn's start time.
        system.ticks = 4321;
        // The log is cleared so the counts below cover only StartComputerTurn.
        engine.ClearCalls();

        doc.StartComputerTurn();
        EXPECT_EQ(doc.m_computerToMove, c.expectThinking);
        EXPECT_EQ(engine.Count("StartThinking"), c.expectThinking ? 1 : 0);
        if (c.expectThinking) {
            EXPECT_EQ(engine.calls.back(), std::string("StartThinking ") + (blackToMove ? "2" : "1"));
        }
        // A running game times the turn even when nobody searches.
        EXPECT_EQ(doc.m_clockRunning, c.running);
        if (c.running) {
            // The turn starts at the tick count of the call, with its elapsed time reset to zero.
            EXPECT_EQ(doc.m_turnStart, 4321u);
            EXPECT_EQ(doc.m_turnElapsed, 0u);
        }
    }
}

// Board size and level in; the simulation count, AMAF and prior factor the engine should receive.
struct StrengthCase {
    int size;
    int level;
    int simulations;
    float amaf, prior;
};

TEST_F(FakeDocTest, TheComputersLevelReachesTheEngineBeforeItThinks)
{
    const StrengthCase cases[] = {
        {19, 17, 2000, 0.56f, 0.40f},
        {9, 17, 1000, 0.56f, 0.40f},
        {9, 15, 1000, 0.48f, 0.36f},
        {13, 24, 1500, 0.93f, 0.80f},
        {19, 25, 5000, 1.00f, 1.00f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + ", level " + std::to_string(c.level));
        // The computer takes White at the case's level; Black, the human, moves first.
        NewGame(c.size, PLAYER_HUMAN, PLAYER_COMPUTER, c.level);
        doc.SetGameRunning(true);
        EXPECT_EQ(engine.Count("StartThinking"), 0); // Black, the human, is to move
        // Black's move hands the turn to the computer, so the search starts here for White, colour
        // 1. Level 17 gives 2000 simulations on 19x19 but 1000 on 9x9.
        doc.PlayMove(3, 3, 2, -1);
        ASSERT_TRUE(doc.m_computerToMove);
        EXPECT_EQ(engine.threads, 1);
        EXPECT_EQ(engine.simulations, c.simulations);
        EXPECT_FLOAT_EQ(engine.amaf, c.amaf);
        EXPECT_FLOAT_EQ(engine.priorFactor, c.prior);
        // Every level case gets a 60-second limit and one thread.
        EXPECT_FLOAT_EQ(engine.maxTime, 60.0f);
        const int start = IndexOf("StartThinking 1");
        ASSERT_GE(start, 0);
        // The settings must be logged before StartThinking, so the search runs with them.
        EXPECT_LT(IndexOf("SetNumberOfSimulations"), start);
        EXPECT_LT(IndexOf("SetMaxTime"), start);
    }
}

TEST_F(FakeDocTest, TimeModeSearchesOnEveryProcessorForTheSecondsPerMove)
{
    // Six processors must give six search threads in time mode.
    system.processors = 6;
    doc.NewGame(19, 6.5f, 0);
    // The third argument is 1 here, where the fixture passes 0 for level mode; 12 is the seconds
    // per move, which arrive as the engine's max time.
    doc.SetPlayers(PLAYER_COMPUTER, PLAYER_HUMAN, 1, 15, 12, "", "你");
    // Black is the computer, so starting the game starts a search for colour 2 at once.
    doc.SetGameRunning(true);
    ASSERT_TRUE(doc.m_computerToMove);
    EXPECT_EQ(engine.threads, 6);
    EXPECT_EQ(engine.simulations, 1000000);
    EXPECT_FLOAT_EQ(engine.maxTime, 12.0f);
    EXPECT_EQ(engine.calls.back(), "StartThinking 2");
}

TEST_F(FakeDocTest, StoppingTheGameStopsASearchAndEndsTheQuiz)
{
    NewGame(9, PLAYER_COMPUTER, PLAYER_HUMAN);
    doc.SetGameRunning(true);
    ASSERT_TRUE(engine.thinking);
    ASSERT_TRUE(doc.m_computerToMove);
    // The quiz flag is set by hand so the test can check that stopping the game clears it.
    doc.m_quizMode = true;
    doc.SetGameRunning(false);
    EXPECT_EQ(doc.m_gameState, GAME_STATE_RECORD);
    EXPECT_FALSE(doc.m_clockRunning);
    EXPECT_FALSE(doc.m_quizMode);
    EXPECT_FALSE(engine.thinking);
    EXPECT_FALSE(doc.m_computerToMove);

    // Stopping an idle engine is not needed: the flags of a finished hint stay for the view.
    doc.m_hintThinking = true;
    engine.ClearCalls();
    // Stopping again with the engine idle must log no StopThinking and must leave the hint flag as
    // it was.
    doc.SetGameRunning(false);
    EXPECT_EQ(engine.Count("StopThinking"), 0);
    EXPECT_TRUE(doc.m_hintThinking);
}

TEST_F(FakeDocTest, StartingTheGameEndsAnAnalysis)
{
    NewGame(9);
    doc.StartAnalysis();
    ASSERT_TRUE(doc.m_analysisThinking);
    // Starting the game ends the analysis, stops the engine and starts the clock.
    doc.SetGameRunning(true);
    EXPECT_FALSE(doc.m_analysisThinking);
    EXPECT_FALSE(engine.thinking);
    EXPECT_EQ(doc.m_gameState, GAME_STATE_RUNNING);
    EXPECT_TRUE(doc.m_clockRunning);
}

TEST_F(FakeDocTest, PollCopiesTheEnginesCandidates)
{
    NewGame(9);
    engine.thinking = true;
    // Entries are x, y, playouts, win rate; the third has x -3 and y 12, which lie off the 9x9
    // board.
    engine.candidates = {{4, 4, 120, 0.55f}, {2, 6, 80, 0.5f}, {-3, 12, 10, 0.4f}};
    // The engine is marked as still thinking, so an empty result would not count as a finished
    // search.
    doc.PollCandidates();
    EXPECT_EQ(doc.m_candidates[0].x, 4);
    EXPECT_EQ(doc.m_candidates[0].y, 4);
    EXPECT_EQ(doc.m_candidates[0].playouts, 120);
    EXPECT_FLOAT_EQ(doc.m_candidates[0].winRate, 0.55f);
    EXPECT_EQ(doc.m_candidates[1].playouts, 80);
    // The engine's pass and its empty slots are no board points.
    EXPECT_EQ(doc.m_candidates[2].x, -1);
    EXPECT_EQ(doc.m_candidates[2].y, -1);
    EXPECT_EQ(doc.m_candidates[2].playouts, 10);
    EXPECT_EQ(doc.m_candidates[3].x, -1);
    EXPECT_EQ(doc.m_candidates[3].playouts, 0);
}

struct PassCase {
    const char* name;
    bool thinking;
    bool twoPasses;
    bool expectSuggestion;
};

TEST_F(FakeDocTest, AFinishedSearchWithoutCandidatesSuggestsAPass)
{
    // Only a finished search that found nothing, with no two passes standing, leaves a pass in
    // slot 0 with one playout and win rate -1.
    const PassCase cases[] = {
        {"finished, nothing found", false, false, true},
        {"still searching", true, false, false},
        {"two passes stand", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame(9);
        if (c.twoPasses) {
            doc.PlayPass(2);
            doc.PlayPass(1);
        }
        engine.candidates.clear();
        engine.thinking = c.thinking;
        doc.PollCandidates();
        if (c.expectSuggestion) {
            EXPECT_EQ(doc.m_candidates[0].x, -1);
            EXPECT_EQ(doc.m_candidates[0].y, -1);
            EXPECT_EQ(doc.m_candidates[0].playouts, 1);
            EXPECT_FLOAT_EQ(doc.m_candidates[0].winRate, -1.0f);
            // Black is to move, so the -1 also comes back unchanged as Black's rate.
            EXPECT_FLOAT_EQ(doc.GetBlackWinRate(), -1.0f);
        } else {
            EXPECT_EQ(doc.m_candidates[0].playouts, 0);
            EXPECT_FLOAT_EQ(doc.m_candidates[0].winRate, 0.0f);
        }
    }
}

TEST_F(FakeDocTest, BlackWinRateTurnsTheRateOfWhitesSearch)
{
    NewGame(9);
    engine.candidates = {{4, 4, 100, 0.75f}};
    doc.PollCandidates();
    EXPECT_FLOAT_EQ(doc.GetBlackWinRate(), 0.75f); // Black to move: the rate is Black's
    // White is now to move, so the same 0.75 counts as White's rate, and Black's rate is 1 − 0.75
    // = 0.25.
    doc.PlayMove(4, 4, 2, -1);
    EXPECT_FLOAT_EQ(doc.GetBlackWinRate(), 0.25f); // White to move
}

TEST_F(FakeDocTest, HintStopsTheEngineBeforeSettingTheTopStrength)
{
    NewGame(9);
    // Both sides are human at level 15, yet the hint searches for Black, the side to move, with
    // the level-25 settings.
    doc.StartHint();
    EXPECT_TRUE(doc.m_hintThinking);
    EXPECT_FALSE(doc.m_analysisThinking);
    EXPECT_EQ(engine.simulations, 2500); // level 25, halved on 9x9
    EXPECT_EQ(engine.calls.back(), "StartThinking 2");

    // A second hint while the first still searches.
    ASSERT_TRUE(engine.thinking);
    // Polling fills slot 0, so the reset of the candidates by the second hint can be seen.
    engine.candidates = {{4, 4, 100, 0.6f}};
    doc.PollCandidates();
    engine.ClearCalls();
    doc.StartHint();
    const int stop = IndexOf("StopThinking");
    const int threads = IndexOf("SetNumberOfThreads");
    ASSERT_GE(stop, 0);
    ASSERT_GE(threads, 0);
    // The running search must stop before the new settings go to the engine.
    EXPECT_LT(stop, threads);
    EXPECT_EQ(engine.calls.back(), "StartThinking 2");
    EXPECT_EQ(doc.m_candidates[0].playouts, 0); // reset for the new hint
}

TEST_F(FakeDocTest, HintIsRefusedDuringAnalysisAndAfterTwoPasses)
{
    NewGame(9);
    // While analysis runs, StartHint must make no engine call at all.
    doc.StartAnalysis();
    engine.ClearCalls();
    doc.StartHint();
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_FALSE(doc.m_hintThinking);

    NewGame(9);
    // Black's pass and White's pass: two passes stand, so the hint is refused here too.
    doc.PlayPass(2);
    doc.PlayPass(1);
    engine.ClearCalls();
    doc.StartHint();
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_FALSE(doc.m_hintThinking);
}

TEST_F(FakeDocTest, AnalysisSearchesOnEveryProcessorUntilStopped)
{
    // Three processors must give three threads; analysis uses 1000000 simulations and a
    // 3600-second limit.
    system.processors = 3;
    NewGame(9);
    // A picked point and a stale candidate are preset, to check that StartAnalysis clears both.
    doc.m_pickedX = doc.m_pickedY = 4;
    doc.m_candidates[0] = CCandidateMove{1, 1, 5, 0.5f};
    doc.StartAnalysis();
    EXPECT_TRUE(doc.m_analysisThinking);
    EXPECT_FALSE(doc.m_hintThinking);
    EXPECT_EQ(doc.m_pickedX, -1);
    EXPECT_EQ(doc.m_pickedY, -1);
    EXPECT_EQ(doc.m_candidates[0].playouts, 0);
    EXPECT_EQ(engine.threads, 3);
    EXPECT_EQ(engine.simulations, 1000000);
    EXPECT_FLOAT_EQ(engine.maxTime, 3600.0f);
    EXPECT_LT(IndexOf("StopThinking"), IndexOf("SetNumberOfThreads"));
    EXPECT_EQ(engine.calls.back(), "StartThinking 2");

    // Asked again while it runs: nothing changes, the candidates stay.
    engine.candidates = {{4, 4, 100, 0.6f}};
    // Polling fills slot 0 with 100 playouts, which a second StartAnalysis must leave untouched.
    doc.PollCandidates();
    engine.ClearCalls();
    doc.StartAnalysis();
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(doc.m_candidates[0].playouts, 100);

    // Any navigation ends it.
    doc.GoToStart();
    // Going to the start ends the analysis and stops the engine.
    EXPECT_FALSE(doc.m_analysisThinking);
    EXPECT_FALSE(engine.thinking);
}

TEST_F(FakeDocTest, AnalysisAfterTwoPassesOnlyClearsTheCandidates)
{
    NewGame(9);
    doc.PlayPass(2);
    doc.PlayPass(1);
    // A stale candidate is placed so the test can see StartAnalysis clear it even though no search
    // starts.
    doc.m_candidates[0] = CCandidateMove{1, 1, 5, 0.5f};
    engine.ClearCalls();
    doc.StartAnalysis();
    EXPECT_FALSE(doc.m_analysisThinking);
    EXPECT_EQ(engine.Count("StartThinking"), 0);
    EXPECT_EQ(doc.m_candidates[0].x, -1);
    EXPECT_EQ(doc.m_candidates[0].playouts, 0);
}

TEST_F(FakeDocTest, BlinkIsATriangleWaveOfOneSecond)
{
    NewGame(9);
    doc.m_hintThinking = true;
    // The hint flag and a candidate at (2, 3) make that point blink.
    doc.m_candidates[0] = CCandidateMove{2, 3, 0, 0.0f};
    // With t = ticks mod 1000, the expected values follow 255 − t/2 below 500, rounded half up,
    // and rise symmetrically after it. For example, t = 250 gives 130, t = 499 gives 5.5 → 6, and
    // t = 500 gives the minimum of 5.
    const std::pair<uint32_t, int> cases[] = {
        {0, 255}, {1, 255}, {2, 254}, {250, 130}, {499, 6}, {500, 5}, {501, 6},
        {750, 130}, {999, 255}, {1000, 255}, {4294967295u, 108}, // 295 into the wave
    };
    for (const auto& [ticks, intensity] : cases) {
        system.ticks = ticks;
        EXPECT_EQ(doc.GetHighlight(2, 3), intensity) << "ticks " << ticks;
    }
}

TEST_F(FakeDocTest, WhichPointsBlink)
{
    NewGame(9);
    // Tick 0 is the top of the wave, so any point that blinks reads 255.
    system.ticks = 0;
    for (int i = 0; i < 5; ++i)
        doc.m_candidates[i] = CCandidateMove{i, 0, 10, 0.5f};
    // The picked point (7, 7) lies apart from the five candidates on row 0.
    doc.m_pickedX = 7;
    doc.m_pickedY = 7;

    // Nothing runs: no point blinks.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc.GetHighlight(i, 0), 0);

    // A hint (or the quiz) shows candidates 0 to 2 only.
    for (bool quiz : {false, true}) {
        // A hint or the quiz alone shows the first three candidates, and never the picked point.
        doc.m_hintThinking = !quiz;
        doc.m_quizMode = quiz;
        EXPECT_EQ(doc.GetHighlight(0, 0), 255);
        EXPECT_EQ(doc.GetHighlight(2, 0), 255);
        EXPECT_EQ(doc.GetHighlight(3, 0), 0);
        EXPECT_EQ(doc.GetHighlight(4, 0), 0);
        EXPECT_EQ(doc.GetHighlight(7, 7), 0);
    }
    doc.m_hintThinking = doc.m_quizMode = false;

    // The analysis shows the picked candidate only.
    doc.m_analysisThinking = true;
    // Analysis shows only the picked point, and none of the candidates.
    EXPECT_EQ(doc.GetHighlight(7, 7), 255);
    EXPECT_EQ(doc.GetHighlight(0, 0), 0);
    // Nothing picked: no point blinks, not even one off the board.
    doc.m_pickedX = doc.m_pickedY = -1;
    // With nothing picked, querying (-1, -1) gives 0 even though it equals the picked coordinates.
    EXPECT_EQ(doc.GetHighlight(-1, -1), 0);
}

TEST_F(FakeDocTest, ShapeNameIsTheEnginesText)
{
    engine.shapeName = "kosumi";
    // The helper returns the engine's text for the point, and an empty text stays empty.
    EXPECT_EQ(GetShapeName(engine, 3, 3, 2), "kosumi");
    engine.shapeName = "";
    EXPECT_EQ(GetShapeName(engine, 3, 3, 2), "");
    // A name longer than the buffer is cut, never overrun.
    engine.shapeName = std::string(300, 'a');
    // A 300-character name comes back cut to 255 characters.
    EXPECT_EQ(GetShapeName(engine, 3, 3, 2), std::string(255, 'a'));
}

} // namespace
