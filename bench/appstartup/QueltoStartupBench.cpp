// Times the program's start-up up to a usable first window: the Qt application, the engine's
// initialisation (with its warm-up search), the rest of start-up, and the first painted frame.
// A fresh profile makes it a first start (the default layout is stored); a second start in the
// same process follows with that profile. Draws offscreen unless a display is set.
#include "AudioOutput.h"
#include "CommandIds.h"
#include "GuardedApplication.h"
#include "MainFrame.h"
#include "QueltoApp.h"
#include "TuqEngine.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

namespace {

double Ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// One start: answers the milliseconds from construction to the first painted window.
double StartOnce(const QString& profile, const char* label)
{
    QElapsedTimer timer;
    timer.start();
    double engineMs = 0;
    CQueltoAppOptions options;
    options.profileFile = profile;
    options.initializeEngine = [&engineMs] {
        QElapsedTimer engine;
        engine.start();
        CTuqEngine::Initialize(nullptr);
        engineMs = Ms(engine);
    };
    CQueltoApp app(options);
    if (!app.InitInstance({})) {
        std::fprintf(stderr, "start-up failed\n");
        return -1;
    }
    const double initMs = Ms(timer);
    QWindow* window = app.MainFrame()->windowHandle();
    while (window && !window->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    app.MainFrame()->repaint();
    QCoreApplication::processEvents();
    const double usableMs = Ms(timer);
    std::printf("%-12s engine %7.1f ms   start-up %7.1f ms   usable window %7.1f ms\n", label, engineMs, initMs,
                usableMs);
    app.MainFrame()->close();
    app.ExitInstance();
    return usableMs;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer process;
    process.start();
    {
        GuardedApplication qapp(argc, argv);
        std::printf("Qt application %7.1f ms (%s)\n", Ms(process), qPrintable(QGuiApplication::platformName()));
        QTemporaryDir dir;
        const QString profile = dir.filePath(QStringLiteral("profile.ini"));
        StartOnce(profile, "first start");
        // The engine exists now; a later start in this process shows the window's own cost.
        StartOnce(profile, "second start");
        std::printf("process total  %7.1f ms\n", Ms(process));
    }
    // Each start opened the system's sound output, as the program does; so it ends as the program
    // does (see ExitProcess).
    ExitProcess(0);
}
