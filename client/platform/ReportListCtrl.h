// A report-view list: columns with headings, a small icon and an int of item data per row,
// full-row single selection that stays shown, grid lines, a vertical scroll bar and no sorting.
// Cells are written one by one so that callers can rewrite only what changed.
//
// An owner-data list keeps no cells at all: it holds a number of rows and asks its subclass
// (OnGetItemText, OnGetItemImage) for what a row shows when the row is painted or read, so a
// list of a million rows costs only what the subclass keeps for them.
#pragma once

#include <QColor>
#include <QIcon>
#include <QTableView>
#include <vector>

class ReportListModel;

class ReportListCtrl : public QTableView
{
    Q_OBJECT
public:
    explicit ReportListCtrl(QWidget* parent = nullptr);
    ~ReportListCtrl() override;

    void InsertColumn(int column, const QString& heading, int width);
    // The small images; a row's image index picks one (-1: none).
    void SetImageList(std::vector<QIcon> images);

    int GetItemCount() const { return m_rowCount; }
    // The writes of cells and rows are for stored cells: an owner-data list ignores them, but
    // DeleteAllItems, which empties either kind.
    void InsertItem(int row, int image, const QString& text, int data);
    void DeleteItem(int row);
    void DeleteAllItems();
    QString GetItemText(int row, int column) const;
    void SetItemText(int row, int column, const QString& text);
    int GetItemImage(int row) const;
    // An owner-data list keeps no item data: 0.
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

    // How many cells the program has written since construction (text, image or data); an
    // owner-data list counts the cells its subclass reports changed.
    long CellWrites() const { return m_cellWrites; }

signals:
    // A row became selected (by the user or by the program).
    void ItemChanged();
    // A row was double-clicked, or Enter was pressed, while a row is selected.
    void ItemActivated();
    // A cell was double-clicked.
    void cellDoubleClicked(int row, int column);

protected:
    // Owner data: from here on the list keeps no cells; SetItemCountEx sets how many rows it shows.
    void SetOwnerData();
    void SetItemCountEx(int count);
    // What an owner-data list shows; asked only for rows below the item count.
    virtual QString OnGetItemText(int row, int column) const;
    virtual int OnGetItemImage(int row) const;
    // An owner-data list's cells rows first..last, columns firstColumn..lastColumn show something
    // else now: they are painted again and counted as written.
    void ItemsChanged(int first, int last, int firstColumn, int lastColumn);

    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ReportListModel;
    struct StoredRow {
        std::vector<QString> texts;
        int image = -1;
        int data = 0;
    };
    void CellChanged(int row, int column);
    QIcon ImageAt(int image) const;
    int ColumnCountInternal() const;

    ReportListModel* m_model;
    std::vector<QString> m_headings;
    std::vector<QIcon> m_images;
    std::vector<StoredRow> m_rows; // stored cells; empty for an owner-data list
    int m_rowCount = 0;
    bool m_ownerData = false;
    long m_cellWrites = 0;
};
