// The playout's own MT19937 must give exactly the standard generator's outputs: seeded runs
// depend on every draw.

#include <gtest/gtest.h>

#include <random>

#include "MersenneTwister.h"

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
