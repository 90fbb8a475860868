// The game model against the real engine: replaying a long record, jumping in it, the clock walk
// that runs after every change, and a set-up edit at the start and at the end of a long record.
#include "DocumentHost.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "ReplayBoard.h"
#include "RecordFileDialog.h"
#include "System.h"
#include "TuqEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

struct Model {
    CTuqEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};

    Model()
    {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
    }

    // A main line of n alternating passes, each with a recorded time.
    void BuildPassLine(int n)
    {
        doc.DeleteContents();
        CQueltoNode* node = doc.m_pRoot;
        for (int i = 0; i < n; ++i) {
            node = node->FindOrAddChild(-1, -1, i % 2 ? 1 : 2);
            node->m_time = 1 + i % 7;
        }
    }

    // A main line of n random moves on 19x19 that the replay plays, away from the top left corner;
    // where no move is left, a pass clears the board by set-up, and the game goes on.
    void BuildMoveLine(int n)
    {
        doc.DeleteContents();
        CQueltoNode* node = doc.m_pRoot;
        CReplayBoard board(19);
        std::mt19937 rng(1);
        std::vector<int> points;
        for (int p = 0; p < 19 * 19; ++p)
            if (p % 19 + p / 19 > 1)
                points.push_back(p);
        for (int i = 0; i < n; ++i) {
            const int colour = i % 2 ? 1 : 2;
            int x = -1, y = -1;
            std::shuffle(points.begin(), points.end(), rng);
            for (const int p : points)
                if (board.Play(p % 19, p / 19, colour)) {
                    x = p % 19;
                    y = p / 19;
                    break;
                }
            node = node->FindOrAddChild(x, y, colour);
            if (x < 0) {
                for (const int p : points)
                    if (board.Colour(p % 19, p / 19) != 0)
                        node->m_setupStones.push_back({p % 19, p / 19, 0});
                board.PlaySetup(node->m_setupStones);
            }
        }
    }
};

void BM_ReplayRecord(benchmark::State& state)
{
    Model m;
    const int n = static_cast<int>(state.range(0));
    m.BuildPassLine(n);
    for (auto _ : state) {
        m.doc.ReplayToEngine();
        benchmark::DoNotOptimize(m.doc.m_moveNumber);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReplayRecord)->Arg(300)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GoToMoveHalfway(benchmark::State& state)
{
    Model m;
    const int n = static_cast<int>(state.range(0));
    m.BuildPassLine(n);
    m.doc.ReplayToEngine();
    for (auto _ : state) {
        m.doc.GoToMove(n / 2);
        m.doc.GoToMove(n);
    }
}
BENCHMARK(BM_GoToMoveHalfway)->Arg(300)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UpdateClocks(benchmark::State& state)
{
    Model m;
    const int n = static_cast<int>(state.range(0));
    m.BuildPassLine(n);
    m.doc.m_header.m_clockOn = true;
    m.doc.m_pCurrent = m.doc.m_pRoot;
    while (CQueltoNode* c = m.doc.m_pCurrent->GetSelectedChild())
        m.doc.m_pCurrent = c;
    for (auto _ : state) {
        m.doc.UpdateClocks();
        benchmark::DoNotOptimize(m.doc.m_blackClock.usedSeconds);
    }
}
BENCHMARK(BM_UpdateClocks)->Arg(300)->Arg(100000);

// A set-up stone at the start of a record of n nodes, and taken away again: each edit follows the
// whole record to see that every move and set-up stone stays. Shape 0: a line of random moves
// (BuildMoveLine), away from the corner the stone stands in, so the stone changes no capture and the
// two positions compared never meet again (the longest walk). Shape 1: passes nested as deep as they
// go, each node a side line (the selected child) and the line going on in the other, so the walk
// comes back up to every level.
void BM_SetupEditAtTheStart(benchmark::State& state)
{
    Model m;
    const int n = static_cast<int>(state.range(0));
    if (state.range(1) == 1) {
        m.doc.DeleteContents();
        CQueltoNode* node = m.doc.m_pRoot;
        for (int i = 0; i + 1 < n; i += 2) {
            node->FindOrAddChild(-1, -1, 2);
            node = node->FindOrAddChild(-1, -1, 1);
            node->m_pParent->m_selectedChild = 0;
        }
    } else {
        m.BuildMoveLine(n);
    }
    m.doc.ReplayToEngine();
    m.doc.GoToStart();
    for (auto _ : state) {
        if (!m.doc.AddSetupStone(0, 0, 2) || !m.doc.AddSetupStone(0, 0, 0))
            state.SkipWithError("the edit was refused");
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SetupEditAtTheStart)
    ->Args({300, 0})
    ->Args({100000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

// A set-up stone at the end of a line of n random moves (BuildMoveLine), in a node whose set-up
// list holds a stone already: the edit replays the record up to the node's set-up, to see whether
// the list's stones captured a stone of the other colour where the new one stands. The stone is
// taken back out of the list and the engine between the edits, untimed.
void BM_SetupEditAtTheEnd(benchmark::State& state)
{
    Model m;
    m.BuildMoveLine(static_cast<int>(state.range(0)));
    m.doc.ReplayToEngine();
    std::vector<std::pair<int, int>> empty;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            if (m.engine.GetBoardColor(x, y) == 0)
                empty.emplace_back(x, y);
    if (empty.size() < 2 || !m.doc.AddSetupStone(empty[0].first, empty[0].second, 2)) {
        state.SkipWithError("no room for the edits");
        return;
    }
    CQueltoNode& node = *m.doc.m_pCurrent;
    const size_t listed = node.m_setupStones.size();
    for (auto _ : state) {
        if (!m.doc.AddSetupStone(empty[1].first, empty[1].second, 1)) {
            state.SkipWithError("the edit was refused");
            break;
        }
        state.PauseTiming();
        node.m_setupStones.resize(listed);
        --node.m_engineStones;
        m.engine.Undo(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetupEditAtTheEnd)->Arg(300)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
