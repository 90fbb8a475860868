// The cost of a simulation against the length of the game: one worker searches the same 19x19
// position at the end of records of 1,000 to 1,000,000 records, whose earlier positions are all
// different (stones put on and taken off), so that the superko test has as many to tell apart.
// A simulation should cost the same however long the record is; the one-simulation searches
// show what a search costs before its simulations (copying the game, indexing its positions).

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "LogCapture.h"
#include "RandomPositions.h"
#include "SearchTiming.h"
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
