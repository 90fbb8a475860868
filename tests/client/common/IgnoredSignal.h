#pragma once
// Whether a signal is ignored in this process, as SIGHUP is under nohup and SIGINT in a shell's
// background job. A program started from here inherits that and rightly keeps it ignored, so a
// test cannot end it with that signal.
#include <csignal>

inline bool SignalIgnoredHere(int signal)
{
    struct sigaction action = {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}
