/*
 * Builds a test rig that runs the board view against the real engine, with message boxes and modal
 * dialogs answered by script. FlowRig owns the engine tap, fixed clock, message boxes, file
 * dialog, document, analysis pane and view, and its constructor wires them together through the
 * model and view service structs. Tests move time with Tick, which advances the fixed clock and
 * fires the view's timer 0. ComputerMoves sleeps while the engine searches and ticks once it
 * stops. Dialogs opened by a command are answered by a DialogScript, whose 5 ms timer fires inside
 * the dialog's modal event loop and runs one step for each new dialog.
 */
#pragma once
// The board view over the real engine, with the dialogs and message boxes answered by script.
#include "../view/ViewTestSupport.h"

#include "AnalysisPane.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "DialogControls.h"
#include "RecordFileDialog.h"
#include "TuqEngine.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <thread>

// The real engine, passed through; every komi the program gives it is kept, so a test can tell
// what the engine was told and when.
class KomiTapEngine final : public IEngine {
public:
    // SetKomi appends here before forwarding, so a test can compare the size before and after a
    // command to learn whether any komi was sent, and read back() for the last value.
    std::vector<float> komis;

    void SetBoardSize(int size) override { m_e.SetBoardSize(size); }
    void ClearBoard() override { m_e.ClearBoard(); }
    void SetKomi(float komi) override
    {
        komis.push_back(komi);
        m_e.SetKomi(komi);
    }
    void FixedHandicap(int n) override { m_e.FixedHandicap(n); }
    bool AddStone(int x, int y, int c) override { return m_e.AddStone(x, y, c); }
    void SetNextColor(int c) override { m_e.SetNextColor(c); }
    bool Play(int x, int y, int c) override { return m_e.Play(x, y, c); }
    void Pass(int c) override { m_e.Pass(c); }
    bool Undo(int n) override { return m_e.Undo(n); }
    bool IsLegal(int x, int y, int c) override { return m_e.IsLegal(x, y, c); }
    bool IsSuicide(int x, int y, int c) override { return m_e.IsSuicide(x, y, c); }
    int GetBoardColor(int x, int y) override { return m_e.GetBoardColor(x, y); }
    int GetNextColor() override { return m_e.GetNextColor(); }
    int GetNumBlackPrisoners() override { return m_e.GetNumBlackPrisoners(); }
    int GetNumWhitePrisoners() override { return m_e.GetNumWhitePrisoners(); }
    int GetHistorySize() override { return m_e.GetHistorySize(); }
    void TimeSettings(int m, int b, int s) override { m_e.TimeSettings(m, b, s); }
    void TimeLeft(int c, int t, int s) override { m_e.TimeLeft(c, t, s); }
    void StartThinking(int c) override { m_e.StartThinking(c); }
    void StopThinking() override { m_e.StopThinking(); }
    bool IsThinking() override { return m_e.IsThinking(); }
    void ReadGeneratedMove(int& x, int& y, bool& p, bool& r) override { m_e.ReadGeneratedMove(x, y, p, r); }
    void SetNumberOfThreads(int n) override { m_e.SetNumberOfThreads(n); }
    void SetNumberOfSimulations(int n) override { m_e.SetNumberOfSimulations(n); }
    void SetMaxTime(float s) override { m_e.SetMaxTime(s); }
    void SetAmafWeightFactor(float f) override { m_e.SetAmafWeightFactor(f); }
    void SetPriorWeightFactor(float f) override { m_e.SetPriorWeightFactor(f); }
    void GetTopMoveInfo(int i, int& x, int& y, int& v, float& w, char* pv, int len) override
    {
        m_e.GetTopMoveInfo(i, x, y, v, w, pv, len);
    }
    int GetBestMoveRate() override { return m_e.GetBestMoveRate(); }
    void GetPriorKnowledge(int out[19][19]) override { m_e.GetPriorKnowledge(out); }
    void GetTerritoryStatictics(int out[19][19]) override { m_e.GetTerritoryStatictics(out); }
    void MakeShapeName(int x, int y, int c, char* buf, int len) override { m_e.MakeShapeName(x, y, c, buf, len); }

private:
    CTuqEngine m_e;
};

