// Opening a record from the window, whose read may take seconds (a named pipe's writer is waited
// for) while no event is handled.
#include "AppFixture.h"
#include "DocManager.h"

#include <QEvent>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    std::atomic<int> paints{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class OpenFromWindow : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
        ASSERT_TRUE(started);
    }
};

// What the window has to draw is drawn before the record is read: the dialog that named the
// record leaves no picture of itself on the window for the seconds the read may take. The record
// is a named pipe whose writer looks at the window's drawings once the program has opened the pipe
// to read it, and only then writes the record.
TEST_F(OpenFromWindow, TheWindowIsDrawnBeforeTheRecordIsRead)
{
    const QString pipe = dir.filePath(QStringLiteral("record.sgf"));
    const QByteArray pipeName = QFile::encodeName(pipe);
    ASSERT_EQ(mkfifo(pipeName.constData(), 0600), 0);
    files.answers.push_back({true, pipe.toStdString(), 1});

    QWidget* board = Frame().centralWidget();
    ASSERT_NE(board, nullptr);
    PaintCounter counter;
    board->installEventFilter(&counter);
    std::atomic<int> paintsWhenRead{-1};
    std::thread writer([&] {
        // Should the reader have gone, the write fails rather than end the test by the signal.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        // A writer that does not wait opens the pipe only once a reader has it open.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int fd = -1;
        while ((fd = ::open(pipeName.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (fd < 0)
            return;
        paintsWhenRead = counter.paints.load();
        static const char record[] = "(;SZ[9]PB[Kuro];B[ee])";
        [[maybe_unused]] const ssize_t written = ::write(fd, record, sizeof record - 1);
        ::close(fd);
    });
    // Something to draw, as where a dialog has just closed.
    board->update();
    const bool opened = app->Docs().FileOpen();
    writer.join();
    board->removeEventFilter(&counter);
    EXPECT_TRUE(opened);
    ASSERT_GE(paintsWhenRead.load(), 0) << "the record was not read";
    EXPECT_GT(paintsWhenRead.load(), 0) << "the window was drawn only after the read";
}

} // namespace
