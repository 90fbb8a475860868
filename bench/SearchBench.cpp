// Search throughput: simulations per second of whole searches on the empty board with 1, 2,
// 4 and 8 workers, each search on a fresh tree with cleared reply tables. The simulation cap
// grows with the workers so that every search runs long enough for the end-of-search wait
// not to count. The processor time per simulation (all threads) shows the cost of sharing
// the tree even where other load on the machine spoils the wall-clock scaling.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <sstream>

#include "LogCapture.h"
#include "SearchTiming.h"
#include "playout/LastGoodReply.h"
#include "search/TuqSearcher.h"

namespace {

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
    const SearchTotals totals = TimeSearches(state, searcher, board);
    state.counters["sims_per_s"] = totals.simulations / totals.seconds;
    state.counters["cpu_us_per_sim"] = totals.cpuSeconds * 1e6 / totals.simulations;
}

BENCHMARK(BM_Search)
    ->ArgNames({"size", "workers"})
    ->ArgsProduct({{9, 19}, {1, 2, 4, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
