// What the user waits for when the document puts the engine to work: the territory estimate
// (which blocks the window while it runs), the computer's move at a level, and one poll of the
// analysis' candidates on the view's timer.
#include "DocumentHost.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "System.h"
#include "TuqEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

struct EngineDoc {
    CTuqEngine engine;
    CScriptedMessageBox messages;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, nullptr, &system, &host}};

    EngineDoc()
    {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
        system.processors = 1;
    }

    // A few opening moves of both sides, the same every time.
    void Opening(int size)
    {
        doc.NewGame(size, 6.5f, 0);
        const int a = size >= 13 ? 3 : 2, b = size - 1 - a, m = size / 2;
        const int moves[][2] = {{a, a}, {b, b}, {a, b}, {b, a}, {m, m}, {m, a}, {a, m}, {b, m}};
        int colour = 2;
        for (const auto& mv : moves) {
            doc.PlayMove(mv[0], mv[1], colour, -1);
            colour = 3 - colour;
        }
    }
};

void BM_EstimateTerritory(benchmark::State& state)
{
    EngineDoc d;
    d.Opening(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        d.doc.EstimateTerritory();
        benchmark::DoNotOptimize(d.doc.m_territory[0][0]);
    }
}
BENCHMARK(BM_EstimateTerritory)->Arg(9)->Arg(19)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the computer's turn starting to its move being ready, as the view's timer sees it.
void BM_ComputerMoveAtLevel(benchmark::State& state)
{
    EngineDoc d;
    const int size = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    d.Opening(size);
    // Black is to move after the even opening. Each turn sets the strength, which starts a fresh tree.
    d.doc.SetPlayers(PLAYER_COMPUTER, PLAYER_HUMAN, 0, level, 0, "", "");
    for (auto _ : state) {
        d.doc.m_gameState = GAME_STATE_RUNNING;
        d.doc.StartComputerTurn();
        while (d.engine.IsThinking())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        d.doc.PollCandidates();
        benchmark::DoNotOptimize(d.doc.m_candidates[0].playouts);
    }
    d.doc.SetGameRunning(false);
}
BENCHMARK(BM_ComputerMoveAtLevel)
    ->Args({9, 15})
    ->Args({9, 25})
    ->Args({19, 15})
    ->Args({19, 25})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One timer tick's reading of the five candidates while an analysis runs on one worker.
void BM_PollCandidatesDuringAnalysis(benchmark::State& state)
{
    EngineDoc d;
    d.Opening(19);
    d.doc.StartAnalysis();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto _ : state) {
        d.doc.PollCandidates();
        benchmark::DoNotOptimize(d.doc.m_candidates[0].playouts);
    }
    d.doc.SetGameRunning(false);
}
BENCHMARK(BM_PollCandidatesDuringAnalysis)->Unit(benchmark::kMicrosecond);

} // namespace
