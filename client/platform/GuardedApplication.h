// The Qt application object with an out-of-memory guard around every event it delivers: when an
// allocation fails in a handler, the guard's callback runs (it tells the user) and the event loop
// ends with exit code 1. No other exception is caught.
#pragma once

#include <QApplication>
#include <functional>

class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    void SetOutOfMemoryHandler(std::function<void()> handler) { m_onOutOfMemory = std::move(handler); }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void()> m_onOutOfMemory;
    bool m_ending = false;
};
