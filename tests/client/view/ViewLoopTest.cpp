// The board view's tick against a scripted engine, with the clock moved by the test.
#include "ViewTestSupport.h"

#include "StringTable.h"

#include "../sound/WaveFiles.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh ViewRig; MakeView has to run before StartGame, because StartGame goes
// through rig.view to begin the game.
class ViewLoopTest : public ::testing::Test {
protected:
    ViewRig rig;

    // mainTime < 0: no time limit.
    void StartGame(int black, int white, int mainTime = -1, int period = 30, int periods = 3)
    {
        // With 6.5 as the komi, two passes on an empty board score as "W+6.5", as the
        // computer-against-computer test expects.
        rig.doc->NewGame(9, 6.5f, 0);
        rig.doc->SetPlayers(black, white, 0, 15, 10, "黑", "白");
        // A negative mainTime leaves the clock off. A mainTime of 0 with periods left starts the
        // game straight in byoyomi, which the first test relies on.
        if (mainTime >= 0) {
            rig.doc->m_header.m_clockOn = true;
            rig.doc->m_header.m_mainTime = mainTime;
            rig.doc->m_header.m_byoyomiPeriod = period;
            rig.doc->m_header.m_byoyomiPeriods = periods;
        }
        // The header's clock fields are filled before BeginGame, so the game begins with these
        // clock settings.
        rig.view->BeginGame(false);
    }
    // Compares the whole text of each box shown with the loaded string. Order and repeats do not
    // matter; one match is enough.
    bool Shown(int stringId) const
    {
        for (const auto& m : rig.messages.shown)
            if (m.text == LoadString(stringId))
                return true;
        return false;
    }
};

// Black to move with no main time and three periods of 30 s has 90 s in all, well inside the 96 s
// run here. The scripted speech follows from that: calls at 10, 20, 25 and 28 s of a period,
// "Left2" and then "Left1" as a period runs out, a count of 1 to 9 near the end of the last
// period, then "Over".
TEST_F(ViewLoopTest, ByoyomiPhrasesAndTimeOut)
{
    rig.MakeView({{"PlayReadout", 1}});
    StartGame(PLAYER_HUMAN, PLAYER_HUMAN, 0, 30, 3);
    // No phrase comes in the first second of a period.
    rig.RunFor(1000);
    EXPECT_TRUE(rig.spoken.empty());
    rig.RunFor(95000);
    const std::vector<std::string> expected = {
        "Byoyomi/10s", "Byoyomi/20s",    "Byoyomi/25s",    "Byoyomi/28s",    "Byoyomi/Left2",  "Byoyomi/10s",
        "Byoyomi/20s", "Byoyomi/25s",    "Byoyomi/28s",    "Byoyomi/Left1",  "Byoyomi/10s",    "Byoyomi/20s",
        "Byoyomi/Count1", "Byoyomi/Count2", "Byoyomi/Count3", "Byoyomi/Count4", "Byoyomi/Count5", "Byoyomi/Count6",
        "Byoyomi/Count7", "Byoyomi/Count8", "Byoyomi/Count9", "Byoyomi/Over"};
    EXPECT_EQ(rig.spoken, expected);
    // Black was to move when the last period ran out, so the result goes to White on time, with
    // one notice and no other box.
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    EXPECT_EQ(rig.doc->m_header.m_result, "W+Time");
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "黑方超时白方胜.");
    // Two people: no generated move (a pass, as scripted) is ever read.
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
}

