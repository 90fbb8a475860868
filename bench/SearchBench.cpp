// Search throughput: simulations per second of whole searches on the empty board with 1, 2,
// 4 and 8 workers, each search on a fresh tree with cleared reply tables. The simulation cap
// grows with the workers so that every search runs long enough for the end-of-search wait
// not to count. The processor time per simulation (all threads) shows the cost of sharing
// the tree even where other load on the machine spoils the wall-clock scaling.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>

#include <sys/resource.h>

#include "LogCapture.h"
#include "playout/LastGoodReply.h"
#include "search/TuqSearcher.h"

namespace {

// Processor time of the whole process (every thread), in seconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One full-size searcher for every run: the pool is allocated once, as in the engine.
TuqSearcher& SharedSearcher()
{
    static std::unique_ptr<TuqSearcher> searcher = [] {
        auto s = std::make_unique<TuqSearcher>();
        s->AllocatePool();
        return s;
    }();
    return *searcher;
}

void BM_Search(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    const int perWorker = size == 9 ? 15000 : 2500;
    TuqSearcher& searcher = SharedSearcher();
    searcher.SetNumberOfThreads(workers);
    searcher.maxSimulations = perWorker * workers;
    searcher.maxTime = 1.0e6f;
    searcher.earlyStop = false;
    TuqBoard board;
    board.size = size;
    board.Clear();

    LogCapture quiet;
    double simulations = 0.0;
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        searcher.Reset();
        ClearLastGoodReply();
        searcher.workerSeed = 1;
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        searcher.Search(board);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(elapsed.count());
        simulations += searcher.simulations.load();
        seconds += elapsed.count();
    }
    state.counters["sims_per_s"] = simulations / seconds;
    state.counters["cpu_us_per_sim"] = cpuSeconds * 1e6 / simulations;
}

BENCHMARK(BM_Search)
    ->ArgNames({"size", "workers"})
    ->ArgsProduct({{9, 19}, {1, 2, 4, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
