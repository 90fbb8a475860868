// The process's memory from the system's account of it, for the benchmarks that give figures of
// memory: a field of /proc/self/status, and the peak started again from the memory resident now.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A field of /proc/self/status in MB (VmRSS, VmHWM), or -1 where there is none.
inline double StatusMb(const char* field)
{
    double mb = -1.0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
                mb = std::atof(line + n + 1) / 1024.0;
                break;
            }
        std::fclose(f);
    }
    return mb;
}

// The peak resident memory (VmHWM) starts again from the memory resident now.
inline void ResetPeakMemory()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
