#include "HistoryListCtrl.h"

namespace {
const QColor kGood(0, 128, 0);
const QColor kBad(255, 0, 0);
const size_t kMarkGrowth = 100;
} // namespace

CHistoryListCtrl::CHistoryListCtrl(QWidget* parent) : ReportListCtrl(parent) {}

int CHistoryListCtrl::GetMark(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < m_marks.size() ? m_marks[row] : HISTORY_MARK_NONE;
}

void CHistoryListCtrl::SetMark(int row, int mark)
{
    if (row < 0)
        return;
    if (static_cast<size_t>(row) >= m_marks.size())
        m_marks.resize(row + kMarkGrowth, HISTORY_MARK_NONE);
    m_marks[row] = mark;
}

QColor CHistoryListCtrl::OnGetCellTextColor(int row, int column) const
{
    switch (GetMark(row)) {
    case HISTORY_MARK_GOOD:
        return kGood;
    case HISTORY_MARK_BAD:
        return kBad;
    default:
        return ReportListCtrl::OnGetCellTextColor(row, column);
    }
}
