// The quelto program asked to end while it still starts, opening the record named on its command
// line before any window shows. The record is a named pipe: once the program has the pipe open,
// start-up is under way and held there until the test writes the record into it, or for the few
// seconds the program waits for a pipe at most, far longer than the test's steps meanwhile take.
// gtest and Qt before the X headers, whose macros they would trip over.
#include <QFile>
#include <QSettings>

#include <csignal>
#include <string>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramOnDisplay.h"
#include "SignalState.h"
#include "IgnoredSignal.h"

namespace {

using namespace xprogram;

class EndedWhileStarting : public ProgramOnDisplay
{
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pipe = records.filePath(QStringLiteral("record.sgf"));
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    }

    void TearDown() override
    {
        if (writer >= 0)
            ::close(writer);
        if (quelto.state() != QProcess::NotRunning) {
            quelto.kill();
            quelto.waitForFinished(30000);
        }
    }

    // Starts the program on the pipe; true once it has opened the pipe to read the record (writer
    // holds the pipe's other end). False when that did not happen within 2 minutes.
    bool StartOnPipe()
    {
        StartProgram(quelto, config.path(), {pipe});
        if (!quelto.waitForStarted(10000))
            return false;
        // A writer that does not wait opens the pipe only once a reader has it open.
        const QByteArray name = QFile::encodeName(pipe);
        WaitUntil(
            [&] {
                return quelto.state() != QProcess::Running ||
                       (writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0;
            },
            120000);
        return writer >= 0 && ::fcntl(writer, F_SETFL, 0) == 0;
    }

    // Writes the record into the pipe and closes it, which lets the program go on.
    bool ReleaseRecord()
    {
        QFile record(QStringLiteral(QUELTO_RECORD));
        const QByteArray bytes = record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
        // Should the program have gone, the write fails rather than end the test by the signal.
        sigset_t pipeSignal, before;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(writer, bytes.constData() + written, size_t(bytes.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        ::close(writer);
        writer = -1;
        return !bytes.isEmpty() && written == bytes.size();
    }

    QString pipe;
    QProcess quelto;
    int writer = -1;
};

// SIGTERM while the record opens: start-up goes on to the end of the record, and the program then
// ends with status 0 without showing its window, so no layout is stored; the record it opened is
// among the recent files.
TEST_F(EndedWhileStarting, SigtermWhileTheRecordOpensEndsWithStatusZeroBeforeAnyWindow)
{
    if (SignalIgnoredHere(SIGTERM))
        GTEST_SKIP() << kSigtermIgnored;
    ASSERT_TRUE(StartOnPipe()) << "the program did not open the record\n" << quelto.readAll().toStdString();
    ASSERT_EQ(::kill(pid_t(quelto.processId()), SIGTERM), 0);
    ASSERT_TRUE(ReleaseRecord());

    std::string output;
    ASSERT_TRUE(WaitForEnd(quelto, output)) << "the program did not end on SIGTERM\n" << output;
    EXPECT_EQ(quelto.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(quelto.exitCode(), 0) << output;
    const QSettings stored(Profile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File1")).toString(), pipe);
    EXPECT_FALSE(stored.contains(QStringLiteral("Settings/Default/Layout"))) << "a window was shown";
    EXPECT_FALSE(stored.contains(QStringLiteral("Settings/Workspace/Layout"))) << "a layout was stored";
}

// SIGTERM while start-up says that the record cannot be opened: the message goes as cancelled and
// the program ends with status 0, not with the status of a failed start.
TEST_F(EndedWhileStarting, SigtermWhileStartUpShowsAMessageEndsWithStatusZero)
{
    if (SignalIgnoredHere(SIGTERM))
        GTEST_SKIP() << kSigtermIgnored;
    StartProgram(quelto, config.path(), {records.filePath(QStringLiteral("no-such-game.sgf"))});
    ASSERT_TRUE(quelto.waitForStarted(10000));
    // Its one window is the message box.
    WaitForProgramWindow(display, quelto);
    ASSERT_EQ(quelto.state(), QProcess::Running) << "no message\n" << quelto.readAll().toStdString();
    ASSERT_EQ(::kill(pid_t(quelto.processId()), SIGTERM), 0);
    std::string output;
    ASSERT_TRUE(WaitForEnd(quelto, output)) << "the program did not end on SIGTERM\n" << output;
    EXPECT_EQ(quelto.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(quelto.exitCode(), 0) << output;
}

// Start-up held up (the record never comes, and the program waits for it): the first SIGTERM is
// taken but cannot be answered yet, and the program runs on; a second ends it at once, killed by it.
TEST_F(EndedWhileStarting, SecondSigtermEndsAStartThatIsHeldUp)
{
    if (SignalIgnoredHere(SIGTERM))
        GTEST_SKIP() << kSigtermIgnored;
    ASSERT_TRUE(StartOnPipe()) << "the program did not open the record\n" << quelto.readAll().toStdString();
    const qint64 pid = quelto.processId();
    ASSERT_TRUE(SignalState(pid, SIGTERM).caught) << "the program does not take SIGTERM while it starts";
    // Taken: the program gives the signal back to its default action, and nothing is pending.
    ::kill(pid_t(pid), SIGTERM);
    SignalStatus afterFirst;
    WaitUntil(
        [&] {
            afterFirst = SignalState(pid, SIGTERM);
            return !afterFirst.alive || (!afterFirst.caught && !afterFirst.pending);
        },
        60000);
    ASSERT_TRUE(afterFirst.alive && quelto.state() == QProcess::Running)
        << "the first SIGTERM ended the held-up start\n" << quelto.readAll().toStdString();
    ASSERT_FALSE(afterFirst.caught) << "the first SIGTERM was not taken";
    ::kill(pid_t(pid), SIGTERM);
    std::string output;
    ASSERT_TRUE(WaitForEnd(quelto, output)) << "the second SIGTERM did not end the held-up start\n" << output;
    EXPECT_EQ(quelto.exitStatus(), QProcess::CrashExit) << output;
    EXPECT_EQ(quelto.exitCode(), SIGTERM) << output;
}

} // namespace
