// Shape-finder questions per second: every empty point of random mid-game positions, asked for
// the side to move, as the random move asks them.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "TestPositions.h"
#include "board/TuqBoard.h"
#include "playout/ShapeFinder.h"

namespace {


void BM_FindLocalShape(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::vector<TuqBoard> boards;
    for (unsigned seed = 0; seed < 8; ++seed)
        boards.push_back(RandomPosition(size, size * size / 2, 300 + seed));
    long questions = 0;
    long replaced = 0;
    for (auto _ : state) {
        for (TuqBoard& board : boards) {
            const TuqPosition& pos = board.position;
            for (int k = 0; k < pos.emptyCount; ++k) {
                const int p = pos.emptyPoints[k];
                const int q = FindLocalShape(&board, p, pos.colorToMove);
                replaced += q != p;
                benchmark::DoNotOptimize(q);
            }
            questions += pos.emptyCount;
        }
    }
    state.SetItemsProcessed(questions);
    state.counters["replaced"] = benchmark::Counter(static_cast<double>(replaced) / questions);
}
BENCHMARK(BM_FindLocalShape)->Arg(9)->Arg(19);

}  // namespace