// The static flag means only the first call in the process runs Initialize; every later FlowRig
// skips it.
inline void StartRealEngineOnce()
{
    static bool started = false;
    if (!started) {
        CTuqEngine::Initialize(nullptr);
        started = true;
    }
}

// Message boxes: yes-no questions answered by `answer` (Yes when empty); every box is kept, and
// `onShow` runs while a box is "open".
class FlowMessages final : public IMessageBox {
public:
    struct Shown {
        std::string text;
        unsigned style;
    };
    std::vector<Shown> shown;
    std::function<int(const std::string& text)> answer;
    std::function<void(const std::string& text)> onShow;

    int Show(const std::string& text, unsigned style) override
    {
        shown.push_back({text, style});
        if (onShow)
            onShow(text);
        // Only the low four bits, the button set, are compared. MB_OK | MB_ICONINFORMATION masks
        // to MB_OK, so such a box returns IDOK without consulting `answer`. Every box is recorded
        // and `onShow` runs first, whatever its style.
        if ((style & 0xF) == MB_OK)
            return IDOK;
        // Any box with other buttons, such as a yes-no question, gets the scripted answer, or
        // IDYES when none is set.
        return answer ? answer(text) : IDYES;
    }
    bool Saw(const std::string& text) const
    {
        for (const Shown& s : shown)
            if (s.text == text)
                return true;
        return false;
    }
};

// Answers the program's modal dialogs in the order they open, one step each; the class of every
// dialog answered is kept.
class DialogScript : public QObject {
public:
    using Step = std::function<void(QDialog*)>;

    explicit DialogScript(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    std::vector<std::string> seen;
    bool Finished() const { return m_steps.empty(); }

private:
    void Poll()
    {
        // Polled from the timer, so it only sees dialogs while an event loop is running, such as
        // the one inside a modal dialog's exec.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // m_last stops one open dialog from consuming several steps across polls. Because it is a
        // QPointer, it becomes null once that dialog is deleted, so a later dialog at the same
        // address still counts as new. When the steps run out, further dialogs are left
        // unanswered.
        if (!dialog || dialog == m_last || m_steps.empty())
            return;
        m_last = dialog;
        seen.push_back(dialog->metaObject()->className());
        // The step is taken off the queue before it runs, so a step that opens a nested modal
        // dialog leaves the next step at the front for that dialog.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(dialog);
    }

    std::deque<Step> m_steps;
    QPointer<QDialog> m_last;
    QTimer m_timer;
};

// Steps: press a dialog's button (by control id), or change a control first.
inline DialogScript::Step Press(int buttonId)
{
    return [buttonId](QDialog* d) {
        auto* button = FindControl<QAbstractButton>(d, buttonId);
        // ASSERT_NE returns only from this lambda: a missing control fails the test and leaves the
        // dialog unclicked.
        ASSERT_NE(button, nullptr) << d->metaObject()->className() << " has no control " << buttonId;
        button->click();
    };
}
// Runs both parts on the same dialog in order, for example setting combo boxes and then pressing
// OK.
inline DialogScript::Step Then(std::function<void(QDialog*)> first, DialogScript::Step next)
{
    return [first, next](QDialog* d) {
        first(d);
        next(d);
    };
}

struct FlowRig {
    KomiTapEngine engine;
    CFixedSystem system;
    FlowMessages messages;
    CMemoryDocumentHost host;
    CMemoryProfile profile;
    CScriptedRecordFileDialog files;
    std::unique_ptr<CQueltoDoc> doc;
    std::unique_ptr<CAnalysisPane> analysis;
    std::unique_ptr<CQueltoView> view;
    std::vector<int> pauses;
    // Counts calls to the view's closeMainWindow service.
    int windowCloses = 0;
    // The resign chord: a resignation counts for the other side.
    bool resignChord = false;

