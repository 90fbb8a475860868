// Drives the quelto program on the X display the test command starts: its windows found by the
// process that made them, keys sent to it as X events, and the program started with a profile of
// its own.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

namespace xprogram {

// The process that made a top-level window, or 0.
inline long WindowPid(Display* display, Window window)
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
inline Window ProgramWindow(Display* display, qint64 pid)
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
inline void SendKey(Display* display, Window fallback, KeySym key, unsigned modifiers = 0)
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
inline Window WaitForOtherFocus(Display* display, Window main, qint64 pid)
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
inline int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

inline bool WaitUntilUnmapped(Display* display, Window window)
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

inline QString SoundServerSocket()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
}

// The display once it takes connections: an X server whose last client has gone resets itself and
// may refuse new ones meanwhile. Null when it has not taken one within 30 s.
inline Display* OpenDisplayWhenReady()
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        if (timer.elapsed() > 30000)
            return nullptr;
        QThread::msleep(20);
    }
}

// One connection for the whole test program, never closed, so the server does not reset between
// its tests.
inline Display* SharedDisplay()
{
    static Display* display = OpenDisplayWhenReady();
    return display;
}

// The profile a program started with XDG_CONFIG_HOME=config keeps.
inline QString ProfileIn(const QString& config)
{
    return config + QStringLiteral("/Velmar/奎托围棋 5.conf");
}

// Starts the program on the display with its own profile folder.
inline void StartProgram(QProcess& quelto, const QString& config, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QUELTO_GO_PATH"));
    quelto.setProcessEnvironment(env);
    quelto.setProcessChannelMode(QProcess::MergedChannels);
    quelto.start(QStringLiteral(QUELTO_PROGRAM), arguments);
}

// The program's main window once it is up: the profile holds the default layout (stored right
// after the first window is shown) and the window is mapped. 0 when it did not come up in 2 minutes.
inline Window WaitForMainWindow(Display* display, QProcess& quelto, const QString& profile)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000 && quelto.state() == QProcess::Running) {
        QFile file(profile);
        Window window = 0;
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Default") &&
            (window = ProgramWindow(display, quelto.processId())) != 0)
            return window;
        quelto.waitForReadyRead(100);
    }
    return 0;
}

inline void Focus(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

// The exit command through the menu bar: the file menu, its last item.
inline void SendExitCommand(Display* display, Window window)
{
    SendKey(display, window, XK_Alt_L);
    SendKey(display, window, XK_Down);
    SendKey(display, window, XK_Up);
    SendKey(display, window, XK_Return);
}

// Waits until the program has ended; a program still running after 60 s is killed. False then.
inline bool WaitForEnd(QProcess& quelto, std::string& output)
{
    const bool finished = quelto.waitForFinished(60000);
    output += quelto.readAll().toStdString();
    if (!finished) {
        quelto.kill();
        quelto.waitForFinished(5000);
    }
    return finished;
}

} // namespace xprogram
