// Game records: the SGF reader alone, and loading and saving whole records in both formats
// (loading replays into the real engine).
#include "../ProcessMemory.h"

#include "DocumentHost.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "QueltoSgfReader.h"
#include "RecordFile.h"
#include "RecordFileDialog.h"
#include "System.h"
#include "TuqEngine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct Records {
    CTuqEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};
    // One of this process's own: benchmarks run at once must not remove each other's files.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("quelto-record-bench-" + std::to_string(getpid()))).string();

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

// A record of n moves in ISO-2022-JP as iconv writes it, its texts read as one stream: the names
// and a comment every 20 moves switch to JIS X 0208 and back, and the root's comment switches
// 100,000 times (a megabyte).
std::string Iso2022JpGameText(int n) {
    const std::string kanji = "\x1B$B0O8k\x1B(B";  // 囲碁
    std::string text = "(;GM[1]FF[4]CA[ISO-2022-JP]SZ[19]PB[" + kanji + "]PW[" + kanji + "]C[";
    for (int i = 0; i < 100000; ++i)
        text += kanji + " ";
    text += "]";
    unsigned p = 0;
    for (int i = 0; i < n; ++i) {
        p = (p + 97) % 361;
        text += (i % 2 ? ";W[" : ";B[") + PointText(p) + "]";
        if (i % 20 == 0)
            text += "C[" + kanji + " " + std::to_string(i) + "]";
    }
    return text + ")";
}

void BM_LoadSgfIso2022Jp(benchmark::State& state) {
    Records r;
    const std::string path = r.folder + "/game-iso-2022-jp.sgf";
    std::ofstream(path, std::ios::binary) << Iso2022JpGameText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        r.doc.DeleteContents();
        benchmark::DoNotOptimize(r.doc.LoadSgf(path, true));
    }
    if (r.doc.m_header.m_blackName != "囲碁")
        state.SkipWithError("the texts were not read in the charset the record names");
}
BENCHMARK(BM_LoadSgfIso2022Jp)->Arg(250)->Arg(100000)->Unit(benchmark::kMillisecond);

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


// Records whose set-up takes stones away: after the root, nodes alternate a pass with a black
// set-up stone and a pass with that stone's removal (;B[]AB[cc];W[]AE[cc]...). The engine takes
// each removed stone off its board, and a step back replays the engine's history from the
// nearest position its game kept.
// Shapes: 0, an otherwise empty board; 1, the root sets up a black chain that winds over the whole
// board (every other line, joined at alternate ends) and the stone taken away and put back is in
// its middle, so that each removal splits 199 stones in two and each stone put back joins them
// again; 2, the root sets up the whole board black but for five points, and the stone is in its
// middle, in a chain of 356 stones: the most a removal and a stone put back cost.
std::string RemovalRecord(long long nodes, int shape) {
    std::string text = "(;GM[1]FF[4]SZ[19]";
    std::string point = "cc";
    if (shape == 1) {
        text += "AB";
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x)
                if (y % 2 == 0 || x == (y % 4 == 1 ? 18 : 0))
                    text.append("[").append(PointText(static_cast<unsigned>(x + 19 * y))).append("]");
        point = PointText(9 + 19 * 8);
    } else if (shape == 2) {
        text += "AB[aa:ss]AE[aa][sa][as][ss][dp]";
        point = PointText(9 + 19 * 9);
    }
    text.reserve(text.size() + 11 * static_cast<size_t>(nodes) + 1);
    for (long long i = 0; i < nodes; ++i)
        text.append(i % 2 ? ";W[]AE[" : ";B[]AB[").append(point).append("]");
    return text + ")";
}

// Each node after the root holds a move and a set-up stone, which SGF writes as two nodes: the
// largest such record that opens has the root and half the rest of the nodes a file may hold.
constexpr long long kLargestRemovalRecord = (kMaxRecordNodes - 1) / 2;

