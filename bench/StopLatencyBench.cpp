// Stop latency: how long TuqStopThinking blocks its caller (the program's GUI thread) when
// it cuts a thinking short. Each run makes 1,000 start/stop pairs, the stop coming after a
// random delay, on the empty and on a mid-game 19x19 board with 1, 4 and 8 workers, and
// reports the median, the 99th percentile and the maximum in milliseconds, with the load
// average of the machine when the run ended (other programs' load lengthens every stop).
// The engine is driven through its exported functions only, as the program drives it.
//   TUQ_STOP_PAIRS        pairs per run (1000)
//   TUQ_STOP_MAX_DELAY_MS longest delay before a stop (100; the delays are uniform)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "Tuq.h"

namespace {

constexpr int SIZE = 19;
// The exports' color codes.
constexpr int WHITE = 1;
constexpr int BLACK = 2;
constexpr int BORDER = 3;

int EnvironmentCount(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text != nullptr ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// An own single-point eye: every neighbour on the board is a stone of color.
bool IsOwnEye(int x, int y, int color)
{
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
        const int c = TuqGetBoardColor(x + step[0], y + step[1]);
        if (c != color && c != BORDER)
            return false;
    }
    return true;
}

// 150 random legal moves that fill no own eye: past the opening, so the decision runs its
// end-of-game checks too.
void SetUpMidgame()
{
    std::mt19937 random(4);
    int color = BLACK;
    for (int move = 0; move < 150; ++move) {
        bool played = false;
        for (int attempt = 0; attempt < 50 && !played; ++attempt) {
            const int x = static_cast<int>(random() % SIZE);
            const int y = static_cast<int>(random() % SIZE);
            played = TuqIsLegal(x, y, color) && !IsOwnEye(x, y, color) && TuqPlay(x, y, color);
        }
        if (!played)
            TuqPass(color);
        color = BLACK + WHITE - color;
    }
}

void BM_StopLatency(benchmark::State& state)
{
    const bool midgame = state.range(0) != 0;
    const int workers = static_cast<int>(state.range(1));
    const int pairs = EnvironmentCount("TUQ_STOP_PAIRS", 1000);
    const int maxDelayMicroseconds = EnvironmentCount("TUQ_STOP_MAX_DELAY_MS", 100) * 1000;

    // The engine's log lines go nowhere.
    std::ostringstream sink;
    std::streambuf* savedLog = std::cerr.rdbuf(sink.rdbuf());
    TuqInitialize(nullptr);   // once; later calls keep the engine
    TuqSetNumberOfThreads(workers);
    TuqSetBoardSize(SIZE);
    if (midgame)
        SetUpMidgame();
    // Only a stop ends a search.
    TuqSetNumberOfSimulations(100000000);
    TuqSetMaxTime(1000.0f);
    const int color = TuqGetNextColor();

    std::mt19937 random(12345);
    std::vector<double> latencies;
    latencies.reserve(static_cast<size_t>(pairs));
    for (auto _ : state) {
        latencies.clear();
        for (int i = 0; i < pairs; ++i) {
            TuqStartThinking(color);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelayMicroseconds));
            const auto start = std::chrono::steady_clock::now();
            TuqStopThinking();
            const std::chrono::duration<double, std::milli> blocked = std::chrono::steady_clock::now() - start;
            latencies.push_back(blocked.count());
            sink.str("");
        }
    }
    std::cerr.rdbuf(savedLog);

    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double p) {
        const size_t i = static_cast<size_t>(p * double(latencies.size() - 1) + 0.5);
        return latencies[std::min(i, latencies.size() - 1)];
    };
    double load[1] = {0.0};
    getloadavg(load, 1);
    state.counters["median_ms"] = percentile(0.5);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = latencies.back();
    state.counters["load"] = load[0];
}

BENCHMARK(BM_StopLatency)
    ->ArgNames({"midgame", "workers"})
    ->ArgsProduct({{0, 1}, {1, 4, 8}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
