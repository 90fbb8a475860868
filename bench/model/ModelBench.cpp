// The game model against the real engine: replaying a long record, jumping in it, and the clock
// walk that runs after every change.
#include "DocumentHost.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"
#include "TuqEngine.h"

#include <benchmark/benchmark.h>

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
    m.doc.m_clockOn = true;
    m.doc.m_pCurrent = m.doc.m_pRoot;
    while (CQueltoNode* c = m.doc.m_pCurrent->GetSelectedChild())
        m.doc.m_pCurrent = c;
    for (auto _ : state) {
        m.doc.UpdateClocks();
        benchmark::DoNotOptimize(m.doc.m_blackClock.usedSeconds);
    }
}
BENCHMARK(BM_UpdateClocks)->Arg(300)->Arg(100000);

} // namespace
