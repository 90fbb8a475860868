#pragma once

#include <cstring>

#include "board/TuqMove.h"

// Visit marks for the 625 cells. A cell is marked when its mark equals the current
// generation, so starting a new marking costs one increment; the marks are cleared
// only when the generation wraps.
struct MarkBuffer {
    unsigned marks[BOARD_CELLS];
    unsigned generation;

    MarkBuffer() : marks{}, generation(1) {}

    void NewMarking()
    {
        if (++generation == 0) {
            std::memset(marks, 0, sizeof(marks));
            generation = 1;
        }
    }
    bool IsMarked(int p) const { return marks[p] == generation; }
    void Mark(int p) { marks[p] = generation; }
    // Marks p and tells whether it was unmarked before.
    bool TryMark(int p)
    {
        if (marks[p] == generation)
            return false;
        marks[p] = generation;
        return true;
    }
};
