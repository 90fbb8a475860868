// CQueltoView: the board view. It shows the document's board through the renderer, owns the
// sound player and the speaker, keeps the view options and the rating record, and runs the
// program's heartbeat: timer 0 every 50 ms (clocks, candidates, read-out, the computer's move,
// time-outs, repaint) and timer 1 for the automatic replay.
#pragma once

#include "BoardRenderer.h"
#include "RatingRecord.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class AudioOutput;
class CMainFrame;
class CommandRouter;
class QPrinter;
struct CommandUI;
class CQueltoDoc;
class CSpeaker;
class CSxAudio;
class IMessageBox;
class IProfile;
class ISystem;
struct CClockState;

// What the view reaches outside itself. None is owned; all must outlive the view.
struct CQueltoViewServices {
    CQueltoDoc* doc = nullptr;
    IProfile* profile = nullptr;
    IMessageBox* messages = nullptr;
    // The clock of the turn arithmetic; null: the document's.
    const ISystem* system = nullptr;
    // The folder of the wave files, ending in "/Wav/".
    QString waveFolder;
    // Status bar and pane rule; may be null.
    CMainFrame* frame = nullptr;
    // The sound output; empty: the system's default output.
    std::function<std::unique_ptr<AudioOutput>()> audioOutput;
    // Shift, Ctrl and the right mouse button all held; empty: the real keyboard and mouse.
    std::function<bool()> resignChordHeld;
    // The pause after two passes; empty: the GUI thread sleeps.
    std::function<void(int ms)> pause;
    // The application's document opening (save prompt, recent files, title); empty: the document's own.
    std::function<bool(const QString& path)> openDocument;
    // Closes the main window as the close box does (command 227); empty: nothing closes.
    std::function<void()> closeMainWindow;
    // The printer the print, preview and page-setup commands share; empty: the view keeps one.
    std::function<QPrinter&()> printer;
};

// The panes are built apart from the view; it talks to them only through these, each of which
// may be left empty.
struct CViewPaneHooks {
    // History, comment and analysis panes follow the document (after every full refresh).
    std::function<void()> refreshPanes;
    // Analysis pane on every tick of timer 0 and after every full refresh; enabled while the edit
    // mode is analysis.
    std::function<void(bool enabled)> updateAnalysis;
    std::function<void(const CClockState& black, const CClockState& white)> setClocks;
    std::function<void(int blackPrisoners, int whitePrisoners)> setCaptures;
    std::function<void()> updatePlayerNames;
    // What the panes hold when they notify the view.
    std::function<std::string()> commentText;
    std::function<int()> historySelectedRow;  // -1: none
    std::function<int()> analysisSelectedRow; // -1: none
};

