// The one application object of a test program, drawing offscreen unless told otherwise.
#pragma once

#include "GuardedApplication.h"

inline GuardedApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static GuardedApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new GuardedApplication(argc, argv);
    }();
    return *app;
}
