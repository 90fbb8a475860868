// Drives the quelto program on an X display: its windows found by the process that made them, keys
// sent to it as X events, each once the window that is to take it has the keyboard and followed by a
// wait for what it does, read back from the X server; the program started with a profile of its own;
// and a display of its own with a window manager for what shows only under one.
#pragma once

#include "ArtifactDir.h"
#include "Looks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

namespace xprogram {

// How long anything the program is asked to do may take on a loaded machine.
constexpr int kPatienceMs = 30000;

// Polls the condition until it holds (true) or the time is up (false).
template <class Condition>
bool WaitUntil(Condition condition, int patienceMs = kPatienceMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition())
            return true;
        if (timer.elapsed() > patienceMs)
            return false;
        QThread::msleep(10);
    }
}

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

// The top-level windows, bottom first: the root's children, and under a window manager the windows
// in its frames.
inline std::vector<Window> TopLevelWindows(Display* display)
{
    std::vector<Window> windows;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned i = 0; i < count; ++i) {
        windows.push_back(children[i]);
        Window* inner = nullptr;
        unsigned innerCount = 0;
        if (XQueryTree(display, children[i], &root, &parent, &inner, &innerCount)) {
            windows.insert(windows.end(), inner, inner + innerCount);
            if (inner)
                XFree(inner);
        }
    }
    if (children)
        XFree(children);
    return windows;
}

inline bool Mapped(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The largest mapped top-level window of the process, or 0.
inline Window ProgramWindow(Display* display, qint64 pid)
{
    Window best = 0;
    long bestArea = 0;
    for (const Window window : TopLevelWindows(display)) {
        XWindowAttributes attributes;
        if (WindowPid(display, window) != pid || !XGetWindowAttributes(display, window, &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        const long area = long(attributes.width) * attributes.height;
        if (area > bestArea) {
            best = window;
            bestArea = area;
        }
    }
    return best;
}

// The process's open menus, bottom first: its mapped windows that bypass the window manager (the
// pointer is kept off the program's windows, so none of them is a tooltip).
inline std::vector<Window> MenuWindows(Display* display, qint64 pid)
{
    std::vector<Window> menus;
    for (const Window window : TopLevelWindows(display)) {
        XWindowAttributes attributes;
        if (WindowPid(display, window) == pid && XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable && attributes.override_redirect)
            menus.push_back(window);
    }
    return menus;
}

// The title the window gives the window manager (_NET_WM_NAME).
inline QString WindowTitle(Display* display, Window window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items, &after, &value) !=
            Success ||
        !value)
        return {};
    const QString title = QString::fromUtf8(reinterpret_cast<const char*>(value), int(items));
    XFree(value);
    return title;
}

inline Window FocusWindow(Display* display)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// Gives the window the keyboard.
inline void Focus(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

inline bool WaitForFocus(Display* display, Window window)
{
    return WaitUntil([&] { return FocusWindow(display) == window; });
}

// A window of the program that holds the keyboard instead of `other`, or 0 when none did in time.
inline Window WaitForOtherFocus(Display* display, Window other, qint64 pid)
{
    Window found = 0;
    WaitUntil([&] {
        const Window focus = FocusWindow(display);
        if (focus > PointerRoot && focus != other && focus != DefaultRootWindow(display) &&
            WindowPid(display, focus) == pid)
            found = focus;
        return found != 0;
    });
    return found;
}

// Windows of a closed dialog may be gone: asking about them is no error here.
inline int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

inline bool WaitUntilUnmapped(Display* display, Window window)
{
    return WaitUntil([&] { return !Mapped(display, window); });
}

// The window's place on the screen, without the window manager's frame.
inline QRect RootGeometry(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

// The window with the window manager's frame round it: the root's child that holds it.
inline QRect FrameGeometry(Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window outer = window;
    while (XQueryTree(display, outer, &root, &parent, &children, &count)) {
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        outer = parent;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, outer, &attributes))
        return {};
    const int border = attributes.border_width;
    return QRect(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
}

// What the screen shows of a window, or of the part of it given in its own coordinates; null when
// it is not shown.
inline QImage Picture(Display* display, Window window, QRect part = QRect())
{
    if (!Mapped(display, window))
        return {};
    const QRect placed = RootGeometry(display, window);
    QRect area = part.isEmpty() ? placed : part.translated(placed.topLeft()).intersected(placed);
    const Screen* screen = DefaultScreenOfDisplay(display);
    area = area.intersected(QRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen)));
    if (area.isEmpty())
        return {};
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage picture(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            line[x] = 0xff000000u | (XGetPixel(image, x, y) & 0xffffffu);
    }
    XDestroyImage(image);
    return picture;
}

// Whether the program has drawn the window: its corner shows the look's window background, as
// every dialog and message box of the program has there.
inline bool Drawn(Display* display, Window window)
{
    const QImage corner = Picture(display, window, QRect(2, 2, 1, 1));
    return !corner.isNull() && corner.pixel(0, 0) == (LookColorsFor(LookStyle::Blue).window.rgb() | 0xff000000u);
}

// Where the program's look marks the selected menu title or menu item (the rows that hold a run of
// its selection colour), or an empty rectangle.
inline QRect Selection(const QImage& picture)
{
    const QRgb marked = LookColorsFor(LookStyle::Blue).highlight.rgb() | 0xff000000u;
    constexpr int kRun = 6;
    QRect found;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            run = line[x] == marked ? run + 1 : 0;
            if (run >= kRun)
                found |= QRect(x - kRun + 1, y, kRun, 1);
        }
    }
    return found;
}

