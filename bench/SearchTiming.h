// Timing whole searches for the search benchmarks: the wall-clock time each search takes, and the
// processor time of all its threads, which another load on the machine spoils less.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include <sys/resource.h>

#include "playout/LastGoodReply.h"
#include "search/TuqSearcher.h"

// Processor time of the whole process (every thread), in seconds.
inline double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct SearchTotals {
    double simulations = 0.0;
    double seconds = 0.0;
    double cpuSeconds = 0.0;
};

// One search of board a benchmark iteration, each on a fresh tree with cleared reply tables and
// the same seed, its wall-clock time the iteration's (the benchmark uses manual time).
inline SearchTotals TimeSearches(benchmark::State& state, TuqSearcher& searcher, const TuqBoard& board)
{
    SearchTotals totals;
    for (auto _ : state) {
        searcher.Reset();
        ClearLastGoodReply();
        searcher.workerSeed = 1;
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        searcher.Search(board);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        totals.cpuSeconds += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(elapsed.count());
        totals.simulations += searcher.simulations.load();
        totals.seconds += elapsed.count();
    }
    return totals;
}
