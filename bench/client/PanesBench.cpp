// The panes' updates as the view calls them: the analysis pane on every 50 ms tick and the
// history pane on every refresh, both with nothing or one thing changed; the comment pane showing
// the longest comments, laid out as the window lays it out.
#include "AnalysisPane.h"
#include "CommentPane.h"
#include "DocumentHost.h"
#include "FakeEngine.h"
#include "HistoryPane.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"

#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <string>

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

// A node's comment shown in the pane and laid out, from an empty pane. Arguments: 0, a paragraph
// of words as long as is shown whole; 1, a paragraph of Chinese as long; 2, a word as long; 3, a
// line of 16 MB of one letter (its start shown).
void BM_CommentShow(benchmark::State& state)
{
    const size_t shown = CCommentPane::kMaxShownCommentBytes;
    std::string comment;
    switch (state.range(0)) {
    case 0:
        while (comment.size() + 6 <= shown)
            comment += "words ";
        break;
    case 1:
        while (comment.size() + 3 <= shown)
            comment += "\u6CE8";
        break;
    case 2:
        comment.assign(shown, 'a');
        break;
    default:
        comment.assign(16 << 20, 'e');
    }
    CCommentPane pane;
    pane.resize(300, 200);
    pane.show();
    for (auto _ : state) {
        pane.SetComment(comment);
        pane.Edit()->viewport()->repaint();
        state.PauseTiming();
        pane.SetComment(std::string());
        pane.Edit()->viewport()->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CommentShow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
