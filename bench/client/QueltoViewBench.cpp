// The board view's 50 ms tick on a 19 × 19 game with a hundred stones: a quiet tick, which
// composes nothing, against a tick that follows one new move.
#include "DocumentHost.h"
#include "FakeEngine.h"
#include "MessageBox.h"
#include "Profile.h"
#include "QueltoDoc.h"
#include "QueltoView.h"
#include "SilentAudioOutput.h"
#include "System.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TickRig {
    CFakeEngine engine;
    CFixedSystem system;
    CScriptedMessageBox messages;
    CMemoryDocumentHost host;
    CMemoryProfile profile;
    std::unique_ptr<CQueltoDoc> doc;
    std::unique_ptr<CQueltoView> view;

    TickRig()
    {
        CModelServices s;
        s.engine = &engine;
        s.messages = &messages;
        s.system = &system;
        s.host = &host;
        doc = CQueltoDoc::CreateObject(s);
        // A new 19 x 19 game with komi 6.5.
        doc->NewGame(19, 6.5f, 0);
        // Both sides human, so only PlayAt below places stones and no engine turn starts.
        doc->SetPlayers(PLAYER_HUMAN, PLAYER_HUMAN, 0, 15, 10, "", "");
        CQueltoViewServices vs;
        vs.doc = doc.get();
        vs.profile = &profile;
        vs.messages = &messages;
        vs.waveFolder = "/nonexistent/Wav/";
        vs.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
        view = std::make_unique<CQueltoView>(std::move(vs));
        view->resize(800, 800);
        view->OnCreate();
        view->BeginGame(false);
        for (int i = 0; i < 100; ++i)
            view->PlayAt((i * 7) % 19, (i * 11) % 19, -1);
        // One tick after the setup moves, so the timed ticks start from an already composed board.
        view->OnTimer(0);
    }
};

void BM_ViewQuietTick(benchmark::State& state)
{
    TickRig rig;
    for (auto _ : state) {
        // The fixed clock advances 50 ticks per iteration, matching the view's 50 ms timer.
        rig.system.ticks += 50;
        rig.view->OnTimer(0);
    }
    // Reports RecomposedPoints after the loop, so the run shows how many points the quiet ticks
    // composed.
    state.counters["composed"] = static_cast<double>(rig.view->RecomposedPoints());
}
BENCHMARK(BM_ViewQuietTick)->Unit(benchmark::kMicrosecond);

void BM_ViewTickAfterMove(benchmark::State& state)
{
    TickRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        // A move and its take-back, so every iteration refreshes after one changed point.
        if (rig.doc->m_moveNumber > 100)
            rig.doc->GoBack();
        else
            rig.doc->PlayMove(18, 18, rig.engine.GetNextColor(), -1);
        state.ResumeTiming();
        // Only the clock advance and the tick are timed.
        rig.system.ticks += 50;
        rig.view->OnTimer(0);
    }
}
BENCHMARK(BM_ViewTickAfterMove)->Unit(benchmark::kMicrosecond);

} // namespace