// No PlayReadout option is given, so the read-out stays off by default.
TEST_F(ViewLoopTest, ReadOutOffSpeaksNothingAndWhiteLosesOnTime)
{
    rig.MakeView();
    StartGame(PLAYER_HUMAN, PLAYER_HUMAN, 5, 30, 0);
    // Colour 1 is White here; Black is 2 in every colour check in these tests.
    rig.engine.nextColor = 1; // White to move
    // StatusText(5) shows the seconds used on this turn, cut to whole seconds: 4.9 s reads
    // "00:04". With zero periods, the 5 s main time running out ends the game at once.
    rig.RunFor(4900);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_EQ(rig.view->StatusText(5), "00:04");
    rig.RunFor(200);
    EXPECT_EQ(rig.doc->m_header.m_result, "B+Time");
    EXPECT_TRUE(Shown(1214));
    EXPECT_TRUE(rig.spoken.empty());
}

// The clocks as the players pane was last given them.
struct ShownClocks {
    // Hold the last values pushed, so a test reads what the pane would show, not what the document
    // stores.
    CClockState black, white;
    void Watch(CQueltoView& view)
    {
        CViewPaneHooks hooks;
        // The hook keeps a pointer to this object, so it must stay alive while the view can still
        // push clocks.
        hooks.setClocks = [this](const CClockState& b, const CClockState& w) {
            black = b;
            white = w;
        };
        view.SetPaneHooks(std::move(hooks));
    }
};

// A pause charges the time spent on the move so far; the resumed turn goes on from there, so
// pausing never gives time back.
TEST_F(ViewLoopTest, PauseKeepsTheTurnsTimeAndResumeGoesOnFromIt)
{
    rig.MakeView();
    ShownClocks shown;
    shown.Watch(*rig.view);
    StartGame(PLAYER_HUMAN, PLAYER_HUMAN, 1800, 30, 3);
    rig.RunFor(39000);
    // 1800 − 39 = 1761 after 39 s of Black's first turn.
    EXPECT_EQ(shown.black.leftSeconds, 1761);

    // Pausing stops the game into record state and charges the 39 s so far to the turn.
    rig.view->OnGamePause();
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    rig.RunFor(5000);
    // A ten-minute jump of the system clock, followed by one tick, shows that the paused time is
    // not counted at all.
    rig.system.ticks += 600000;
    rig.Tick();
    EXPECT_EQ(shown.black.leftSeconds, 1761) << "paused";
    EXPECT_EQ(shown.black.usedSeconds, 39);

    // Pausing again resumes the game. The turn goes on from the 39 s already charged and does not
    // start again at zero.
    rig.view->OnGamePause();
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_EQ(shown.black.leftSeconds, 1761) << "resumed";
    rig.RunFor(10000);
    // 1761 − 10 = 1751, and the turn now reads 39 + 10 = 49 s.
    EXPECT_EQ(shown.black.leftSeconds, 1751);
    EXPECT_EQ(rig.view->StatusText(5), "00:49");
    ASSERT_TRUE(rig.view->PlayAt(2, 2, -1));
    // The move node stores the whole turn, 49 s, pause included.
    EXPECT_EQ(rig.doc->m_pCurrent->m_time, 49);
    EXPECT_EQ(shown.black.leftSeconds, 1751);

    // The time carried over belongs to the position it was paused at: stepping back and forward
    // while paused keeps it, resuming elsewhere starts a new turn.
    rig.RunFor(20000);
    // White has used 20 s; back and forward return to the same position, so the 20 s still belong
    // to it.
    rig.view->OnGamePause();
    rig.view->OnNavBack();
    rig.view->OnNavForward();
    rig.view->OnGamePause();
    rig.RunFor(1000);
    // 1800 − 20 − 1 = 1779: the carried 20 s and the second after resuming.
    EXPECT_EQ(shown.white.leftSeconds, 1779);
    rig.view->OnGamePause();
    // Stepping back to the start gives Black a new turn there. Black's 49 s are stored in the move
    // after this position, so only the new second counts: 1800 − 1 = 1799.
    rig.view->OnNavBack();
    rig.view->OnGamePause();
    rig.RunFor(1000);
    EXPECT_EQ(shown.black.leftSeconds, 1799);
}

