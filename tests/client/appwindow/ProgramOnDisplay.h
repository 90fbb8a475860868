// The fixture of the tests that start the program on the test command's X display: the display's
// one connection, and a profile folder and a records folder of the test's own.
#pragma once

// gtest and Qt before the X headers, whose macros they would trip over.
#include <gtest/gtest.h>

#include "XProgram.h"

class ProgramOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display (the test command starts one)";
        display = xprogram::SharedDisplay();
        ASSERT_NE(display, nullptr);
        XSetErrorHandler(xprogram::IgnoreXErrors);
        ASSERT_TRUE(config.isValid() && records.isValid());
    }

    QString Profile() const { return xprogram::ProfileIn(config.path()); }

    Display* display = nullptr;
    QTemporaryDir config;
    QTemporaryDir records;
};
