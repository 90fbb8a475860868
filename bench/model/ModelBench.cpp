// The game model against the real engine: replaying a long record, jumping in it, the clock walk
// that runs after every change, and a set-up edit at the start of a long record.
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
// whole record to see that every move stays playable. Shape 0: a line of random moves on 19x19 that
// the replay plays, away from the corner the stone stands in, so the stone changes no capture and
// the two positions compared never meet again (the longest walk); where no move is left, a pass
// clears the board by set-up. Shape 1: passes nested as deep as they go, each node a side line (the
// selected child) and the line going on in the other, so the walk comes back up to every level.
void BM_SetupEditAtTheStart(benchmark::State& state)
{
    Model m;
    const int n = static_cast<int>(state.range(0));
    m.doc.DeleteContents();
    CQueltoNode* node = m.doc.m_pRoot;
    if (state.range(1) == 1) {
        for (int i = 0; i + 1 < n; i += 2) {
            node->FindOrAddChild(-1, -1, 2);
            node = node->FindOrAddChild(-1, -1, 1);
            node->m_pParent->m_selectedChild = 0;
        }
    } else {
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
                // No move is left: the pass clears the board by set-up, and the game goes on.
                for (const int p : points)
                    if (board.Colour(p % 19, p / 19) != 0)
                        node->m_setupStones.push_back({p % 19, p / 19, 0});
                board.PlaySetup(node->m_setupStones);
            }
        }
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

} // namespace
