/*
 * CStdSystem answers from the steady clock, the local calendar and the hardware thread count;
 * CFixedSystem answers the date from its public fields unless dateKnown is false.
 */
#include "System.h"

#include <chrono>
#include <ctime>
#include <thread>

uint32_t CStdSystem::GetTickCount() const
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Truncating to 32 bits gives the wraparound the interface promises.
    return static_cast<uint32_t>(ms.count());
}

bool CStdSystem::GetLocalDate(int& year, int& month, int& day) const
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &tm))
        return false;
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 become 2026 and 1.
    year = tm.tm_year + 1900;
    month = tm.tm_mon + 1;
    day = tm.tm_mday;
    return true;
}

int CStdSystem::GetProcessorCount() const
{
    unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency answers 0 when unknown, so the count is at least 1.
    return n == 0 ? 1 : static_cast<int>(n);
}

bool CFixedSystem::GetLocalDate(int& y, int& m, int& d) const
{
    if (!dateKnown)
        return false;
    y = year;
    m = month;
    d = day;
    return true;
}
