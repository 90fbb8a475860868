// The requests to end that come from outside the program: SIGTERM (kill, the session ending),
// SIGHUP (the terminal going) and SIGINT (Ctrl+C). A signal handler may do almost nothing, so it
// only writes the signal's number to a pipe; the GUI thread reads it there and says so.
#pragma once

#include <QObject>

class QSocketNotifier;

class EndSignals : public QObject
{
    Q_OBJECT
public:
    // Takes the three signals over until it goes, then gives them back; one at a time.
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // False when the signals could not be taken over; they then end the program as before.
    bool IsActive() const { return m_notifier != nullptr; }

signals:
    // On the GUI thread, once for every signal that arrived.
    void EndRequested(int signal);

private:
    void ReadPipe();

    QSocketNotifier* m_notifier = nullptr;
};
