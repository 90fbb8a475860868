// Speed of the capture and ladder reader and of the hottest board queries, over a fixed set
// of positions from random legal play.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/TacticReader.h"
#include "board/TuqBoard.h"

namespace {

// A position with two lists worked out once, so that the timed loops only walk them.
struct Sample {
    TuqBoard board;
    std::vector<int> twoLibertyStones;   // one stone per chain with two liberties
    // The empty points as the position was left after its moves.
    std::vector<int> empties;
};

std::vector<Sample> MakeSamples(int size, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Sample> samples;
    for (int i = 0; i < count; ++i) {
        Sample s;
        s.board.size = size;
        s.board.Clear();
        // Between a third and two thirds of the board's points: on 19 x 19, 120 + random() % 120,
        // so 120 to 239 moves.
        int moves = size * size / 3 + static_cast<int>(random() % (size * size / 3));
        for (int m = 0; m < moves; ++m) {
            int color = s.board.ColorToMove();
            const TuqPosition& pos = s.board.position;
            int played = POINT_PASS;
            // Up to 8 random draws, own eyes not spared; when none is legal the side to move
            // passes.
            for (int attempt = 0; attempt < 8 && pos.emptyCount > 0; ++attempt) {
                int p = pos.emptyPoints[random() % pos.emptyCount];
                if (s.board.IsLegal(p, color)) {
                    played = p;
                    break;
                }
            }
            s.board.Play(played, color);
        }
        for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
            int c = s.board.Cell(p);
            // ChainAnchor(p) == p keeps one stone per chain, so each chain with exactly two
            // liberties is listed once.
            if ((c == COLOR_BLACK || c == COLOR_WHITE) && s.board.ChainAnchor(p) == p && s.board.ChainLiberties(p) == 2)
                s.twoLibertyStones.push_back(p);
        }
        const TuqPosition& pos = s.board.position;
        s.empties.assign(pos.emptyPoints, pos.emptyPoints + pos.emptyCount);
        // The sample is copied into the vector, board and lists alike.
        samples.push_back(s);
    }
    return samples;
}

const std::vector<Sample>& Samples19()
{
    // Built once on the first call and shared by every benchmark here, with a fixed seed, so all
    // of them measure the same 64 positions.
    static const std::vector<Sample> samples = MakeSamples(19, 64, 2024);
    return samples;
}

// Ladders read directly from each two-liberty chain, both attacking moves tried.
void LadderReads(benchmark::State& state)
{
    // A copy of the shared samples, since the loops take each sample by non-const reference.
    std::vector<Sample> samples = Samples19();
    int64_t reads = 0;
    for (auto _ : state) {
        for (Sample& s : samples) {
            // A reader is made for each board on each iteration, so its construction is part of
            // the time.
            TacticReader reader(s.board);
            for (int stone : s.twoLibertyStones) {
                int a = s.board.ChainLibertyAt(stone, 0);
                int b = s.board.ChainLibertyAt(stone, 1);
                benchmark::DoNotOptimize(reader.ReadLadder(stone, a, b, 0, TacticReader::LADDER_DEPTH));
                // Counted over all iterations, so items per second is ladder reads per second.
                ++reads;
            }
        }
    }
    state.SetItemsProcessed(reads);
}
BENCHMARK(LadderReads);

// The full capture question, patterns and ladder, for every two-liberty chain.
void CapturingMoves(benchmark::State& state)
{
    std::vector<Sample> samples = Samples19();
    int64_t calls = 0;
    for (auto _ : state) {
        for (Sample& s : samples) {
            TacticReader reader(s.board);
            // The same chains as the ladder benchmark, so the two figures compare per chain.
            for (int stone : s.twoLibertyStones) {
                benchmark::DoNotOptimize(reader.FindCapturingMove(stone, 0));
                ++calls;
            }
        }
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(CapturingMoves);

// The safety test of the playout policy, for every empty point and the side to move.
void CapturableMoves(benchmark::State& state)
{
    std::vector<Sample> samples = Samples19();
    int64_t calls = 0;
    for (auto _ : state) {
        for (Sample& s : samples) {
            TacticReader reader(s.board);
            // The colour is that sample's side to move, the same for every point.
            int color = s.board.ColorToMove();
            for (int p : s.empties) {
                benchmark::DoNotOptimize(reader.IsCapturableMove(p, color));
                ++calls;
            }
        }
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(CapturableMoves);

// The same empty points and colour as the capturable test, so the cost per point compares with it
// and with the limited count below.
void QuickLibertiesAfterMove(benchmark::State& state)
{
    std::vector<Sample> samples = Samples19();
    int64_t calls = 0;
    for (auto _ : state) {
        for (Sample& s : samples) {
            int color = s.board.ColorToMove();
            for (int p : s.empties) {
                benchmark::DoNotOptimize(s.board.QuickLibertiesAfterMove(p, color));
                ++calls;
            }
        }
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(QuickLibertiesAfterMove);

void LibertiesAfterMoveLimit3(benchmark::State& state)
{
    std::vector<Sample> samples = Samples19();
    int64_t calls = 0;
    for (auto _ : state) {
        for (Sample& s : samples) {
            int color = s.board.ColorToMove();
            for (int p : s.empties) {
                benchmark::DoNotOptimize(s.board.LibertiesAfterMove(p, color, 3));
                ++calls;
            }
        }
    }
    state.SetItemsProcessed(calls);
}
BENCHMARK(LibertiesAfterMoveLimit3);

}  // namespace
