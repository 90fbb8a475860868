/*
 * Lays out a 32-pixel gauge on top and, below it, a three-column list of up to five engine
 * candidates taken from the document's m_candidates. Update is driven each tick. When disabled, it
 * stops any running analysis and clears the pane. When enabled, it starts analysis, feeds the
 * gauge, rewrites only the cells that changed, trims surplus rows and keeps one row selected. The
 * list's item-changed and activated signals are forwarded as the pane's own AnalysisClick and
 * AnalysisDblClk.
 */
#include "AnalysisPane.h"

#include "AnalysisGauge.h"
#include "ArtIcons.h"
#include "Engine.h"
#include "QueltoDoc.h"
#include "ReportListCtrl.h"
#include "TextHelpers.h"
#include "UiText.h"

#include <QPainter>

namespace {
const int kGaugeHeight = 32;
const int kCandidates = 5;

std::vector<QIcon> RowIcons()
{
    std::vector<QIcon> icons;
    // Nine icons with ids 132 to 140. Update uses only image index 0 or 1.
    for (int id = 132; id <= 140; ++id)
        icons.push_back(PaneIcon(id));
    return icons;
}
} // namespace

CAnalysisPane::CAnalysisPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisPane"));
    m_gauge = new CAnalysisGauge(this);
    m_rows = new StoredReportListModel;
    m_list = new ReportListCtrl(m_rows, this);
    m_list->setObjectName(QStringLiteral("AnalysisList"));
    m_list->InsertColumn(0, UiString(1104), 80);
    m_list->InsertColumn(1, UiString(1105), 64);
    m_list->InsertColumn(2, UiString(1103), 64);
    m_list->SetImageList(RowIcons());
    // Selection changes in the list reach listeners directly as AnalysisClick. Update emits it
    // separately for rewrites of the selected row.
    connect(m_list, &ReportListCtrl::ItemChanged, this, &CAnalysisPane::AnalysisClick);
    connect(m_list, &ReportListCtrl::ItemActivated, this, &CAnalysisPane::AnalysisDblClk);
    setMinimumSize(80, 80);
}

int CAnalysisPane::GetSelectedRow() const
{
    return m_list->GetSelectedRow();
}

void CAnalysisPane::resizeEvent(QResizeEvent*)
{
    m_gauge->setGeometry(0, 0, width(), kGaugeHeight);
    m_gauge->update();
    // The one-pixel margin around the list leaves room for the frame drawn in paintEvent. qMax
    // keeps the sizes non-negative on a tiny pane.
    m_list->setGeometry(1, kGaugeHeight + 1, qMax(0, width() - 2), qMax(0, height() - kGaugeHeight - 2));
}

void CAnalysisPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    // The rectangle starts one pixel left of and above the list. A one-pixel pen stroke also
    // reaches one pixel past its right and bottom edges, so the frame surrounds the list on all
    // sides.
    p.drawRect(m_list->geometry().adjusted(-1, -1, 0, 0));
}

void CAnalysisPane::Update(CQueltoDoc& doc, bool enabled, int style)
{
    IEngine* engine = doc.Services().engine;
    // The engine is stopped and the four document flags are cleared only while analysis is
    // thinking. The rows are cleared only on the tick the list goes from enabled to disabled.
    if (!enabled) {
        if (doc.m_analysisThinking) {
            if (engine)
                engine->StopThinking();
            doc.m_computerToMove = false;
            doc.m_territoryShown = false;
            doc.m_hintThinking = false;
            doc.m_analysisThinking = false;
        }
        m_gauge->Reset();
        if (m_list->isEnabled()) {
            m_list->setEnabled(false);
            m_rows->DeleteAllItems();
        }
        return;
    }

    // Called on every enabled tick.
    doc.StartAnalysis();
    // The gauge is fed once the top candidate has any playouts. After two passes, a shown gauge is
    // hidden; otherwise it keeps its last state.
    if (doc.m_analysisThinking && doc.m_candidates[0].playouts > 0)
        m_gauge->SetValue(doc.GetBlackWinRate());
    else if (doc.IsTwoPasses() && m_gauge->IsShown())
        m_gauge->Hide();

    m_list->setEnabled(true);
    // Image 0 is used when the engine reports 2 as the next colour, and image 1 otherwise,
    // including when there is no engine.
    const int image = engine && engine->GetNextColor() == 2 ? 0 : 1;
    const int selected = m_list->GetSelectedRow();
    bool selectedRewritten = false;
    int shown = 0;
    // Candidates are read in order and stop at the first one with zero playouts. shown ends as the
    // number of rows filled.
    for (int i = 0; i < kCandidates; ++i) {
        const CCandidateMove& c = doc.m_candidates[i];
        if (c.playouts == 0)
            break;
        const QString move = QString::fromStdString(MoveDisplayText(doc.m_header.m_boardSize, c.x, c.y, style));
        // The rate is the win rate as a percentage, truncated after adding 0.5: 0.634 gives 63. A
        // negative win rate gives a negative rate, shown as "-" in both number columns.
        const int rate = static_cast<int>(c.winRate * 100 + 0.5f);
        const QString playouts = rate < 0 ? QStringLiteral("-") : QString::number(c.playouts);
        const QString rateText = rate < 0 ? QStringLiteral("-") : QString::number(rate);
        // Existing rows are compared cell by cell and written only where they differ. The
        // CellWrites count before and after tells whether the selected row itself was rewritten.
        if (i < m_list->GetItemCount()) {
            const long rowWritesBefore = m_list->CellWrites();
            if (m_list->GetItemText(i, 0) != move || m_rows->GetItemData(i) != image)
                m_rows->SetItem(i, image, move, image);
            if (m_list->GetItemText(i, 1) != playouts)
                m_rows->SetItemText(i, 1, playouts);
            if (m_list->GetItemText(i, 2) != rateText)
                m_rows->SetItemText(i, 2, rateText);
            if (i == selected && m_list->CellWrites() != rowWritesBefore)
                selectedRewritten = true;
        } else {
            m_rows->InsertItem(i, image, move, image);
            m_rows->SetItemText(i, 1, playouts);
            m_rows->SetItemText(i, 2, rateText);
        }
        shown = i + 1;
    }
    // Rows past the last filled candidate are removed from the end.
    while (m_list->GetItemCount() > shown)
        m_rows->DeleteItem(m_list->GetItemCount() - 1);
    // The view takes the selected row as the picked candidate when it hears of it: when a row
    // becomes selected, and when the selected row is rewritten under the selection (the engine's
    // ranking changed), so the board never blinks at a point the list no longer shows there.
    if (m_list->GetSelectedRow() < 0 && m_list->GetItemCount() > 0)
        m_list->SelectRow(0);
    else if (selectedRewritten && m_list->GetSelectedRow() == selected)
        emit AnalysisClick();
}