// Once a game has stopped the record shows the times it holds: the last turn's seconds are not
// charged to whoever is to move at each position browsed.
TEST_F(ViewLoopTest, StoppedGameShowsOnlyTheRecordsTimes)
{
    rig.MakeView();
    ShownClocks shown;
    shown.Watch(*rig.view);
    StartGame(PLAYER_HUMAN, PLAYER_HUMAN, 1800, 30, 3);
    rig.RunFor(10000);
    ASSERT_TRUE(rig.view->PlayAt(2, 2, -1));
    rig.RunFor(40000);
    EXPECT_EQ(shown.white.usedSeconds, 40);
    // White was to move, so White's resignation gives "B+Resign". White's 40 unrecorded seconds
    // are dropped, and Black shows the 10 s stored with the move.
    rig.view->OnGameResign();
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    EXPECT_EQ(rig.doc->m_header.m_result, "B+Resign");
    EXPECT_EQ(shown.white.usedSeconds, 0);
    EXPECT_EQ(shown.black.usedSeconds, 10);

    // At the first node nothing has been played, so both clocks read from an empty record. Later
    // ticks charge nothing and the turn status is blank.
    rig.view->OnNavFirst();
    EXPECT_EQ(shown.black.usedSeconds, 0);
    EXPECT_EQ(shown.black.leftSeconds, 1800);
    EXPECT_EQ(shown.white.usedSeconds, 0);
    rig.RunFor(1000);
    EXPECT_EQ(shown.black.usedSeconds, 0);
    EXPECT_EQ(rig.view->StatusText(5), "");

    // A move added to the record after the game carries no time of the game's last turn.
    rig.view->SetEditMode(2);
    rig.view->OnNavLast();
    // Edit mode 2 adds moves to the stopped record, and such a move stores 0 s.
    ASSERT_TRUE(rig.view->PlayAt(6, 6, -1));
    EXPECT_EQ(rig.doc->m_pCurrent->m_time, 0);
}

TEST_F(ViewLoopTest, ComputerMoveIsCollectedOnlyAfterTwoSecondsAndSilence)
{
    rig.MakeView();
    // finishOnStart makes the move ready at once. The view still holds it until 2 s have passed.
    rig.engine.finishOnStart = true;
    rig.engine.generatedX = 2;
    rig.engine.generatedY = 3;
    rig.engine.generatedPass = false;
    StartGame(PLAYER_COMPUTER, PLAYER_HUMAN);
    rig.RunFor(1950);
    EXPECT_EQ(rig.engine.GetBoardColor(2, 3), 0);
    // Still talking at 2 s: the move waits for the speech to end.
    for (int i = 0; i < 30; ++i)
        rig.view->Speaker()->QueuePhrase(0, "Hello");
    rig.Tick();
    rig.RunFor(1000);
    EXPECT_EQ(rig.engine.GetBoardColor(2, 3), 0);
    EXPECT_TRUE(rig.view->Speaker()->IsSpeaking());
    rig.RunFor(1000);
    EXPECT_FALSE(rig.view->Speaker()->IsSpeaking());
    // About 4 s in, speech has ended and Black's stone (colour 2) is on the board as move 1.
    EXPECT_EQ(rig.engine.GetBoardColor(2, 3), 2);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
}

TEST_F(ViewLoopTest, ThinkingEngineIsNotRead)
{
    rig.MakeView();
    rig.engine.generatedX = 2;
    rig.engine.generatedY = 3;
    rig.engine.generatedPass = false;
    StartGame(PLAYER_COMPUTER, PLAYER_HUMAN);
    // While the engine reports thinking, its move is not read, however long the turn has lasted.
    rig.engine.thinking = true;
    rig.RunFor(5000);
    EXPECT_EQ(rig.engine.GetBoardColor(2, 3), 0);
    rig.engine.thinking = false;
    // One tick after thinking stops is enough to collect the move.
    rig.Tick();
    EXPECT_EQ(rig.engine.GetBoardColor(2, 3), 2);
}

