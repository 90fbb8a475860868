/*
 * A widget that shows the board and drives play from the window side. A steady tick timer measures
 * the running turn, polls the engine's candidates and collects a computer move once the engine has
 * finished thinking and the speaker is silent; a second timer steps an automatic replay. Moves,
 * passes, resignations, time-outs and quizzes go through the shared document, and their results go
 * out as sound, read-out, message boxes, status texts and the frame's panes through hooks the
 * application sets. Every change reaches the screen by recomposing only the changed points in the
 * renderer's image, which paintEvent copies. Options and rating are read in the constructor and
 * written back in the destructor.
 */
#include "QueltoView.h"

#include "GameSettings.h"

#include "CommandIds.h"
#include "DocumentHost.h"
#include "Engine.h"
#include "GameSettings.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "Profile.h"
#include "QueltoDoc.h"
#include "QueltoNode.h"
#include "ShapeName.h"
#include "Speaker.h"
#include "StringTable.h"
#include "SxAudio.h"
#include "System.h"
#include "TextHelpers.h"
#include "UiText.h"
#include "WaveNames.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

// The profile section that holds every key ReadOptions reads and WriteOptions writes.
const char* const kOptions = "Options";

// An option as stored when it lies in 0..last, else its default: a damaged profile then shows
// and writes back what the window does.
int ReadOption(const IProfile& profile, const char* key, int defaultValue, int last)
{
    // Example: a stored ThemeType of 7 with last 3 gives the default 0, and WriteOptions at
    // destruction stores that 0 back.
    const int value = profile.GetInt(kOptions, key, defaultValue);
    return value >= 0 && value <= last ? value : defaultValue;
}

constexpr int IDS_SCORE_END = 1209;
constexpr int IDS_COMPUTER_PASSED = 1210;
constexpr int IDS_BLACK_RESIGNED = 1211;
constexpr int IDS_WHITE_RESIGNED = 1212;
constexpr int IDS_BLACK_TIME = 1213;
constexpr int IDS_WHITE_TIME = 1214;
constexpr int IDS_QUIZ_END = 1216;
constexpr int IDS_KIND_EVEN = 1221;
constexpr int IDS_KIND_NO_KOMI = 1222;
constexpr int IDS_KIND_HANDICAP = 1223;
constexpr int IDS_KOMI_ZERO = 1224;
constexpr int IDS_KOMI_HALF = 1231;
constexpr int IDS_KOMI_WHOLE = 1232;
constexpr int IDS_KOMI_WHOLE_HALF = 1233;
constexpr int IDS_KOMI_MINUS_HALF = 1234;
constexpr int IDS_KOMI_MINUS_WHOLE = 1235;
constexpr int IDS_KOMI_MINUS_WHOLE_HALF = 1236;
constexpr int IDS_MOVE_NUMBER = 1237;
constexpr int IDS_AGREE_DEAD_STONES = 1273;
constexpr int IDS_ACCEPT_RESIGNATION = 1274;
constexpr int IDS_VERSION = 111;

// Indexed by replay speed 0..10, in milliseconds between replay steps: speed 5 gives 2000, and
// speed 10 gives 750.
constexpr int kReplayPeriods[11] = {5000, 4000, 3500, 3000, 2500, 2000, 1750, 1500, 1250, 1000, 750};
// The highlight on screen moves toward the document's by at most this much a refresh.
constexpr int kHighlightStep = 16;
constexpr int kTerritoryThreshold = 300;

// Sorts a territory estimate into 2 above 300, 1 below -300 and 0 otherwise, so 450 gives 2, -450
// gives 1, and exactly 300 gives 0.
int TerritoryClass(int value) { return value > kTerritoryThreshold ? 2 : value < -kTerritoryThreshold ? 1 : 0; }

// True only when the version string is non-empty and begins with 'J'; this sets the default for
// both voice and read-out.
bool SpokenFeaturesDefault()
{
    const std::string version = LoadString(IDS_VERSION);
    return !version.empty() && version[0] == 'J';
}

} // namespace

// The clamp keeps any stored speed inside the table: 14 reads index 10 (750 ms), and -3 reads
// index 0 (5000 ms).
int CQueltoView::ReplayPeriodForSpeed(int speed) { return kReplayPeriods[std::clamp(speed, 0, 10)]; }

