#pragma once

#include <cstdint>

// The standard 32-bit MT19937 generator: the same seeding and the same outputs as
// std::mt19937, with the state refill written without a branch on the random low bit (half
// of those branches are mispredicted in the library's version, and the playout draws often).
class MersenneTwister {
public:
    explicit MersenneTwister(uint32_t seed = 5489u) { Seed(seed); }

    void Seed(uint32_t seed)
    {
        state[0] = seed;
        for (int i = 1; i < N; ++i)
            state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
        index = N;
    }

    uint32_t operator()()
    {
        if (index >= N)
            Refill();
        uint32_t y = state[index++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

private:
    static constexpr int N = 624;
    static constexpr int M = 397;

    static uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t far)
    {
        uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
    }

    void Refill()
    {
        int k = 0;
        for (; k < N - M; ++k)
            state[k] = Twist(state[k], state[k + 1], state[k + M]);
        for (; k < N - 1; ++k)
            state[k] = Twist(state[k], state[k + 1], state[k + M - N]);
        state[N - 1] = Twist(state[N - 1], state[0], state[M - 1]);
        index = 0;
    }

    uint32_t state[N];
    int index;
};
