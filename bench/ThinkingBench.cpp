// A search at the end of a long record as the program asks for one, through the exported functions:
// TuqStartThinking on the caller's thread (in the program, the window's), the search on the thinking
// thread. 19x19, 800 simulations, 1 and 8 workers, at the end of records of 1,000, 1,000,000 and
// 3,000,000 records (the most the program's records make), whose earlier positions all differ. The
// record is played in anew for each case, so that the first search is the first after it grew; four
// more searches of the same position follow. Reported: how long TuqStartThinking held its caller
// (at the first search and the longest of all five), the first search's time and the median of the
// others' (from the call until the thinking ended), and how much the process grew over the
// searches: its peak resident memory less what it held before the first.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "LongRecord.h"
#include "ProcessMemory.h"
#include "Tuq.h"

namespace {

constexpr int SIZE = 19;
constexpr int SIMULATIONS = 800;
constexpr int SEARCHES = 5;

// One record as the exports take it: (x, y) from the top left and the colour, 0 a removal.
struct ExportRecord {
    int8_t x;
    int8_t y;
    int8_t color;
};

const std::vector<ExportRecord>& LongRecordCalls(int records)
{
    static std::map<int, std::vector<ExportRecord>> made;
    std::vector<ExportRecord>& calls = made[records];
    if (calls.empty()) {
        const std::unique_ptr<TuqBoard> board = MakeLongRecord(records);
        calls.reserve(static_cast<size_t>(board->HistorySize()));
        for (const TuqMoveRecord& record : board->position.history) {
            const int column = TuqMove::Column(record.point);
            const int row = TuqMove::Row(record.point);
            calls.push_back({static_cast<int8_t>(column), static_cast<int8_t>(SIZE - 1 - row),
                             static_cast<int8_t>(record.color)});
        }
    }
    return calls;
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_ThinkingAtTheEndOfALongRecord(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const int workers = static_cast<int>(state.range(1));
    const std::vector<ExportRecord>& calls = LongRecordCalls(records);

    // The engine's log lines go nowhere.
    std::ostringstream sink;
    std::streambuf* savedLog = std::cerr.rdbuf(sink.rdbuf());
    TuqInitialize(nullptr);   // once; later calls keep the engine
    TuqSetBoardSize(SIZE);
    TuqClearBoard();
    TuqSetNumberOfThreads(workers);
    TuqSetNumberOfSimulations(SIMULATIONS);
    TuqSetMaxTime(1000.0f);
    for (const ExportRecord& call : calls)
        TuqPlay(call.x, call.y, call.color);
    const int color = TuqGetNextColor();

    double heldFirst = 0.0;
    double heldMost = 0.0;
    double first = 0.0;
    std::vector<double> later;
    double growth = 0.0;
    double before = 0.0;
    for (auto _ : state) {
        ResetPeakMemory();
        before = StatusMb("VmRSS");
        double total = 0.0;
        for (int i = 0; i < SEARCHES; ++i) {
            const auto start = std::chrono::steady_clock::now();
            TuqStartThinking(color);
            const auto started = std::chrono::steady_clock::now();
            while (TuqIsThinking())
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            const auto ended = std::chrono::steady_clock::now();
            sink.str("");
            const double held = Milliseconds(started - start);
            const double search = Milliseconds(ended - start);
            heldMost = std::max(heldMost, held);
            if (i == 0) {
                heldFirst = held;
                first = search;
            } else {
                later.push_back(search);
            }
            total += search;
        }
        growth = StatusMb("VmHWM") - before;
        state.SetIterationTime(total / 1e3);
    }
    std::cerr.rdbuf(savedLog);
    // The next case starts from a small game again.
    TuqClearBoard();

    std::sort(later.begin(), later.end());
    state.counters["records"] = static_cast<double>(calls.size());
    state.counters["held_first_ms"] = heldFirst;
    state.counters["held_max_ms"] = heldMost;
    state.counters["first_ms"] = first;
    state.counters["search_ms"] = later.empty() ? 0.0 : later[later.size() / 2];
    state.counters["grew_MB"] = growth;
    state.counters["resident_MB"] = before;
}

BENCHMARK(BM_ThinkingAtTheEndOfALongRecord)
    ->ArgNames({"records", "workers"})
    ->ArgsProduct({{1000, 1000000, 3000000}, {1, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
