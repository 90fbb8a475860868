// The panes' updates as the view calls them: the analysis pane on every 50 ms tick and the
// history pane on every refresh, both with nothing or one thing changed.
#include "AnalysisPane.h"
#include "DocumentHost.h"
#include "FakeEngine.h"
#include "HistoryPane.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"

#include <benchmark/benchmark.h>

namespace {

struct PaneDoc {
    CFakeEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};

    explicit PaneDoc(int moves)
    {
        doc.OnNewDocument();
        for (int n = 0; n < moves; ++n)
            doc.PlayMove(n % 19, (n / 19) % 19, n % 2 ? 1 : 2, 40 + (n * 7) % 20);
    }
};

void BM_HistoryUpdateUnchanged(benchmark::State& state)
{
    PaneDoc d(static_cast<int>(state.range(0)));
    CHistoryPane pane;
    pane.resize(250, 250);
    pane.Update(d.doc, 0);
    for (auto _ : state)
        pane.Update(d.doc, 0);
}
BENCHMARK(BM_HistoryUpdateUnchanged)->Arg(50)->Arg(300);

void BM_HistoryUpdateStepBackAndForth(benchmark::State& state)
{
    PaneDoc d(static_cast<int>(state.range(0)));
    CHistoryPane pane;
    pane.resize(250, 250);
    pane.Update(d.doc, 0);
    bool back = true;
    for (auto _ : state) {
        back ? d.doc.GoBack() : d.doc.GoForward();
        back = !back;
        pane.Update(d.doc, 0);
    }
}
BENCHMARK(BM_HistoryUpdateStepBackAndForth)->Arg(300);

void BM_AnalysisTick(benchmark::State& state)
{
    PaneDoc d(10);
    CAnalysisPane pane;
    pane.resize(250, 250);
    pane.Update(d.doc, true, 0);
    for (int i = 0; i < 5; ++i)
        d.doc.m_candidates[i] = CCandidateMove{i, i, 1000 - 100 * i, 0.5f - 0.01f * i};
    int playouts = 1000;
    for (auto _ : state) {
        d.doc.m_candidates[0].playouts = ++playouts; // one cell changes per tick, as a search runs
        pane.Update(d.doc, true, 0);
    }
}
BENCHMARK(BM_AnalysisTick);

} // namespace
