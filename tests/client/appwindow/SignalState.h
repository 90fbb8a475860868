#pragma once
// What the kernel tells of a process and one signal (/proc): whether it catches it and whether one
// is still pending, so that a test can tell a request taken from one still on its way.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>

namespace xprogram {

// Why a test that ends the program with SIGTERM skips where this process ignores it.
inline const char* const kSigtermIgnored = "SIGTERM is ignored in this process: the program started from here "
                                           "inherits that and rightly keeps it ignored, so SIGTERM cannot end it";

struct SignalStatus
{
    bool alive = false;   // neither ended nor gone
    bool caught = false;  // the process has a handler for the signal
    bool pending = false; // the signal, or SIGKILL (as the threads of an ending process have), is pending
};

// The signals pending in a /proc status text, as a mask.
inline quint64 Pending(const QByteArray& status)
{
    quint64 pending = 0;
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:"))
            pending |= line.mid(7).trimmed().toULongLong(nullptr, 16);
    return pending;
}

// What the kernel tells of a process and one signal, over all its threads.
inline SignalStatus SignalState(qint64 pid, int signal)
{
    SignalStatus status;
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    QFile file(proc + QStringLiteral("/status"));
    if (!file.open(QIODevice::ReadOnly))
        return status;
    const QByteArray text = file.readAll();
    quint64 pending = Pending(text);
    for (const QString& task : QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile taskFile(proc + QStringLiteral("/task/") + task + QStringLiteral("/status"));
        if (taskFile.open(QIODevice::ReadOnly))
            pending |= Pending(taskFile.readAll());
    }
    status.pending = (pending & ((quint64(1) << (signal - 1)) | (quint64(1) << (SIGKILL - 1)))) != 0;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("State:"))
            status.alive = !line.contains("zombie") && !line.contains("dead");
        else if (line.startsWith("SigCgt:"))
            status.caught = (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return status;
}

} // namespace xprogram
