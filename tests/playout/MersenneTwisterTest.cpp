// The playout's own MT19937 must give exactly the standard generator's outputs: seeded runs
// depend on every draw.

#include <gtest/gtest.h>

#include <random>

#include "playout/MersenneTwister.h"
#include "playout/Playout.h"

TEST(MersenneTwister, MatchesTheStandardGenerator)
{
    for (uint32_t seed : {0u, 1u, 5489u, 12345u, 0xffffffffu}) {
        MersenneTwister ours(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 3000; ++i)   // several refills of the 624-word state
            ASSERT_EQ(ours(), static_cast<uint32_t>(standard())) << "seed " << seed << ", draw " << i;
    }
    MersenneTwister reseeded(7);
    reseeded();
    reseeded.Seed(99);
    std::mt19937 standard(99);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(reseeded(), static_cast<uint32_t>(standard()));
}

// The pool draw's reduction by multiplication is the remainder for every pool size.
TEST(PoolDraw, ReductionIsTheRemainder)
{
    std::mt19937 random(3);
    for (int m = 1; m <= MAX_EMPTY_POINTS; ++m) {
        for (uint32_t x : {0u, 1u, static_cast<uint32_t>(m - 1), static_cast<uint32_t>(m), 0x7fffffffu, 0xfffffffeu,
                           0xffffffffu})
            ASSERT_EQ(Playout::ReduceBelow(x, m), x % static_cast<uint32_t>(m)) << x << " mod " << m;
        for (int i = 0; i < 200; ++i) {
            const uint32_t x = static_cast<uint32_t>(random());
            ASSERT_EQ(Playout::ReduceBelow(x, m), x % static_cast<uint32_t>(m)) << x << " mod " << m;
        }
    }
}