TEST_F(ViewLoopTest, RefusedMoveRestartsTheTurnOnceThenPasses)
{
    QTemporaryDir dir;
    rig.waveFolder = dir.path() + "/Wav/";
    // A real Stone1.wav lets audioLog record each stone sound that is played.
    ASSERT_TRUE(wavetest::WriteFile(rig.waveFolder + "Stone1.wav", wavetest::PcmWave(200)));
    rig.recordSound = true;
    rig.MakeView();
    ASSERT_TRUE(rig.audioLog);
    rig.engine.finishOnStart = true;
    rig.engine.generatedX = 4;
    rig.engine.generatedY = 4;
    rig.engine.generatedPass = false;
    // The engine keeps offering (4, 4), which IsLegal refuses.
    rig.engine.illegalPoints.insert({4, 4});
    StartGame(PLAYER_COMPUTER, PLAYER_HUMAN);
    const int starts = rig.engine.Count("StartThinking");
    // The first refusal at 2 s starts one more thinking turn and plays nothing.
    rig.RunFor(2000);
    EXPECT_EQ(rig.engine.Count("StartThinking"), starts + 1);
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    // Not read again on every tick: the new turn waits its two seconds.
    rig.RunFor(1500);
    EXPECT_EQ(rig.engine.Count("StartThinking"), starts + 1);
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    // The second refusal, 2 s into the new turn, becomes Black's pass, with the pass notice 1210.
    rig.RunFor(500);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    EXPECT_TRUE(rig.doc->m_pCurrent->IsPass());
    EXPECT_EQ(rig.doc->m_pCurrent->m_colour, 2);
    EXPECT_TRUE(Shown(1210));
    // No stone was heard for a move that was never made.
    EXPECT_TRUE(rig.audioLog->plays.empty());
    // The person's accepted move is heard once.
    ASSERT_TRUE(rig.view->PlayAt(2, 2, -1));
    // The person's move plays exactly one stone sound, so sounds follow accepted moves only.
    EXPECT_EQ(rig.audioLog->plays.size(), 1u);
}

TEST_F(ViewLoopTest, DeclinedResignationPlaysTheMoveAndIgnoresTheNextEight)
{
    rig.MakeView();
    rig.engine.finishOnStart = true;
    rig.engine.generatedX = 2;
    rig.engine.generatedY = 2;
    rig.engine.generatedPass = false;
    rig.engine.generatedResign = true;
    // The answer is given for the resignation question, string 1274.
    rig.messages.answers = {IDNO};
    StartGame(PLAYER_COMPUTER, PLAYER_HUMAN);
    rig.RunFor(2000);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, LoadString(1274));
    EXPECT_EQ(rig.engine.GetBoardColor(2, 2), 2);
    // After a declined resignation, the generated move is still played and the next eight
    // resignations are ignored.
    EXPECT_EQ(rig.view->m_resignIgnoreCount, 8);
    EXPECT_FALSE(rig.view->m_resignQuestionOpen);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
}

TEST_F(ViewLoopTest, AcceptedResignationEndsTheGame)
{
    struct Case {
        bool chord;
        const char* result;
        const char* message;
    };
    // Without r.chord, Black's resignation is booked ("W+Resign"). With r.chord set, the same
    // accepted resignation is booked to White ("B+Resign").
    for (const Case& c : {Case{false, "W+Resign", "黑方投降白方胜."}, Case{true, "B+Resign", "白方投降黑方胜."}}) {
        ViewRig r;
        r.MakeView();
        r.engine.finishOnStart = true;
        r.engine.generatedPass = false;
        r.engine.generatedResign = true;
        r.doc->NewGame(9, 6.5f, 0);
        r.doc->SetPlayers(PLAYER_COMPUTER, PLAYER_HUMAN, 0, 15, 10, "", "");
        r.view->BeginGame(false);
        r.chord = c.chord;
        r.messages.answers = {IDYES};
        r.RunFor(2000);
        EXPECT_EQ(r.doc->m_header.m_result, c.result);
        EXPECT_EQ(r.doc->m_gameState, GAME_STATE_RECORD);
        // Two boxes: the question first, then the result notice.
        ASSERT_EQ(r.messages.shown.size(), 2u);
        EXPECT_EQ(r.messages.shown[1].text, c.message);
    }
    // These string-table entries are pinned to their exact texts.
    EXPECT_EQ(LoadString(1212), "白方投降黑方胜.");
    EXPECT_EQ(LoadString(1222), "不贴目对局");
}

