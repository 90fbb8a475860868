#include "EndSignals.h"
#include "PlatformTestApp.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Each of the three signals reaches the GUI thread as a request to end, and the process goes on.
TEST(EndSignals, EachSignalBecomesOneRequestOnTheGuiThread)
{
    TestApp();
    EndSignals ends;
    ASSERT_TRUE(ends.IsActive());
    QSignalSpy spy(&ends, &EndSignals::EndRequested);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        spy.clear();
        ASSERT_EQ(std::raise(signal), 0);
        ASSERT_TRUE(spy.wait(30000)) << signal;
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.front().front().toInt(), signal);
    }
    // One at a time: a second object leaves them to the first.
    EndSignals second;
    EXPECT_FALSE(second.IsActive());
}

// Once it goes, the signals do what they did before.
TEST(EndSignals, HandlersAreGivenBackWhenItGoes)
{
    TestApp();
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
    {
        EndSignals ends;
        struct sigaction during = {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_DFL);
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
