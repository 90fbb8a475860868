/*
 * ReportListModel turns a subclass's RowCount, Text and Image into Qt's table model, and it keeps
 * the headings, the icons and a count of cell writes. StoredReportListModel stores every cell and
 * reports each change through CellsChanged. ReportListCtrl takes its model as a QObject child and
 * sets up a read-only table view with single full-row selection. It turns selection, double-click
 * and Enter into its own signals, and a delegate asks it for each cell's text colour as the cell
 * is painted.
 */
#include "ReportListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

int ReportListModel::InsertColumn(int column, const QString& heading)
{
    // Out-of-range positions are clamped, not refused: with 3 columns, 7 appends at 3 and -1
    // inserts at 0. Rows already stored get no text for the new column, which is why columns come
    // first.
    column = qBound(0, column, ColumnCount());
    beginInsertColumns(QModelIndex(), column, column);
    m_headings.insert(m_headings.begin() + column, heading);
    endInsertColumns();
    return column;
}

void ReportListModel::SetImageList(std::vector<QIcon> images)
{
    m_images = std::move(images);
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row(), index.column());
    // Column 0 always holds an icon, null for none, so its text keeps its place.
    if (role == Qt::DecorationRole && index.column() == 0) {
        const int image = Image(index.row());
        return image >= 0 && image < static_cast<int>(m_images.size()) ? m_images[image] : QIcon();
    }
    return {};
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles, and the vertical header, fall back to Qt's defaults.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount())
        return m_headings[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ReportListModel::CellsChanged(int first, int last, int firstColumn, int lastColumn)
{
    // The range is clamped to the table. For example, rows -2..10 and columns 0..2 of a 5-row,
    // 3-column table become rows 0..4, which counts 15 writes. A range wholly outside the table,
    // or a table with no rows, does nothing.
    first = qMax(first, 0);
    last = qMin(last, RowCount() - 1);
    firstColumn = qMax(firstColumn, 0);
    lastColumn = qMin(lastColumn, ColumnCount() - 1);
    if (first > last || firstColumn > lastColumn)
        return;
    m_cellWrites += static_cast<long>(last - first + 1) * (lastColumn - firstColumn + 1);
    emit dataChanged(index(first, firstColumn), index(last, lastColumn));
}

QString StoredReportListModel::Text(int row, int column) const
{
    return m_rows[row].texts[column];
}

void StoredReportListModel::InsertItem(int row, int image, const QString& text, int data)
{
    // The row is clamped like InsertColumn and gets one empty text per current column. SetItem
    // then fills column 0, which signals and counts one write.
    row = qBound(0, row, RowCount());
    beginInsertRows(QModelIndex(), row, row);
    StoredRow stored;
    stored.texts.resize(ColumnCount());
    m_rows.insert(m_rows.begin() + row, std::move(stored));
    endInsertRows();
    SetItem(row, image, text, data);
}

void StoredReportListModel::DeleteItem(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void StoredReportListModel::DeleteAllItems()
{
    // Returning early also avoids calling beginRemoveRows with a last row of -1.
    if (m_rows.empty())
        return;
    beginRemoveRows(QModelIndex(), 0, RowCount() - 1);
    m_rows.clear();
    endRemoveRows();
}

void StoredReportListModel::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return;
    m_rows[row].texts[column] = text;
    CellsChanged(row, row, column, column);
}

int StoredReportListModel::GetItemData(int row) const
{
    // Rows outside the table report 0, the same as a row stored with data 0.
    return row >= 0 && row < RowCount() ? m_rows[row].data : 0;
}

void StoredReportListModel::SetItem(int row, int image, const QString& text, int data)
{
    // A column is needed, because column 0's text is written.
    if (row < 0 || row >= RowCount() || ColumnCount() == 0)
        return;
    StoredRow& stored = m_rows[row];
    stored.texts[0] = text;
    stored.image = image;
    stored.data = data;
    CellsChanged(row, row, 0, 0);
}

namespace {

// Paints each cell in the text colour its list gives for it.
class CellColourDelegate : public QStyledItemDelegate
{
public:
    explicit CellColourDelegate(ReportListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // This is asked for every cell each time it is painted, so a subclass's colour shows on
        // the next repaint, which RedrawRow can request.
        const QColor colour = m_list->OnGetCellTextColor(index.row(), index.column());
        option->palette.setColor(QPalette::Text, colour);
        // A marked row keeps its colour when selected, so the mark stays visible.
        if (colour != m_list->palette().color(QPalette::Text))
            option->palette.setColor(QPalette::HighlightedText, colour);
    }

private:
    ReportListCtrl* m_list;
};

} // namespace

ReportListCtrl::ReportListCtrl(ReportListModel* cells, QWidget* parent) : QTableView(parent), m_cells(cells)
{
    // As the view's child, the model is deleted with the view.
    m_cells->setParent(this);
    setModel(m_cells);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setSortingEnabled(false);
    setWordWrap(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setIconSize(QSize(16, 16));
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's height plus 4, but at least 20: a 16-pixel font gives
    // 20, an 18-pixel font gives 22.
    verticalHeader()->setDefaultSectionSize(qMax(20, fontMetrics().height() + 4));
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new CellColourDelegate(this));
    // A change that leaves nothing selected emits nothing.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (GetSelectedRow() >= 0)
            emit ItemChanged();
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit ItemDoubleClicked(index.row(), index.column()); });
    // Activation is chained to ItemDoubleClicked, so it follows a double-click only while a row is
    // selected.
    connect(this, &ReportListCtrl::ItemDoubleClicked, this, [this](int, int) {
        if (GetSelectedRow() >= 0)
            emit ItemActivated();
    });
}