class CQueltoView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 50;
    static constexpr int kCollectAfterMs = 2000;
    static constexpr int kTwoPassPauseMs = 3000;
    static constexpr int kMinClientSide = 300;

    explicit CQueltoView(CQueltoViewServices services, QWidget* parent = nullptr);
    ~CQueltoView() override;

    // Opens the sound device, applies the renderer settings and starts timer 0.
    bool OnCreate();
    // Stops timer 0.
    void OnDestroy();
    void OnInitialUpdate();
    void OnUpdate();
    void SetPaneHooks(CViewPaneHooks hooks) { m_panes = std::move(hooks); }
    void SetMessageBox(IMessageBox* messages) { m_services.messages = messages; }

    // One tick of timer 0 or timer 1.
    void OnTimer(int timer);

    // Game flow.
    void BeginGame(bool rated);
    void EndGame(int reason);
    bool PlayAt(int x, int y, int evaluation);
    void QuizStep();
    bool OnComputerResigns();
    void OnComputerPasses();
    bool OnTwoPasses();
    void RecordRatedResult();
    void StartAutoReplay();
    void AutoReplayStep();
    void StopAutoReplay();
    void ShowTerritory();
    void PlayStoneSound();

    // ---- Commands ----
    // The view's part of the command map: every command it handles and every rule it gives.
    void RegisterCommands(CommandRouter& router);
    // A command's rule in the state of this moment: enabled, and its check or radio mark.
    void OnUpdateCommand(CommandUI& ui) const;
    // Runs the handler of a command the router let through.
    void OnCommand(int id);

    // Files and games.
    void OnFileOpen();
    void OnFileGameCollection();
    void OnFileManualReplay();
    void OnFilePrint();
    void OnFilePrintPreview();
    // Prints without asking (no menu item or key sends it).
    void OnFilePrintDirect();
    void OnGameNew();
    void OnGameRated();
    void OnGamePass();
    void OnGameUndo();
    void OnGameResign();
    void OnGameResignAndClose();
    void OnGameEstimate();
    void OnGameHint();
    void OnGamePause();
    void OnGameSettings();

    // Navigation; each returns having refreshed when it moved.
    void OnNavAutoReplay();
    void OnNavFirst();
    void OnNavBack5();
    void OnNavBack();
    void OnNavForward();
    void OnNavForward5();
    void OnNavLast();
    void OnNavNextVariation();
    void OnNavPrevVariation();
    void OnNavPrevBranch();
    void OnNavNextBranch();
    void OnNavPrevComment();
    void OnNavNextComment();

    // Editing: modes 1..5 (choosing the current one again returns to 0), then the pane rule.
    void OnEditAnalyze();
    void OnEditAlternate();
    void OnEditAddBlack();
    void OnEditAddWhite();
    void OnEditErase();
    void SetEditMode(int mode);
    void OnEditDeleteLast();
    void OnEditDeleteAll();

    // Display.
    void OnViewReverse();
    void OnViewTheme(int theme);
    void OnViewCoordinates();
    void OnViewMoveNumbers();
    void OnViewHotspots();
    void OnViewOptions();

    // The mouse on the board, in client pixels.
    void OnMouseMove(int px, int py);
    void OnMouseLeave();
    void OnLButtonDown(int px, int py);
    void OnLButtonUp(int px, int py);
    void OnRButtonDown(int px, int py);
    void OnRButtonUp(int px, int py);
    // delta in eighths of a degree, 120 a notch; finer steps add up to whole notches.
    void OnMouseWheel(int delta);

    // The panes' notifications, passed on by the main frame.
    void OnCommentChange();
    void OnHistoryClick();
    void OnAnalysisClick();
    void OnAnalysisDblClk();
    bool GetPickedCandidate(int& x, int& y) const;

    // Clocks and time.
    void UpdateClocks();
    void SpeakByoyomiCount(const CClockState& clock);
    void SpeakPhrase(const QString& phrase);
    void CheckTimeOut();

    // Refresh.
    void RefreshAll();
    void ApplyRendererSettings();
    void RefreshBoard();
    void InvalidatePoint(int x, int y);
    void UpdateStatusBar();
    void OnSize(int width, int height);

    // Options ("Options" section of the profile). Written whenever one changes, and once more when
    // the view goes, so a program ended from outside keeps them; the rating record likewise.
    void ReadOptions();
    void WriteOptions() const;

    CBoardRenderer& Renderer() { return m_renderer; }
    CSpeaker* Speaker() const { return m_speaker.get(); }
    CSxAudio* Audio() const { return m_audio.get(); }
    CRatingRecord& Rating() { return m_rating; }
    // Status-bar panes 1 to 5 as last written (index 0 unused).
    const QString& StatusText(int pane) const { return m_statusText[pane]; }
    // Points composed again and whole layouts since the view was made.
    long RecomposedPoints() const { return m_recomposed; }
    long Layouts() const { return m_layouts; }
    int ReplayPeriodMs() const { return m_replayPeriodMs; }
    static int ReplayPeriodForSpeed(int speed);

    // View options, as the settings dialogs and commands set them.
    bool m_reversed = false;
    int m_theme = 0;
    bool m_showCoordinates = true;
    int m_coordinateStyle = 0;
    int m_replaySpeed = 5;
    bool m_stoneSoundOn = true;
    int m_stoneSound = 0;
    bool m_voiceOn = false;
    int m_voice = 0;
    bool m_readoutOn = false;
    int m_readoutVoice = 1;
    bool m_autoReplay = false;
    bool m_showMoveNumbers = false;
    bool m_showHotspots = false;
    bool m_ratedGame = false;
    int m_editMode = 0;
    bool m_resignQuestionOpen = false;
    int m_resignIgnoreCount = 0;
    int m_lastSpokenSecond = 0;
    int m_quizAnswered = 0;
    int m_quizFirstTry = 0;
    bool m_quizMissed = false;
    int m_leftDownX = -1, m_leftDownY = -1;
    int m_rightDownX = -1, m_rightDownY = -1;
    // Wheel movement not yet a whole notch.
    int m_wheelRemainder = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The marks the command rules are built from.
    bool HasRecord() const;         // R
    bool CanGoBack() const;         // back: no game running, and the current node has a parent
    bool CanGoForward() const;      // fwd: no game running, and the current node has a selected child
    bool HumanToMove() const;       // H: a game runs and the computer is not to move
    bool AtTwoPasses() const;       // the current node and its parent are both passes
    bool HasVariations() const;     // the current node's parent has two children or more
    QPrinter& Printer();
    // The printed board's coordinates: the view's style, -1 while they are hidden.
    int PrintCoordinateStyle() const;

    void LeaveRunningGame();
    uint32_t Now() const;
    // The side to move's clock as it stands after the turn's elapsed seconds.
    CClockState ProjectClock(int elapsedSeconds) const;
    void PaneRule();
    void UpdateHotspots();
    void CollectComputerMove();
    void BeginTurnClock();
    void ResetCursor();
    // Forward along the selected line by at most maxSteps nodes (-1: to its end).
    void NavForward(int maxSteps);
    // Board and display points swap by the same mirror.
    BoardPoint BoardToDisplay(BoardPoint p) const;
    // Whether a ghost stone may stand on this board point in the present state and edit mode.
    bool IsHoverPoint(BoardPoint p) const;
    void SetHoverPoint(BoardPoint display);
    bool ChordHeld() const;
    void InvalidateCell(int x, int y);
    void Repaint();

    CQueltoViewServices m_services;
    CQueltoDoc& m_doc;
    CBoardRenderer m_renderer;
    std::unique_ptr<CSxAudio> m_audio;
    std::unique_ptr<CSpeaker> m_speaker;
    CRatingRecord m_rating;
    CViewPaneHooks m_panes;
    QString m_statusText[6];
    int m_timer0 = 0;
    int m_timer1 = 0;
    int m_replayPeriodMs = 0;
    long m_recomposed = 0;
    long m_layouts = 0;
    // A refused computer move restarts the turn once; a second refusal becomes a pass.
    int m_refusedComputerMoves = 0;
    std::unique_ptr<QPrinter> m_ownPrinter;
};