// Presses and releases a key in the window.
inline void PressKey(Display* display, Window window, KeySym key, unsigned modifiers = 0)
{
    XKeyEvent event{};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(display, key);
    event.state = modifiers;
    event.time = CurrentTime;
    event.type = KeyPress;
    XSendEvent(display, window, True, NoEventMask, reinterpret_cast<XEvent*>(&event));
    event.type = KeyRelease;
    if (key == XK_Alt_L)
        event.state |= Mod1Mask;
    XSendEvent(display, window, True, NoEventMask, reinterpret_cast<XEvent*>(&event));
    XSync(display, False);
}

// Keys for the program as a person gives them: each goes to the window that has the keyboard once it
// is the one expected, and each is followed by a wait for what it does. A slow program otherwise
// takes keys before the windows they were meant for are up, or meets the window system's news of a
// menu or dialog that has come and gone between two keys meant for one menu. Every step answers
// whether what the key does happened in time; Failure() names the first that did not.
class Keyboard
{
public:
    Keyboard(Display* display, Window main, qint64 pid) : m_display(display), m_main(main), m_pid(pid)
    {
        // The pointer out of the way, so that no menu item is chosen by where it rests.
        const Screen* screen = DefaultScreenOfDisplay(display);
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, WidthOfScreen(screen) - 1,
                     HeightOfScreen(screen) - 1);
        XSync(display, False);
    }

    const std::string& Failure() const { return m_failure; }

    // Alt: the menu bar active, its first title selected.
    bool MenuBar()
    {
        if (!Press(m_main, XK_Alt_L))
            return false;
        return Check(WaitUntil([&] {
                   const QRect selected = Selection(MenuBarPicture());
                   return !selected.isEmpty() && selected.left() < kFirstTitleWithin;
               }),
               "the menu bar did not become active on Alt");
    }

    // Left or Right in the active menu bar: another title selected.
    bool MenuBarStep(KeySym key)
    {
        const QRect before = Selection(MenuBarPicture());
        if (!Press(m_main, key))
            return false;
        return Check(WaitUntil([&] {
                   const QRect selected = Selection(MenuBarPicture());
                   return !selected.isEmpty() && selected != before;
               }),
               "no other title of the menu bar was selected");
    }

    // Down in the active menu bar, or Right on an item with a submenu: one menu more shown, an item
    // of it selected.
    bool OpenMenu(KeySym key = XK_Down)
    {
        const std::vector<Window> before = MenuWindows(m_display, m_pid);
        if (!Press(m_main, key))
            return false;
        Window opened = 0;
        const bool shown = WaitUntil([&] {
            for (const Window menu : MenuWindows(m_display, m_pid))
                if (std::find(before.begin(), before.end(), menu) == before.end() &&
                    !Selection(Picture(m_display, menu)).isEmpty())
                    opened = menu;
            return opened != 0;
        });
        if (shown)
            m_menus.push_back(opened);
        return Check(shown, "no menu was shown");
    }

    // Up or Down in the open menu: another item selected.
    bool MenuStep(KeySym key)
    {
        if (!Check(!m_menus.empty(), "no menu is open"))
            return false;
        const Window menu = m_menus.back();
        const QRect before = Selection(Picture(m_display, menu));
        if (!Press(m_main, key))
            return false;
        return Check(WaitUntil([&] {
                   const QRect selected = Selection(Picture(m_display, menu));
                   return !selected.isEmpty() && selected != before;
               }),
               "no other item of the menu was selected");
    }

    // Return (or an item's own key) in the open menu: every menu closed.
    bool Choose(KeySym key = XK_Return)
    {
        if (!Press(m_main, key))
            return false;
        const std::vector<Window> menus = std::move(m_menus);
        m_menus.clear();
        return Check(WaitUntil([&] {
                   return std::none_of(menus.begin(), menus.end(),
                                       [&](Window menu) { return Mapped(m_display, menu); });
               }),
               "the menu stayed open");
    }

    // A key the main window takes for itself (the board view's): the window drawn anew.
    bool WindowKey(KeySym key, unsigned modifiers = 0)
    {
        const QImage before = Picture(m_display, m_main);
        if (!Press(m_main, key, modifiers))
            return false;
        return Check(WaitUntil([&] { return Picture(m_display, m_main) != before; }),
                     "the window did not change on a key");
    }

    // A key that opens a dialog or message box over `from` (the main window by default): the window
    // that then has the keyboard, or 0.
    Window Opening(KeySym key, unsigned modifiers = 0, Window from = 0)
    {
        from = from ? from : m_main;
        if (!Press(from, key, modifiers))
            return 0;
        const Window opened = WaitForOtherFocus(m_display, from, m_pid);
        Check(opened != 0, "no window of the program took the keyboard");
        return opened;
    }

    // A key that closes the dialog or message box that has the keyboard: the dialog gone and the main
    // window given the keyboard again.
    bool Closing(Window dialog, KeySym key, unsigned modifiers = 0)
    {
        if (!Press(dialog, key, modifiers))
            return false;
        if (!Check(WaitUntilUnmapped(m_display, dialog), "the dialog stayed"))
            return false;
        Focus(m_display, m_main);
        return Check(WaitForFocus(m_display, m_main), "the main window did not get the keyboard back");
    }

    // A key given to the window once it has the keyboard; what it does the caller waits for.
    bool Press(Window window, KeySym key, unsigned modifiers = 0)
    {
        if (!Check(WaitForFocus(m_display, window), "the window meant for a key did not have the keyboard"))
            return false;
        PressKey(m_display, window, key, modifiers);
        return true;
    }

    // The exit command through the menu bar: the file menu, its last item.
    bool ExitCommand() { return MenuBar() && OpenMenu() && MenuStep(XK_Up) && Choose(); }

