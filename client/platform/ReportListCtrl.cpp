#include "ReportListCtrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

// The list's cells as Qt's views read them: each one asked of the list as it is painted.
class ReportListModel : public QAbstractTableModel
{
public:
    explicit ReportListModel(ReportListCtrl* list) : QAbstractTableModel(list), m_list(list) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_list->m_rowCount;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_list->ColumnCountInternal();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_list->GetItemText(index.row(), index.column());
        // Column 0 always holds an icon, null for none, so its text keeps its place.
        if (role == Qt::DecorationRole && index.column() == 0)
            return m_list->ImageAt(m_list->GetItemImage(index.row()));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < m_list->ColumnCountInternal())
            return m_list->m_headings[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    void BeginInsertRows(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
    void EndInsertRows() { endInsertRows(); }
    void BeginRemoveRows(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
    void EndRemoveRows() { endRemoveRows(); }
    void BeginInsertColumn(int column) { beginInsertColumns(QModelIndex(), column, column); }
    void EndInsertColumn() { endInsertColumns(); }
    void Changed(int first, int last, int firstColumn, int lastColumn)
    {
        emit dataChanged(index(first, firstColumn), index(last, lastColumn));
    }

private:
    ReportListCtrl* m_list;
};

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

ReportListCtrl::ReportListCtrl(QWidget* parent) : QTableView(parent), m_model(new ReportListModel(this))
{
    setModel(m_model);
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
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (GetSelectedRow() >= 0)
            emit ItemChanged();
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit cellDoubleClicked(index.row(), index.column()); });
    connect(this, &ReportListCtrl::cellDoubleClicked, this, [this](int, int) {
        if (GetSelectedRow() >= 0)
            emit ItemActivated();
    });
}

ReportListCtrl::~ReportListCtrl() = default;

int ReportListCtrl::ColumnCountInternal() const
{
    return static_cast<int>(m_headings.size());
}

void ReportListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    column = qBound(0, column, ColumnCountInternal());
    m_model->BeginInsertColumn(column);
    m_headings.insert(m_headings.begin() + column, heading);
    for (StoredRow& row : m_rows)
        row.texts.insert(row.texts.begin() + column, QString());
    m_model->EndInsertColumn();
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

void ReportListCtrl::InsertItem(int row, int image, const QString& text, int data)
{
    if (m_ownerData)
        return;
    row = qBound(0, row, m_rowCount);
    m_model->BeginInsertRows(row, row);
    StoredRow stored;
    stored.texts.resize(m_headings.size());
    m_rows.insert(m_rows.begin() + row, std::move(stored));
    ++m_rowCount;
    m_model->EndInsertRows();
    SetItem(row, image, text, data);
}

void ReportListCtrl::DeleteItem(int row)
{
    if (m_ownerData || row < 0 || row >= m_rowCount)
        return;
    m_model->BeginRemoveRows(row, row);
    m_rows.erase(m_rows.begin() + row);
    --m_rowCount;
    m_model->EndRemoveRows();
}

void ReportListCtrl::DeleteAllItems()
{
    if (m_ownerData) {
        SetItemCountEx(0);
        return;
    }
    if (m_rowCount == 0)
        return;
    m_model->BeginRemoveRows(0, m_rowCount - 1);
    m_rows.clear();
    m_rowCount = 0;
    m_model->EndRemoveRows();
}

QString ReportListCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= ColumnCountInternal())
        return QString();
    if (m_ownerData)
        return OnGetItemText(row, column);
    return m_rows[row].texts[column];
}

void ReportListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (m_ownerData || row < 0 || row >= m_rowCount || column < 0 || column >= ColumnCountInternal())
        return;
    m_rows[row].texts[column] = text;
    CellChanged(row, column);
}

int ReportListCtrl::GetItemImage(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return -1;
    return m_ownerData ? OnGetItemImage(row) : m_rows[row].image;
}

int ReportListCtrl::GetItemData(int row) const
{
    return !m_ownerData && row >= 0 && row < m_rowCount ? m_rows[row].data : 0;
}

void ReportListCtrl::SetItem(int row, int image, const QString& text, int data)
{
    if (m_ownerData || row < 0 || row >= m_rowCount || m_headings.empty())
        return;
    StoredRow& stored = m_rows[row];
    stored.texts[0] = text;
    stored.image = image;
    stored.data = data;
    CellChanged(row, 0);
}

void ReportListCtrl::CellChanged(int row, int column)
{
    ++m_cellWrites;
    m_model->Changed(row, row, column, column);
}

void ReportListCtrl::SetOwnerData()
{
    DeleteAllItems();
    m_ownerData = true;
}

void ReportListCtrl::SetItemCountEx(int count)
{
    count = qMax(0, count);
    if (count > m_rowCount) {
        m_model->BeginInsertRows(m_rowCount, count - 1);
        m_rowCount = count;
        m_model->EndInsertRows();
    } else if (count < m_rowCount) {
        m_model->BeginRemoveRows(count, m_rowCount - 1);
        m_rowCount = count;
        m_model->EndRemoveRows();
    }
}

QString ReportListCtrl::OnGetItemText(int, int) const
{
    return QString();
}

int ReportListCtrl::OnGetItemImage(int) const
{
    return -1;
}

void ReportListCtrl::ItemsChanged(int first, int last, int firstColumn, int lastColumn)
{
    first = qMax(first, 0);
    last = qMin(last, m_rowCount - 1);
    firstColumn = qMax(firstColumn, 0);
    lastColumn = qMin(lastColumn, ColumnCountInternal() - 1);
    if (first > last || firstColumn > lastColumn)
        return;
    m_cellWrites += static_cast<long>(last - first + 1) * (lastColumn - firstColumn + 1);
    m_model->Changed(first, last, firstColumn, lastColumn);
}

int ReportListCtrl::GetSelectedRow() const
{
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? -1 : selection.first().top();
}

void ReportListCtrl::SelectRow(int row)
{
    if (row < 0 || row >= m_rowCount) {
        clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportListCtrl::EnsureVisible(int row)
{
    if (row >= 0 && row < m_rowCount)
        scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

QColor ReportListCtrl::OnGetCellTextColor(int, int) const
{
    return palette().color(QPalette::Text);
}

void ReportListCtrl::RedrawRow(int row)
{
    if (row < 0 || row >= m_rowCount || m_headings.empty())
        return;
    viewport()->update(visualRect(m_model->index(row, 0)).united(
        visualRect(m_model->index(row, ColumnCountInternal() - 1))));
}

void ReportListCtrl::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && GetSelectedRow() >= 0) {
        emit ItemActivated();
        return;
    }
    QTableView::keyPressEvent(event);
}
