// The window while a record is opened: drawn and answering nothing else while a named pipe is
// waited for, and showing what replaced the record before the message of an open that failed once
// the record on the board had gone. The program's own windows, in this process, on the test
// command's X display, read back from the X server as a person sees them.
#include "AudioOutput.h"
#include "DocManager.h"
#include "FakeEngine.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "PlayersPane.h"
#include "QueltoApp.h"
#include "QueltoDoc.h"
#include "QueltoView.h"
#include "RecordFileDialog.h"
#include "SilentAudioOutput.h"
#include "XApplication.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <string>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Counts, from when it is installed, what reaches the program's objects besides drawing: keys,
// requests to close a window (which it keeps from closing any) and timers.
class EventCounter : public QObject
{
public:
    EventCounter() { qApp->installEventFilter(this); }
    ~EventCounter() override { qApp->removeEventFilter(this); }

    std::atomic<int> keys{0};
    std::atomic<int> closes{0};
    std::atomic<int> timers{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            ++keys;
            return false;
        case QEvent::Close:
            ++closes;
            return true;
        case QEvent::Timer:
            ++timers;
            return false;
        default:
            return false;
        }
    }
};

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Answers as its script says, having first done what is asked when a message is shown.
class LookingMessageBox final : public IMessageBox
{
public:
    int Show(const std::string& text, unsigned style) override
    {
        if (onShow)
            onShow(text);
        return script.Show(text, style);
    }

    CScriptedMessageBox script;
    std::function<void(const std::string& text)> onShow;
};

// Waits until the X server has handled every request the program has sent so far (what it drew
// included), handling nothing of the program's.
void SyncWithServer()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* connection = x11->connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

// The X headers last: their macros (KeyPress, Expose, None) would trip Qt's names above.
#include "XProgram.h"

namespace {

using namespace xprogram;

class OpenOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display (the test command starts one)";
        XApp();
        CQueltoAppOptions options = OnDisplayOptions(dir, &files, &engine);
        options.messages = &messages;
        app = std::make_unique<CQueltoApp>(std::move(options));
        ASSERT_TRUE(app->InitInstance({}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }

    void TearDown() override
    {
        if (!app)
            return;
        if (app->MainFrame())
            app->MainFrame()->close();
        app->ExitInstance();
        app.reset();
        EXPECT_FALSE(SoundServerReached()) << "the sound server was reached";
    }

    CMainFrame& Frame() { return *app->MainFrame(); }
    std::string PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

    QTemporaryDir dir;
    LookingMessageBox messages;
    CScriptedRecordFileDialog files;
    CFakeEngine engine;
    std::unique_ptr<CQueltoApp> app;
};

// Whether the picture holds a pixel of the colour.
bool Holds(const QImage& picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == colour)
                return true;
    }
    return false;
}

// Sends the window the window manager's request to close it, as its close box does.
void RequestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

// While the open waits for a named pipe, the window is drawn where it needs to be, and nothing
// else reaches the program: a window laid over it and taken away leaves no picture of itself on it,
// while a key, a request to close the window and the timers (the program's tick among them, and
// one due at once) wait until the open is over, and are answered then. The pipe's writer does all
// this once the program has the pipe open, and writes the record only then.
TEST_F(OpenOnDisplay, WhileAPipeIsWaitedForTheWindowIsDrawnAndAnswersNothingElse)
{
    CQueltoDoc& doc = *app->Document();
    // Long enough for any machine: the writer decides when the open ends.
    doc.m_streamLimit = std::chrono::minutes(2);
    const std::string pipe = PathOf("record.sgf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const Window window = Window(Frame().winId());
    Display* display = SharedDisplay();
    Focus(display, window);
    ASSERT_TRUE(WaitForFocus(display, window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Frame().isActiveWindow(); }));

    constexpr QRgb kCover = 0xffff00ffu;
    bool drawnWhileWaiting = false;
    std::thread writer([&] {
        // Should the reader have gone, the write fails rather than end the test by the signal.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        int fd = -1;
        WaitUntil([&] { return (fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; }, 60000);
        if (fd < 0)
            return;
        Display* own = OpenDisplayWhenReady();
        if (own) {
            PressKey(own, window, XK_Shift_L);
            RequestClose(own, window);
            const QRect placed = RootGeometry(own, window);
            XSetWindowAttributes attributes{};
            attributes.override_redirect = True;
            attributes.background_pixel = kCover & 0xffffffu;
            const Window cover = XCreateWindow(own, DefaultRootWindow(own), placed.x(), placed.y(),
                                               unsigned(placed.width()), unsigned(placed.height()), 0, CopyFromParent,
                                               InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                               &attributes);
            XMapRaised(own, cover);
            XSync(own, False);
            const bool covered = WaitUntil([&] { return Holds(Picture(own, window), kCover); });
            XDestroyWindow(own, cover);
            XSync(own, False);
            drawnWhileWaiting = covered && WaitUntil([&] { return !Holds(Picture(own, window), kCover); });
            Picture(own, window).save(ArtifactDir() + QStringLiteral("/open-pipe-waiting.png"));
            XCloseDisplay(own);
        }
        static const char record[] = "(;SZ[9]PB[Kuro];B[ee])";
        [[maybe_unused]] const ssize_t written = ::write(fd, record, sizeof record - 1);
        ::close(fd);
    });

    int dueAtOnce = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++dueAtOnce; });
    timer.start(0);
    auto counter = std::make_unique<EventCounter>();
    const bool opened = app->Docs().OpenDocumentFile(QString::fromStdString(pipe));
    const int keys = counter->keys, closes = counter->closes, timers = counter->timers;
    const int dueAtOnceDuringTheOpen = dueAtOnce;
    writer.join();

    EXPECT_TRUE(opened);
    EXPECT_EQ(doc.m_header.m_blackName, "Kuro");
    EXPECT_TRUE(drawnWhileWaiting) << "the part of the window laid bare was not drawn while the pipe was waited for";
    EXPECT_EQ(keys, 0) << "a key reached the window during the open";
    EXPECT_EQ(closes, 0) << "a request to close reached the window during the open";
    EXPECT_EQ(timers, 0) << "timers ran during the open";
    EXPECT_EQ(dueAtOnceDuringTheOpen, 0);
    // What waited is answered once the open is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter->keys > 0 && counter->closes > 0 && dueAtOnce > 0; }, 30000))
        << "keys " << counter->keys << ", requests to close " << counter->closes << ", timers " << dueAtOnce;
    timer.stop();
    counter.reset();
    EXPECT_TRUE(Frame().isVisible());
}

