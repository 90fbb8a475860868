// The suite's one application, on the X display the test command starts.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <xcb/xcb.h>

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