ReportListCtrl::~ReportListCtrl() = default;

void ReportListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    // The width goes to the position the model actually used after clamping.
    setColumnWidth(m_cells->InsertColumn(column, heading), width);
}

void ReportListCtrl::SetImageList(std::vector<QIcon> images)
{
    m_cells->SetImageList(std::move(images));
}

QString ReportListCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= m_cells->ColumnCount())
        return QString();
    return m_cells->Text(row, column);
}

int ReportListCtrl::GetItemImage(int row) const
{
    return row >= 0 && row < GetItemCount() ? m_cells->Image(row) : -1;
}

int ReportListCtrl::GetSelectedRow() const
{
    const QItemSelection selection = selectionModel()->selection();
    // Single selection holds at most one row, so the top of the first range is that row.
    return selection.isEmpty() ? -1 : selection.first().top();
}

void ReportListCtrl::SelectRow(int row)
{
    if (row < 0 || row >= GetItemCount()) {
        clearSelection();
        return;
    }
    // ClearAndSelect with Rows replaces the selection with the whole row and makes it the current
    // row, which emits ItemChanged when the selection changes.
    selectionModel()->setCurrentIndex(m_cells->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportListCtrl::EnsureVisible(int row)
{
    if (row >= 0 && row < GetItemCount())
        scrollTo(m_cells->index(row, 0), QAbstractItemView::EnsureVisible);
}

QColor ReportListCtrl::OnGetCellTextColor(int, int) const
{
    return palette().color(QPalette::Text);
}

void ReportListCtrl::RedrawRow(int row)
{
    if (row < 0 || row >= GetItemCount() || m_cells->ColumnCount() == 0)
        return;
    // The union of the first and last cells' rectangles spans the whole row across every column.
    viewport()->update(visualRect(m_cells->index(row, 0)).united(
        visualRect(m_cells->index(row, m_cells->ColumnCount() - 1))));
}

void ReportListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Enter on a selected row activates it and is consumed; any other key is handled by the table
    // as usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && GetSelectedRow() >= 0) {
        emit ItemActivated();
        return;
    }
    QTableView::keyPressEvent(event);
}
