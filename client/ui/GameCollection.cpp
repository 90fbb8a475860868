/*
 * Shows the built-in game collection as a fixed-size dialog. It holds one line per collection
 * entry and returns the user's pick through ChooseCollectionGame. The constructor builds the list
 * and buttons, places them in dialog units through DialogRect, and then fills the list through
 * OnInitDialog. OK, Enter and a double-click each end in OnOK. OnOK turns the selected row into
 * m_choice before the dialog closes. m_cjkNames is fixed at construction, so the list lines and
 * the chosen names use the same naming.
 */
#include "GameCollection.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kItemHeight = 16;

} // namespace

CGameCollection::CGameCollection(QWidget* parent)
    : QDialog(parent), m_cjkNames(UseCjkCollectionNames())
{
    setObjectName(QStringLiteral("GameCollection"));
    setWindowTitle(QStringLiteral("棋谱库"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("GameList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::StyledPanel);
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);

    // The whole dialog is sized from the font, so it scales with it. With baseX 6 and baseY 13,
    // 181 by 208 units becomes 272 by 338 pixels.
    setFixedSize(DialogRect(0, 0, 181, 208).size());
    m_list->setGeometry(DialogRect(7, 7, 167, 173));
    m_ok->setGeometry(DialogRect(70, 187, 50, 14));
    m_cancel->setGeometry(DialogRect(124, 187, 50, 14));

    connect(m_ok, &QPushButton::clicked, this, &CGameCollection::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The double-clicked item is ignored, because the first click of a double-click has already
    // selected it and OnOK reads the selection.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkList(); });

    OnInitDialog();
}

QRect CGameCollection::DialogRect(int x, int y, int width, int height) const
{
    // A dialog unit is a quarter of the font's average character width across and an eighth
    // of its height down.
    const QFontMetrics metrics(font());
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The sample holds 52 letters, so dividing by 26 gives twice the average width, and (w + 1) /
    // 2 rounds it to the nearest pixel. An advance of 312 gives 12, then 6.
    const int baseX = std::max(1, (metrics.horizontalAdvance(sample) / 26 + 1) / 2);
    const int baseY = std::max(1, metrics.height());
    // Both lambdas round to the nearest pixel. With baseX 6, 50 units across gives (300 + 2) / 4 =
    // 75.
    auto across = [baseX](int units) { return (units * baseX + 2) / 4; };
    auto down = [baseY](int units) { return (units * baseY + 4) / 8; };
    return QRect(across(x), down(y), across(width), down(height));
}

void CGameCollection::OnInitDialog()
{
    m_list->clear();
    const int count = static_cast<int>(GameCollection().size());
    for (int i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(CollectionLineText(i, m_cjkNames)), m_list);
        // Only the height counts here; with uniform item sizes every line takes it.
        item->setSizeHint(QSize(0, kItemHeight));
    }
    const int last = GetLastCollectionIndex();
    // A remembered index outside the current list, such as a negative one, leaves no line selected
    // and no scroll.
    if (last >= 0 && last < count) {
        m_list->setCurrentRow(last);
        m_list->scrollToItem(m_list->item(last), QAbstractItemView::PositionAtCenter);
    }
}

void CGameCollection::OnDblclkList()
{
    OnOK();
}

void CGameCollection::OnOK()
{
    // The selection is read while the list still exists.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // With no line selected, -1 is passed on, and the choice may come back empty.
    const int row = selected.isEmpty() ? -1 : m_list->row(selected.front());
    m_choice = ChooseCollectionGame(row, m_cjkNames);
    // QDialog::accept is called directly because this class's accept override calls OnOK, so an
    // unqualified call would recurse.
    QDialog::accept();
}

int CGameCollection::DoModal()
{
    return exec();
}
