// The quelto program given a named pipe that nobody writes into, on its command line and through
// the Open command's dialog: it waits for the pipe only a few seconds, then says that it cannot
// open it, as for any file it cannot open. The pipe is never given a writer unless the program
// hangs on it, which is then let go so that the test ends.
// gtest and Qt before the X headers, whose macros they would trip over.
#include <QSettings>

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramOnDisplay.h"

namespace {

using namespace xprogram;

class RecordFromPipe : public ProgramOnDisplay
{
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pipe = records.filePath(QStringLiteral("waiting.sgf"));
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    }

    void TearDown() override
    {
        if (quelto.state() != QProcess::NotRunning) {
            // A program held by the pipe is let go: a writer that comes and goes ends its wait.
            if (const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                ::close(fd);
            quelto.kill();
            quelto.waitForFinished(30000);
        }
    }

    // A mapped window of the program other than those given, or 0 when none showed in time.
    Window WaitForNewWindow(std::initializer_list<Window> known)
    {
        Window found = 0;
        WaitUntil([&] {
            for (const Window window : TopLevelWindows(display))
                if (WindowPid(display, window) == quelto.processId() && Mapped(display, window) &&
                    std::find(known.begin(), known.end(), window) == known.end())
                    found = window;
            return found != 0 || quelto.state() != QProcess::Running;
        });
        return found;
    }

    // What the screen shows of the window once the program has drawn it, among the artifacts.
    static void Keep(Display* display, Window window, const QString& name)
    {
        WaitUntil([&] { return Drawn(display, window); });
        Picture(display, window).save(QStringLiteral("%1/%2.png").arg(ArtifactDir(), name));
    }

    QString pipe;
    QProcess quelto;
};

// On the command line: start-up gives up on the pipe, says so (its one window is the message box)
// and the program ends with the status of a failed start, having shown no main window.
TEST_F(RecordFromPipe, OnTheCommandLineAPipeWithoutWriterIsRefusedAndTheProgramEnds)
{
    StartProgram(quelto, config.path(), {pipe});
    ASSERT_TRUE(quelto.waitForStarted(10000));
    const Window box = WaitForProgramWindow(display, quelto);
    ASSERT_NE(box, 0u) << "no message: the program waits for the pipe\n" << quelto.readAll().toStdString();
    Keep(display, box, QStringLiteral("pipe-on-command-line"));
    std::string output;
    AnswerTheMessageAndEndWithStatusOne(display, box, quelto, output);
    if (HasFatalFailure())
        return;
    const QSettings stored(Profile(), QSettings::IniFormat);
    EXPECT_FALSE(stored.contains(QStringLiteral("Settings/Default/Layout"))) << "a main window was shown";
    EXPECT_FALSE(stored.contains(QStringLiteral("Recent File List/File1"))) << "the pipe counts as opened";
}

// Through Ctrl+O: the name typed into the dialog, the window waits for the pipe only a few seconds,
// then says that it cannot open it; the record before stays, and the window answers keys again.
TEST_F(RecordFromPipe, OpenedThroughTheDialogAPipeWithoutWriterIsRefusedAndTheWindowAnswers)
{
    const QString record = records.filePath(QStringLiteral("before.sgf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUELTO_RECORD), record));
    // The dialog starts in the program's working folder.
    quelto.setWorkingDirectory(records.path());
    const Window window = StartWithMainWindow(display, quelto, config.path(), {record});
    ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
    const QString title = WindowTitle(display, window);
    ASSERT_TRUE(title.contains(QStringLiteral("before.sgf"))) << title.toStdString();

    Keyboard keys(display, window, quelto.processId());
    const Window dialog = keys.Opening(XK_o, ControlMask);
    ASSERT_NE(dialog, 0u) << keys.Failure();
    for (const char letter : std::string("waiting.sgf"))
        ASSERT_TRUE(keys.Press(dialog, KeySym(letter))) << keys.Failure();
    ASSERT_TRUE(keys.Press(dialog, XK_Return)) << keys.Failure();

    const Window box = WaitForNewWindow({window, dialog});
    ASSERT_NE(box, 0u) << "no message: the window waits for the pipe\n" << quelto.readAll().toStdString();
    Keep(display, box, QStringLiteral("pipe-through-open"));
    Focus(display, box);
    ASSERT_TRUE(WaitForFocus(display, box)) << "the message did not take the keyboard";
    ASSERT_TRUE(keys.Closing(box, XK_Return)) << keys.Failure();

    // The window answers: its menu bar comes up on Alt and goes on Escape.
    ASSERT_TRUE(keys.MenuBar()) << keys.Failure();
    ASSERT_TRUE(keys.WindowKey(XK_Escape)) << keys.Failure();
    EXPECT_EQ(WindowTitle(display, window), title) << "the record before did not stay";
    EXPECT_EQ(quelto.state(), QProcess::Running);
    const QSettings stored(Profile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File1")).toString(), record);
}

} // namespace
