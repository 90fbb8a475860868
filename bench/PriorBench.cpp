// Priors of a whole position, as the search asks them when it expands a node (3 size
// classes) and when it refines one (all 12). With the compiled-in data and, because a
// small dictionary stops the pattern lookup at its first miss, also with a dictionary that
// knows every pattern of the measured positions, so that every lookup runs to its last class.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/TuqBoard.h"
#include "playout/PatternTables.h"
#include "playout/PriorEvaluator.h"

namespace {

// A 19x19 position after `moves` random legal moves that fill no own one-point eye.
TuqBoard RandomPosition(int moves, unsigned seed)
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

HarvestedPattern Record(int sizeClass, uint64_t key1, uint64_t key2)
{
    return HarvestedPattern{sizeClass, uint32_t(key1), uint32_t(key1 >> 32), uint32_t(key2), uint32_t(key2 >> 32)};
}

// Every pattern of every class around the empty points of the positions, for the side to move.
std::vector<HarvestedPattern> FullDepthDictionary(std::vector<TuqBoard>& positions)
{
    const PatternTables& tables = *PatternTables::Instance();
    std::vector<HarvestedPattern> records;
    for (int s = 0; s < PATTERN_CLASSES; ++s) {
        records.push_back(Record(s, 0, 0));
        for (TuqBoard& board : positions) {
            const int c = board.ColorToMove();
            for (int k = 0; k < board.position.emptyCount; ++k) {
                const int p = board.position.emptyPoints[k];
                records.push_back(Record(s, tables.LargePatternHash(board, s, p, c, 0),
                                         tables.LargePatternHash(board, s, p, c, 4)));
            }
        }
    }
    records.push_back(Record(DICTIONARY_END, 0, 0));
    return records;
}

void RunComputePriors(benchmark::State& state, int moves, bool fullDictionary)
{
    PatternTables& tables = *PatternTables::Instance();
    const bool allSizes = state.range(0) == 12;
    std::vector<TuqBoard> positions;
    for (unsigned seed = 1; seed <= (moves == 0 ? 1u : 8u); ++seed)
        positions.push_back(RandomPosition(moves, seed));
    if (fullDictionary) {
        const std::vector<HarvestedPattern> records = FullDepthDictionary(positions);
        tables.LoadDictionary(records.data(), records.size());
    }

    size_t next = 0;
    for (auto _ : state) {
        TuqBoard& board = positions[next];
        next = (next + 1) % positions.size();
        PriorEvaluator evaluator(&board);
        evaluator.ComputePriors(allSizes);
        benchmark::DoNotOptimize(evaluator.priors);
    }

    if (fullDictionary)
        tables.LoadDictionary();
}

void BM_ComputePriorsEmpty19(benchmark::State& state) { RunComputePriors(state, 0, false); }
void BM_ComputePriorsMidGame19(benchmark::State& state) { RunComputePriors(state, 120, false); }
void BM_ComputePriorsLateGame19(benchmark::State& state) { RunComputePriors(state, 220, false); }
void BM_ComputePriorsEmpty19FullDictionary(benchmark::State& state) { RunComputePriors(state, 0, true); }
void BM_ComputePriorsMidGame19FullDictionary(benchmark::State& state) { RunComputePriors(state, 120, true); }
void BM_ComputePriorsLateGame19FullDictionary(benchmark::State& state) { RunComputePriors(state, 220, true); }

}  // namespace

BENCHMARK(BM_ComputePriorsEmpty19)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePriorsMidGame19)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePriorsLateGame19)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePriorsEmpty19FullDictionary)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePriorsMidGame19FullDictionary)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputePriorsLateGame19FullDictionary)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);
