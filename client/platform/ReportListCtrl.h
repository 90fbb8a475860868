// A report-view list: columns with headings, a small icon per row, full-row single selection
// that stays shown, grid lines, a vertical scroll bar and no sorting.
//
// The view (ReportListCtrl) shows a table model (a ReportListModel) and knows nothing of how
// its rows are kept. StoredReportListModel keeps every cell, written one by one so that callers
// can rewrite only what changed; a list with a model of its own (the history's) keeps what it
// needs for a row and makes the row's texts when the row is painted or read.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QTableView>
#include <vector>

class ReportListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Columns come before the rows. Answers where the column went.
    int InsertColumn(int column, const QString& heading);
    int ColumnCount() const { return static_cast<int>(m_headings.size()); }
    // The small images; a row's image index picks one (-1: none).
    void SetImageList(std::vector<QIcon> images);

    // What row shows, asked only for rows below the row count.
    virtual int RowCount() const = 0;
    virtual QString Text(int row, int column) const = 0;
    virtual int Image(int row) const = 0;

    // How many cells have shown something else since construction (text, image or data).
    long CellWrites() const { return m_cellWrites; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // Cells rows first..last, columns firstColumn..lastColumn show something else now: the view
    // paints them again, and they count as written.
    void CellsChanged(int first, int last, int firstColumn, int lastColumn);

private:
    std::vector<QString> m_headings;
    std::vector<QIcon> m_images;
    long m_cellWrites = 0;
};

// Every cell kept as written; an int of item data per row.
class StoredReportListModel : public ReportListModel
{
    Q_OBJECT
public:
    using ReportListModel::ReportListModel;

    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    QString Text(int row, int column) const override;
    int Image(int row) const override { return m_rows[row].image; }

    void InsertItem(int row, int image, const QString& text, int data);
    void DeleteItem(int row);
    void DeleteAllItems();
    void SetItemText(int row, int column, const QString& text);
    int GetItemData(int row) const;
    // Column 0's text, image and item data together.
    void SetItem(int row, int image, const QString& text, int data);

private:
    struct StoredRow {
        std::vector<QString> texts;
        int image = -1;
        int data = 0;
    };
    std::vector<StoredRow> m_rows;
};

class ReportListCtrl : public QTableView
{
    Q_OBJECT
public:
    // The list shows cells, which it takes over.
    explicit ReportListCtrl(ReportListModel* cells, QWidget* parent = nullptr);
    ~ReportListCtrl() override;

    void InsertColumn(int column, const QString& heading, int width);
    void SetImageList(std::vector<QIcon> images);

    int GetItemCount() const { return m_cells->RowCount(); }
    QString GetItemText(int row, int column) const;
    int GetItemImage(int row) const;
    long CellWrites() const { return m_cells->CellWrites(); }

    // The selected row, or -1.
    int GetSelectedRow() const;
    // Selects and focuses row (which becomes the selection mark), or clears the selection for -1.
    void SelectRow(int row);
    void EnsureVisible(int row);

    // The text colour of one cell; the list's own text colour unless a subclass says otherwise.
    virtual QColor OnGetCellTextColor(int row, int column) const;
    // Asks the view to repaint the cells of row with their current colours.
    void RedrawRow(int row);

signals:
    // A row became selected (by the user or by the program).
    void ItemChanged();
    // A row was double-clicked, or Enter was pressed, while a row is selected.
    void ItemActivated();
    // A cell was double-clicked.
    void ItemDoubleClicked(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ReportListModel* m_cells;
};
