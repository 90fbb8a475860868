// Playouts per second on one thread with a fixed seed, from the empty board and from mid-game
// positions, restoring the start position before every run as a search worker does.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "TestPositions.h"
#include "board/TuqBoard.h"
#include "playout/LastGoodReply.h"
#include "playout/Playout.h"

namespace {


void RunPlayouts(benchmark::State& state, const std::vector<TuqBoard>& roots)
{
    ClearLastGoodReply();
    TuqBoard board(roots[0]);
    Playout playout(&board, 12345);
    size_t next = 0;
    long moves = 0;
    for (auto _ : state) {
        board.position = roots[next].position;
        next = next + 1 == roots.size() ? 0 : next + 1;
        playout.Run();
        moves += playout.steps;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/run"] = benchmark::Counter(static_cast<double>(moves) / state.iterations());
    state.counters["illegal"] = playout.illegalMoves;
}

void BM_PlayoutEmpty(benchmark::State& state)
{
    TuqBoard root = EmptyBoard(static_cast<int>(state.range(0)));
    root.territoryScoring = true;
    RunPlayouts(state, {root});
}
BENCHMARK(BM_PlayoutEmpty)->Arg(9)->Arg(19)->Unit(benchmark::kMicrosecond);

void BM_PlayoutMidgame(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::vector<TuqBoard> roots;
    for (unsigned seed = 0; seed < 8; ++seed)
        roots.push_back(MidgamePosition(size, size * size / 3, 100 + seed));
    RunPlayouts(state, roots);
}
BENCHMARK(BM_PlayoutMidgame)->Arg(9)->Arg(19)->Unit(benchmark::kMicrosecond);

}  // namespace
