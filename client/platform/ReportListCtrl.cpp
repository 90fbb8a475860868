#include "ReportListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

const int kDataRole = Qt::UserRole;
const int kImageRole = Qt::UserRole + 1;

// Paints each cell in the text colour its list gives for it.
class CellColourDelegate : public QStyledItemDelegate
{
public:
    explicit CellColourDelegate(ReportListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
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

ReportListCtrl::ReportListCtrl(QWidget* parent) : QTableWidget(parent)
{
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
    verticalHeader()->setDefaultSectionSize(qMax(20, fontMetrics().height() + 4));
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new CellColourDelegate(this));
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (GetSelectedRow() >= 0)
            emit ItemChanged();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (GetSelectedRow() >= 0)
            emit ItemActivated();
    });
}

void ReportListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(heading));
    setColumnWidth(column, width);
}

void ReportListCtrl::SetImageList(std::vector<QIcon> images)
{
    m_images = std::move(images);
}

QIcon ReportListCtrl::ImageAt(int image) const
{
    return image >= 0 && image < static_cast<int>(m_images.size()) ? m_images[image] : QIcon();
}

QTableWidgetItem* ReportListCtrl::Cell(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    return cell;
}

void ReportListCtrl::InsertItem(int row, int image, const QString& text, int data)
{
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c)
        Cell(row, c);
    SetItem(row, image, text, data);
}

void ReportListCtrl::DeleteItem(int row)
{
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

void ReportListCtrl::DeleteAllItems()
{
    setRowCount(0);
}

QString ReportListCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ReportListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    ++m_cellWrites;
    Cell(row, column)->setText(text);
}

int ReportListCtrl::GetItemImage(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell && cell->data(kImageRole).isValid() ? cell->data(kImageRole).toInt() : -1;
}

int ReportListCtrl::GetItemData(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->data(kDataRole).toInt() : 0;
}

void ReportListCtrl::SetItem(int row, int image, const QString& text, int data)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    ++m_cellWrites;
    QTableWidgetItem* cell = Cell(row, 0);
    cell->setText(text);
    cell->setData(kImageRole, image);
    cell->setData(kDataRole, data);
    cell->setIcon(ImageAt(image));
}

int ReportListCtrl::GetSelectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void ReportListCtrl::SelectRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportListCtrl::EnsureVisible(int row)
{
    if (row >= 0 && row < rowCount())
        scrollToItem(Cell(row, 0), QAbstractItemView::EnsureVisible);
}

QColor ReportListCtrl::OnGetCellTextColor(int, int) const
{
    return palette().color(QPalette::Text);
}

void ReportListCtrl::RedrawRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    viewport()->update(visualRect(model()->index(row, 0)).united(
        visualRect(model()->index(row, columnCount() - 1))));
}

void ReportListCtrl::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && GetSelectedRow() >= 0) {
        emit ItemActivated();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
