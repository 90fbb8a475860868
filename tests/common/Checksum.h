// One number for a long run of answers, so that a test can hold recorded behaviour to the bit.
#pragma once

#include <cstdint>

#include "board/PointList.h"

// FNV-1a over 64-bit words.
struct Checksum {
    uint64_t value = 1469598103934665603ull;

    void Add(uint64_t x)
    {
        for (int i = 0; i < 8; ++i) {
            value ^= (x >> (8 * i)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
    void Add(int x) { Add(static_cast<uint64_t>(static_cast<int64_t>(x))); }
    void Add(bool x) { Add(x ? 1 : 0); }
    // Half points count.
    void Add(double x) { Add(static_cast<uint64_t>(static_cast<int64_t>(x * 2))); }
    void Add(const PointList& list)
    {
        Add(list.count);
        for (int i = 0; i < list.count; ++i)
            Add(list.points[i]);
    }
};