// Arguments: nodes after the root and the shape.
void BM_OpenRemovalRecord(benchmark::State& state) {
    Records r;
    const std::string path = r.folder + "/removals.sgf";
    std::ofstream(path, std::ios::binary) << RemovalRecord(state.range(0), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (!r.doc.OnOpenDocument(path)) {
            state.SkipWithError("the record did not open");
            break;
        }
    }
}

// One step back from the end of such a record, over its last node; the step forward again is not
// timed.
void BM_StepBackInRemovalRecord(benchmark::State& state) {
    Records r;
    const std::string path = r.folder + "/removals.sgf";
    std::ofstream(path, std::ios::binary) << RemovalRecord(state.range(0), static_cast<int>(state.range(1)));
    if (!r.doc.OnOpenDocument(path)) {
        state.SkipWithError("the record did not open");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.doc.GoBack());
        state.PauseTiming();
        r.doc.GoForward();
        state.ResumeTiming();
    }
}

void RemovalRecordSizes(benchmark::internal::Benchmark* b) {
    b->Args({20000, 0});
    for (int shape = 0; shape < 3; ++shape)
        b->Args({160000, shape})->Args({kLargestRemovalRecord, shape});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_OpenRemovalRecord)->Apply(RemovalRecordSizes);
BENCHMARK(BM_StepBackInRemovalRecord)->Apply(RemovalRecordSizes);

// The process's resident memory in bytes, from the system's account of it (ProcessMemory.h), and
// its peak since ResetPeakMemory (since the start where the system cannot reset it).
double StatusBytes(const char* field) {
    const double mb = StatusMb(field);
    return mb < 0 ? mb : mb * (1 << 20);
}

double PeakMemory() {
    const double peak = StatusBytes("VmHWM");
    if (peak >= 0)
        return peak;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0;
}

double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The largest records a file may make: arguments are the shape and 0 for SGF or 1 for qgf.
// Shapes: 0, a line of passes with as many nodes as a record may hold; 1, one node more
// (refused); 2, a file of the largest size of nothing but tiny properties (XX[]) or elements
// (<X/>) (refused); 3, a file of the largest size that is one comment (refused once read: the
// program's own root properties beside it would make a save larger); 4, a million nodes nested
// as deep as they go (each level a side line and the line going on), every move with its time,
// its evaluation and a comment: the most a record within the bounds makes a reader build.
// SGF only: 5, one identifier of 1,023 letters with as many values as a record may hold; 6, the
// same with one value more (refused).
// Texts that grow when decoded: 7, a file of the largest size that is one comment of bytes that
// are not UTF-8 (0x80), each of which becomes a replacement character of three bytes (refused);
// 8 (SGF only), 150 MB of Latin-1 (CA[ISO-8859-1]), twice as long decoded (refused).
// 9, one byte more than a record file may hold, refused before it is read.
// 10, every bound at once: 999,999 passes, every value (SGF) or tag and attribute (qgf) the
// bounds allow besides, and after them a comment that fills the file (opened or refused as the
// bound of the saves decides): the most a file that passes the bounds makes a reader hold.
// 11, the same with each value or tag carrying its share of the file (a text after every tag) and
// a comment of 80,000,000 letters; 12, the same with a comment of 80,000,000 bytes that are not
// UTF-8, which SGF (CA[UTF-8]) decodes into 240,000,000 bytes and qgf, as XML, refuses.
std::string EveryBoundCarryingTheFile(bool qgf, char letter) {
    const long long moves = kMaxRecordNodes - 1;
    const std::string head = qgf ? "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>"
                                 : "(;GM[1]FF[4]CA[UTF-8]SZ[19]";
    const long long others = qgf ? kMaxQgfTags - 6 - moves : kMaxSgfValues - 5 - moves;
    const std::string before = qgf ? "<X a=\"\"/>" : "XX[";
    const std::string after = qgf ? "" : "]";
    const std::string black = qgf ? "<Black move=\"pass\"/>" : ";B[]";
    const std::string white = qgf ? "<White move=\"pass\"/>" : ";W[]";
    const std::string open = qgf ? "<Comment>" : "C[";
    const std::string close = qgf ? "</Comment></Tree></Game>" : "])";
    constexpr size_t kComment = 80000000;
    const size_t fixed = head.size() + (before.size() + after.size()) * static_cast<size_t>(others) +
                         black.size() * static_cast<size_t>(moves) + open.size() + kComment + close.size();
    const size_t room = kMaxRecordFileBytes - fixed;
    std::string text = head;
    text.reserve(kMaxRecordFileBytes);
    for (long long i = 0; i < others; ++i) {
        const size_t share = room / static_cast<size_t>(others) + (static_cast<size_t>(i) < room % others ? 1 : 0);
        text.append(before).append(share, 't').append(after);
    }
    for (long long i = 0; i < moves; ++i)
        text += i % 2 ? white : black;
    return text.append(open).append(kComment, letter).append(close);
}

