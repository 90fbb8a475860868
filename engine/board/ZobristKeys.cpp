/*
 * Fills every stone key with 64 bits: two draws of MT19937 seeded 0, high draw then low.
 */
#include "board/ZobristKeys.h"

#include <random>

ZobristKeys::ZobristKeys()
{
    std::mt19937 generator(0);
    for (uint64_t& key : keys) {
        uint64_t high = generator();
        uint64_t low = generator();
        key = (high << 32) | low;
    }
}

const ZobristKeys g_zobristKeys;
