#include "EndSignals.h"
#include "PlatformTestApp.h"

#include <QSignalSpy>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Each of the three signals reaches the GUI thread as a request to end, and the process goes on.
TEST(EndSignals, EachSignalBecomesOneRequestOnTheGuiThread)
{
    TestApp();
    for (int signal : kEndSignals) {
        SCOPED_TRACE(signal);
        EndSignals ends;
        ASSERT_TRUE(ends.IsActive());
        QSignalSpy spy(&ends, &EndSignals::EndRequested);
        ASSERT_EQ(std::raise(signal), 0);
        ASSERT_TRUE(spy.wait(30000));
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.front().front().toInt(), signal);
        // One at a time: a second object leaves them to the first.
        EndSignals second;
        EXPECT_FALSE(second.IsActive());
    }
}

// A GUI thread busy since the request came reads it when it asks, without its event loop; an
// object that does not hold the signals leaves the request to the one that does.
TEST(EndSignals, RequestIsReadWhenAskedForWithoutTheEventLoop)
{
    TestApp();
    EndSignals ends;
    ASSERT_TRUE(ends.IsActive());
    QSignalSpy spy(&ends, &EndSignals::EndRequested);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    {
        EndSignals second;
        ASSERT_FALSE(second.IsActive());
        QSignalSpy secondSpy(&second, &EndSignals::EndRequested);
        second.ReadPending();
        EXPECT_EQ(secondSpy.count(), 0);
    }
    ends.ReadPending();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.front().front().toInt(), SIGTERM);
}

// After the first request, a second one of any of the three ends the process at once by that
// signal, as it would without the takeover, even though the GUI thread has not read the first.
TEST(EndSignals, SecondRequestEndsTheProcessByItsSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int first : kEndSignals) {
        for (int second : kEndSignals) {
            SCOPED_TRACE(testing::Message() << first << " then " << second);
            EXPECT_EXIT(
                {
                    TestApp();
                    EndSignals ends;
                    if (!ends.IsActive())
                        std::_Exit(2);
                    std::raise(first);
                    std::raise(second);
                    std::_Exit(3);
                },
                testing::KilledBySignal(second), "");
        }
    }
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

// A signal the program was started with ignored (as under nohup) stays ignored; the others are taken.
TEST(EndSignals, SignalIgnoredAtTheStartStaysIgnored)
{
    TestApp();
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    {
        EndSignals ends;
        ASSERT_TRUE(ends.IsActive());
        QSignalSpy spy(&ends, &EndSignals::EndRequested);
        struct sigaction hup = {}, term = {};
        sigaction(SIGHUP, nullptr, &hup);
        sigaction(SIGTERM, nullptr, &term);
        ASSERT_EQ(hup.sa_handler, SIG_IGN);
        EXPECT_NE(term.sa_handler, SIG_DFL);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        // A request that was made would be read before this one.
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_TRUE(spy.wait(30000));
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.front().front().toInt(), SIGTERM);
    }
    sigaction(SIGHUP, &before, nullptr);
}

} // namespace