std::string EveryBoundAtOnce(bool qgf) {
    const long long moves = kMaxRecordNodes - 1;
    // Besides, in SGF: the root's three values, a move's one and the comment; in qgf: the
    // declaration and its version, Game, Header, BoardSize and its value, Tree, the Comment, and
    // a move's element with its one attribute.
    std::string text = qgf ? "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>"
                           : "(;GM[1]FF[4]SZ[19]";
    const long long others = qgf ? kMaxQgfTags - 6 - moves : kMaxSgfValues - 4 - moves;
    const std::string other = qgf ? "<X a=\"\"/>" : "XX[]";
    const std::string black = qgf ? "<Black move=\"pass\"/>" : ";B[]";
    const std::string white = qgf ? "<White move=\"pass\"/>" : ";W[]";
    const std::string close = qgf ? "</Comment></Tree></Game>" : "])";
    text.reserve(kMaxRecordFileBytes);
    for (long long i = 0; i < others; ++i)
        text += other;
    for (long long i = 0; i < moves; ++i)
        text += i % 2 ? white : black;
    text += qgf ? "<Comment>" : "C[";
    text.append(kMaxRecordFileBytes - text.size() - close.size(), 'c');
    return text + close;
}

// 13 (qgf only), the tree before the header, which a second pass reads: 999,999 passes with a
// comment of 100 letters each, then a header whose Black player's name takes 90 MiB.
std::string TreeBeforeHeader() {
    std::string text = "<?xml version=\"1.0\"?>\n<Game><Tree>";
    text.reserve(240u << 20);
    const std::string comment = "<Comment>" + std::string(100, 'c') + "</Comment>";
    for (long long i = 1; i < kMaxRecordNodes; ++i)
        text.append(i % 2 ? "<Black move=\"pass\"/>" : "<White move=\"pass\"/>").append(comment);
    text += "</Tree><Header><BoardSize value=\"19\"/><BlackPlayer name=\"";
    text.append(90u << 20, 'n');
    return text + "\"/></Header></Game>";
}

