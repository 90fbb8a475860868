// What the model needs of the system: a millisecond tick count, today's local date and the
// number of processors.
#pragma once

#include <cstdint>

class ISystem {
public:
    virtual ~ISystem() = default;
    // Milliseconds on a monotonic clock; wraps around like a 32-bit counter.
    virtual uint32_t GetTickCount() const = 0;
    // Today's local date; false when it cannot be determined.
    virtual bool GetLocalDate(int& year, int& month, int& day) const = 0;
    virtual int GetProcessorCount() const = 0;
};

// The machine's own clock, calendar and processor count.
class CStdSystem final : public ISystem {
public:
    uint32_t GetTickCount() const override;
    bool GetLocalDate(int& year, int& month, int& day) const override;
    int GetProcessorCount() const override;
};

// Fixed answers for tests.
class CFixedSystem final : public ISystem {
public:
    uint32_t ticks = 0;
    int year = 2026, month = 1, day = 2;
    bool dateKnown = true;
    int processors = 4;

    uint32_t GetTickCount() const override { return ticks; }
    bool GetLocalDate(int& y, int& m, int& d) const override;
    int GetProcessorCount() const override { return processors; }
};
