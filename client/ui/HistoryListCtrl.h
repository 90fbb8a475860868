// CHistoryListCtrl: the history list, whose rows carry a mark that colours their text.
#pragma once

#include "ReportListCtrl.h"

#include <vector>

// 0: none; 1: the move was good for its player (green); 2: bad (red).
constexpr int HISTORY_MARK_NONE = 0;
constexpr int HISTORY_MARK_GOOD = 1;
constexpr int HISTORY_MARK_BAD = 2;

class CHistoryListCtrl : public ReportListCtrl
{
    Q_OBJECT
public:
    explicit CHistoryListCtrl(QWidget* parent = nullptr);

    int GetMark(int row) const;
    // Grows the marks by 100 beyond row whenever row lies past their end.
    void SetMark(int row, int mark);
    size_t MarkCapacity() const { return m_marks.size(); }

    QColor OnGetCellTextColor(int row, int column) const override;

private:
    std::vector<int> m_marks;
};
