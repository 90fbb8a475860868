#pragma once

#include <chrono>

// Elapsed time on a microsecond clock. Steady, so that a clock change during a
// search cannot make time run backwards or jump.
class Stopwatch {
public:
    Stopwatch() { Restart(); }

    void Restart() { start = std::chrono::steady_clock::now(); }

    float ElapsedSeconds() const
    {
        auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        return static_cast<float>(ticks.count()) / ticksPerSecond;
    }

private:
    std::chrono::steady_clock::time_point start;
    float ticksPerSecond = 1000000.0f;
};
