// The suite's one application, on the X display the test command starts.
#pragma once

#include "QueltoApp.h"
#include "SilentAudioOutput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <xcb/xcb.h>

#include <memory>

inline QApplication* XApp()
{
    static int argc = 1;
    static char name[] = "test_appwindow";
    static char* argv[] = {name, nullptr};
    static xcb_connection_t* connection = nullptr;
    static QApplication* app = [] {
        // These tests need the real display, whatever the suite's default platform is.
        qputenv("QT_QPA_PLATFORM", "xcb");
        // Qt gives up at once on a display that refuses it, as an X server does while it resets after
        // its last client went; this connection, kept open, waits that out.
        QElapsedTimer timer;
        timer.start();
        connection = xcb_connect(nullptr, nullptr);
        while (xcb_connection_has_error(connection) && timer.elapsed() < 30000) {
            xcb_disconnect(connection);
            QThread::msleep(20);
            connection = xcb_connect(nullptr, nullptr);
        }
        return new QApplication(argc, argv);
    }();
    return app;
}

// The options of the program started in this process on the display: its profile in dir, no
// engine to start (engine stands in for it), no sound, and a work area of 1280x800. The message
// boxes are Qt's own, as in the program, unless the test gives options.messages.
inline CQueltoAppOptions OnDisplayOptions(const QTemporaryDir& dir, IRecordFileDialog* files, IEngine* engine)
{
    CQueltoAppOptions options;
    options.profileFile = dir.filePath(QStringLiteral("profile.ini"));
    options.initializeEngine = [] {};
    options.memoryProbeBytes = 64;
    options.programPath = QStringLiteral("/opt/quelto/bin/quelto");
    options.goPath = QString();
    options.fileDialog = files;
    options.engine = engine;
    options.workArea = QRect(0, 0, 1280, 800);
    // A process that never reached the sound server may end through the libraries' teardown
    // (see ExitProcess).
    options.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
    return options;
}