TEST_F(ViewLoopTest, ComputerAgainstComputerEndsOnTwoPassesWithoutAQuestion)
{
    rig.MakeView();
    rig.engine.finishOnStart = true;
    rig.engine.generatedPass = true;
    StartGame(PLAYER_COMPUTER, PLAYER_COMPUTER);
    // Each computer pass waits its 2 s: one pass by 2 s, the second by 4 s.
    rig.RunFor(2000);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    rig.RunFor(2000);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    // With no person playing, there is neither a dead-stones question nor the pause before it,
    // only the score notice.
    EXPECT_TRUE(rig.pauses.empty());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, rig.doc->GetScoreText() + ".");
    EXPECT_EQ(rig.doc->m_header.m_result, "W+6.5");
}

TEST_F(ViewLoopTest, PersonAndComputerPassAskAboutDeadStonesAfterThePause)
{
    struct Case {
        int answer;
        GameState state;
        int moves;
    };
    for (const Case& c : {Case{IDYES, GAME_STATE_RECORD, 2}, Case{IDNO, GAME_STATE_RUNNING, 0}}) {
        ViewRig r;
        r.MakeView();
        r.engine.finishOnStart = true;
        r.engine.generatedPass = true;
        r.doc->NewGame(9, 6.5f, 0);
        r.doc->SetPlayers(PLAYER_HUMAN, PLAYER_COMPUTER, 0, 15, 10, "", "");
        r.view->BeginGame(false);
        // The answers go in order: OK for the pass notice, the test's answer for the dead-stones
        // question (1273), and OK for the score.
        r.messages.answers = {IDOK, c.answer, IDOK};
        r.view->OnGamePass();
        r.RunFor(2000);
        ASSERT_GE(r.messages.shown.size(), 2u);
        EXPECT_EQ(r.messages.shown[0].text, LoadString(1210));
        EXPECT_EQ(r.messages.shown[1].text, LoadString(1273));
        // A single 3000 ms pause comes between the computer's pass and the question.
        EXPECT_EQ(r.pauses, std::vector<int>{3000});
        EXPECT_EQ(r.doc->m_gameState, c.state);
        // On yes the two passes stand and the game ends. On no both passes are taken back and the
        // game runs on from move 0.
        EXPECT_EQ(r.doc->m_moveNumber, c.moves);
        // Agreed: the estimate stays on the board with the score; declined: it is cleared.
        EXPECT_EQ(r.doc->m_territoryShown, c.answer == IDYES);
    }
}

TEST_F(ViewLoopTest, AutoReplayClampsTheSpeedAndStoresIt)
{
    rig.MakeView();
    // A speed of 12 is above the range and is clamped to 10, which gives a period of 750 ms.
    rig.view->m_replaySpeed = 12;
    rig.doc->NewGame(9, 6.5f, 0);
    rig.doc->m_gameState = GAME_STATE_RECORD;
    rig.doc->PlayMove(2, 2, 2, -1);
    rig.doc->PlayMove(6, 6, 1, -1);
    rig.doc->GoToStart();
    // Starting the replay steps to move 1 at once.
    rig.view->StartAutoReplay();
    EXPECT_EQ(rig.view->ReplayPeriodMs(), 750);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    // Timer 1 plays the last move, and the replay stops at the end of the line.
    rig.view->OnTimer(1);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
    EXPECT_FALSE(rig.view->m_autoReplay);
    // Destroying the view writes the clamped speed back to the profile.
    rig.view.reset();
    EXPECT_EQ(rig.profile.GetInt("Options", "ReplaySpeed", -1), 10);
}