std::string LargestRecord(int shape, bool qgf) {
    const std::string head = qgf ? "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/></Header><Tree>"
                                 : shape == 8 ? "(;GM[1]FF[4]CA[ISO-8859-1]SZ[19]" : "(;GM[1]FF[4]SZ[19]";
    const std::string tail = qgf ? "</Tree></Game>" : ")";
    std::string text = head;
    const size_t room = kMaxRecordFileBytes - head.size() - tail.size();
    if (shape == 5 || shape == 6) {
        // The root's three and the move after them are values too.
        const long long values = kMaxSgfValues - 4 + (shape - 5);
        text += std::string(1023, 'X');
        text.reserve(text.size() + 2 * static_cast<size_t>(values) + 16);
        for (long long i = 0; i < values; ++i)
            text += "[]";
        return text + ";B[cc])";
    }
    if (shape >= 7) {
        const std::string open = qgf ? "<Comment>" : "C[";
        const std::string close = qgf ? "</Comment>" : "]";
        const size_t size = shape == 7 ? room : shape == 8 ? 150000000 : room + 1;
        text += open;
        text.append(size - open.size() - close.size(), shape == 7 ? '\x80' : shape == 8 ? '\xE9' : 'c');
        return text + close + tail;
    }
    if (shape <= 1) {
        const long long moves = kMaxRecordNodes - 1 + shape;
        const std::string black = qgf ? "<Black move=\"pass\"/>" : ";B[]";
        const std::string white = qgf ? "<White move=\"pass\"/>" : ";W[]";
        text.reserve(head.size() + black.size() * static_cast<size_t>(moves) + tail.size());
        for (long long i = 0; i < moves; ++i)
            text += i % 2 ? white : black;
    } else if (shape == 4) {
        const long long levels = (kMaxRecordNodes - 1) / 2;
        const std::string attributes = qgf ? " time=\"359999\" eval=\"2147483647\"/><Comment>c</Comment>" : "";
        for (long long i = 0; i < levels; ++i) {
            if (qgf)
                text += "<Branch><Black move=\"A1\"" + attributes + "</Branch><Branch><White move=\"B2\"" + attributes;
            else
                text += "(;B[aa]C[c])(;W[bb]C[c]";
        }
        for (long long i = 0; i < levels; ++i)
            text += qgf ? "</Branch>" : ")";
    } else if (shape == 2) {
        const std::string tiny = qgf ? "<X/>" : "XX[]";
        text.reserve(kMaxRecordFileBytes);
        while (text.size() + tiny.size() <= room)
            text += tiny;
    } else {
        const std::string open = qgf ? "<Comment>" : "C[";
        const std::string close = qgf ? "</Comment>" : "]";
        text += open;
        text.append(room - open.size() - close.size(), 'c');
        text += close;
    }
    return text + tail;
}