private:
    // The selected first title begins this close to the window's left edge.
    static constexpr int kFirstTitleWithin = 24;
    // The menu bar's titles lie in its top rows.
    static constexpr int kMenuBarRows = 12;

    QImage MenuBarPicture() const
    {
        return Picture(m_display, m_main, QRect(0, 0, RootGeometry(m_display, m_main).width(), kMenuBarRows));
    }

    bool Check(bool happened, const char* what)
    {
        if (!happened && m_failure.empty()) {
            m_failure = what;
            // What the screen showed then, to tell why.
            const QString shot = QStringLiteral("%1/keys-failed-%2.png").arg(ArtifactDir()).arg(m_pid);
            if (Picture(m_display, DefaultRootWindow(m_display)).save(shot))
                m_failure += " (the screen then: " + shot.toStdString() + ")";
        }
        return happened;
    }

    Display* m_display;
    Window m_main;
    qint64 m_pid;
    std::vector<Window> m_menus;
    std::string m_failure;
};

inline QString SoundServerSocket()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
}

// The display once it takes connections: an X server whose last client has gone resets itself and
// may refuse new ones meanwhile. Null when it has not taken one in time.
inline Display* OpenDisplayWhenReady(const char* name = nullptr)
{
    Display* display = nullptr;
    WaitUntil([&] { return (display = XOpenDisplay(name)) != nullptr; });
    return display;
}

