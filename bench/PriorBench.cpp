// Priors of a whole position, as the search asks them when it expands a node (3 size
// classes) and when it refines one (all 12).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "PatternTables.h"
#include "PriorEvaluator.h"
#include "TuqBoard.h"

namespace {

// A 19x19 position after `moves` random legal moves that fill no own one-point eye.
TuqBoard MidGamePosition(int moves, unsigned seed)
{
    TuqBoard board;
    std::mt19937 rng(seed);
    std::vector<int> candidates;
    for (int i = 0; i < moves; ++i) {
        const int c = board.ColorToMove();
        candidates.clear();
        for (int k = 0; k < board.position.emptyCount; ++k) {
            const int p = board.position.emptyPoints[k];
            const bool ownEye = board.NeighborCount(p, c) + board.NeighborCount(p, COLOR_BORDER) == 4;
            if (!ownEye && board.IsLegal(p, c))
                candidates.push_back(p);
        }
        if (candidates.empty())
            break;
        board.Play(candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(rng)], c);
    }
    return board;
}

void RunComputePriors(benchmark::State& state, int moves)
{
    PatternTables::Instance();
    const bool allSizes = state.range(0) == 12;
    std::vector<TuqBoard> positions;
    for (unsigned seed = 1; seed <= (moves == 0 ? 1u : 8u); ++seed)
        positions.push_back(MidGamePosition(moves, seed));
    size_t next = 0;
    for (auto _ : state) {
        TuqBoard& board = positions[next];
        next = (next + 1) % positions.size();
        PriorEvaluator evaluator(&board);
        evaluator.ComputePriors(allSizes);
        benchmark::DoNotOptimize(evaluator.priors);
    }
}

void BM_ComputePriorsEmpty19(benchmark::State& state) { RunComputePriors(state, 0); }
void BM_ComputePriorsMidGame19(benchmark::State& state) { RunComputePriors(state, 120); }
void BM_ComputePriorsLateGame19(benchmark::State& state) { RunComputePriors(state, 220); }

}  // namespace

BENCHMARK(BM_ComputePriorsEmpty19)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePriorsMidGame19)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePriorsLateGame19)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
