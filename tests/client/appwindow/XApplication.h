// The suite's one application, on the X display the test command starts.
#pragma once

#include <QApplication>

inline QApplication* XApp()
{
    static int argc = 1;
    static char name[] = "test_appwindow";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // These tests need the real display, whatever the suite's default platform is.
        qputenv("QT_QPA_PLATFORM", "xcb");
        return new QApplication(argc, argv);
    }();
    return app;
}
