// Pattern tables: start-up cost and the large-pattern lookup of the priors; the candidate draw.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/TuqBoard.h"
#include "playout/CandidateList.h"
#include "playout/PatternTables.h"

// A 19 x 19 middle game of random legal moves.
static TuqBoard MiddleGame(int moves)
{
    TuqBoard board;
    // The fixed seed gives every run the same position.
    std::mt19937 random(5);
    int color = COLOR_BLACK;
    for (int i = 0; i < moves; ++i) {
        // Up to 100 random draws per move; when none is legal neither a stone nor a pass is
        // played, yet the colour still changes below, so one side may play twice running.
        for (int tries = 0; tries < 100; ++tries) {
            int p = board.position.emptyPoints[random() % board.position.emptyCount];
            if (board.IsLegal(p, color)) {
                board.Play(p, color);
                break;
            }
        }
        color = 3 - color;
    }
    return board;
}

// The tables are built inside the loop, so each iteration times one whole construction; reading
// classEnds[0] keeps the object in use.
static void BM_PatternTablesConstruction(benchmark::State& state)
{
    for (auto _ : state) {
        PatternTables tables;
        benchmark::DoNotOptimize(tables.classEnds[0]);
    }
}
BENCHMARK(BM_PatternTablesConstruction)->Unit(benchmark::kMillisecond);

// A dictionary of the shipped size: 395,670 records spread over the classes.
static void BM_LoadFullSizeDictionary(benchmark::State& state)
{
    std::mt19937_64 random(1);
    std::vector<HarvestedPattern> records;
    // Integer division drops the remainder: with 12 classes, 395670 / 12 gives 32972 per class,
    // 395664 records in all.
    const int records_per_class = 395670 / PATTERN_CLASSES;
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        for (int i = 0; i < records_per_class; ++i) {
            // Each 64-bit key is split into its low and high 32-bit words, the order in which a
            // record holds its two keys.
            uint64_t k1 = random(), k2 = random();
            records.push_back({s, uint32_t(k1), uint32_t(k1 >> 32), uint32_t(k2), uint32_t(k2 >> 32)});
        }
    records.push_back({DICTIONARY_END, 0, 0, 0, 0});
    PatternTables tables;
    // Only the load is timed; the records are made once and loaded again into the same tables on
    // every iteration.
    for (auto _ : state)
        tables.LoadDictionary(records.data(), records.size());
}
BENCHMARK(BM_LoadFullSizeDictionary)->Unit(benchmark::kMillisecond);

// Every empty point of a middle-game position, with a dictionary that knows all of them,
// so every lookup runs through all classes asked for.
static void BM_LargePatternIdAllEmptyPoints(benchmark::State& state)
{
    int classes = int(state.range(0));
    TuqBoard board = MiddleGame(150);
    PatternTables tables;
    int mover = board.ColorToMove();
    std::vector<HarvestedPattern> records;
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        for (int k = 0; k < board.position.emptyCount; ++k) {
            int p = board.position.emptyPoints[k];
            // Hashes with the last argument 0 and 4 fill a record's two keys, taken for every
            // class and every empty point with the same mover the lookup uses, so no lookup
            // misses.
            uint64_t k1 = tables.LargePatternHash(board, s, p, mover, 0);
            uint64_t k2 = tables.LargePatternHash(board, s, p, mover, 4);
            records.push_back({s, uint32_t(k1), uint32_t(k1 >> 32), uint32_t(k2), uint32_t(k2 >> 32)});
        }
    records.push_back({DICTIONARY_END, 0, 0, 0, 0});
    tables.LoadDictionary(records.data(), records.size());
    for (auto _ : state) {
        int sum = 0;
        for (int k = 0; k < board.position.emptyCount; ++k)
            sum += tables.LargePatternId(board, board.position.emptyPoints[k], mover, classes);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * board.position.emptyCount);
}
BENCHMARK(BM_LargePatternIdAllEmptyPoints)->Arg(3)->Arg(12);

static void BM_CandidatePick(benchmark::State& state)
{
    CandidateList list(3);
    // Candidates at points 100, 101, ... with a second argument of 100 for even i and 5 for odd i;
    // with 8 entries, four of each.
    for (int i = 0; i < int(state.range(0)); ++i)
        list.Add(100 + i, i % 2 ? 5 : 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Pick());
}
BENCHMARK(BM_CandidatePick)->Arg(1)->Arg(8)->Arg(40);