// An open that fails once the record on the board has gone shows what replaced it, a new record,
// before its message: the board as empty and the players' pane (names, clocks) as a new record has
// them at start-up, the clock of the game in hand stopped, and the title without the record's name.
// The screen is read as the message is asked for.
TEST_F(OpenOnDisplay, AnOpenThatFailsLateShowsTheNewRecordBeforeItsMessage)
{
    const std::string before = PathOf("before.sgf");
    WriteFile(before, "(;GM[1]FF[4]SZ[19]PB[Before]PW[Board];B[pd];W[dp];B[pp];W[dd];B[qj];W[jq])");
    // A record from its start, refused once read: its board is larger than any the program plays.
    const std::string late = PathOf("late.sgf");
    WriteFile(late, "(;GM[1]FF[4]SZ[25]PB[Later];B[aa];W[bb])");

    Display* display = SharedDisplay();
    const Window window = Window(Frame().winId());
    // The pointer off the window: no stone follows it on the board.
    const Screen* screen = DefaultScreenOfDisplay(display);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, WidthOfScreen(screen) - 1,
                 HeightOfScreen(screen) - 1);
    XSync(display, False);
    QWidget& board = *app->View();
    QWidget& players = *Frame().Players();
    // What the screen shows of a part of the window once the program has drawn it all.
    auto shown = [&](QWidget& part) {
        Frame().repaint();
        SyncWithServer();
        return Picture(display, window, QRect(part.mapTo(&Frame(), QPoint(0, 0)), part.size()));
    };
    const QImage newBoard = shown(board), newPlayers = shown(players);
    ASSERT_FALSE(newBoard.isNull());
    ASSERT_FALSE(newPlayers.isNull());

    // A game in hand on the record before, its clock running for a second or more.
    ASSERT_TRUE(app->Docs().OpenDocumentFile(QString::fromStdString(before)));
    auto* view = qobject_cast<CQueltoView*>(app->View());
    ASSERT_NE(view, nullptr);
    view->BeginGame(false);
    CQueltoDoc& doc = *app->Document();
    ASSERT_EQ(doc.m_gameState, GAME_STATE_RUNNING);
    QTest::qWait(1500);
    const QImage runningPlayers = shown(players);
    Picture(display, window).save(ArtifactDir() + QStringLiteral("/open-fails-late-before.png"));
    ASSERT_NE(runningPlayers, newPlayers) << "the game's clock and names do not show";

    bool asked = false;
    QImage boardAtMessage, playersAtMessage;
    QString titleAtMessage;
    GameState stateAtMessage = GAME_STATE_RUNNING;
    messages.script.answers = {IDNO};
    messages.onShow = [&](const std::string& text) {
        if (text.find("无法打开") == std::string::npos)
            return;
        asked = true;
        // What the screen shows, as it is, without drawing anything first.
        SyncWithServer();
        const QRect boardPart(board.mapTo(&Frame(), QPoint(0, 0)), board.size());
        const QRect playersPart(players.mapTo(&Frame(), QPoint(0, 0)), players.size());
        boardAtMessage = Picture(display, window, boardPart);
        playersAtMessage = Picture(display, window, playersPart);
        titleAtMessage = Frame().windowTitle();
        stateAtMessage = doc.m_gameState;
        Picture(display, window).save(ArtifactDir() + QStringLiteral("/open-fails-late-message.png"));
    };
    EXPECT_FALSE(app->Docs().OpenDocumentFile(QString::fromStdString(late)));
    messages.onShow = nullptr;
    ASSERT_TRUE(asked) << "no message";
    EXPECT_TRUE(boardAtMessage == newBoard) << "the board behind the message is not a new record's";
    EXPECT_TRUE(playersAtMessage == newPlayers) << "the players' names and clocks behind the message are not a new record's";
    EXPECT_NE(stateAtMessage, GAME_STATE_RUNNING);
    EXPECT_EQ(titleAtMessage.toStdString(), "奎托围棋 5");
}

} // namespace