void BM_OpenLargestRecords(benchmark::State& state) {
    Records r;
    const int shape = static_cast<int>(state.range(0));
    const bool qgf = state.range(1) != 0;
    const std::string path = r.folder + (qgf ? "/largest.qgf" : "/largest.sgf");
    std::ofstream(path, std::ios::binary) << (shape == 13   ? TreeBeforeHeader()
                                              : shape == 10 ? EveryBoundAtOnce(qgf)
                                              : shape == 11 ? EveryBoundCarryingTheFile(qgf, 'c')
                                              : shape == 12 ? EveryBoundCarryingTheFile(qgf, '\x80')
                                                            : LargestRecord(shape, qgf));
    bool opened = false;
    double peak = 0, resident = 0, retained = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.doc.OnNewDocument();
        malloc_trim(0);
        const double before = HeapInUse();
        resident = StatusBytes("VmRSS");
        ResetPeakMemory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(opened = r.doc.OnOpenDocument(path));
        state.PauseTiming();
        peak = PeakMemory();
        retained = HeapInUse() - before;
        state.ResumeTiming();
    }
    state.counters["opened"] = opened;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    state.counters["peak_MB"] = peak / (1 << 20);
    state.counters["before_MB"] = resident / (1 << 20);
    if (shape == 0) {
        // What a node costs while the file is read, and what it keeps costing once it is open.
        state.counters["peak_bytes_per_node"] = (peak - resident) / static_cast<double>(kMaxRecordNodes);
        state.counters["kept_bytes_per_node"] = retained / static_cast<double>(kMaxRecordNodes);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenLargestRecords)
    ->ArgsProduct({{0, 1, 2, 3, 4, 7, 9, 10, 11, 12}, {0, 1}})
    ->Args({5, 0})
    ->Args({6, 0})
    ->Args({8, 0})
    ->Args({13, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);


// What opening and saving spend on reckoning the size of a save without writing it, for the
// largest records of BM_OpenLargestRecords (shapes 0, a line of passes, and 4, nested as deep as
// they go, each opened from its qgf). Arguments: the shape, 0 for SGF or 1 for qgf.
void BM_ReckonSave(benchmark::State& state) {
    Records r;
    const std::string path = r.folder + "/largest.qgf";
    std::ofstream(path, std::ios::binary) << LargestRecord(static_cast<int>(state.range(0)), true);
    const bool opened = r.doc.OnOpenDocument(path);
    std::filesystem::remove(path);
    long long bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = r.doc.ReckonSave(state.range(1) == 0).bytes);
    state.counters["opened"] = opened;
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_ReckonSave)->ArgsProduct({{0, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// Records built in the program at the edge of what a file may hold. Shape 0: a root and 999,999
// passes, each with a comment of 120 letters (qgf 179 MB, SGF 131 MB). Shape 1: a 19x19 root of 360
// white stones in one chain with one liberty and 40,000 one-node variations that each set a black
// stone there, capturing the chain (a file of 361 KB, whose SGF empties the 360 points in every
// variation). The longest texts of a header, which qgf writes as attribute values: shape 2, two
// moves and a Black player's name of 26 MiB of "&", which qgf writes five times as long (136 MB);
// shape 3, the same with a name of 130 MiB of letters; shape 4, a name of 75 MiB over a million
// nodes nested as deep as they go (each level a side line and the line going on).
void BuildLargeRecord(CQueltoDoc& doc, int shape) {
    doc.OnNewDocument();
    CQueltoNode* root = doc.m_pRoot;
    if (shape >= 2) {
        doc.m_header.m_blackName.assign(shape == 2 ? 26u << 20 : shape == 3 ? 130u << 20 : 75u << 20, shape == 2 ? '&' : 'x');
        if (shape < 4) {
            root->FindOrAddChild(15, 3, 2)->FindOrAddChild(3, 15, 1);
            return;
        }
        CQueltoNode* node = root;
        for (long long level = 0; level < (kMaxRecordNodes - 1) / 2; ++level) {
            node->FindOrAddChild(0, 18, 2);
            node = node->FindOrAddChild(1, 17, 1);
        }
        return;
    }
    if (shape == 0) {
        CQueltoNode* node = root;
        for (long long k = 1; k < kMaxRecordNodes; ++k) {
            node = node->FindOrAddChild(-1, -1, k % 2 ? 2 : 1);
            node->m_comment = std::string(120, 'a' + k % 26);
        }
        return;
    }
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            if (x != 18 || y != 18)
                root->m_setupStones.push_back({x, y, 1});
    for (int k = 0; k < 40000; ++k) {
        auto* child = new CQueltoNode(root);
        child->m_setupStones.push_back({18, 18, 2});
        root->m_children.push_back(child);
    }
}

// Times what (answering whether it succeeded) in each iteration, after prepare, which is not
// timed; counts the success, the resident memory before what and the peak during it.
template <class Prepare, class What>
void TimeWithPeak(benchmark::State& state, const char* success, Prepare prepare, What what) {
    bool succeeded = false;
    double peak = 0, resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        malloc_trim(0);
        resident = StatusBytes("VmRSS");
        ResetPeakMemory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(succeeded = what());
        state.PauseTiming();
        peak = PeakMemory();
        state.ResumeTiming();
    }
    state.counters[success] = succeeded;
    state.counters["peak_MB"] = peak / (1 << 20);
    state.counters["before_MB"] = resident / (1 << 20);
}

// Arguments: the shape, 0 for SGF or 1 for qgf. The save as the program saves (OnSaveDocument), with
// its peak memory; one iteration each, run one at a time for the peaks to be the save's own.
void BM_SaveLargeRecords(benchmark::State& state) {
    Records r;
    const bool qgf = state.range(1) != 0;
    BuildLargeRecord(r.doc, static_cast<int>(state.range(0)));
    r.doc.m_header.m_sgfFormat = !qgf;
    const std::string path = r.folder + (qgf ? "/large.qgf" : "/large.sgf");
    TimeWithPeak(state, "saved", [] {}, [&] { return r.doc.OnSaveDocument(path); });
    state.counters["MB"] =
        std::filesystem::exists(path) ? static_cast<double>(std::filesystem::file_size(path)) / (1 << 20) : 0;
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveLargeRecords)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgsProduct({{2, 3, 4}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same records saved (straight, WriteRecordFile) and opened again as the Open command opens them.
void BM_OpenLargeRecords(benchmark::State& state) {
    Records r;
    const bool qgf = state.range(1) != 0;
    BuildLargeRecord(r.doc, static_cast<int>(state.range(0)));
    const std::string path = r.folder + (qgf ? "/large.qgf" : "/large.sgf");
    const bool saved = qgf ? r.doc.SaveQgf(path) : r.doc.SaveSgf(path);
    TimeWithPeak(state, "opened", [&] { r.doc.OnNewDocument(); },
                 [&] { return saved && r.doc.OnOpenDocument(path); });
    state.counters["saved"] = saved;
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenLargeRecords)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgsProduct({{2, 3, 4}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A record going, as the window replaces it: the first of those records (a million nodes with
// comments), opened from its SGF as the Open command opens it, then replaced by a record of 20
// moves opened over it (argument 0) or by a new record (argument 1). Times the replacement, and
// gives the resident memory after it (after_MB) against that of the small record opened alone
// before (alone_MB) and that of the large record (large_MB): what the record that went left held.
void BM_ReplaceLargeRecord(benchmark::State& state) {
    Records r;
    const bool open = state.range(0) == 0;
    const std::string large = r.folder + "/large.sgf", small = r.folder + "/small.sgf";
    std::ofstream(small, std::ios::binary) << GameText(20);
    BuildLargeRecord(r.doc, 0);
    const bool saved = r.doc.SaveSgf(large);
    r.doc.OnNewDocument();
    malloc_trim(0);
    const bool alone = r.doc.OnOpenDocument(small);
    const double aloneBytes = StatusBytes("VmRSS");
    bool replaced = false;
    double largeBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.doc.OnOpenDocument(large);
        largeBytes = StatusBytes("VmRSS");
        state.ResumeTiming();
        benchmark::DoNotOptimize(replaced = open ? r.doc.OnOpenDocument(small) : r.doc.OnNewDocument());
    }
    state.counters["replaced"] = saved && alone && replaced;
    state.counters["alone_MB"] = aloneBytes / (1 << 20);
    state.counters["large_MB"] = largeBytes / (1 << 20);
    state.counters["after_MB"] = StatusBytes("VmRSS") / (1 << 20);
    std::filesystem::remove(large);
}
BENCHMARK(BM_ReplaceLargeRecord)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// An endless stream opened as the Open command opens a record, and refused once it passes the most a
// record file may hold, with its peak memory: 0, /dev/zero; 1, a named pipe whose writer never stops
// (as `yes` into a pipe). One iteration each, run one at a time for the peaks to be the open's own.
void BM_RefuseEndlessStream(benchmark::State& state) {
    Records r;
    const bool pipe = state.range(0) != 0;
    const std::string path = pipe ? r.folder + "/endless.sgf" : "/dev/zero";
    if (pipe && ::mkfifo(path.c_str(), 0600) != 0) {
        state.SkipWithError("no named pipe");
        return;
    }
    std::atomic<bool> done{false};
    std::thread writer;
    if (pipe)
        writer = std::thread([&] {
            // The reader leaving ends the writes; its signal is kept off.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            int fd = -1;
            while (!done && (fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
                std::this_thread::yield();
            if (fd < 0)
                return;
            ::fcntl(fd, F_SETFL, 0);
            const std::string chunk = "(;C[" + std::string(65536, 'y');
            while (::write(fd, chunk.data(), chunk.size()) > 0) {
            }
            ::close(fd);
        });
    TimeWithPeak(state, "opened", [] {}, [&] { return r.doc.OnOpenDocument(path); });
    done = true;
    if (writer.joinable())
        writer.join();
}
BENCHMARK(BM_RefuseEndlessStream)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What reckoning a save costs for the first of these records (a million nodes with comments), as
// opening a file reckons the save in the file's own format. Argument: 0 for SGF or 1 for qgf.
void BM_ReckonLargeRecord(benchmark::State& state) {
    Records r;
    BuildLargeRecord(r.doc, 0);
    long long bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = r.doc.ReckonSave(state.range(0) == 0).bytes);
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_ReckonLargeRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