// A damaged profile value reads as its default, so what the window shows and what is written
// back agree; values in range are kept.
TEST_F(ViewLoopTest, OptionsOutsideTheirRangeReadAsTheirDefaults)
{
    struct Case {
        const char* key;
        int stored;
        int read;
    };
    // Each row is one stored value and what it must read as. For example, StoneSoundType 6 reads
    // as 0 while 5 is kept, and ReadoutType −1 reads as its default of 1.
    const Case cases[] = {
        {"ThemeType", -5, 0},      {"ThemeType", 4, 0},        {"ThemeType", 3, 3},
        {"ShowCoordinates", 7, 1}, {"ShowCoordinates", 0, 0},  {"CoordinatesType", 7, 0},
        {"CoordinatesType", 1, 1}, {"ReplaySpeed", 99999, 5},  {"ReplaySpeed", -1, 5},
        {"ReplaySpeed", 10, 10},   {"PlayStoneSound", 2, 1},   {"StoneSoundType", 6, 0},
        {"StoneSoundType", 5, 5},  {"PlayVoice", -1, 0},       {"VoiceType", 2, 0},
        {"VoiceType", 1, 1},       {"PlayReadout", 3, 0},      {"ReadoutType", -1, 1},
        {"ReadoutType", 0, 0},     {"ShowMoveNumber", 9, 0},   {"ShowHotspots", -2, 0},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so only the one key differs from the defaults.
        ViewRig one;
        one.MakeView({{c.key, c.stored}});
        const CQueltoView& v = *one.view;
        const std::pair<const char*, int> shown[] = {
            {"ThemeType", v.m_theme},
            {"ShowCoordinates", v.m_showCoordinates},
            {"CoordinatesType", v.m_coordinateStyle},
            {"ReplaySpeed", v.m_replaySpeed},
            {"PlayStoneSound", v.m_stoneSoundOn},
            {"StoneSoundType", v.m_stoneSound},
            {"PlayVoice", v.m_voiceOn},
            {"VoiceType", v.m_voice},
            {"PlayReadout", v.m_readoutOn},
            {"ReadoutType", v.m_readoutVoice},
            {"ShowMoveNumber", v.m_showMoveNumbers},
            {"ShowHotspots", v.m_showHotspots},
        };
        for (const auto& [key, value] : shown) {
            if (std::string(key) == c.key) {
                EXPECT_EQ(value, c.read) << c.key << "=" << c.stored;
            }
        }
        one.view.reset();
        // The −100 default tells "never written" apart from every value in the table.
        EXPECT_EQ(one.profile.GetInt("Options", c.key, -100), c.read) << c.key << "=" << c.stored;
    }
}

TEST_F(ViewLoopTest, OptionsDefaultsAreWrittenBack)
{
    rig.MakeView();
    rig.view.reset();
    // Reading from an empty profile, every option is written back at these defaults when the view
    // is destroyed.
    const std::pair<const char*, int> expected[] = {
        {"ThemeType", 0},    {"ShowCoordinates", 1}, {"CoordinatesType", 0}, {"ReplaySpeed", 5},
        {"PlayStoneSound", 1}, {"StoneSoundType", 0}, {"PlayVoice", 0},      {"VoiceType", 0},
        {"PlayReadout", 0},  {"ReadoutType", 1},     {"ShowMoveNumber", 0},  {"ShowHotspots", 0}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(rig.profile.GetInt("Options", key, -1), value) << key;
}

} // namespace

