// Going to the end and to the start of a long record (Ctrl+End, Ctrl+Home) in the board view,
// against the real engine and with the history, comment and analysis panes following it as the
// program's own do.
#include "AnalysisPane.h"
#include "CommentPane.h"
#include "DocumentHost.h"
#include "HistoryPane.h"
#include "MessageBox.h"
#include "Profile.h"
#include "QueltoDoc.h"
#include "QueltoNode.h"
#include "QueltoView.h"
#include "RecordFileDialog.h"
#include "SilentAudioOutput.h"
#include "System.h"
#include "TuqEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct NavigateRig {
    CTuqEngine engine;
    CFixedSystem system;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CMemoryDocumentHost host;
    CMemoryProfile profile;
    std::unique_ptr<CQueltoDoc> doc;
    std::unique_ptr<CQueltoView> view;
    CHistoryPane history;
    CCommentPane comment;
    CAnalysisPane analysis;

    explicit NavigateRig(int moves)
    {
        // One engine initialisation per process, although every benchmark run constructs a new
        // rig.
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
        CModelServices s{&engine, &messages, &dialog, &system, &host};
        doc = CQueltoDoc::CreateObject(s);
        doc->OnNewDocument();
        // A main line of alternating passes with recorded times and a comment now and then, read
        // in as a record is.
        CQueltoNode* node = doc->m_pRoot;
        for (int i = 0; i < moves; ++i) {
            // Passes (x and y of -1), colour 2 on even i and 1 on odd i, each the child of the
            // last, so they form one main line.
            node = node->FindOrAddChild(-1, -1, i % 2 ? 1 : 2);
            node->m_time = 1 + i % 7;
            // A comment on moves 0, 1000, 2000, ...: 100 comments in the 100,000-move record.
            if (i % 1000 == 0)
                node->m_comment = "注释";
        }
        // Replays the built line into the engine, then returns to the start so the view opens on
        // the empty position.
        doc->ReplayToEngine();
        doc->GoToStart();

        CQueltoViewServices vs;
        vs.doc = doc.get();
        vs.profile = &profile;
        vs.messages = &messages;
        vs.system = &system;
        // The wave folder does not exist and audio goes to a silent output, so navigation plays no
        // sound.
        vs.waveFolder = "/nonexistent/Wav/";
        vs.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
        view = std::make_unique<CQueltoView>(std::move(vs));
        CViewPaneHooks hooks;
        // The hooks capture this, so the rig must stay at the same address for as long as the view
        // can call them.
        hooks.refreshPanes = [this] {
            history.Update(*doc, view->m_coordinateStyle);
            comment.SetComment(doc->GetComment());
        };
        hooks.updateAnalysis = [this](bool enabled) { analysis.Update(*doc, enabled, view->m_coordinateStyle); };
        view->SetPaneHooks(hooks);
        history.resize(250, 400);
        // Sized before OnCreate and OnInitialUpdate, which create and first lay out the view.
        view->resize(800, 800);
        view->OnCreate();
        view->OnInitialUpdate();
    }
};

void BM_ViewGoToEnd(benchmark::State& state)
{
    NavigateRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The jump back to the first move is untimed; only the jump to the last move is measured.
        state.PauseTiming();
        rig.view->OnNavFirst();
        state.ResumeTiming();
        rig.view->OnNavLast();
    }
    // Reports the document's move number after the last jump, which shows how far the jump went.
    state.counters["move"] = rig.doc->m_moveNumber;
}
// Three fixed iterations per record length, timed by wall clock because the engine's work counts
// too.
BENCHMARK(BM_ViewGoToEnd)->Arg(300)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewGoToStart(benchmark::State& state)
{
    NavigateRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Here the untimed step goes to the end and the timed step goes back to the start.
        rig.view->OnNavLast();
        state.ResumeTiming();
        rig.view->OnNavFirst();
    }
    state.counters["move"] = rig.doc->m_moveNumber;
}
BENCHMARK(BM_ViewGoToStart)->Arg(300)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
