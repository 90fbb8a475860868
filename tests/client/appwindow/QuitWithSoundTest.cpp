// Starts the quelto program on the X display with the sound server the test command runs, opens a
// record, steps through its moves and starts a game (stone sounds and a spoken phrase), quits through
// the exit command and expects a clean exit, many times in a row. Keys go to the program as X events.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Twenty in a row in the release tree; the sanitizer tree checks the teardown itself, which a few
// rounds show as well as twenty.
#ifdef TUQ_SANITIZED
constexpr int kRounds = 5;
#else
constexpr int kRounds = 20;
#endif

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// The process that made a top-level window, or 0.
long WindowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    if (pidAtom == None || XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                              &items, &after, &value) != Success || !value)
        return 0;
    const long pid = items == 1 ? *reinterpret_cast<long*>(value) : 0;
    XFree(value);
    return pid;
}

// The largest mapped top-level window of the process, or 0.
Window ProgramWindow(Display* display, qint64 pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window best = 0;
    long bestArea = 0;
    for (unsigned i = 0; i < count; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &value) != Success || !value)
            continue;
        const long windowPid = items == 1 ? *reinterpret_cast<long*>(value) : 0;
        XFree(value);
        XWindowAttributes attributes;
        if (windowPid != pid || !XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        const long area = long(attributes.width) * attributes.height;
        if (area > bestArea) {
            best = children[i];
            bestArea = area;
        }
    }
    if (children)
        XFree(children);
    return best;
}

// Presses and releases a key in whichever window of the program has the keyboard.
void SendKey(Display* display, Window fallback, KeySym key, unsigned modifiers = 0)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XKeyEvent event{};
    event.display = display;
    event.window = focus > PointerRoot ? focus : fallback;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(display, key);
    event.state = modifiers;
    event.time = CurrentTime;
    event.type = KeyPress;
    XSendEvent(display, event.window, True, NoEventMask, reinterpret_cast<XEvent*>(&event));
    event.type = KeyRelease;
    if (key == XK_Alt_L)
        event.state |= Mod1Mask;
    XSendEvent(display, event.window, True, NoEventMask, reinterpret_cast<XEvent*>(&event));
    XSync(display, False);
    // The program takes its keys one by one, as from a person.
    QThread::msleep(40);
}

// A window of the program that holds the keyboard instead of the main window, or 0 after 30 s.
Window WaitForOtherFocus(Display* display, Window main, qint64 pid)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus > PointerRoot && focus != main && focus != DefaultRootWindow(display) &&
            WindowPid(display, focus) == pid)
            return focus;
        QThread::msleep(20);
    }
    return 0;
}

// Windows of a closed dialog may be gone: asking about them is no error here.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool WaitUntilUnmapped(Display* display, Window window)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
            return true;
        QThread::msleep(20);
    }
    return false;
}

QString SoundServerSocket()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
}

TEST(QuitWithSound, ProgramPlaysSoundsAndQuitsCleanlyThroughTheExitCommand)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display (the test command starts one)";
    if (!QFileInfo::exists(SoundServerSocket()))
        GTEST_SKIP() << "no sound server (the test command starts one)";
    const QString program = QStringLiteral(QUELTO_PROGRAM);
    if (!QFileInfo::exists(QFileInfo(program).dir().filePath(QStringLiteral("Wav/Stone1.wav"))))
        GTEST_SKIP() << "no wave files beside the program";
    DisplayPtr display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    XSetErrorHandler(IgnoreXErrors);

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A first start, with the stone sounds, the voice and the read-out on.
        QTemporaryDir config;
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Velmar")));
        const QString profile = config.path() + QStringLiteral("/Velmar/奎托围棋 5.conf");
        {
            QFile file(profile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Options]\nPlayStoneSound=1\nPlayVoice=1\nPlayReadout=1\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QUELTO_GO_PATH"));
        QProcess quelto;
        quelto.setProcessEnvironment(env);
        quelto.setProcessChannelMode(QProcess::MergedChannels);
        quelto.start(program, {QStringLiteral(QUELTO_RECORD)});
        ASSERT_TRUE(quelto.waitForStarted(10000));

        // Up once the first start has stored its default layout and the window is mapped.
        Window window = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 120000 && quelto.state() == QProcess::Running) {
            QFile file(profile);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Default") &&
                (window = ProgramWindow(display.get(), quelto.processId())) != 0)
                break;
            quelto.waitForReadyRead(100);
        }
        ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
        XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
        XSync(display.get(), False);

        // To the first move and five moves on, a stone sound each; then a new game, which says hello.
        SendKey(display.get(), window, XK_Home, ControlMask);
        for (int i = 0; i < 5; ++i)
            SendKey(display.get(), window, XK_Right, ControlMask);
        SendKey(display.get(), window, XK_n, ControlMask);
        // Keys for the game dialog must reach it, not the window it blocks.
        const Window dialog = WaitForOtherFocus(display.get(), window, quelto.processId());
        ASSERT_NE(dialog, 0u) << "no game dialog";
        SendKey(display.get(), dialog, XK_Return);
        ASSERT_TRUE(WaitUntilUnmapped(display.get(), dialog)) << "the game dialog stayed";
        XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
        XSync(display.get(), False);
        // Quit while the sounds still play: the menu bar, the file menu, its last item (exit).
        SendKey(display.get(), window, XK_Alt_L);
        SendKey(display.get(), window, XK_Down);
        SendKey(display.get(), window, XK_Up);
        SendKey(display.get(), window, XK_Return);

        const bool finished = quelto.waitForFinished(60000);
        const std::string output = quelto.readAll().toStdString();
        if (!finished) {
            quelto.kill();
            quelto.waitForFinished(5000);
        }
        ASSERT_TRUE(finished) << "the program did not quit\n" << output;
        EXPECT_EQ(quelto.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(quelto.exitCode(), 0) << output;
        EXPECT_EQ(output.find("Aborting"), std::string::npos) << output;
        EXPECT_EQ(output.find("Assertion"), std::string::npos) << output;
        if (HasFailure())
            break;
    }
}

} // namespace
