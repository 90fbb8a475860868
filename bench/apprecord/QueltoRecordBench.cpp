// The whole program holding the largest record a file may hold: a root and 999,999 passes (an
// SGF file of 4 MB), opened from the command line as the program opens it, with the real engine,
// main window and panes. Prints the time to the window showing it, the process's peak and
// resident memory, then the time of the commands that go through the record (to the end, to the
// start, to the middle through the move list, a step back and one forward) and the peak after
// them. An argument names another record to open instead; further arguments are records opened
// after it in turn, as the Open command opens them (each over the record before it), with the
// time until the window shows each, the peak memory while it opened and the resident memory
// after. Draws offscreen unless DISPLAY is set; with QUELTO_ARTIFACT_DIR set, the window is saved
// there as record-bench.png.
#include "../ProcessMemory.h"

#include "AudioOutput.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "DocManager.h"
#include "GuardedApplication.h"
#include "HistoryListCtrl.h"
#include "HistoryPane.h"
#include "MainFrame.h"
#include "QueltoApp.h"
#include "QueltoDoc.h"
#include "RecordFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

void PrintMemory(const char* when)
{
    std::printf("%-30s peak %7.1f MB   resident %7.1f MB\n", when, StatusMb("VmHWM"), StatusMb("VmRSS"));
}

// Processes events until done answers true (at most a minute); answers whether it did.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs a command and paints the window; prints the milliseconds until it is shown.
void TimeCommand(CQueltoApp& app, const char* name, const std::function<void()>& command,
                 const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    command();
    const bool reached = WaitFor(done);
    app.MainFrame()->repaint();
    QCoreApplication::processEvents();
    std::printf("%-30s %8.1f ms   move %d%s\n", name, timer.nsecsElapsed() / 1e6, app.Document()->m_moveNumber,
                reached ? "" : "   (not reached)");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        GuardedApplication qapp(argc, argv);
        QTemporaryDir dir;
        QString record = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("passes.sgf"));
        if (argc <= 1) {
            std::string text = "(;GM[1]FF[4]SZ[19]";
            text.reserve(text.size() + 4 * static_cast<size_t>(kMaxRecordNodes));
            for (long long i = 1; i < kMaxRecordNodes; ++i)
                text += i % 2 ? ";B[]" : ";W[]";
            text += ")";
            std::ofstream(record.toStdString(), std::ios::binary) << text;
            std::printf("record: a root and %lld passes, %zu bytes\n", kMaxRecordNodes - 1, text.size());
        }
        PrintMemory("before start-up");

        QElapsedTimer timer;
        timer.start();
        CQueltoAppOptions options;
        options.profileFile = dir.filePath(QStringLiteral("profile.ini"));
        CQueltoApp app(options);
        if (!app.InitInstance({record})) {
            std::fprintf(stderr, "start-up failed\n");
            ExitProcess(1);
        }
        QWindow* window = app.MainFrame()->windowHandle();
        WaitFor([window] { return !window || window->isExposed(); });
        app.MainFrame()->repaint();
        QCoreApplication::processEvents();
        CQueltoDoc& doc = *app.Document();
        std::printf("%-30s %8.1f ms   move %d\n", "start-up with the record", timer.nsecsElapsed() / 1e6,
                    doc.m_moveNumber);
        PrintMemory("holding the record");

        const int last = doc.m_moveNumber;
        const int middle = last / 2;
        CommandRouter& router = app.MainFrame()->Router();
        CHistoryListCtrl& list = *app.MainFrame()->History()->List();
        if (middle < 1) {
            std::printf("the main line is too short for the commands\n");
            app.MainFrame()->close();
            app.ExitInstance();
            ExitProcess(0);
        }
        TimeCommand(
            app, "to the start (Ctrl+Home)", [&] { router.Dispatch(ID_NAV_START); },
            [&] { return doc.m_moveNumber == 0; });
        TimeCommand(
            app, "to the end (Ctrl+End)", [&] { router.Dispatch(ID_NAV_END); },
            [&] { return doc.m_moveNumber == last; });
        TimeCommand(
            app, "to the middle (move list)", [&] { list.SelectRow(middle); },
            [&] { return doc.m_moveNumber == middle; });
        TimeCommand(
            app, "one back", [&] { router.Dispatch(ID_NAV_BACK1); },
            [&] { return doc.m_moveNumber == middle - 1; });
        TimeCommand(
            app, "one forward", [&] { router.Dispatch(ID_NAV_FORWARD1); },
            [&] { return doc.m_moveNumber == middle; });
        PrintMemory("after the commands");

        // Each further record opened over the one before.
        for (int i = 2; i < argc; ++i) {
            const QString next = QString::fromLocal8Bit(argv[i]);
            ResetPeakMemory();
            QElapsedTimer openTimer;
            openTimer.start();
            const bool opened = app.Docs().OpenDocumentFile(next);
            app.MainFrame()->repaint();
            QCoreApplication::processEvents();
            std::printf("open %-25s %8.1f ms   %s   peak %7.1f MB   resident %7.1f MB\n",
                        QFileInfo(next).fileName().toLocal8Bit().constData(), openTimer.nsecsElapsed() / 1e6,
                        opened ? "opened" : "refused", StatusMb("VmHWM"), StatusMb("VmRSS"));
        }

        if (qEnvironmentVariableIsSet("QUELTO_ARTIFACT_DIR")) {
            const QString shot = QDir(qEnvironmentVariable("QUELTO_ARTIFACT_DIR")).filePath(QStringLiteral("record-bench.png"));
            app.MainFrame()->grab().save(shot);
        }
        app.MainFrame()->close();
        app.ExitInstance();
    }
    // The program opened the system's sound output; so it ends as the program does (see ExitProcess).
    ExitProcess(0);
}