// One connection for the whole test program, never closed, so the server does not reset between
// its tests.
inline Display* SharedDisplay()
{
    static Display* display = OpenDisplayWhenReady();
    return display;
}

// An X server of its own (Xvfb, on the first free display number) with a window manager on it
// (openbox), for what shows only under one. Both end with it. What each program wrote goes to a
// file of its own, kept among the artifacts when a test fails; Failure() tells which step did not
// come about.
class ManagedDisplay
{
public:
    ManagedDisplay()
    {
        for (const char* program : {"Xvfb", "openbox"})
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
                m_missing = program;
                return;
            }
        m_clock.start();
        // Xvfb writes the number it chose to the descriptor given: its standard output here.
        m_server.setStandardErrorFile(Messages(kServer));
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!Step(m_server.waitForStarted(kStartMs), "Xvfb did not start"))
            return;
        QByteArray number;
        WaitUntil(
            [&] {
                m_server.waitForReadyRead(10);
                number += m_server.readAllStandardOutput();
                return number.contains('\n') || m_server.state() == QProcess::NotRunning;
            },
            kStartMs);
        if (!Step(number.contains('\n'), Ended(m_server, "Xvfb", "gave no display number")))
            return;
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        m_display = OpenDisplayWhenReady(m_name.toLatin1().constData());
        if (!Step(m_display != nullptr, "the display " + m_name.toStdString() + " took no connection"))
            return;
        // The window manager's own settings and caches in a folder of their own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        m_manager.setProcessEnvironment(env);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        m_manager.setStandardOutputFile(Messages(kManager));
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!Step(m_manager.waitForStarted(kStartMs), "openbox did not start"))
            return;
        // Up once it has marked the root window as managed.
        const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        WaitUntil(
            [&] {
                m_manager.waitForFinished(10);
                return m_manager.state() == QProcess::NotRunning || Marked(check);
            },
            kStartMs);
        m_managed = Step(m_manager.state() == QProcess::Running && Marked(check),
                         Ended(m_manager, "openbox", "did not mark the screen as managed"));
    }

    ~ManagedDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
        // The window manager first, then its server; each killed should it not end when asked.
        for (QProcess* process : {&m_manager, &m_server}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(kStartMs)) {
                process->kill();
                process->waitForFinished(kStartMs);
            }
        }
    }
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    // Empty when both programs are there; else the one missing.
    QString Missing() const { return QLatin1String(m_missing); }
    bool IsUp() const { return m_managed; }
    // The step that did not come about, and when.
    const std::string& Failure() const { return m_failure; }
    // ":N", for DISPLAY.
    const QString& Name() const { return m_name; }
    Display* Connection() const { return m_display; }

    // Copies what Xvfb and openbox wrote to the artifacts, as <name>-Xvfb.log and <name>-openbox.log;
    // the copies' names.
    std::string KeepMessages(const QString& name) const
    {
        std::string kept;
        for (const char* program : {kServer, kManager}) {
            const QString copy = QStringLiteral("%1/%2-%3.log").arg(ArtifactDir(), name, QLatin1String(program));
            QFile::remove(copy);
            if (QFile::copy(Messages(program), copy))
                kept += (kept.empty() ? "" : ", ") + copy.toStdString();
        }
        return kept;
    }

