// Game records: the SGF reader alone, and loading and saving whole records in both formats
// (loading replays into the real engine).
#include "DocumentHost.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "QueltoSgfReader.h"
#include "RecordFileDialog.h"
#include "System.h"
#include "TuqEngine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Records {
    CTuqEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};
    std::string folder = (std::filesystem::temp_directory_path() / "quelto-record-bench").string();

    Records() {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
        std::filesystem::create_directories(folder);
        doc.OnNewDocument();
    }
    ~Records() { std::filesystem::remove_all(folder); }
};

std::string PointText(unsigned p) { return {static_cast<char>('a' + p % 19), static_cast<char>('a' + p / 19)}; }

// n moves spread over the board by a fixed step, with a comment every 20 moves: the shape and
// size of a played record. With setupEvery, every such node also takes the move's stone away and
// sets a white stone elsewhere, in the move's node as older records have it.
std::string GameText(int n, int setupEvery = 0) {
    std::string text = "(;GM[1]FF[4]CA[UTF-8]SZ[19]KM[6.5]PB[Black]PW[White]RE[B+R]";
    unsigned p = 0;
    for (int i = 0; i < n; ++i) {
        p = (p + 97) % 361;
        text += (i % 2 ? ";W[" : ";B[") + PointText(p) + "]";
        if (setupEvery > 0 && i % setupEvery == 0)
            text += "AE[" + PointText(p) + "]AW[" + PointText((p + 180) % 361) + "]";
        if (i % 20 == 0)
            text += "C[move " + std::to_string(i) + ": a comment of a few words]";
    }
    return text + ")";
}

void BM_ReadSgfText(benchmark::State& state) {
    const std::string text = GameText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CQueltoSgfNode* root = ReadSgfBytes(text);
        benchmark::DoNotOptimize(root);
        delete root;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadSgfText)->Arg(250)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadSgf(benchmark::State& state) {
    Records r;
    r.doc.LoadSgfText(GameText(static_cast<int>(state.range(0))));
    const std::string path = r.folder + "/game.sgf";
    r.doc.SaveSgf(path);
    for (auto _ : state) {
        r.doc.DeleteContents();
        benchmark::DoNotOptimize(r.doc.LoadSgf(path, true));
    }
}
BENCHMARK(BM_LoadSgf)->Arg(250)->Arg(100000)->Unit(benchmark::kMillisecond);

// Arguments: moves, and set-up at every how many moves (0: none). Saving replays the record's
// moves and set-up on a board of its own, to write each node's set-up as what it does there.
void BM_SaveSgf(benchmark::State& state) {
    Records r;
    r.doc.LoadSgfText(GameText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    const std::string path = r.folder + "/out.sgf";
    for (auto _ : state)
        benchmark::DoNotOptimize(r.doc.SaveSgf(path));
}
BENCHMARK(BM_SaveSgf)->Args({250, 0})->Args({100000, 0})->Args({100000, 5})->Unit(benchmark::kMillisecond);

void BM_LoadQgf(benchmark::State& state) {
    Records r;
    r.doc.LoadSgfText(GameText(static_cast<int>(state.range(0))));
    const std::string path = r.folder + "/game.qgf";
    r.doc.SaveQgf(path);
    for (auto _ : state) {
        r.doc.DeleteContents();
        benchmark::DoNotOptimize(r.doc.LoadQgf(path));
    }
}
BENCHMARK(BM_LoadQgf)->Arg(250)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveQgf(benchmark::State& state) {
    Records r;
    r.doc.LoadSgfText(GameText(static_cast<int>(state.range(0))));
    const std::string path = r.folder + "/out.qgf";
    for (auto _ : state)
        benchmark::DoNotOptimize(r.doc.SaveQgf(path));
}
BENCHMARK(BM_SaveQgf)->Arg(250)->Arg(100000)->Unit(benchmark::kMillisecond);

// Records of nothing but single set-up points in the root, opened as the Open command opens
// them: a million (as many as a record may hold) opens, five million (a 20 MB SGF file) is
// refused. Arguments: stones, 0 for SGF or 1 for qgf. Run one at a time under /usr/bin/time -v
// for the memory each takes.
std::string SetupRecord(long long stones, bool qgf) {
    std::string text = qgf ? "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>"
                           : "(;GM[1]FF[4]SZ[19]AB";
    const std::string point = qgf ? "<AddBlack point=\"A1\"/>" : "[aa]";
    text.reserve(text.size() + point.size() * static_cast<size_t>(stones) + 32);
    for (long long i = 0; i < stones; ++i)
        text += point;
    return text + (qgf ? "</Tree></Game>" : ")");
}

void BM_OpenSetupStones(benchmark::State& state) {
    Records r;
    const bool qgf = state.range(1) != 0;
    const std::string path = r.folder + (qgf ? "/setup.qgf" : "/setup.sgf");
    std::ofstream(path, std::ios::binary) << SetupRecord(state.range(0), qgf);
    bool opened = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(opened = r.doc.OnOpenDocument(path));
    state.counters["opened"] = opened;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_OpenSetupStones)
    ->Args({1000000, 0})
    ->Args({5000000, 0})
    ->Args({1000000, 1})
    ->Args({5000000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
