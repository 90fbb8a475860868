// The quelto program ended from outside. Killed (SIGKILL), it has kept every option changed and the
// recent files; asked to end (SIGTERM) it ends as through the exit command but asks nothing, stores
// its layout and leaves a changed record unsaved, and asked a second time it ends at once however
// stuck; and a start that fails ends with status 1, all through the program's own main. Keys go to
// the program as X events.
// gtest and Qt before the X headers, whose macros they would trip over.
#include <QSettings>

#include <algorithm>
#include <csignal>
#include <initializer_list>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramOnDisplay.h"
#include "SignalState.h"
#include "IgnoredSignal.h"

namespace {

using namespace xprogram;

class EndedFromOutside : public ProgramOnDisplay
{
protected:
    // Starts the program on a record and waits for its window, which then has the keyboard.
    Window Start(QProcess& quelto, const QString& record)
    {
        return StartWithMainWindow(display, quelto, config.path(), {record});
    }

    // A menu of the menu bar, counted from the first (文件) by `key` (Left or Right); then the item
    // counted from the menu's end upward (1: the last). Up from the menu's first item wraps round to
    // its last.
    static bool MenuItemFromEnd(Keyboard& keys, KeySym key, int menus, int itemsUp)
    {
        if (!keys.MenuBar())
            return false;
        for (int i = 0; i < menus; ++i)
            if (!keys.MenuBarStep(key))
                return false;
        if (!keys.OpenMenu())
            return false;
        for (int i = 0; i < itemsUp; ++i)
            if (!keys.MenuStep(XK_Up))
                return false;
        return true;
    }
    // 查看, two menus left of 文件, and its items from its end.
    static bool ViewMenu(Keyboard& keys, int itemsUp) { return MenuItemFromEnd(keys, XK_Left, 2, itemsUp); }
    static constexpr int kOptionsItem = 1, kMoveNumbersItem = 3, kBoardStyleItem = 5, kStatusBarItem = 8;

    // Waits until the profile file holds every text, as the program writes it; false after 60 s.
    bool WaitForProfile(std::initializer_list<const char*> texts)
    {
        return WaitUntil(
            [&] {
                QFile file(Profile());
                const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                return std::all_of(texts.begin(), texts.end(),
                                   [&](const char* text) { return content.contains(text); });
            },
            60000);
    }

