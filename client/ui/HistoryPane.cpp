#include "HistoryPane.h"

#include "ArtIcons.h"
#include "HistoryListCtrl.h"
#include "QueltoDoc.h"
#include "TextHelpers.h"
#include "UiText.h"

#include <QPainter>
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
    for (int id = 132; id <= 140; ++id)
        icons.push_back(PaneIcon(id));
    return icons;
}

int MoveImage(const CQueltoNode& node)
{
    const bool branch = node.m_pParent && node.m_pParent->m_children.size() >= 2;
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
    m_list->setGeometry(1, 1, qMax(0, width() - 2), qMax(0, height() - 2));
}

void CHistoryPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(m_list->geometry().adjusted(-1, -1, 0, 0));
}

void CHistoryPane::Update(CQueltoDoc& doc, int style)
{
    std::vector<const CQueltoNode*> line;
    for (const CQueltoNode* node = doc.m_pRoot; node; node = node->GetSelectedChild())
        line.push_back(node);
    const int count = static_cast<int>(line.size());

    m_updating = true;
    const bool quiet = std::abs(m_list->GetItemCount() - count) > kQuietChange;
    if (quiet)
        m_list->setUpdatesEnabled(false);

    const bool running = doc.m_gameState == GAME_STATE_RUNNING;
    int currentRow = -1;
    for (int i = 0; i < count; ++i) {
        const CQueltoNode& node = *line[i];
        if (&node == doc.m_pCurrent)
            currentRow = i;
        const CQueltoNode* prev = i > 0 ? line[i - 1] : nullptr;
        const CQueltoNode* next = i + 1 < count ? line[i + 1] : nullptr;

        int mark = HISTORY_MARK_NONE;
        if (!running && prev && next && prev->m_eval >= 0 && next->m_eval >= 0) {
            if (next->m_eval <= prev->m_eval - 5)
                mark = HISTORY_MARK_GOOD;
            else if (next->m_eval >= prev->m_eval + 5)
                mark = HISTORY_MARK_BAD;
        }

        QString texts[3];
        int image = -1;
        if (i == 0) {
            texts[0] = texts[1] = texts[2] = QStringLiteral("-");
            image = node.m_comment.empty() ? -1 : kRootWithComment;
        } else {
            const int size = doc.m_header.m_boardSize;
            texts[0] = doc.m_quizMode ? QStringLiteral("??")
                                      : QString::fromStdString(MoveDisplayText(size, node.m_moveX, node.m_moveY, style));
            texts[1] = QString::fromStdString(FormatSeconds(node.m_time));
            texts[2] = node.m_eval < 0 ? QStringLiteral("-")
                       : running       ? QStringLiteral("?")
                                       : QString::number(node.m_eval);
            image = MoveImage(node);
        }

        if (i < m_list->GetItemCount()) {
            const bool markChanged = m_list->GetMark(i) != mark;
            m_list->SetMark(i, mark);
            if (m_list->GetItemText(i, 0) != texts[0] || m_list->GetItemImage(i) != image ||
                m_list->GetItemData(i) != image)
                m_list->SetItem(i, image, texts[0], image);
            for (int c = 1; c < 3; ++c) {
                if (m_list->GetItemText(i, c) != texts[c])
                    m_list->SetItemText(i, c, texts[c]);
            }
            if (markChanged)
                m_list->RedrawRow(i);
        } else {
            m_list->SetMark(i, mark);
            m_list->InsertItem(i, image, texts[0], image);
            m_list->SetItemText(i, 1, texts[1]);
            m_list->SetItemText(i, 2, texts[2]);
        }
    }
    while (m_list->GetItemCount() > count)
        m_list->DeleteItem(m_list->GetItemCount() - 1);

    if (currentRow >= 0) {
        if (m_list->GetSelectedRow() != currentRow)
            m_list->SelectRow(currentRow);
        m_list->EnsureVisible(currentRow);
    } else {
        m_list->SelectRow(-1);
    }

    if (quiet)
        m_list->setUpdatesEnabled(true);
    m_updating = false;
}
