// Counting finished random games (the end of every playout) and sweeping the tactical tests
// over all empty points of mid-game positions.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/Scoring.h"
#include "board/TacticalQueries.h"
#include "board/TuqBoard.h"

// True when every neighbour is the mover's stone or the border: 4 own at the centre, 3 own and 1
// border on an edge, 2 and 2 in a corner.
static bool FillsOwnEye(const TuqBoard& board, int p, int c)
{
    return board.NeighborCount(p, c) + board.NeighborCount(p, COLOR_BORDER) == 4;
}

// Random games on the given size, stopped after `moves` moves or at two passes.
static std::vector<TuqBoard> RandomBoards(int size, int count, int moves)
{
    // A fixed seed, so every benchmark gets the same games for a size.
    std::mt19937 random(777);
    std::vector<TuqBoard> boards;
    while (static_cast<int>(boards.size()) < count) {
        TuqBoard board;
        board.size = size;
        board.Clear();
        for (int i = 0; i < moves && !board.IsGameOverByPasses(); ++i) {
            int c = board.ColorToMove();
            const TuqPosition& pos = board.position;
            int move = POINT_PASS;
            // The scan starts at a random index of the empty list and wraps, taking the first
            // point that is legal and not an own eye; it passes only when no empty point
            // qualifies.
            int start = pos.emptyCount > 0 ? static_cast<int>(random() % static_cast<unsigned>(pos.emptyCount)) : 0;
            for (int k = 0; k < pos.emptyCount; ++k) {
                int p = pos.emptyPoints[(start + k) % pos.emptyCount];
                if (!FillsOwnEye(board, p, c) && board.IsLegal(p, c)) {
                    move = p;
                    break;
                }
            }
            // Two such passes in a row end the game through the test in the loop header.
            board.Play(move, c);
        }
        boards.push_back(board);
    }
    return boards;
}

static void FinishedGameScore(benchmark::State& state, double (*score)(TuqBoard&), bool territory)
{
    // 16 games, each cut at 5000 moves if two passes have not ended it sooner.
    std::vector<TuqBoard> boards = RandomBoards(static_cast<int>(state.range(0)), 16, 5000);
    for (TuqBoard& b : boards)
        b.territoryScoring = territory;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(score(boards[i]));
        i = (i + 1) % boards.size();
    }
    state.SetItemsProcessed(state.iterations());
}

static void PlayoutScoreArea(benchmark::State& state) { FinishedGameScore(state, PlayoutScore, false); }
static void PlayoutScoreTerritory(benchmark::State& state) { FinishedGameScore(state, PlayoutScore, true); }
static void RegionScoreArea(benchmark::State& state) { FinishedGameScore(state, RegionScore, false); }

// One call per empty point of mid-game positions.
static void EmptyPointSweep(benchmark::State& state, bool (*test)(TuqBoard&, int))
{
    int size = static_cast<int>(state.range(0));
    // Cut at half the board's points, 40 moves on 9 x 9 and 180 on 19 x 19, so the positions are
    // taken mid-game.
    std::vector<TuqBoard> boards = RandomBoards(size, 16, size * size / 2);
    size_t i = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        TuqBoard& b = boards[i];
        const TuqPosition& pos = b.position;
        int hits = 0;
        for (int k = 0; k < pos.emptyCount; ++k)
            hits += test(b, pos.emptyPoints[k]);
        benchmark::DoNotOptimize(hits);
        // Items are tests, one per empty point of the board timed.
        calls += pos.emptyCount;
        i = (i + 1) % boards.size();
    }
    state.SetItemsProcessed(calls);
}

// Wrappers that give each query the one signature the sweep takes; the eye and replacement tests
// ask for the side to move.
static bool SekiPointTest(TuqBoard& b, int p) { return IsSekiPoint(b, p); }
static bool SekiShapeTest(TuqBoard& b, int p) { return IsSekiShape(b, p); }
// Any nonzero result of ReplaceSelfAtariMove counts as a hit.
static bool ReplaceTest(TuqBoard& b, int p) { return ReplaceSelfAtariMove(b, p, b.ColorToMove()) != 0; }
static bool EyeTest(TuqBoard& b, int p) { return IsTrueEye(b, p, b.ColorToMove()); }

static void IsSekiPointSweep(benchmark::State& state) { EmptyPointSweep(state, SekiPointTest); }
static void IsSekiShapeSweep(benchmark::State& state) { EmptyPointSweep(state, SekiShapeTest); }
static void ReplaceSelfAtariSweep(benchmark::State& state) { EmptyPointSweep(state, ReplaceTest); }
static void TrueEyeSweep(benchmark::State& state) { EmptyPointSweep(state, EyeTest); }

BENCHMARK(PlayoutScoreArea)->Arg(9)->Arg(19);
BENCHMARK(PlayoutScoreTerritory)->Arg(9)->Arg(19);
BENCHMARK(RegionScoreArea)->Arg(9)->Arg(19);
BENCHMARK(IsSekiPointSweep)->Arg(9)->Arg(19);
BENCHMARK(IsSekiShapeSweep)->Arg(9)->Arg(19);
BENCHMARK(ReplaceSelfAtariSweep)->Arg(9)->Arg(19);
BENCHMARK(TrueEyeSweep)->Arg(9)->Arg(19);
