// Search throughput: simulations per second of whole searches on the empty board with 1, 2,
// 4 and 8 workers, each search on a fresh tree with cleared reply tables. The simulation cap
// grows with the workers so that every search runs long enough for the end-of-search wait
// not to count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>

#include "LastGoodReply.h"
#include "TuqSearcher.h"

namespace {

class QuietLog {
public:
    QuietLog() : saved(std::cerr.rdbuf(sink.rdbuf())) {}
    ~QuietLog() { std::cerr.rdbuf(saved); }

private:
    std::ostringstream sink;
    std::streambuf* saved;
};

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

    QuietLog quiet;
    double simulations = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        searcher.Reset();
        ClearLastGoodReply();
        searcher.workerSeed = 1;
        const auto start = std::chrono::steady_clock::now();
        searcher.Search(board);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        simulations += searcher.simulations.load();
        seconds += elapsed.count();
    }
    state.counters["sims_per_s"] = simulations / seconds;
}

BENCHMARK(BM_Search)
    ->ArgNames({"size", "workers"})
    ->ArgsProduct({{9, 19}, {1, 2, 4, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
