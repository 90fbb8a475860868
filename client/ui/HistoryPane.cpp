/*
 * Shows the line of play from the root down to the history list. Update walks the document's tree
 * through each node's selected child, builds one compact CHistoryRow and one colour mark per
 * position, and hands them to the list in one SetRows call. It then syncs the marks and the
 * selection. m_updating is set around the update so the selection it makes is not reported as a
 * user click through HistoryClick.
 */
#include "HistoryPane.h"

#include "ArtIcons.h"
#include "HistoryListCtrl.h"
#include "QueltoDoc.h"
#include "TextHelpers.h"
#include "UiText.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
const int kRootWithComment = 8;
const int kBlack = 2;
// More rows than this changing at once are written with the list's painting held back.
const int kQuietChange = 4;

std::vector<QIcon> RowIcons()
{
    std::vector<QIcon> icons;
    // Icon ids 132..140 give nine images, indexed 0..8, which covers MoveImage's 0..7 and
    // kRootWithComment's 8.
    for (int id = 132; id <= 140; ++id)
        icons.push_back(PaneIcon(id));
    return icons;
}

// A move's coordinate as a row keeps it: any negative one is a pass.
int16_t Coordinate(int value)
{
    // Values above the int16 range are clamped rather than wrapped, and every negative value
    // becomes -1.
    return static_cast<int16_t>(std::clamp(value, -1, 0x7fff));
}

int MoveImage(const CQueltoNode& node)
{
    const bool branch = node.m_pParent && node.m_pParent->m_children.size() >= 2;
    // The index is composed from bits: 1 for White, 2 when the parent has two or more children,
    // and 4 for a comment. For example, a commented black branch move gives 6.
    return (node.m_colour != kBlack ? 1 : 0) + (branch ? 2 : 0) + (node.m_comment.empty() ? 0 : 4);
}
} // namespace

CHistoryPane::CHistoryPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryPane"));
    m_list = new CHistoryListCtrl(this);
    m_list->setObjectName(QStringLiteral("HistoryList"));
    m_list->InsertColumn(0, UiString(1101), 80);
    m_list->InsertColumn(1, UiString(1102), 64);
    m_list->InsertColumn(2, UiString(1103), 64);
    m_list->SetImageList(RowIcons());
    // Only the user's choice of a row is news to the view; the selection the update makes is not.
    connect(m_list, &ReportListCtrl::ItemChanged, this, [this] {
        if (!m_updating)
            emit HistoryClick();
    });
    setMinimumSize(80, 60);
}

int CHistoryPane::GetSelectedRow() const
{
    return m_list->GetSelectedRow();
}

void CHistoryPane::resizeEvent(QResizeEvent*)
{
    // The list is inset by one pixel on each side, leaving room for the frame paintEvent draws.
    m_list->setGeometry(1, 1, qMax(0, width() - 2), qMax(0, height() - 2));
}

void CHistoryPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    // The rectangle is widened by one pixel up and left so the frame lies just outside the list.
    p.drawRect(m_list->geometry().adjusted(-1, -1, 0, 0));
}

void CHistoryPane::Update(CQueltoDoc& doc, int style)
{
    const bool running = doc.m_gameState == GAME_STATE_RUNNING;
    std::vector<CHistoryRow> rows;
    std::vector<int8_t> marks;
    int currentRow = -1;
    for (const CQueltoNode* node = doc.m_pRoot; node; node = node->GetSelectedChild()) {
        const int i = static_cast<int>(rows.size());
        if (node == doc.m_pCurrent)
            currentRow = i;
        const CQueltoNode* prev = node->m_pParent;
        const CQueltoNode* next = node->GetSelectedChild();

        int mark = HISTORY_MARK_NONE;
        // A move is judged by the evaluations before and after it. For example, prev 60 and next
        // 52 (a drop of at least 5) marks it good, and 60 to 66 marks it bad. No move is judged
        // while a game runs or when either side lacks an evaluation.
        if (!running && prev && next && prev->m_eval >= 0 && next->m_eval >= 0) {
            if (next->m_eval <= prev->m_eval - 5)
                mark = HISTORY_MARK_GOOD;
            else if (next->m_eval >= prev->m_eval + 5)
                mark = HISTORY_MARK_BAD;
        }
        marks.push_back(static_cast<int8_t>(mark));

        CHistoryRow row;
        // The root row carries no move, so only its comment image is filled.
        if (i == 0) {
            row.image = static_cast<int8_t>(node->m_comment.empty() ? -1 : kRootWithComment);
        } else {
            row.moveX = Coordinate(node->m_moveX);
            row.moveY = Coordinate(node->m_moveY);
            row.time = node->m_time;
            row.eval = node->m_eval;
            row.image = static_cast<int8_t>(MoveImage(*node));
        }
        rows.push_back(row);
    }
    const int count = static_cast<int>(rows.size());

    m_updating = true;
    // For example, going from 10 rows to 200 repaints once at the end instead of row by row.
    const bool quiet = std::abs(m_list->GetItemCount() - count) > kQuietChange;
    if (quiet)
        m_list->setUpdatesEnabled(false);

    CHistoryLook look;
    look.boardSize = doc.m_header.m_boardSize;
    look.style = style;
    look.quiz = doc.m_quizMode;
    look.running = running;
    m_list->SetRows(look, std::move(rows));
    for (int i = 0; i < count; ++i) {
        // Only rows whose mark changed are repainted. Marks beyond count are left in the control.
        if (m_list->GetMark(i) != marks[i]) {
            m_list->SetMark(i, marks[i]);
            m_list->RedrawRow(i);
        }
    }

    if (currentRow >= 0) {
        // The row is selected only when it differs, so an unchanged selection is not re-emitted.
        if (m_list->GetSelectedRow() != currentRow)
            m_list->SelectRow(currentRow);
        m_list->EnsureVisible(currentRow);
    } else {
        // When the current node is not on the line shown, the selection is cleared.
        m_list->SelectRow(-1);
    }

    if (quiet)
        m_list->setUpdatesEnabled(true);
    // This is reset only after the selection is done, because SelectRow's ItemChanged arrives
    // while it is still set.
    m_updating = false;
}
