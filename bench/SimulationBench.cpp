// The cost of a simulation against the length of the game: one worker searches the same 19x19
// position at the end of records of 1,000 to 1,000,000 records, whose earlier positions are all
// different (stones put on and taken off), so that the superko test has as many to tell apart.
// A simulation should cost the same however long the record is; the one-simulation searches
// show what a search that is not the first after the record grew costs before its simulations
// (taking the root, reading the record's hashes to tell that the index of its earlier positions
// still holds). ThinkingBench.cpp times the first search too.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "LogCapture.h"
#include "LongRecord.h"
#include "SearchTiming.h"
#include "playout/LastGoodReply.h"
#include "search/TuqSearcher.h"

namespace {

const TuqBoard& LongRecord(int records)
{
    static std::map<int, std::unique_ptr<TuqBoard>> made;
    auto& board = made[records];
    if (!board)
        board = MakeLongRecord(records);
    return *board;
}

TuqSearcher& SharedSearcher()
{
    static std::unique_ptr<TuqSearcher> searcher = [] {
        auto s = std::make_unique<TuqSearcher>();
        s->AllocatePool();
        s->SetNumberOfThreads(1);
        return s;
    }();
    return *searcher;
}

// A whole search of the given number of simulations, on a fresh tree, at a fixed seed. One search
// before the timed ones touches the memory that a search of this length needs for the first time.
void BM_SimulationInALongGame(benchmark::State& state)
{
    const TuqBoard& board = LongRecord(static_cast<int>(state.range(0)));
    TuqSearcher& searcher = SharedSearcher();
    searcher.maxSimulations = static_cast<int>(state.range(1));
    searcher.maxTime = 1.0e6f;
    searcher.earlyStop = false;

    LogCapture quiet;
    searcher.Reset();
    searcher.Search(board);
    const SearchTotals totals = TimeSearches(state, searcher, board);
    state.counters["records"] = board.HistorySize();
    state.counters["ms_per_sim"] = totals.seconds * 1e3 / totals.simulations;
    state.counters["cpu_ms_per_sim"] = totals.cpuSeconds * 1e3 / totals.simulations;
}

BENCHMARK(BM_SimulationInALongGame)
    ->ArgNames({"records", "sims"})
    ->ArgsProduct({{1000, 100000, 1000000}, {1, 400}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
