// Random legal moves per second on an empty board: each move is drawn uniformly among the
// legal points of the empty list that do not fill an own eye (every neighbour own or border);
// the game restarts after two passes or when the board is full.

#include <benchmark/benchmark.h>

#include <random>

#include "board/TuqBoard.h"

namespace {

bool FillsOwnEye(const TuqBoard& board, int p, int c)
{
    return board.NeighborCount(p, c) + board.NeighborCount(p, COLOR_BORDER) == 4;
}

void RandomMoves(benchmark::State& state)
{
    TuqBoard board;
    board.size = static_cast<int>(state.range(0));
    board.Clear();
    TuqBoard empty(board);
    std::mt19937 random(12345);
    int candidates[MAX_EMPTY_POINTS];
    int passes = 0;
    int64_t moves = 0;
    int64_t games = 0;
    for (auto _ : state) {
        int color = board.ColorToMove();
        int count = 0;
        const TuqPosition& pos = board.position;
        for (int k = 0; k < pos.emptyCount; ++k) {
            int p = pos.emptyPoints[k];
            if (!FillsOwnEye(board, p, color) && board.IsLegal(p, color))
                candidates[count++] = p;
        }
        if (count == 0) {
            board.Play(POINT_PASS, color);
            ++passes;
        } else {
            board.Play(candidates[random() % static_cast<unsigned>(count)], color);
            passes = 0;
        }
        ++moves;
        // Long games can cycle through kos; the cap keeps each game finite.
        if (passes >= 2 || pos.emptyCount == 0 || board.HistorySize() > 3 * board.size * board.size) {
            board = empty;
            passes = 0;
            ++games;
        }
    }
    state.SetItemsProcessed(moves);
    state.counters["games"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(RandomMoves)->Arg(9)->Arg(19)->Unit(benchmark::kNanosecond);
