/*
 * Checks that std::bad_alloc thrown from an event handler is caught by GuardedApplication, which
 * calls the out-of-memory handler once and makes exec return 1.
 */
#include "PlatformTestApp.h"

#include <QEvent>
#include <gtest/gtest.h>
#include <new>

namespace {

// A handler that runs out of memory.
class Greedy : public QObject
{
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::bad_alloc();
        return QObject::event(e);
    }
};

TEST(GuardedApplication, OutOfMemoryInAHandlerTellsTheUserAndEndsTheLoopWithCode1)
{
    GuardedApplication& app = TestApp();
    int told = 0;
    app.SetOutOfMemoryHandler([&told] { ++told; });
    Greedy greedy;
    QCoreApplication::postEvent(&greedy, new QEvent(QEvent::User));
    EXPECT_EQ(QApplication::exec(), 1);
    EXPECT_EQ(told, 1);
    // Clears the handler, which captures a local that dies with this test.
    app.SetOutOfMemoryHandler({});
}

} // namespace