namespace {

// Runs the view's ticks while a box is showing, as a modal loop does.
class TickingMessages final : public IMessageBox {
public:
    // Runs inside Show before the answer is returned, just as ticks run while a modal box is open.
    std::function<void()> whileShowing;
    std::vector<std::string> shown;
    int Show(const std::string& text, unsigned style) override
    {
        shown.push_back(text);
        if (whileShowing)
            whileShowing();
        // Resignation questions are declined; other yes/no boxes get yes, and notices get OK.
        if (text == LoadString(1274))
            return IDNO;
        return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
    }
};

TEST(ViewReentryTest, TicksInsideBoxesChangeNothingUntilTheyClose)
{
    ViewRig rig;
    TickingMessages boxes;
    rig.MakeView();
    rig.engine.finishOnStart = true;
    rig.engine.generatedX = 3;
    rig.engine.generatedY = 3;
    rig.engine.generatedPass = false;
    rig.engine.generatedResign = true;
    rig.doc->NewGame(9, 6.5f, 0);
    rig.doc->SetPlayers(PLAYER_COMPUTER, PLAYER_HUMAN, 0, 15, 10, "", "");
    // The boxes are installed before the game begins, so the resignation question goes through
    // them.
    rig.view->SetMessageBox(&boxes);
    rig.view->BeginGame(false);
    int movesSeenInside = -1;
    bool questionOpenInside = false;
    boxes.whileShowing = [&] {
        questionOpenInside = rig.view->m_resignQuestionOpen;
        // 60 ticks are the three seconds of the comment below, 50 ms each.
        for (int i = 0; i < 60; ++i)
            rig.Tick();
        movesSeenInside = rig.doc->m_moveNumber;
    };
    rig.RunFor(2000);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(questionOpenInside);
    // Three seconds of ticks inside the question: the resigning move was not collected twice.
    EXPECT_EQ(movesSeenInside, 0);
    // Once the box closes, the declined resignation's move is played exactly once, and the
    // question flag is clear again.
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    EXPECT_EQ(rig.engine.GetBoardColor(3, 3), 2);
    EXPECT_FALSE(rig.view->m_resignQuestionOpen);
}

} // namespace

namespace {

// The new-game command: the dialog's remembered choices become the new game, which starts at once.
TEST(ViewNewGameTest, DialogChoicesStartTheGame)
{
    ViewRig rig;
    // BlackPlayer 0 reads as a person and WhitePlayer 1 as the computer, as the checks below
    // confirm.
    rig.profile.SetInt("NewGame", "SizeIndex", 2);       // 9x9
    rig.profile.SetInt("NewGame", "HandicapIndex", 3);   // three stones
    rig.profile.SetInt("NewGame", "BlackPlayer", 0);
    rig.profile.SetInt("NewGame", "WhitePlayer", 1);
    rig.MakeView();
    bool accepted = false;
    // The single shot runs once the dialog's own event loop is going, because OnGameNew blocks
    // until the dialog closes.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            accepted = true;
            dialog->accept();
        }
    });
    rig.view->OnGameNew();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(rig.doc->m_header.m_boardSize, 9);
    EXPECT_EQ(rig.doc->m_header.m_handicap, 3);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_EQ(rig.doc->m_blackKind, PLAYER_HUMAN);
    EXPECT_EQ(rig.doc->m_whiteKind, PLAYER_COMPUTER);
}

// Cancel leaves the record as it was.
TEST(ViewNewGameTest, CancelChangesNothing)
{
    ViewRig rig;
    rig.MakeView();
    // A 13×13 record, so a 9×9 default from the dialog would show if cancel were not honoured.
    rig.doc->NewGame(13, 6.5f, 0);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    rig.view->OnGameNew();
    EXPECT_EQ(rig.doc->m_header.m_boardSize, 13);
    // Cancelling leaves the game unstarted as well as the board size unchanged.
    EXPECT_NE(rig.doc->m_gameState, GAME_STATE_RUNNING);
}

} // namespace