// The rating takes the given system, or else the document's; m_services.system is filled with the
// same fallback below, so Now() and the rating share one clock.
CQueltoView::CQueltoView(CQueltoViewServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_doc(*m_services.doc),
      m_rating(*m_services.profile, m_services.system ? *m_services.system : *m_doc.Services().system)
{
    setObjectName(QStringLiteral("QueltoView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Never narrower than the smallest board layout, so the panes give way before the board is cut.
    setMinimumSize(kMinClientSide, kMinClientSide);
    // The hover follows the mouse with no button held.
    setMouseTracking(true);
    if (!m_services.system)
        m_services.system = m_doc.Services().system;
    // The minimum until the first resize reports the real client size; OnSize compares against
    // these to skip a layout that would change nothing.
    m_renderer.clientWidth = kMinClientSide;
    m_renderer.clientHeight = kMinClientSide;
    // The speaker is given the raw audio pointer, so the destructor resets the speaker before the
    // audio.
    m_audio = std::make_unique<CSxAudio>();
    m_speaker = std::make_unique<CSpeaker>(m_audio.get(), m_services.waveFolder);
    ReadOptions();
    m_rating.Load();
}

CQueltoView::~CQueltoView()
{
    // Options go back to the profile even when unchanged, so any value that ReadOption replaced
    // with its default is corrected in the profile.
    WriteOptions();
    m_rating.Save();
    // A search still running is left to end with the process.
    m_speaker.reset();
    m_audio.reset();
}

void CQueltoView::ReadOptions()
{
    IProfile& p = *m_services.profile;
    const int spoken = SpokenFeaturesDefault() ? 1 : 0;
    m_theme = ReadOption(p, "ThemeType", 0, 3);
    m_showCoordinates = ReadOption(p, "ShowCoordinates", 1, 1) != 0;
    m_coordinateStyle = ReadOption(p, "CoordinatesType", 0, 1);
    m_replaySpeed = ReadOption(p, "ReplaySpeed", 5, 10);
    m_stoneSoundOn = ReadOption(p, "PlayStoneSound", 1, 1) != 0;
    m_stoneSound = ReadOption(p, "StoneSoundType", 0, 5);
    m_voiceOn = ReadOption(p, "PlayVoice", spoken, 1) != 0;
    m_voice = ReadOption(p, "VoiceType", 0, 1);
    m_readoutOn = ReadOption(p, "PlayReadout", spoken, 1) != 0;
    m_readoutVoice = ReadOption(p, "ReadoutType", 1, 1);
    m_showMoveNumbers = ReadOption(p, "ShowMoveNumber", 0, 1) != 0;
    m_showHotspots = ReadOption(p, "ShowHotspots", 0, 1) != 0;
}

void CQueltoView::WriteOptions() const
{
    IProfile& p = *m_services.profile;
    p.SetInt(kOptions, "ThemeType", m_theme);
    p.SetInt(kOptions, "ShowCoordinates", m_showCoordinates ? 1 : 0);
    p.SetInt(kOptions, "CoordinatesType", m_coordinateStyle);
    p.SetInt(kOptions, "ReplaySpeed", m_replaySpeed);
    p.SetInt(kOptions, "PlayStoneSound", m_stoneSoundOn ? 1 : 0);
    p.SetInt(kOptions, "StoneSoundType", m_stoneSound);
    p.SetInt(kOptions, "PlayVoice", m_voiceOn ? 1 : 0);
    p.SetInt(kOptions, "VoiceType", m_voice);
    p.SetInt(kOptions, "PlayReadout", m_readoutOn ? 1 : 0);
    p.SetInt(kOptions, "ReadoutType", m_readoutVoice);
    p.SetInt(kOptions, "ShowMoveNumber", m_showMoveNumbers ? 1 : 0);
    p.SetInt(kOptions, "ShowHotspots", m_showHotspots ? 1 : 0);
}

// Opens the device from the audio-output factory, or with null when there is none. A layout is
// done here only if ApplyRendererSettings did not already make one, because it lays out only when
// a setting differs from the renderer's.
bool CQueltoView::OnCreate()
{
    // Without a device the program runs silent.
    m_audio->OpenDevice(m_services.audioOutput ? m_services.audioOutput() : nullptr);
    ApplyRendererSettings();
    if (m_renderer.frontImage.IsNull()) {
        m_renderer.Layout();
        ++m_layouts;
    }
    // Timer 0 is the steady tick; the guard keeps a second OnCreate from starting another one.
    if (!m_timer0)
        m_timer0 = startTimer(kTickMs, Qt::PreciseTimer);
    return true;
}

// Stops both timers and marks them 0, which timerEvent then never matches.
void CQueltoView::OnDestroy()
{
    if (m_timer0)
        killTimer(m_timer0);
    m_timer0 = 0;
    StopAutoReplay();
}

void CQueltoView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window system's own show events (the window coming back from being minimised) leave
    // the tab the user chose at the front.
    if (!event->spontaneous())
        PaneRule();
}

// Edit mode 1 brings the analysis pane forward; any other mode raises the players or history tab.
void CQueltoView::PaneRule()
{
    CMainFrame* frame = m_services.frame;
    if (!frame)
        return;
    if (m_editMode == 1) {
        if (QDockWidget* pane = frame->AnalysisPane())
            frame->ShowPane(pane, true);
    } else {
        frame->RaisePlayersOrHistoryTab();
    }
}

void CQueltoView::OnUpdate()
{
    if (m_panes.updatePlayerNames)
        m_panes.updatePlayerNames();
    RefreshAll();
}

void CQueltoView::UpdateHotspots()
{
    // Hotspots are off in a rated game whatever the option says. The grid is zeroed before the
    // engine fills it, so turning them off leaves no old marks.
    m_doc.m_hotspotsOn = !m_ratedGame && m_showHotspots;
    for (auto& row : m_doc.m_hotspot)
        std::fill(std::begin(row), std::end(row), 0);
    if (m_doc.m_hotspotsOn)
        m_doc.Services().engine->GetPriorKnowledge(m_doc.m_hotspot);
}

void CQueltoView::OnInitialUpdate()
{
    OnUpdate();
    PaneRule();
    UpdateHotspots();
}

// Without a system the tick count is 0, so the turn's elapsed time stays 0.
uint32_t CQueltoView::Now() const { return m_services.system ? m_services.system->GetTickCount() : 0; }

void CQueltoView::timerEvent(QTimerEvent* event)
{
    // A stored id of 0 means that timer is not running, so it is never taken as a match.
    if (event->timerId() == m_timer0 && m_timer0)
        OnTimer(0);
    else if (event->timerId() == m_timer1 && m_timer1)
        OnTimer(1);
    else
        QWidget::timerEvent(event);
}

// Runs for both timers: the turn time and the engine polling happen on every tick, the analysis
// pane is updated only by timer 0, and the replay steps only on timer 1. The board is refreshed
// after every tick.
void CQueltoView::OnTimer(int timer)
{
    IEngine& engine = *m_doc.Services().engine;
    if (m_doc.m_gameState == GAME_STATE_RUNNING && m_doc.m_clockRunning)
        m_doc.m_turnElapsed = Now() - m_doc.m_turnStart;
    if (!m_doc.m_quizMode && (m_doc.m_hintThinking || m_doc.m_analysisThinking))
        m_doc.PollCandidates();
    m_speaker->PumpSpeech();
    // While the resignation question is open its answer decides what happens next.
    if (m_resignQuestionOpen)
        return;
    if (timer == 0) {
        if (m_doc.m_gameState != GAME_STATE_RUNNING)
            m_doc.m_hintThinking = false;
        if (m_panes.updateAnalysis)
            m_panes.updateAnalysis(m_editMode == 1);
    }
    if (m_doc.m_gameState == GAME_STATE_RUNNING) {
        UpdateClocks();
        // A computer move is collected only when the engine has stopped thinking, the turn has
        // lasted at least kCollectAfterMs, and the speaker has gone quiet, so a spoken phrase
        // finishes before the stone appears. Otherwise the time limit is checked, whichever side
        // is to move.
        if (m_doc.m_gameState == GAME_STATE_RUNNING && m_doc.m_computerToMove && !engine.IsThinking() &&
            m_doc.m_turnElapsed >= static_cast<uint32_t>(kCollectAfterMs) && !m_speaker->IsSpeaking())
            CollectComputerMove();
        else
            CheckTimeOut();
    } else if (timer == 1 && m_autoReplay) {
        AutoReplayStep();
    }
    RefreshBoard();
}

void CQueltoView::BeginTurnClock()
{
    m_doc.m_turnStart = Now();
    m_doc.m_turnElapsed = 0;
    m_doc.m_clockRunning = true;
}

// In quiz mode the tick plays the record's next move. A resignation that is refused falls through,
// and the move read with it is handled like any other.
void CQueltoView::CollectComputerMove()
{
    if (m_doc.m_quizMode) {
        QuizStep();
        return;
    }
    IEngine& engine = *m_doc.Services().engine;
    int x = -1, y = -1;
    bool pass = false, resign = false;
    engine.ReadGeneratedMove(x, y, pass, resign);
    const int rate = engine.GetBestMoveRate();
    if (resign && OnComputerResigns()) {
        EndGame(1);
        return;
    }
    if (pass) {
        m_refusedComputerMoves = 0;
        OnComputerPasses();
        return;
    }
    if (PlayAt(x, y, rate)) {
        m_refusedComputerMoves = 0;
        return;
    }
    // The document refused the move: think once more, and pass if that is refused too.
    if (m_refusedComputerMoves++ == 0) {
        m_doc.StartComputerTurn();
    } else {
        m_refusedComputerMoves = 0;
        OnComputerPasses();
    }
}

// Projects the clock of the side to move (2 is Black) after e more seconds, on a copy, so the
// document's clocks are left unchanged. Example: 10 s left, e = 25, three periods of 30 s gives
// -15, then 15 with two periods left, now in byoyomi. With 5 s left, e = 70 and two periods of 30
// s, the time becomes -65, then -35, then -5; no periods remain, so it becomes 0 and is out of
// byoyomi.
CClockState CQueltoView::ProjectClock(int e) const
{
    const int next = m_doc.Services().engine->GetNextColor();
    CClockState c = next == 2 ? m_doc.m_blackClock : m_doc.m_whiteClock;
    c.usedSeconds += e;
    if (c.timerOn) {
        c.leftSeconds -= e;
        // "< 1" sends a clock at exactly 0 into its next period too.
        if (c.leftSeconds < 1) {
            while (c.periodsLeft > 0) {
                c.leftSeconds += c.periodSeconds;
                --c.periodsLeft;
                c.inByoyomi = true;
                if (c.leftSeconds > 0)
                    break;
            }
        }
        if (c.leftSeconds < 0) {
            c.leftSeconds = 0;
            c.inByoyomi = false;
        }
    }
    return c;
}

// A byoyomi count is spoken only when e has passed the last second spoken, so at most one phrase
// is spoken per second. BeginGame sets that second back to 0. Status slot 5 holds the turn time
// only while a game runs.
void CQueltoView::UpdateClocks()
{
    // Only a game in hand adds its turn's time: a stopped game's record shows what it holds.
    const int e = static_cast<int>(m_doc.ShownTurnMs() / 1000);
    CClockState black = m_doc.m_blackClock, white = m_doc.m_whiteClock;
    const CClockState moving = ProjectClock(e);
    if (m_doc.Services().engine->GetNextColor() == 2)
        black = moving;
    else
        white = moving;
    if (moving.inByoyomi && e > m_lastSpokenSecond && m_doc.m_gameState == GAME_STATE_RUNNING)
        SpeakByoyomiCount(moving);
    if (m_panes.setClocks)
        m_panes.setClocks(black, white);
    const QString time =
        m_doc.m_gameState == GAME_STATE_RUNNING ? QString::fromStdString(FormatSeconds(e)) : QString();
    m_statusText[5] = time;
    if (m_services.frame)
        m_services.frame->SetIndicatorText(ID_INDICATOR_TIME, time);
    m_lastSpokenSecond = e;
}

void CQueltoView::SpeakByoyomiCount(const CClockState& clock)
{
    const std::string phrase = wave_names::ByoyomiPhrase(clock.leftSeconds, clock.periodSeconds, clock.periodsLeft,
                                                         m_doc.m_header.m_byoyomiPeriods);
    // An empty phrase means this second has nothing to announce.
    if (!phrase.empty())
        SpeakPhrase(QString::fromStdString(phrase));
}

void CQueltoView::SpeakPhrase(const QString& phrase)
{
    if (m_readoutOn)
        m_speaker->QueuePhrase(m_readoutVoice,
                               QString::fromStdString(wave_names::ByoyomiPhraseName(phrase.toStdString())));
}

// Uses the running turn's elapsed time. The game is lost on time only when the timer is on and no
// period is left to lift the projected time above 0; EndGame then takes the side to move as the
// loser.
void CQueltoView::CheckTimeOut()
{
    const CClockState c = ProjectClock(static_cast<int>(m_doc.m_turnElapsed / 1000));
    if (c.timerOn && c.leftSeconds == 0)
        EndGame(2);
}

// The game is set running with its clock stopped, and any analysis search is stopped before the
// first turn asks the engine to think. The resignation, refusal and spoken-second counters start
// over for each game.
void CQueltoView::BeginGame(bool rated)
{
    if ((m_doc.m_blackKind == PLAYER_COMPUTER || m_doc.m_whiteKind == PLAYER_COMPUTER) && m_voiceOn)
        m_speaker->QueuePhrase(m_voice, wave_names::kHello);
    m_doc.m_gameState = GAME_STATE_RUNNING;
    m_doc.m_clockRunning = false;
    if (m_doc.m_analysisThinking)
        m_doc.Stop();
    m_doc.UpdateClocks();
    m_doc.StartComputerTurn();
    m_editMode = 0;
    PaneRule();
    m_ratedGame = rated;
    m_doc.m_ratedGame = rated;
    m_resignQuestionOpen = false;
    m_resignIgnoreCount = 0;
    m_refusedComputerMoves = 0;
    m_lastSpokenSecond = 0;
    UpdateHotspots();
    if (m_panes.updatePlayerNames)
        m_panes.updatePlayerNames();
    RefreshAll();
}

// The test hook, when set, replaces this. Otherwise the chord is Shift and Ctrl held together with
// the right mouse button.
bool CQueltoView::ChordHeld() const
{
    if (m_services.resignChordHeld)
        return m_services.resignChordHeld();
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    return (keys & Qt::ShiftModifier) && (keys & Qt::ControlModifier) &&
           (QGuiApplication::mouseButtons() & Qt::RightButton);
}

// The game (or the quiz) stops running: clocks stop and are brought up to date, and any search ends.
void CQueltoView::LeaveRunningGame()
{
    m_doc.m_gameState = GAME_STATE_RECORD;
    m_doc.m_clockRunning = false;
    // The game's last turn ends with it: no later move or clock is charged with its time.
    m_doc.m_turnElapsed = 0;
    if (m_doc.m_analysisThinking)
        m_doc.Stop();
    m_doc.UpdateClocks();
    m_doc.m_quizMode = false;
    if (m_doc.Services().engine->IsThinking())
        m_doc.Stop();
}

// Reason 1 is a resignation, 2 is a loss on time, and any other value ends by score. The loser is
// the side to move; for a resignation the chord swaps it with 3 - loser, so 2 (Black) becomes 1
// (White) and back.
void CQueltoView::EndGame(int reason)
{
    IEngine& engine = *m_doc.Services().engine;
    int loser = engine.GetNextColor();
    if (reason == 1 && ChordHeld())
        loser = 3 - loser;
    if ((m_doc.m_blackKind == PLAYER_COMPUTER || m_doc.m_whiteKind == PLAYER_COMPUTER) && m_voiceOn)
        m_speaker->QueuePhrase(m_voice, wave_names::kThank);
    LeaveRunningGame();
    m_resignQuestionOpen = false;
    m_resignIgnoreCount = 0;

    std::string message;
    if (reason == 1 || reason == 2) {
        const bool blackLost = loser == 2;
        if (reason == 1) {
            m_doc.m_header.m_result = blackLost ? "W+Resign" : "B+Resign";
            message = LoadString(blackLost ? IDS_BLACK_RESIGNED : IDS_WHITE_RESIGNED);
        } else {
            m_doc.m_header.m_result = blackLost ? "W+Time" : "B+Time";
            message = LoadString(blackLost ? IDS_BLACK_TIME : IDS_WHITE_TIME);
        }
    } else {
        ShowTerritory();
        m_doc.SetResultFromScore();
        message = m_doc.GetScoreText() + LoadString(IDS_SCORE_END);
    }
    // Booked before the message: a program ended while it shows has the game in its rating record.
    if (m_doc.m_ratedGame)
        RecordRatedResult();
    RefreshAll();
    m_services.messages->Show(message, MB_OK | MB_ICONINFORMATION);
}

// Result 2 means the winning side was human, 0 means it was the computer, and 1 means the result
// names no winner because it does not begin with B or W. Example: "W+Time" with a human White
// records 2. Both flags are cleared, so a second call records nothing.
void CQueltoView::RecordRatedResult()
{
    if (!m_ratedGame)
        return;
    const char first = m_doc.m_header.m_result.empty() ? '\0' : m_doc.m_header.m_result[0];
    const int winner = first == 'B' ? 2 : first == 'W' ? 1 : 0;
    int result = 1;
    if (winner != 0) {
        const PlayerKind kind = winner == 2 ? m_doc.m_blackKind : m_doc.m_whiteKind;
        result = kind == PLAYER_HUMAN ? 2 : 0;
    }
    m_rating.RecordResult(result);
    m_rating.Save();
    m_ratedGame = false;
    m_doc.m_ratedGame = false;
}

bool CQueltoView::PlayAt(int x, int y, int evaluation)
{
    // In a quiz only the record's selected next move counts; with no next move the expected point
    // is (-1, -1). A wrong try sets m_quizMissed, so a later right answer is counted as answered
    // but not as a first try.
    if (m_doc.m_quizMode) {
        CQueltoNode* child = m_doc.m_pCurrent ? m_doc.m_pCurrent->GetSelectedChild() : nullptr;
        const int ex = child ? child->m_moveX : -1, ey = child ? child->m_moveY : -1;
        if (x == ex && y == ey) {
            ++m_quizAnswered;
            if (!m_quizMissed)
                ++m_quizFirstTry;
            QuizStep();
            return true;
        }
        m_quizMissed = true;
        return false;
    }
    IEngine& engine = *m_doc.Services().engine;
    const int colour = engine.GetNextColor();
    // The shape is named before the document plays the move, while the board still shows the
    // position it was played into.
    const std::string shape = GetShapeName(engine, x, y, colour);
    // Sound and read-out only for a move the document took.
    if (!m_doc.PlayMove(x, y, colour, evaluation))
        return false;
    PlayStoneSound();
    RefreshAll();
    ResetCursor();
    if (m_doc.m_gameState == GAME_STATE_RUNNING && m_readoutOn)
        m_speaker->QueueMove(m_doc.m_header.m_boardSize, x, y, colour, m_readoutVoice, QString::fromStdString(shape),
                             m_coordinateStyle);
    return true;
}

// Plays the record's selected next move as the quiz's own reply. The sound and the shape name come
// before GoForward, because the shape is read from the board as it stands before the move. The
// last-move mark is then taken from the new current node.
void CQueltoView::QuizStep()
{
    IEngine& engine = *m_doc.Services().engine;
    const int colour = engine.GetNextColor();
    CQueltoNode* child = m_doc.m_pCurrent ? m_doc.m_pCurrent->GetSelectedChild() : nullptr;
    const int x = child ? child->m_moveX : -1, y = child ? child->m_moveY : -1;
    PlayStoneSound();
    const std::string shape = GetShapeName(engine, x, y, colour);
    m_doc.GoForward();
    if (m_doc.m_hotspotsOn)
        engine.GetPriorKnowledge(m_doc.m_hotspot);
    m_doc.m_lastMoveX = m_doc.m_pCurrent->m_moveX;
    m_doc.m_lastMoveY = m_doc.m_pCurrent->m_moveY;
    m_doc.m_lastMoveColour = m_doc.m_pCurrent->m_colour;
    m_doc.UpdateClocks();
    m_doc.StartComputerTurn();
    RefreshAll();
    ResetCursor();
    if (m_readoutOn)
        m_speaker->QueueMove(m_doc.m_header.m_boardSize, x, y, colour, m_readoutVoice, QString::fromStdString(shape),
                             m_coordinateStyle);
    m_quizMissed = false;
    const CQueltoNode* next = m_doc.m_pCurrent->GetSelectedChild();
    // The quiz ends when the record has no next move, or only a pass. The message reports the
    // first-try count and then the answered count.
    if (m_doc.m_quizMode && (!next || next->IsPass())) {
        char text[256];
        std::snprintf(text, sizeof text, LoadString(IDS_QUIZ_END).c_str(), m_quizFirstTry, m_quizAnswered);
        LeaveRunningGame();
        RefreshAll();
        m_services.messages->Show(text, MB_OK | MB_ICONINFORMATION);
    }
}

bool CQueltoView::OnComputerResigns()
{
    if (m_resignIgnoreCount > 0) {
        --m_resignIgnoreCount;
        return false;
    }
    // The clock stops while the question is open. On "No" it restarts from zero, and the next
    // eight resignations are ignored without asking, each returning false so that the move read
    // with it is played.
    m_resignQuestionOpen = true;
    if (m_voiceOn)
        m_speaker->QueuePhrase(m_voice, wave_names::kResign);
    m_doc.m_clockRunning = false;
    const int answer = m_services.messages->Show(LoadString(IDS_ACCEPT_RESIGNATION), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
        m_resignQuestionOpen = false;
        return true;
    }
    BeginTurnClock();
    m_resignIgnoreCount = 8;
    m_resignQuestionOpen = false;
    return false;
}

// When a human is to move next, the clock stops while the pass message is shown and restarts after
// it, so reading the message costs no time. Two passes in a row lead to OnTwoPasses, and its
// consent ends the game by score.
void CQueltoView::OnComputerPasses()
{
    IEngine& engine = *m_doc.Services().engine;
    m_doc.PlayPass(engine.GetNextColor());
    RefreshAll();
    ResetCursor();
    const int next = engine.GetNextColor();
    const PlayerKind kind = next == 2 ? m_doc.m_blackKind : m_doc.m_whiteKind;
    if (kind == PLAYER_HUMAN) {
        m_doc.m_clockRunning = false;
        if (m_voiceOn)
            m_speaker->QueuePhrase(m_voice, wave_names::kPass);
        m_services.messages->Show(LoadString(IDS_COMPUTER_PASSED), MB_OK | MB_ICONINFORMATION);
        BeginTurnClock();
    }
    if (m_doc.IsTwoPasses() && OnTwoPasses())
        EndGame(0);
}

void CQueltoView::OnCommentChange()
{
    if (!m_doc.m_pCurrent || !m_panes.commentText)
        return;
    // Only an edit marks the record changed, not the refresh that put the same text in.
    std::string text = m_panes.commentText();
    if (text == m_doc.m_pCurrent->m_comment)
        return;
    m_doc.m_pCurrent->m_comment = std::move(text);
    m_doc.SetModifiedFlag(true);
}

void CQueltoView::OnHistoryClick()
{
    // Ignored while a game runs. The replay is stopped first so that its timer does not move away
    // from the row that was clicked.
    if (m_doc.m_gameState == GAME_STATE_RUNNING || !m_panes.historySelectedRow)
        return;
    const int row = m_panes.historySelectedRow();
    if (row < 0)
        return;
    StopAutoReplay();
    m_doc.GoToMove(row);
    RefreshAll();
}

bool CQueltoView::GetPickedCandidate(int& x, int& y) const
{
    // Only rows 0 to 4 map into the candidate list. x and y are filled even for a candidate with
    // no playouts, but false is returned then; a negative x means the candidate is a pass.
    x = y = -1;
    if (!m_doc.m_analysisThinking || !m_panes.analysisSelectedRow)
        return false;
    const int row = m_panes.analysisSelectedRow();
    if (row < 0 || row > 4)
        return false;
    const CCandidateMove& c = m_doc.m_candidates[row];
    x = c.x;
    y = c.y;
    return c.playouts >= 1;
}

void CQueltoView::OnAnalysisClick()
{
    int x, y;
    if (!GetPickedCandidate(x, y))
        x = y = -1;
    m_doc.m_pickedX = x;
    m_doc.m_pickedY = y;
}

void CQueltoView::OnAnalysisDblClk()
{
    int x, y;
    if (!GetPickedCandidate(x, y))
        return;
    if (x < 0)
        OnGamePass();
    else
        PlayAt(x, y, -1);
}

bool CQueltoView::OnTwoPasses()
{
    // Consent is taken at once when no game runs or when both sides are the computer. Otherwise
    // the territory estimate is painted synchronously, so it is visible during the blocking pause;
    // the test hook replaces that pause.
    if (m_doc.m_gameState != GAME_STATE_RUNNING ||
        (m_doc.m_blackKind == PLAYER_COMPUTER && m_doc.m_whiteKind == PLAYER_COMPUTER))
        return true;
    IDocumentHost* host = m_doc.Services().host;
    if (host)
        host->BeginWaitCursor();
    ShowTerritory();
    Repaint();
    if (m_services.pause)
        m_services.pause(kTwoPassPauseMs);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(kTwoPassPauseMs));
    m_doc.m_clockRunning = false;
    if (host)
        host->EndWaitCursor();
    const int answer = m_services.messages->Show(LoadString(IDS_AGREE_DEAD_STONES), MB_YESNO | MB_ICONQUESTION);
    // The territory overlay is cleared whatever the answer. On "No" the second pass is taken back
    // and the game continues.
    m_doc.m_territoryShown = false;
    if (answer != IDYES) {
        m_doc.TakeBack();
        RefreshAll();
        return false;
    }
    return true;
}

void CQueltoView::ShowTerritory()
{
    IDocumentHost* host = m_doc.Services().host;
    if (host)
        host->BeginWaitCursor();
    m_doc.EstimateTerritory();
    if (host)
        host->EndWaitCursor();
    RefreshAll();
}

// A speed outside 0..10 is clamped and stored back to the profile. Timer 1 is restarted at the new
// period, and the first step is taken at once instead of after a full period.
void CQueltoView::StartAutoReplay()
{
    const int speed = std::clamp(m_replaySpeed, 0, 10);
    if (speed != m_replaySpeed) {
        m_replaySpeed = speed;
        WriteOptions();
    }
    m_replayPeriodMs = ReplayPeriodForSpeed(m_replaySpeed);
    if (m_timer1)
        killTimer(m_timer1);
    m_timer1 = startTimer(m_replayPeriodMs);
    m_autoReplay = true;
    AutoReplayStep();
}

void CQueltoView::StopAutoReplay()
{
    m_autoReplay = false;
    if (m_timer1)
        killTimer(m_timer1);
    m_timer1 = 0;
}

void CQueltoView::AutoReplayStep()
{
    // Checked again after the step, so the replay stops at the end of the line, or as soon as a
    // game is running.
    auto canStep = [this] {
        return m_doc.m_gameState != GAME_STATE_RUNNING && m_doc.m_pCurrent && m_doc.m_pCurrent->GetSelectedChild();
    };
    if (canStep()) {
        m_doc.GoForward();
        if (!m_doc.m_pCurrent->IsPass())
            PlayStoneSound();
        RefreshAll();
    }
    if (!canStep())
        StopAutoReplay();
}

void CQueltoView::PlayStoneSound()
{
    if (!m_stoneSoundOn)
        return;
    // A sound type with no file name plays nothing.
    const std::string file = wave_names::StoneSoundFile(m_stoneSound);
    if (!file.empty())
        m_audio->PlayFile(m_services.waveFolder + QString::fromStdString(file));
}

// ---- Refresh ----

void CQueltoView::RefreshAll()
{
    // Settings come first, so a layout change happens before the board's points are recomposed
    // into it.
    ApplyRendererSettings();
    RefreshBoard();
    UpdateClocks();
    UpdateStatusBar();
    if (m_panes.refreshPanes)
        m_panes.refreshPanes();
    // The analysis pane too, so that it does not show the old position until the next tick.
    if (m_panes.updateAnalysis)
        m_panes.updateAnalysis(m_editMode == 1);
}

void CQueltoView::ApplyRendererSettings()
{
    CBoardRenderer& r = m_renderer;
    // Coordinates that are switched off are encoded as style -1. The theme is reloaded only when
    // it changes, but any change lays out again and repaints the whole view.
    const int style = m_showCoordinates ? m_coordinateStyle : -1;
    const bool themeChanged = r.theme != m_theme;
    const bool changed = themeChanged || r.reversed != m_reversed || r.coordinateStyle != style ||
                         r.showMoveNumbers != (m_showMoveNumbers ? 1 : 0) || r.showOverlay != (m_showHotspots ? 1 : 0);
    if (!changed)
        return;
    r.theme = m_theme;
    if (themeChanged)
        r.LoadTheme();
    r.reversed = m_reversed;
    r.coordinateStyle = style;
    r.showMoveNumbers = m_showMoveNumbers ? 1 : 0;
    r.showOverlay = m_showHotspots ? 1 : 0;
    r.Layout();
    ++m_layouts;
    update();
}

void CQueltoView::InvalidateCell(int x, int y)
{
    const PixelRect rect = m_renderer.GetPointRect(x, y);
    if (rect.IsEmpty())
        return;
    // Half the board size and 2 pixels, but never less than a stone's shadow reaches beyond its
    // cell (cell / 16, more than that margin on large boards).
    const int grow = std::max(m_renderer.boardSize / 2 + 2, m_renderer.shadowOffset + 2);
    // QRect's two-point form includes its bottom-right point, so one pixel is taken off each far
    // edge.
    update(QRect(QPoint(rect.left - grow, rect.top - grow), QPoint(rect.right + grow - 1, rect.bottom + grow - 1)));
}

void CQueltoView::InvalidatePoint(int x, int y) { InvalidateCell(x, y); }

void CQueltoView::RefreshBoard()
{
    IEngine& engine = *m_doc.Services().engine;
    CBoardRenderer& r = m_renderer;
    // The renderer is never given fewer than 5 lines; a change of size lays out again before any
    // point is composed.
    const int size = std::max(5, m_doc.m_header.m_boardSize);
    if (size != r.boardSize) {
        r.boardSize = size;
        r.Layout();
        ++m_layouts;
        update();
    }
    auto toDisplay = [&](int x, int y) -> BoardPoint {
        if (x < 0 || y < 0)
            return {x, y};
        return m_reversed ? BoardPoint{size - 1 - x, size - 1 - y} : BoardPoint{x, y};
    };
    auto fromDisplay = toDisplay; // turning by 180 degrees is its own inverse

    // Edit modes 3, 4 and 5 force the hover stone's colour to 2, 1 and 0; any other mode shows the
    // side to move. The point under the mouse is recomposed only when that colour changes.
    int ghost = engine.GetNextColor();
    if (m_editMode == 3)
        ghost = 2;
    else if (m_editMode == 4)
        ghost = 1;
    else if (m_editMode == 5)
        ghost = 0;
    if (ghost != r.hoverColor) {
        r.hoverColor = ghost;
        const BoardPoint h = fromDisplay(r.hoverPoint.x, r.hoverPoint.y);
        if (h.x >= 0) {
            r.RenderPoint(h.x, h.y);
            ++m_recomposed;
            InvalidateCell(h.x, h.y);
        }
    }

    // The renderer keeps the last-move point in display coordinates, so the document's point is
    // turned before the two are compared.
    const BoardPoint last = toDisplay(m_doc.m_lastMoveX, m_doc.m_lastMoveY);
    if (!(last == r.lastMovePoint)) {
        const BoardPoint old = fromDisplay(r.lastMovePoint.x, r.lastMovePoint.y);
        r.lastMovePoint = last;
        // The mark lives in the composed image, so both points are composed again.
        for (const BoardPoint& p : {old, BoardPoint{m_doc.m_lastMoveX, m_doc.m_lastMoveY}}) {
            if (p.x >= 0 && p.y >= 0 && p.x < size && p.y < size) {
                r.RenderPoint(p.x, p.y);
                ++m_recomposed;
                InvalidateCell(p.x, p.y);
            }
        }
    }

    // The per-point caches cover at most 19 by 19 points, so the scan stops there.
    const int n = std::min(size, 19);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int i = CBoardRenderer::CacheIndex(x, y);
            const int colour = engine.GetBoardColor(x, y);
            const int number = m_doc.m_pathNumber[y][x];
            const int overlay = m_doc.m_hotspot[y][x];
            const int territory = m_doc.m_territoryShown ? TerritoryClass(m_doc.m_territory[y][x]) : 0;
            const int highlight = m_doc.GetHighlight(x, y);
            // A point is recomposed only when its stone, number, overlay, territory or highlight
            // differs from what the renderer last drew there.
            if (colour == r.colorCache[i] && number == r.numberCache[i] && overlay == r.overlayCache[i] &&
                territory == r.territoryCache[i] && highlight == r.highlightCache[i])
                continue;
            r.colorCache[i] = colour;
            r.numberCache[i] = number;
            r.overlayCache[i] = overlay;
            r.territoryCache[i] = territory;
            const int cached = r.highlightCache[i];
            // The highlight moves by steps: cached 0 with target 40 gives 16, then 32, then 40.
            // While the two differ the point keeps being recomposed, so the ticks animate it.
            r.highlightCache[i] = std::abs(highlight - cached) <= kHighlightStep
                                      ? highlight
                                      : cached + (highlight > cached ? kHighlightStep : -kHighlightStep);
            r.RenderPoint(x, y);
            ++m_recomposed;
            InvalidateCell(x, y);
        }
    }
    if (m_panes.setCaptures)
        m_panes.setCaptures(engine.GetNumBlackPrisoners(), engine.GetNumWhitePrisoners());
}

