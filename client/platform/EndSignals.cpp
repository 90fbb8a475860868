#include "EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends, made by the first EndSignals and kept for the process's life: a handler still
// running on another thread while an EndSignals goes never writes into a reused descriptor.
int g_readEnd = -1;
int g_writeEnd = -1;
// Whether an EndSignals holds the signals now.
bool g_taken = false;
// What the signals did before, given back after the first of them or at the end.
struct sigaction g_previous[std::size(kSignals)];

// Only touches what a signal handler may.
void GiveBack()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
}

void OnSignal(int signal)
{
    const int savedErrno = errno;
    // The program answers one request; the next, of any of the three, does what the signal did
    // before (as a rule ends the program at once), so that a program stuck in its GUI thread still goes.
    GiveBack();
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a request; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

void DrainPipe()
{
    char bytes[16];
    while (read(g_readEnd, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent)
{
    if (g_taken)
        return;
    if (g_readEnd < 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        g_readEnd = ends[0];
        g_writeEnd = ends[1];
    }
    // A request written for an earlier EndSignals is not this one's.
    DrainPipe();
    // Every previous action is known before any handler can give it back.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (sigaction(kSignals[i], nullptr, &g_previous[i]) != 0)
            return;
    g_taken = true;
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::ReadPending);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal ignored when the program started (as under nohup) stays ignored.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (g_previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    GiveBack();
    delete m_notifier;
    m_notifier = nullptr;
    g_taken = false;
}

void EndSignals::ReadPending()
{
    if (!m_notifier)
        return;
    char bytes[16];
    ssize_t count = 0;
    while ((count = read(g_readEnd, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit EndRequested(bytes[i]);
    }
}