    // A copy of the test record in a folder of its own.
    QString CopyOfRecord(const QString& name)
    {
        const QString path = records.filePath(name);
        QFile::remove(path);
        return QFile::copy(QStringLiteral(QUELTO_RECORD), path) ? path : QString();
    }
};

TEST_F(EndedFromOutside, KilledProgramKeepsTheOptionsAndRecentFilesAndEndsCleanlyOnSigterm)
{
    if (SignalIgnoredHere(SIGTERM))
        GTEST_SKIP() << kSigtermIgnored;
    const QString first = CopyOfRecord(QStringLiteral("first.sgf"));
    const QString second = CopyOfRecord(QStringLiteral("second.sgf"));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    {
        QProcess quelto;
        const Window window = Start(quelto, first);
        ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
        Keyboard keys(display, window, quelto.processId());
        // 查看 > 棋盘风格 > its last style (水晶), and 查看 > 手数编号.
        ASSERT_TRUE(ViewMenu(keys, kBoardStyleItem) && keys.OpenMenu(XK_Right) && keys.MenuStep(XK_Up) &&
                    keys.Choose())
            << keys.Failure();
        ASSERT_TRUE(WaitForProfile({"ThemeType=3"})) << "the board style was not stored";
        ASSERT_TRUE(ViewMenu(keys, kMoveNumbersItem) && keys.Choose()) << keys.Failure();
        EXPECT_TRUE(WaitForProfile({"ThemeType=3", "ShowMoveNumber=1"})) << "the changed options were not stored";
        quelto.kill();
        ASSERT_TRUE(quelto.waitForFinished(30000));
        const QSettings stored(Profile(), QSettings::IniFormat);
        EXPECT_EQ(stored.value(QStringLiteral("Options/ThemeType")).toInt(), 3);
        EXPECT_EQ(stored.value(QStringLiteral("Options/ShowMoveNumber")).toInt(), 1);
        EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File1")).toString(), first);
    }

    // Started again it shows what was kept; the status bar hidden and the move numbers off, it is
    // asked to end.
    QProcess quelto;
    const Window window = Start(quelto, second);
    ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
    Keyboard keys(display, window, quelto.processId());
    ASSERT_TRUE(ViewMenu(keys, kStatusBarItem) && keys.Choose()) << keys.Failure();
    ASSERT_TRUE(ViewMenu(keys, kMoveNumbersItem) && keys.Choose()) << keys.Failure();
    // Keys are taken in order: once the second change is stored, the first has been made.
    ASSERT_TRUE(WaitForProfile({"ShowMoveNumber=0"}));
    quelto.terminate();
    std::string output;
    ASSERT_TRUE(WaitForEnd(quelto, output)) << "the program did not end on SIGTERM\n" << output;
    EXPECT_EQ(quelto.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(quelto.exitCode(), 0) << output;

    const QSettings stored(Profile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Options/ThemeType")).toInt(), 3) << "read at the start and kept";
    EXPECT_EQ(stored.value(QStringLiteral("Options/ShowMoveNumber")).toInt(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File1")).toString(), second);
    EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File2")).toString(), first);
    const QByteArray layout = stored.value(QStringLiteral("Settings/Workspace/Layout")).toByteArray();
    ASSERT_FALSE(layout.isEmpty()) << "the layout was not stored";
    EXPECT_EQ(layout.back(), 0) << "the status bar was hidden";
    EXPECT_FALSE(stored.value(QStringLiteral("Settings/Workspace/Placement")).toByteArray().isEmpty());
}

// A changed record and SIGTERM: no question, the record as it was on disk, the layout stored, status
// 0; also when the save question of the exit command is open at that moment.
TEST_F(EndedFromOutside, SigtermAsksNothingAndLeavesAChangedRecordUnsaved)
{
    if (SignalIgnoredHere(SIGTERM))
        GTEST_SKIP() << kSigtermIgnored;
    for (const bool questionOpen : {false, true}) {
        SCOPED_TRACE(questionOpen ? "the save question open" : "nothing open");
        const QString record = CopyOfRecord(QStringLiteral("record.sgf"));
        ASSERT_FALSE(record.isEmpty());
        QFile original(record);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();

        QProcess quelto;
        const Window window = Start(quelto, record);
        ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
        Keyboard keys(display, window, quelto.processId());
        // To the record's start, then 摆局 > 删除所有 (its last item): every move goes.
        ASSERT_TRUE(keys.WindowKey(XK_Home, ControlMask)) << keys.Failure();
        ASSERT_TRUE(MenuItemFromEnd(keys, XK_Right, 3, 1) && keys.Choose()) << keys.Failure();
        if (questionOpen) {
            ASSERT_TRUE(keys.ExitCommand()) << keys.Failure();
            ASSERT_NE(WaitForOtherFocus(display, window, quelto.processId()), 0u) << "no save question";
        } else {
            // A later change that shows in the profile tells that the deletion was made.
            ASSERT_TRUE(ViewMenu(keys, kMoveNumbersItem) && keys.Choose()) << keys.Failure();
            ASSERT_TRUE(WaitForProfile({"ShowMoveNumber=1"}));
        }
        quelto.terminate();
        std::string output;
        ASSERT_TRUE(WaitForEnd(quelto, output)) << "the program did not end on SIGTERM\n" << output;
        EXPECT_EQ(quelto.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(quelto.exitCode(), 0) << output;
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), before) << "the changed record was saved";
        EXPECT_EQ(QDir(records.path()).entryList(QDir::Files), QStringList{QStringLiteral("record.sgf")});
        const QSettings stored(Profile(), QSettings::IniFormat);
        EXPECT_FALSE(stored.value(QStringLiteral("Settings/Workspace/Layout")).toByteArray().isEmpty());
        if (HasFailure())
            break;
    }
}

// A program whose GUI thread is stuck, here reading a record from a pipe that is held open and never
// written (for the few seconds the program waits for a pipe at most, far longer than the test's steps
// meanwhile take): the first SIGTERM cannot be answered, and a second ends the program at once,
// killed by it.
TEST_F(EndedFromOutside, SecondSigtermEndsAProgramWhoseGuiThreadIsStuck)
{
    if (SignalIgnoredHere(SIGTERM))
        GTEST_SKIP() << kSigtermIgnored;
    const QString pipe = records.filePath(QStringLiteral("stuck.sgf"));
    const QByteArray pipeName = QFile::encodeName(pipe);
    ASSERT_EQ(mkfifo(pipeName.constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Profile()).path()));
    {
        QSettings stored(Profile(), QSettings::IniFormat);
        stored.setValue(QStringLiteral("Recent File List/File1"), pipe);
    }
    QProcess quelto;
    const Window window = StartWithMainWindow(display, quelto, config.path(), {});
    ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
    // 文件 > its first recent file; the program then waits for the pipe, and draws nothing more.
    Keyboard keys(display, window, quelto.processId());
    ASSERT_TRUE(keys.MenuBar() && keys.OpenMenu() && keys.Press(window, XK_1)) << keys.Failure();
    // A writer that does not wait opens the pipe once the program has it open to read; held open
    // and silent, it keeps the program's read waiting.
    int writer = -1;
    WaitUntil(
        [&] {
            return quelto.state() != QProcess::Running ||
                   (writer = ::open(pipeName.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0;
        },
        60000);
    ASSERT_GE(writer, 0) << "the program did not open the record\n" << quelto.readAll().toStdString();
    const qint64 pid = quelto.processId();
    ASSERT_TRUE(SignalState(pid, SIGTERM).caught) << "the program does not take SIGTERM";
    // The first request is taken: the program gives the signal back, so that it no longer catches
    // it. It cannot be answered, and once it has been handled, with nothing left pending, the
    // program runs on.
    ::kill(pid_t(pid), SIGTERM);
    SignalStatus afterFirst;
    WaitUntil(
        [&] {
            afterFirst = SignalState(pid, SIGTERM);
            return !afterFirst.caught || !afterFirst.alive;
        },
        60000);
    EXPECT_FALSE(afterFirst.caught) << "the first SIGTERM was not taken";
    WaitUntil(
        [&] {
            afterFirst = SignalState(pid, SIGTERM);
            return !afterFirst.pending || !afterFirst.alive;
        },
        60000);
    const bool endedByFirst = !afterFirst.alive || afterFirst.pending || quelto.state() != QProcess::Running;
    // The second ends it.
    if (!endedByFirst)
        ::kill(pid_t(pid), SIGTERM);
    const bool ended = quelto.waitForFinished(60000);
    ::close(writer);
    std::string output;
    if (!ended)
        WaitForEnd(quelto, output);
    output += quelto.readAll().toStdString();
    ASSERT_FALSE(endedByFirst) << "the first SIGTERM ended the stuck program\n" << output;
    ASSERT_TRUE(ended) << "the second SIGTERM did not end the stuck program\n" << output;
    EXPECT_EQ(quelto.exitStatus(), QProcess::CrashExit) << output;
    EXPECT_EQ(quelto.exitCode(), SIGTERM) << output;
}

// A record on the command line that cannot be opened: the program says so and ends with status 1.
TEST_F(EndedFromOutside, FailedStartEndsWithStatusOneThroughMain)
{
    QProcess quelto;
    StartProgram(quelto, config.path(), {records.filePath(QStringLiteral("no-such-game.sgf"))});
    ASSERT_TRUE(quelto.waitForStarted(10000));
    // Its one window is the message box.
    const Window box = WaitForProgramWindow(display, quelto);
    ASSERT_NE(box, 0u) << "no message\n" << quelto.readAll().toStdString();
    std::string output;
    AnswerTheMessageAndEndWithStatusOne(display, box, quelto, output);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(output.find("Aborting"), std::string::npos) << output;
}

} // namespace
