// Removal and undo against the length of the game and the size of the chain: a position, then a
// history grown to the given number of records by taking one stone off and putting it back.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "RandomPositions.h"
#include "board/TuqBoard.h"

namespace {

struct GameWithRemovals {
    TuqBoard board;
    int stone = 0;   // the stone taken off and put back
    int color = 0;

    // Shapes: 0, a stone of a position of 150 random moves; 1, the middle stone of a chain that
    // winds over the whole board, whose removal splits it into two halves of 99 stones; 2, a
    // stone in the middle of a board all black but for five points, a chain of 356 stones that
    // its removal leaves whole (the most a removal and a stone put back cost).
    // setUp: the position is made the set-up stones (as a handicap or a set-up stone does) before
    // the history grows.
    GameWithRemovals(int records, int shape, bool setUp = false)
    {
        std::mt19937 rng(7);
        if (shape == 2) {
            // The whole board black but for five points far apart.
            for (int q = FIRST_POINT; q <= LAST_POINT; ++q)
                if (board.IsOnBoard(q) && q != TuqMove::FromColumnRow(0, 0) && q != TuqMove::FromColumnRow(18, 18)
                    && q != TuqMove::FromColumnRow(0, 18) && q != TuqMove::FromColumnRow(18, 0)
                    && q != TuqMove::FromColumnRow(3, 15))
                    board.Play(q, COLOR_BLACK);
            stone = TuqMove::FromColumnRow(9, 9);
        } else if (shape == 1) {
            // Every other line full, joined at alternate ends: one chain of 199 stones.
            for (int row = 0; row < MAX_BOARD_SIZE; ++row)
                for (int column = 0; column < MAX_BOARD_SIZE; ++column)
                    if (row % 2 == 0 || column == (row % 4 == 1 ? MAX_BOARD_SIZE - 1 : 0))
                        board.Play(TuqMove::FromColumnRow(column, row), COLOR_BLACK);
            stone = TuqMove::FromColumnRow(9, 8);
        } else {
            PlayRandomMoves(board, 150, rng);
            for (int p = FIRST_POINT; stone == 0 && p <= LAST_POINT; ++p)
                if (board.Cell(p) == COLOR_BLACK || board.Cell(p) == COLOR_WHITE)
                    stone = p;
        }
        color = board.Cell(stone);
        if (setUp) {
            // A White stone where one may go; on the board of shape 2, where none may, a Black one.
            for (int c : {COLOR_WHITE, COLOR_BLACK}) {
                int free = FIRST_POINT;
                while (free <= LAST_POINT && (board.Cell(free) != COLOR_EMPTY || board.IsSuicide(free, c)))
                    ++free;
                if (free <= LAST_POINT) {
                    board.AddStone(free, c);
                    break;
                }
            }
        }
        while (board.HistorySize() + 2 <= records) {
            board.Play(stone, COLOR_EMPTY);
            board.Play(stone, color);
        }
    }
};

constexpr int SPACING = HistoryCheckpoints::SPACING;

// The records that an undo of the last record replays: those after the nearest position kept
// before the records it keeps, at most SPACING - 1.
int ReplayedByUndo(int records)
{
    return (records - 1) % SPACING;
}

// A removal and the move that puts the stone back; the history keeps its length.
void BM_RemovalInALongGame(benchmark::State& state)
{
    GameWithRemovals game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int records = game.board.HistorySize();
    for (auto _ : state) {
        game.board.Play(game.stone, COLOR_EMPTY);
        game.board.Play(game.stone, game.color);
        game.board.position.history.resize(records);
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_RemovalInALongGame)
    ->ArgsProduct({{1000, 100000, 2000000}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Taking back the last record (the stone put back), which replays the game from the nearest
// position kept on the way; the move is played again untimed. A game of a multiple of SPACING
// records is the worst case: the undo replays SPACING - 1 records, whatever the length.
void BM_UndoInAGameWithRemovals(benchmark::State& state)
{
    GameWithRemovals game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.counters["records"] = game.board.HistorySize();
    state.counters["replayed"] = ReplayedByUndo(game.board.HistorySize());
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.board.Undo(1));
        state.PauseTiming();
        game.board.Play(game.stone, game.color);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoInAGameWithRemovals)
    ->ArgsProduct({{1000, 100000, 2000000}, {0, 1, 2}})
    ->ArgsProduct({{2 * SPACING, 61 * SPACING}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// A game of random legal moves on 19 x 19, filling eyes too, so that chains are captured and
// the board fills again; a pass where no move is legal.
void PlayRandomGame(TuqBoard& board, int records, std::mt19937& rng)
{
    std::vector<int> legal;
    while (board.HistorySize() < records) {
        const int c = board.ColorToMove();
        legal.clear();
        const TuqPosition& pos = board.position;
        for (int k = 0; k < pos.emptyCount; ++k)
            if (board.IsLegal(pos.emptyPoints[k], c))
                legal.push_back(pos.emptyPoints[k]);
        board.Play(legal.empty() ? POINT_PASS : legal[rng() % legal.size()], c);
    }
}

// Taking back the last record of a game of moves; the move is played again untimed.
void BM_UndoInAGameOfMoves(benchmark::State& state)
{
    std::mt19937 rng(3);
    TuqBoard board;
    PlayRandomGame(board, static_cast<int>(state.range(0)), rng);
    const TuqMoveRecord last = board.position.history.back();
    state.counters["records"] = board.HistorySize();
    state.counters["replayed"] = ReplayedByUndo(board.HistorySize());
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.Undo(1));
        state.PauseTiming();
        board.Play(last.point, last.color);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoInAGameOfMoves)->Arg(100000)->Arg(2 * SPACING)->Arg(61 * SPACING)->Unit(benchmark::kMillisecond);

// The first step back (shapes above) after the position was made the set-up stones and the game
// grew to the given number of records from there: the game is made again, untimed, for every
// step. A multiple of SPACING is the worst case, as above.
void BM_FirstUndoAfterSetupStones(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const int shape = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameWithRemovals>(records, shape, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->board.Undo(1));
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = records;
    state.counters["replayed"] = ReplayedByUndo(records);
}
BENCHMARK(BM_FirstUndoAfterSetupStones)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgsProduct({{30 * SPACING}, {0, 1, 2}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The record that reaches the first or the second position kept after set-up stones, before
// any undo: the position is made aside by a replay of the SPACING records since the set-up stones
// or the position kept before, while the game stays as play made it. The game is made again,
// untimed, for every such record.
void BM_KeepingAPositionAfterSetupStones(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const int records = static_cast<int>(state.range(1)) * SPACING;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameWithRemovals>(records - 1, shape, true);
        game->board.Play(game->stone, COLOR_EMPTY);
        state.ResumeTiming();
        game->board.Play(game->stone, game->color);
        state.PauseTiming();
        const bool reached = game->board.HistorySize() == records;
        game.reset();
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError("the record is not the one that reaches the kept position");
            break;
        }
    }
}
BENCHMARK(BM_KeepingAPositionAfterSetupStones)
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
