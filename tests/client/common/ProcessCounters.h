#pragma once
// What this process has taken from the system since a point in time, from the system's own
// account of it: the growth of its resident memory at its peak, and the bytes it has read. Both
// count this process only, whatever else runs on the machine.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class ProcessCounters {
public:
    // The peak is reset here, where the system lets a process reset its own, once the memory
    // the allocator keeps free is given back: memory used before would otherwise be used again
    // unseen.
    ProcessCounters()
    {
        malloc_trim(0);
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            m_peakReset = std::fputs("5", f) >= 0;
            m_peakReset = std::fclose(f) == 0 && m_peakReset;
        }
        m_resident = Field("/proc/self/status", "VmRSS") * 1024;
        m_read = Field("/proc/self/io", "rchar");
    }

    // Whether the memory figures mean what they say: the sanitizers' allocators keep redzones and
    // freed memory of their own.
    bool MeasuresMemory() const
    {
#ifdef TUQ_SANITIZED
        return false;
#else
        return m_peakReset && m_resident >= 0;
#endif
    }
    // How far resident memory rose above what it was at the start, at its highest.
    long long PeakGrowth() const { return Field("/proc/self/status", "VmHWM") * 1024 - m_resident; }

    // The process's resident memory now, whatever it was at the start.
    static long long Resident() { return Field("/proc/self/status", "VmRSS") * 1024; }

    bool MeasuresReads() const { return m_read >= 0; }
    // Bytes read through the system since the start (files, pipes, anything).
    long long BytesRead() const { return Field("/proc/self/io", "rchar") - m_read; }

private:
    // A "name: number" line of a file of the system's; -1 when there is none.
    static long long Field(const char* file, const char* name)
    {
        long long value = -1;
        if (FILE* f = std::fopen(file, "r")) {
            char line[256];
            const size_t n = std::strlen(name);
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
                    value = std::atoll(line + n + 1);
                    break;
                }
            std::fclose(f);
        }
        return value;
    }

    bool m_peakReset = false;
    long long m_resident = -1;
    long long m_read = -1;
};
