/*
 * Implements the history list's model and control. The model keeps compact per-row numbers plus a
 * shared CHistoryLook and turns them into cell text only when Text is asked. SetRows swaps in a
 * new row vector and tells the view about removed rows, changed cells and added rows in that
 * order, so the view never reads a row that has not been announced. The control adds a growable
 * per-row mark vector that picks each row's text colour.
 */
#include "HistoryListCtrl.h"

#include "TextHelpers.h"

#include <utility>

namespace {
const QColor kGood(0, 128, 0);
const QColor kBad(255, 0, 0);
const size_t kMarkGrowth = 100;
const int kColumns = 3;

// The columns of a row (below row 0) that show something else when it becomes b.
unsigned ChangedColumns(const CHistoryRow& a, const CHistoryRow& b)
{
    // Bit c stands for column c: the move and image share column 0, the time is column 1 and the
    // evaluation is column 2.
    unsigned columns = 0;
    if (a.moveX != b.moveX || a.moveY != b.moveY || a.image != b.image)
        columns |= 1;
    if (a.time != b.time)
        columns |= 2;
    if (a.eval != b.eval)
        columns |= 4;
    return columns;
}
} // namespace

CHistoryListCtrl::CHistoryListCtrl(QWidget* parent) : CHistoryListCtrl(new CHistoryListModel, parent) {}

CHistoryListCtrl::CHistoryListCtrl(CHistoryListModel* rows, QWidget* parent)
    : ReportListCtrl(rows, parent), m_rows(rows)
{
}

void CHistoryListModel::SetRows(const CHistoryLook& look, std::vector<CHistoryRow> rows)
{
    const int count = static_cast<int>(rows.size());
    // Only rows both old and new are compared. For example, with 5 shown and 3 new rows, rows 0..2
    // are checked and rows 3..4 are removed.
    const int kept = qMin(count, m_shown);
    // The rows that go are removed while they still hold what they showed.
    if (count < m_shown) {
        // This is done before the swap so the rows being removed still hold what they showed.
        beginRemoveRows(QModelIndex(), count, m_shown - 1);
        m_shown = count;
        endRemoveRows();
    }
    const std::vector<CHistoryRow> was = std::exchange(m_rows, std::move(rows));
    // A change of look changes a column of every row but the root's, at once.
    unsigned lookColumns = 0;
    // Board size, coordinate style and quiz change every move text, while running changes every
    // evaluation text.
    if (look.boardSize != m_look.boardSize || look.style != m_look.style || look.quiz != m_look.quiz)
        lookColumns |= 1;
    if (look.running != m_look.running)
        lookColumns |= 4;
    m_look = look;
    for (int c = 0; c < kColumns; ++c) {
        if (lookColumns & (1u << c))
            CellsChanged(1, kept - 1, c, c);
    }
    // Row 0 shows "-" everywhere, so only its image can change.
    if (kept > 0 && m_rows[0].image != was[0].image)
        CellsChanged(0, 0, 0, 0);
    for (int r = 1; r < kept; ++r) {
        // Columns already refreshed for the look are masked off so no cell is reported twice.
        const unsigned columns = ChangedColumns(was[r], m_rows[r]) & ~lookColumns;
        for (int c = 0; c < kColumns; ++c) {
            if (columns & (1u << c))
                CellsChanged(r, r, c, c);
        }
    }
    // The rows that come are added once they hold what they show.
    if (count > m_shown) {
        // m_shown lags m_rows until this point, so RowCount matches what the view has been told.
        beginInsertRows(QModelIndex(), m_shown, count - 1);
        m_shown = count;
        endInsertRows();
    }
}

QString CHistoryListModel::Text(int row, int column) const
{
    if (row == 0)
        return QStringLiteral("-");
    const CHistoryRow& r = m_rows[row];
    switch (column) {
    case 0:
        return m_look.quiz ? QStringLiteral("??")
                           : QString::fromStdString(MoveDisplayText(m_look.boardSize, r.moveX, r.moveY, m_look.style));
    case 1:
        return QString::fromStdString(FormatSeconds(r.time));
    default:
        // A negative evaluation shows "-". A known one shows "?" while a game runs and the number
        // otherwise.
        return r.eval < 0 ? QStringLiteral("-") : m_look.running ? QStringLiteral("?") : QString::number(r.eval);
    }
}

int CHistoryListCtrl::GetMark(int row) const
{
    // A row never marked, or outside the vector, reads as no mark.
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
        // Unmarked rows keep the base list's colour.
        return ReportListCtrl::OnGetCellTextColor(row, column);
    }
}