private:
    // How long starting either program may take on a loaded machine: a safety limit only, as each
    // step is waited for by what it does.
    static constexpr int kStartMs = 120000;
    static constexpr const char* kServer = "Xvfb";
    static constexpr const char* kManager = "openbox";

    QString Messages(const char* program) const { return m_home.filePath(QLatin1String(program) + QStringLiteral(".log")); }

    bool Marked(Atom check) const
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        const bool marked = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False,
                                               XA_WINDOW, &type, &format, &items, &after, &value) == Success &&
                            value && items == 1;
        if (value)
            XFree(value);
        return marked;
    }

    // What did not come about: the program ended (and how) or it ran on.
    static std::string Ended(const QProcess& process, const char* program, const char* what)
    {
        std::string text = std::string(program) + " " + what;
        if (process.state() == QProcess::NotRunning)
            text += process.exitStatus() == QProcess::CrashExit
                        ? " (it was killed by signal " + std::to_string(process.exitCode()) + ")"
                        : " (it ended with status " + std::to_string(process.exitCode()) + ")";
        return text;
    }

    // Notes the first step that did not come about, with the time since the start.
    bool Step(bool happened, const std::string& what)
    {
        if (!happened && m_failure.empty())
            m_failure = what + " after " + std::to_string(m_clock.elapsed()) + " ms";
        return happened;
    }

    const char* m_missing = "";
    QTemporaryDir m_home;
    QElapsedTimer m_clock;
    QProcess m_server;
    QProcess m_manager;
    QString m_name;
    Display* m_display = nullptr;
    bool m_managed = false;
    std::string m_failure;
};

// The profile a program started with XDG_CONFIG_HOME=config keeps.
inline QString ProfileIn(const QString& config)
{
    return config + QStringLiteral("/Velmar/奎托围棋 5.conf");
}

// Starts the program with its own profile folder, on the display given (":N") or the test's own.
inline void StartProgram(QProcess& quelto, const QString& config, const QStringList& arguments,
                         const QString& display = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("QUELTO_GO_PATH"));
    quelto.setProcessEnvironment(env);
    quelto.setProcessChannelMode(QProcess::MergedChannels);
    quelto.start(QStringLiteral(QUELTO_PROGRAM), arguments);
}

// The program's main window once it is up: the profile holds the default layout (stored right
// after the first window is shown) and the window is mapped. 0 when it did not come up in 2 minutes.
inline Window WaitForMainWindow(Display* display, QProcess& quelto, const QString& profile)
{
    Window window = 0;
    WaitUntil(
        [&] {
            QFile file(profile);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Default"))
                window = ProgramWindow(display, quelto.processId());
            quelto.waitForReadyRead(10);
            return window != 0 || quelto.state() != QProcess::Running;
        },
        120000);
    return window;
}

// The program's first mapped window (a message box when start-up fails), or 0 when it ended or
// showed none in 2 minutes.
inline Window WaitForProgramWindow(Display* display, QProcess& quelto)
{
    Window window = 0;
    WaitUntil(
        [&] {
            window = ProgramWindow(display, quelto.processId());
            quelto.waitForReadyRead(10);
            return window != 0 || quelto.state() != QProcess::Running;
        },
        120000);
    return window;
}

// Starts the program (as StartProgram) and waits for its main window, which is then given the
// keyboard. 0 when the program did not start or its window did not come up.
inline Window StartWithMainWindow(Display* display, QProcess& quelto, const QString& config,
                                  const QStringList& arguments, const QString& displayName = QString())
{
    StartProgram(quelto, config, arguments, displayName);
    if (!quelto.waitForStarted(10000))
        return 0;
    const Window window = WaitForMainWindow(display, quelto, ProfileIn(config));
    if (window)
        Focus(display, window);
    return window;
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

// Answers the program's one message box with Return and checks that the program then ends by
// itself with status 1, as a start that fails does; the program's output so far is in output.
inline void AnswerTheMessageAndEndWithStatusOne(Display* display, Window box, QProcess& quelto, std::string& output)
{
    Focus(display, box);
    ASSERT_TRUE(WaitForFocus(display, box)) << "the message did not take the keyboard";
    PressKey(display, box, XK_Return);
    ASSERT_TRUE(WaitForEnd(quelto, output)) << "the program did not end\n" << output;
    EXPECT_EQ(quelto.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(quelto.exitCode(), 1) << output;
}

} // namespace xprogram