void CQueltoView::UpdateStatusBar()
{
    auto format = [](int id, int value) { return QString::fromStdString(FormatInt(id, value)); };
    int h = m_doc.m_header.m_handicap;
    const float k = m_doc.m_header.m_komi;
    // Handicap 0 with komi below 1 is shown as the no-komi kind: komi 0.5 gives no komi, komi 6.5
    // gives even, and handicap 3 gives the handicap text with 3.
    if (h == 0 && k < 1.0f)
        h = 1;
    m_statusText[1] = h == 0 ? UiString(IDS_KIND_EVEN) : h == 1 ? UiString(IDS_KIND_NO_KOMI) : format(IDS_KIND_HANDICAP, h);

    const float a = std::fabs(k);
    const int whole = static_cast<int>(a);
    // Any fraction selects the "and a half" text: 6.5 shows the whole-and-half text with 6, 7
    // shows the whole text with 7, and -0.5 shows the minus-half text.
    const bool fraction = a != static_cast<float>(whole);
    if (k == 0.0f)
        m_statusText[2] = UiString(IDS_KOMI_ZERO);
    else if (a < 1.0f)
        m_statusText[2] = UiString(k > 0 ? IDS_KOMI_HALF : IDS_KOMI_MINUS_HALF);
    else if (k > 0)
        m_statusText[2] = format(fraction ? IDS_KOMI_WHOLE_HALF : IDS_KOMI_WHOLE, whole);
    else
        m_statusText[2] = format(fraction ? IDS_KOMI_MINUS_WHOLE_HALF : IDS_KOMI_MINUS_WHOLE, whole);
    m_statusText[3] = format(IDS_MOVE_NUMBER, m_doc.m_moveNumber);
    m_statusText[4] = QString::fromStdString(m_doc.GetResultDisplayText());
    if (CMainFrame* frame = m_services.frame) {
        frame->SetIndicatorText(ID_INDICATOR_KIND, m_statusText[1]);
        frame->SetIndicatorText(ID_INDICATOR_KOMI, m_statusText[2]);
        frame->SetIndicatorText(ID_INDICATOR_MOVE, m_statusText[3]);
        frame->SetIndicatorText(ID_INDICATOR_RESULT, m_statusText[4]);
    }
}

void CQueltoView::OnSize(int width, int height)
{
    // The size is never taken below the minimum, and an unchanged size causes no layout.
    width = std::max(width, kMinClientSide);
    height = std::max(height, kMinClientSide);
    if (width == m_renderer.clientWidth && height == m_renderer.clientHeight)
        return;
    m_renderer.clientWidth = width;
    m_renderer.clientHeight = height;
    m_renderer.Layout();
    ++m_layouts;
    update();
}

void CQueltoView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CQueltoView::paintEvent(QPaintEvent*)
{
    // Painted from the composed image only; the board is never drawn here.
    if (m_renderer.frontImage.IsNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_renderer.frontImage.Image());
}

// Paints at once instead of queueing, so the board is on screen before a blocking pause or
// question.
void CQueltoView::Repaint() { repaint(); }
