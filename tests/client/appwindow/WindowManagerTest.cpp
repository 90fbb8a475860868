// The quelto program under a window manager (openbox, on a display of its own), where windows are
// framed, placed and given the keyboard by the manager, and where the manager reports the sizes and
// places a window had earlier while the program is still sizing it: message boxes shown many times
// over, and the rated-game dialog. Keys go to the program as X events.
// gtest and Qt before the X headers, whose macros they would trip over.
#include "ArtifactDir.h"
#include "MessageBoxes.h"
#include "XApplication.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "XProgram.h"

namespace {

using namespace xprogram;

const QString kAppName = QStringLiteral("奎托围棋 5");

// What a question box of the program needs: the size its layout asks for, read from the same box
// shown by this process in the program's look.
QSize NeededBoxSize(const QString& question)
{
    XApp();
    ApplyLook(LookStyle::Blue);
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(kAppName);
    QSize needed;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QLayout* layout = box->layout();
        layout->activate();
        needed = layout->totalMinimumSize();
        if (layout->hasHeightForWidth())
            needed.setHeight(layout->totalHeightForWidth(box->minimumWidth()));
        box->done(0);
    });
    ShowMessageBox(nullptr, question, BoxButtons::YesNo, BoxIcon::Question);
    QCoreApplication::setApplicationName(name);
    return needed;
}

class UnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!wm.Missing().isEmpty())
            GTEST_SKIP() << wm.Missing().toStdString() << " is missing (the test command installs it)";
        ASSERT_TRUE(wm.IsUp()) << "no window manager on a display of its own: " << wm.Failure();
        display = wm.Connection();
        XSetErrorHandler(IgnoreXErrors);
        ASSERT_TRUE(config.isValid());
    }

    // What the X server and the window manager said, for a test that failed.
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "the X server's and the window manager's messages: "
                      << wm.KeepMessages(QString::fromLatin1(
                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                      << "\n";
    }

    // Starts the program with the profile given and waits for its main window.
    Window Start(QProcess& quelto, const QByteArray& profile)
    {
        if (!profile.isEmpty()) {
            QDir().mkpath(QFileInfo(Profile()).path());
            QFile file(Profile());
            if (!file.open(QIODevice::WriteOnly) || file.write(profile) != profile.size())
                return 0;
        }
        return StartWithMainWindow(display, quelto, config.path(), {}, wm.Name());
    }

    QString Profile() const { return ProfileIn(config.path()); }

    ManagedDisplay wm;
    Display* display = nullptr;
    QTemporaryDir config;
};

// Where a message box is, read back from the X server.
struct BoxPlace
{
    QRect box;    // inside the frame
    QRect frame;  // with the window manager's frame
    QRect main;   // the main window, inside its frame
    QRect screen;
};

std::string Describe(const BoxPlace& place)
{
    auto text = [](const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
               std::to_string(r.y());
    };
    return "box " + text(place.box) + ", framed " + text(place.frame) + ", main window " + text(place.main) +
           ", screen " + text(place.screen);
}

// A box that shows the whole of its contents, whole on the screen and centred on the main window.
std::string WhatIsWrong(const BoxPlace& place, const QSize& needed)
{
    if (place.box.width() < needed.width() || place.box.height() < needed.height())
        return "smaller than its contents need (" + std::to_string(needed.width()) + "x" +
               std::to_string(needed.height()) + ")";
    if (!place.screen.contains(place.frame))
        return "not whole on the screen";
    const QPoint off = place.box.center() - place.main.center();
    if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1)
        return "not centred on the main window";
    return {};
}

// Shown over and over, on a two-person game of 9 x 9 for the question after two passes, every box
// the program asks with comes up whole, whole on the screen and centred on the main window.
TEST_F(UnderWindowManager, MessageBoxesAreWholeOnTheScreenAndCentredOnTheMainWindow)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display for the boxes this test measures (the test command starts one)";
    struct Question
    {
        const char* name;
        QString text;
        KeySym key; // asks it
        unsigned modifiers;
        int showings;
    };
    // The layout question comes at once; the question after two passes after the board has shown the
    // territory for three seconds. Many showings of the one, a few of the other.
#ifdef TUQ_SANITIZED
    constexpr int kShowings = 12;
#else
    constexpr int kShowings = 30;
