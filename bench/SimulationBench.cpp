// The cost of a simulation against the length of the game: one worker searches the same 19x19
// position at the end of records of 1,000 to 1,000,000 records, whose earlier positions are all
// different (stones put on and taken off), so that the superko test has as many to tell apart.
// A simulation should cost the same however long the record is; the one-simulation searches
// show what a search costs before its simulations (copying the game, indexing its positions).

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <sys/resource.h>

#include "LogCapture.h"
#include "RandomPositions.h"
#include "playout/LastGoodReply.h"
#include "search/TuqSearcher.h"

namespace {

constexpr int TAIL_MOVES = 60;
constexpr int WALK_STONES = 100;

// Stones put on (never capturing) and taken off at random, about WALK_STONES of them on the
// board, until the record holds `records` less the tail; then every stone taken off and the same
// tail of moves from the empty board, so that every length ends in the same position.
std::unique_ptr<TuqBoard> MakeLongRecord(int records)
{
    auto board = std::make_unique<TuqBoard>();
    std::mt19937 rng(3);
    std::vector<int> stones;
    std::vector<int> free;
    int color = COLOR_BLACK;
    const int target = records - TAIL_MOVES;
    while (board->HistorySize() + static_cast<int>(stones.size()) + 1 < target) {
        if (static_cast<int>(stones.size()) < WALK_STONES) {
            free.clear();
            for (int k = 0; k < board->position.emptyCount; ++k) {
                const int p = board->position.emptyPoints[k];
                if (board->EmptyNeighbors(p) > 0 && board->CountCapturedStones(p, color) == 0)
                    free.push_back(p);
            }
            const int p = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
            board->Play(p, color);
            stones.push_back(p);
            color = 3 - color;
        } else {
            const size_t k = std::uniform_int_distribution<size_t>(0, stones.size() - 1)(rng);
            board->Play(stones[k], COLOR_EMPTY);
            stones[k] = stones.back();
            stones.pop_back();
        }
    }
    for (int p : stones)
        board->Play(p, COLOR_EMPTY);
    std::mt19937 tail(11);
    board->position.colorToMove = COLOR_BLACK;
    PlayRandomMoves(*board, TAIL_MOVES, tail);
    return board;
}

const TuqBoard& LongRecord(int records)
{
    static std::map<int, std::unique_ptr<TuqBoard>> made;
    auto& board = made[records];
    if (!board)
        board = MakeLongRecord(records);
    return *board;
}

// Processor time of the whole process (every thread), in seconds: what a busy machine spoils
// less than the wall clock.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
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
    state.counters["records"] = board.HistorySize();
    state.counters["ms_per_sim"] = seconds * 1e3 / simulations;
    state.counters["cpu_ms_per_sim"] = cpuSeconds * 1e3 / simulations;
}

BENCHMARK(BM_SimulationInALongGame)
    ->ArgNames({"records", "sims"})
    ->ArgsProduct({{1000, 100000, 1000000}, {1, 400}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
