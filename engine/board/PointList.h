#pragma once

#include "board/TuqMove.h"

// A count and up to 625 points: the engine's scratch and result list.
struct PointList {
    int count = 0;
    int points[BOARD_CELLS];

    void Clear() { count = 0; }
    void Add(int p) { points[count++] = p; }
    bool Contains(int p) const
    {
        for (int i = 0; i < count; ++i)
            if (points[i] == p)
                return true;
        return false;
    }
    int operator[](int i) const { return points[i]; }
    const int* begin() const { return points; }
    const int* end() const { return points + count; }
};
