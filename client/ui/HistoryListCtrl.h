// CHistoryListCtrl: the history list, whose rows carry a mark that colours their text.
//
// Its model keeps only a few numbers for each row and makes a row's texts when the row is painted
// or read, so a line of a million moves costs it some twenty megabytes.
#pragma once

#include "ReportListCtrl.h"

#include <cstdint>
#include <utility>
#include <vector>

// 0: none; 1: the move was good for its player (green); 2: bad (red).
constexpr int HISTORY_MARK_NONE = 0;
constexpr int HISTORY_MARK_GOOD = 1;
constexpr int HISTORY_MARK_BAD = 2;

// What one row shows. Row 0 is the root's: "-" in every column, and only its image counts.
struct CHistoryRow {
    int32_t time = 0;      // seconds spent on the move
    int32_t eval = -1;     // the computer's evaluation in percent; negative: none ("-")
    int16_t moveX = -1;    // the move; negative in either coordinate: a pass
    int16_t moveY = -1;
    int8_t image = -1;     // the row's image index; -1: none
};

// What every row's texts depend on besides the row itself.
struct CHistoryLook {
    int boardSize = 19;
    int style = 0;         // coordinate style (0 or 1)
    bool quiz = false;     // the replay quiz hides the moves ("??")
    bool running = false;  // a game runs: known evaluations show as "?"
};

// The rows of the history list: a few numbers each, turned into texts when asked.
class CHistoryListModel : public ReportListModel
{
    Q_OBJECT
public:
    using ReportListModel::ReportListModel;

    int RowCount() const override { return m_shown; }
    QString Text(int row, int column) const override;
    int Image(int row) const override { return m_rows[row].image; }

    // The rows in place of the model's: only the cells that show something else are repainted
    // (and counted as written); rows beyond the new count go.
    void SetRows(const CHistoryLook& look, std::vector<CHistoryRow> rows);

private:
    CHistoryLook m_look;
    std::vector<CHistoryRow> m_rows;
    int m_shown = 0; // the rows the view has been told of: while rows go or come, not m_rows' size
};

class CHistoryListCtrl : public ReportListCtrl
{
    Q_OBJECT
public:
    explicit CHistoryListCtrl(QWidget* parent = nullptr);

    void SetRows(const CHistoryLook& look, std::vector<CHistoryRow> rows) { m_rows->SetRows(look, std::move(rows)); }

    int GetMark(int row) const;
    // Grows the marks by 100 beyond row whenever row lies past their end.
    void SetMark(int row, int mark);
    size_t MarkCapacity() const { return m_marks.size(); }

    QColor OnGetCellTextColor(int row, int column) const override;

private:
    CHistoryListCtrl(CHistoryListModel* rows, QWidget* parent);

    CHistoryListModel* m_rows;
    std::vector<int> m_marks;
};