#endif
    const Question questions[] = {
        {"reset-layout", QStringLiteral("是否重置窗口布局?"), XK_F3, 0, kShowings},
        {"two-passes", QStringLiteral("你同意这个局面的生死判断吗?"), XK_p, Mod1Mask, 2},
    };

    QProcess quelto;
    const Window window = Start(quelto, "[NewGame]\nWhitePlayer=0\nSizeIndex=2\n");
    ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
    Keyboard keys(display, window, quelto.processId());
    const Screen* screen = DefaultScreenOfDisplay(display);
    const QRect screenRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen));

    for (const Question& question : questions) {
        SCOPED_TRACE(question.name);
        const QSize needed = NeededBoxSize(question.text);
        ASSERT_FALSE(needed.isEmpty());
        if (question.key == XK_p) {
            // A new game (two people, as the profile says) and one pass; each showing then passes once
            // more, and 否 takes the pass back.
            const Window dialog = keys.Opening(XK_n, ControlMask);
            ASSERT_NE(dialog, 0u) << keys.Failure();
            ASSERT_TRUE(keys.Closing(dialog, XK_Return)) << keys.Failure();
            ASSERT_TRUE(keys.WindowKey(XK_p, Mod1Mask)) << keys.Failure();
        }
        for (int showing = 1; showing <= question.showings; ++showing) {
            SCOPED_TRACE(testing::Message() << "showing " << showing);
            const Window box = keys.Opening(question.key, question.modifiers);
            ASSERT_NE(box, 0u) << keys.Failure();
            ASSERT_EQ(WindowTitle(display, box), kAppName);
            // The window manager frames and places the box while the program sizes it: what is
            // wrong may be put right, and is waited for; what stays wrong is the fault.
            BoxPlace place;
            std::string wrong;
            WaitUntil([&] {
                place = {RootGeometry(display, box), FrameGeometry(display, box), RootGeometry(display, window),
                         screenRect};
                wrong = WhatIsWrong(place, needed);
                return wrong.empty();
            });
            if (showing == 1 || !wrong.empty()) {
                WaitUntil([&] { return Drawn(display, box); });
                Picture(display, DefaultRootWindow(display))
                    .save(ArtifactDir() + QStringLiteral("/message-box-under-window-manager-%1%2.png")
                                              .arg(QLatin1String(question.name),
                                                   wrong.empty() ? QString() : QStringLiteral("-wrong")));
            }
            ASSERT_EQ(wrong, "") << Describe(place);
            ASSERT_TRUE(keys.Closing(box, XK_n)) << keys.Failure();
        }
    }
    quelto.kill();
    quelto.waitForFinished(30000);
}

// 新的对局级别 opens with 开始对局 as its default wherever the window manager puts the keyboard:
// Return starts the game and asks nothing, and the rating record stays.
TEST_F(UnderWindowManager, ReturnInTheRatedGameDialogStartsTheGame)
{
    QProcess quelto;
    const Window window = Start(quelto, QByteArray());
    ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
    Keyboard keys(display, window, quelto.processId());
    const qint64 pid = quelto.processId();

    // 对局 > 新对局选择难度...: not yet rated, the starting rank is asked first; Return takes the
    // one offered (5 级, rating 1100).
    ASSERT_TRUE(keys.MenuBar() && keys.MenuBarStep(XK_Right) && keys.OpenMenu() && keys.MenuStep(XK_Down) &&
                keys.Choose())
        << keys.Failure();
    const Window init = WaitForOtherFocus(display, window, pid);
    ASSERT_NE(init, 0u) << "no starting-rank dialog";
    ASSERT_EQ(WindowTitle(display, init), QStringLiteral("初始化对局级别"));
    ASSERT_TRUE(keys.Press(init, XK_Return)) << keys.Failure();
    ASSERT_TRUE(WaitUntilUnmapped(display, init));
    Window rated = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const Window focus = FocusWindow(display);
        if (focus != init && WindowPid(display, focus) == pid &&
            WindowTitle(display, focus) == QStringLiteral("新的对局级别"))
            rated = focus;
        return rated != 0;
    })) << "the rated-game dialog did not take the keyboard";
    ASSERT_TRUE(WaitUntil([&] { return Drawn(display, rated); })) << "the rated-game dialog was not drawn";
    Picture(display, DefaultRootWindow(display))
        .save(ArtifactDir() + QStringLiteral("/rated-game-under-window-manager.png"));

    // Return: the dialog goes, and no other window of the program asks anything.
    ASSERT_TRUE(keys.Press(rated, XK_Return)) << keys.Failure();
    Window asking = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const Window focus = FocusWindow(display);
        if (focus != rated && focus != window && focus > PointerRoot && WindowPid(display, focus) == pid)
            asking = focus;
        return asking != 0 || !Mapped(display, rated);
    })) << "the rated-game dialog stayed";
    if (asking) {
        WaitUntil([&] { return Drawn(display, asking); });
        Picture(display, DefaultRootWindow(display))
            .save(ArtifactDir() + QStringLiteral("/rated-game-under-window-manager-asked.png"));
        // Leave the record as it is.
        PressKey(display, asking, XK_n);
    }
    ASSERT_EQ(asking, 0u) << "Return asked instead of starting the game";

    // Asked to end, the program stores the record: rated at 1100, no game played.
    quelto.terminate();
    std::string output;
    ASSERT_TRUE(WaitForEnd(quelto, output)) << output;
    const QSettings stored(Profile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("RatedGame/Rating")).toInt(), 1100);
    EXPECT_EQ(stored.value(QStringLiteral("RatedGame/GamesPlayed")).toInt(), 0);
}

} // namespace
