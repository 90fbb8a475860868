// A report-view list: columns with headings, a small icon and an int of item data per row,
// full-row single selection that stays shown, grid lines, a vertical scroll bar and no sorting.
// Cells are written one by one so that callers can rewrite only what changed.
#pragma once

#include <QColor>
#include <QIcon>
#include <QTableWidget>
#include <vector>

class ReportListCtrl : public QTableWidget
{
    Q_OBJECT
public:
    explicit ReportListCtrl(QWidget* parent = nullptr);

    void InsertColumn(int column, const QString& heading, int width);
    // The small images; a row's image index picks one (-1: none).
    void SetImageList(std::vector<QIcon> images);

    int GetItemCount() const { return rowCount(); }
    void InsertItem(int row, int image, const QString& text, int data);
    void DeleteItem(int row);
    void DeleteAllItems();
    QString GetItemText(int row, int column) const;
    void SetItemText(int row, int column, const QString& text);
    int GetItemImage(int row) const;
    int GetItemData(int row) const;
    // Column 0's text, image and item data together.
    void SetItem(int row, int image, const QString& text, int data);

    // The selected row, or -1.
    int GetSelectedRow() const;
    // Selects and focuses row (which becomes the selection mark), or clears the selection for -1.
    void SelectRow(int row);
    void EnsureVisible(int row);

    // The text colour of one cell; the list's own text colour unless a subclass says otherwise.
    virtual QColor OnGetCellTextColor(int row, int column) const;
    // Asks the view to repaint the cells of row with their current colours.
    void RedrawRow(int row);

    // How many cells the program has written since construction (text, image or data).
    long CellWrites() const { return m_cellWrites; }

signals:
    // A row became selected (by the user or by the program).
    void ItemChanged();
    // A row was double-clicked, or Enter was pressed, while a row is selected.
    void ItemActivated();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidgetItem* Cell(int row, int column);
    QIcon ImageAt(int image) const;

    std::vector<QIcon> m_images;
    long m_cellWrites = 0;
};
