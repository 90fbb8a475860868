// CHistoryPane: the moves of the line shown, with time, evaluation and colour marks.
#pragma once

#include <QWidget>

class CHistoryListCtrl;
class CQueltoDoc;

class CHistoryPane : public QWidget
{
    Q_OBJECT
public:
    explicit CHistoryPane(QWidget* parent = nullptr);

    // Whenever the view refreshes everything; style is the coordinate style (0 or 1).
    void Update(CQueltoDoc& doc, int style);
    // The selected row: row r is the position after r moves of the line (row 0 the root); -1 none.
    int GetSelectedRow() const;

    CHistoryListCtrl* List() const { return m_list; }

signals:
    // "Quelto-HistoryClick": the user selected a row.
    void HistoryClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CHistoryListCtrl* m_list;
    bool m_updating = false;
};
