#pragma once

#include <cstdint>

#include "board/TuqColor.h"
#include "board/TuqMove.h"

// Hash keys of the stones: the Black keys of cells 0..624, then the White keys.
// Built once from MT19937 seeded with 0, so hashes agree between boards, copies and runs.
struct ZobristKeys {
    uint64_t keys[2 * BOARD_CELLS];

    ZobristKeys();

    // Every colour other than Black takes the White key, as stone placement does.
    uint64_t Key(int color, int p) const { return keys[int{color != COLOR_BLACK} * BOARD_CELLS + p]; }
};

extern const ZobristKeys g_zobristKeys;
