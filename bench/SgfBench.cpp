// Reading, writing and replaying an engine SGF record of a full 19 x 19 game.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "board/SgfGameRecord.h"
#include "board/SgfReader.h"
#include "board/SgfWriter.h"
#include "board/TuqBoard.h"
#include "board/TuqGameInfo.h"

namespace {

// 250 moves spread over the board with a comment every tenth node.
std::string GameText() {
    std::string text = "(;GM[1]FF[4]SZ[19]KM[7.5]PB[Black]PW[White]";
    for (int i = 0; i < 250; ++i) {
        // Coordinates walk the board with different strides; for move 20, x = 140 % 19 = 7 and y =
        // (220 + 1) % 19 = 12, the i / 19 term shifting the rows once per 19 moves.
        const int x = (i * 7) % 19, y = (i * 11 + i / 19) % 19;
        // Even moves are Black's and odd ones White's, so Black plays first.
        text += i % 2 ? ";W[" : ";B[";
        text += static_cast<char>('a' + x);
        text += static_cast<char>('a' + y);
        text += "]";
        // Moves 0, 10, …, 240 get a comment, 25 in all, each holding an escaped bracket so the
        // reader's escape handling is timed too.
        if (i % 10 == 0) text += "C[move " + std::to_string(i) + " \\] comment]";
    }
    return text + ")";
}

void BM_SgfParse(benchmark::State& state) {
    const std::string text = GameText();
    for (auto _ : state) {
        std::istringstream in(text);
        SgfReader reader(&in);
        // A fresh stream and reader each iteration, so every pass parses the whole text from its
        // start.
        SgfTree tree(reader.Parse());
        benchmark::DoNotOptimize(tree.root);
    }
    // Throughput counts the whole text once per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SgfParse);

void BM_SgfWrite(benchmark::State& state) {
    const std::string text = GameText();
    // Parsed once outside the loop, so only writing is timed.
    std::istringstream in(text);
    SgfReader reader(&in);
    SgfTree tree(reader.Parse());
    for (auto _ : state) {
        std::ostringstream out;
        SgfWriter writer(&out);
        writer.Write(tree.root);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_SgfWrite);

void BM_SgfReplay(benchmark::State& state) {
    const std::string text = GameText();
    std::istringstream in(text);
    SgfReader reader(&in);
    SgfTree tree(reader.Parse());
    TuqBoard board;
    TuqGameInfo info;
    SgfGameRecord record(&info, &board);
    for (auto _ : state) {
        record.Replay(tree.root, 0);
        benchmark::DoNotOptimize(board.HistorySize());
    }
    // Reports the history length left by the last replay.
    state.counters["moves"] = board.HistorySize();
}
BENCHMARK(BM_SgfReplay);

}  // namespace
