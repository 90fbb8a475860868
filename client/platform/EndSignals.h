// The requests to end that come from outside the program: SIGTERM (kill, the session ending),
// SIGHUP (the terminal going) and SIGINT (Ctrl+C). A signal handler may do almost nothing, so it
// only writes the signal's number to a pipe; the GUI thread reads it there and says so. Only the
// first request is taken: it gives the three signals back, so that a second one does what it did
// before, as a rule ending the program at once (killed by that signal), however busy the GUI thread.
#pragma once

#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject
{
    Q_OBJECT
public:
    // Takes the three signals over until the first of them arrives or it goes, then gives them
    // back; one at a time.
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // False when the signals could not be taken over; they then end the program as before.
    bool IsActive() const { return m_notifier != nullptr; }
    // Says now the requests that arrived but were not yet said: a GUI thread busy since they came
    // has not run its event loop.
    void ReadPending();

signals:
    // On the GUI thread, once for every signal that arrived while they were taken over.
    void EndRequested(int signal);

private:
    QSocketNotifier* m_notifier = nullptr;
};