    FlowRig()
    {
        EnsureViewTestApplication();
        StartRealEngineOnce();
        system.ticks = 100000;
        system.processors = 2;
        CModelServices s;
        s.engine = &engine;
        s.messages = &messages;
        s.system = &system;
        s.host = &host;
        s.fileDialog = &files;
        doc = CQueltoDoc::CreateObject(s);
        doc->OnNewDocument();
        // New games: 9×9, the person Black against the computer's lowest level.
        profile.SetInt("NewGame", "SizeIndex", 2);
        profile.SetInt("NewGame", "ComLevelIndex", 0);
        profile.SetInt("NewGame", "BlackPlayer", 0);
        profile.SetInt("NewGame", "WhitePlayer", 1);
        // The stone sound is switched off; the view's audio output is silent in any case.
        profile.SetInt("Options", "PlayStoneSound", 0);

        CQueltoViewServices vs;
        vs.doc = doc.get();
        vs.profile = &profile;
        vs.messages = &messages;
        vs.waveFolder = QStringLiteral("/nonexistent/Wav/");
        vs.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
        vs.pause = [this](int ms) { pauses.push_back(ms); };
        vs.resignChordHeld = [this] { return resignChord; };
        vs.closeMainWindow = [this] { ++windowCloses; };
        view = std::make_unique<CQueltoView>(std::move(vs));
        // The analysis pane is what starts and stops the analysis in edit mode 1.
        analysis = std::make_unique<CAnalysisPane>();
        CViewPaneHooks hooks;
        // Each time the view asks for an analysis update, the pane is given the document and the
        // enabled flag.
        hooks.updateAnalysis = [this](bool enabled) { analysis->Update(*doc, enabled, 0); };
        view->SetPaneHooks(std::move(hooks));
        view->resize(480, 480);
        view->OnCreate();
        view->OnInitialUpdate();
    }
    ~FlowRig()
    {
        // The view is shut down and any search is stopped. Members are then destroyed in reverse
        // order: the view first and the engine tap last.
        view->OnDestroy();
        engine.StopThinking();
    }

    void Tick(int ms = CQueltoView::kTickMs)
    {
        system.ticks += static_cast<uint32_t>(ms);
        view->OnTimer(0);
    }

    // Waits for the engine's search to end, then lets the view's tick collect the move.
    bool ComputerMoves(int timeoutSeconds = 120)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        // The loop ends as soon as the game stops running or it is no longer the computer's turn.
        // False is returned only when the deadline passes.
        while (doc->m_gameState == GAME_STATE_RUNNING && doc->m_computerToMove) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (engine.IsThinking())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            else
                Tick(CQueltoView::kCollectAfterMs);
        }
        return true;
    }

    // Runs a command as the router does: only when its rule lets it through.
    bool Command(int id)
    {
        CommandUI ui;
        ui.id = id;
        // OnUpdateCommand fills in enabled the way the router's update pass would; when it stays
        // false, OnCommand is never called.
        view->OnUpdateCommand(ui);
        if (!ui.enabled)
            return false;
        view->OnCommand(id);
        return true;
    }
    bool Enabled(int id) const
    {
        CommandUI ui;
        ui.id = id;
        view->OnUpdateCommand(ui);
        return ui.enabled;
    }

    // Runs a command whose dialogs the script answers.
    std::vector<std::string> CommandWithDialogs(int id, std::deque<DialogScript::Step> steps)
    {
        // The script is built first so its timer is already running when the command opens its
        // first modal dialog. Finished fails the test if any step was left unused.
        DialogScript script(std::move(steps));
        EXPECT_TRUE(Command(id)) << "command " << id << " disabled";
        EXPECT_TRUE(script.Finished()) << "fewer dialogs than steps";
        return script.seen;
    }

    int StonesOnBoard()
    {
        int n = 0;
        // Counts points whose engine colour is nonzero, across the board size given in the
        // document header.
        for (int y = 0; y < doc->m_header.m_boardSize; ++y)
            for (int x = 0; x < doc->m_header.m_boardSize; ++x)
                n += engine.GetBoardColor(x, y) != 0;
        return n;
    }

    std::map<std::string, std::string> Section(const std::string& name) const
    {
        std::map<std::string, std::string> out;
        // profile.values is keyed by (section, key) pairs; only entries of the named section are
        // copied, keyed by their key. A test can compare the result before and after a command.
        for (const auto& [key, value] : profile.values)
            if (key.first == name)
                out[key.second] = value;
        return out;
    }
};
