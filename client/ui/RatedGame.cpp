/*
 * Shows the rated-game dialog built from a rating record. The constructor lays out the history
 * list, the next-game labels and three buttons, and OnInitDialog fills them from the record.
 * DoModal runs OnInitDialog, which acts only on its first call, then runs exec and reduces any
 * result to kPlay, kCancel or kReset. Play and cancel close through done with their Result codes,
 * while reset first asks for confirmation in OnReset. The record is only read, so the caller
 * prepares it beforehand and acts on the returned code.
 */
#include "RatedGame.h"

#include "DialogControls.h"
#include "MessageBox.h"
#include "RatingRecord.h"
#include "Strength.h"
#include "UiText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int IDS_FIRST_COLUMN = 1171;
constexpr int IDS_HANDICAP_BASE = 1061;
constexpr int IDS_YOU = 1112;
constexpr int IDS_COMPUTER = 1113;
constexpr int IDS_RESET_RECORD = 1135;
constexpr int kColumnUnits[5] = {32, 24, 28, 52, 24};

} // namespace

CRatedGame::CRatedGame(const CRatingRecord& record, IMessageBox& messages, QWidget* parent)
    : QDialog(parent), m_record(record), m_messages(messages)
{
    setWindowTitle(QStringLiteral("新的对局级别"));

    m_history = NamedControl(new QTreeWidget, 2071);
    m_history->setRootIsDecorated(false);
    m_history->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_history->setSelectionMode(QAbstractItemView::SingleSelection);
    m_history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_history->setUniformRowHeights(true);

    m_rating = NamedControl(new QLabel, 2001);
    m_black = NamedControl(new QLabel, 2002);
    m_white = NamedControl(new QLabel, 2003);
    m_handicap = NamedControl(new QLabel, 2004);

    auto* nextBox = new QGroupBox(QStringLiteral("下一局"));
    auto* form = new QFormLayout(nextBox);
    form->addRow(QStringLiteral("你的等级分:"), m_rating);
    form->addRow(QStringLiteral("黑方:"), m_black);
    form->addRow(QStringLiteral("白方:"), m_white);
    form->addRow(QStringLiteral("让子:"), m_handicap);

    auto* buttons = new QDialogButtonBox;
    auto* play = NamedControl(buttons->addButton(QStringLiteral("开始对局"), QDialogButtonBox::AcceptRole), IDOK);
    NamedControl(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole), IDCANCEL);
    auto* reset = NamedControl(buttons->addButton(QStringLiteral("复位..."), QDialogButtonBox::ResetRole), 2021);
    // The buttons close through done with the Result codes instead of accept or reject, so exec
    // returns kPlay or kCancel directly.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(kPlay); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(kCancel); });
    connect(reset, &QPushButton::clicked, this, &CRatedGame::OnReset);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_history, 1);
    column->addWidget(nextBox);
    column->addWidget(buttons);
    // Made the default once it is in the dialog: set before, the dialog does not know it and makes
    // the first button of its focus chain the default instead, 复位... in the program's looks.
    play->setDefault(true);
}

void CRatedGame::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;

    QStringList headings;
    // The five headings come from consecutive string ids starting at IDS_FIRST_COLUMN.
    for (int i = 0; i < 5; ++i)
        headings << UiString(IDS_FIRST_COLUMN + i);
    m_history->setHeaderLabels(headings);
    int listWidth = 0;
    for (int i = 0; i < 5; ++i) {
        const int width = DialogUnitsToPixels(this, kColumnUnits[i]);
        m_history->setColumnWidth(i, width);
        m_history->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        listWidth += width;
    }
    // The minimum width fits all five columns, both frame edges and 24 more pixels.
    m_history->setMinimumWidth(listWidth + 2 * m_history->frameWidth() + 24);

    for (const std::string& line : m_record.history) {
        // Each stored history line is split into one text per column, and becomes one row.
        const std::array<std::string, 5> texts = CRatingRecord::HistoryRowTexts(line);
        QStringList cells;
        for (const std::string& text : texts)
            cells << QString::fromStdString(text);
        new QTreeWidgetItem(m_history, cells);
    }

    m_rating->setText(QStringLiteral("%1  (%2)")
                          .arg(m_record.rating)
                          .arg(QString::fromStdString(LevelDisplayName(m_record.PlayerLevel()))));
    const QString computer =
        UiString(IDS_COMPUTER) + QLatin1Char(' ') + QString::fromStdString(LevelDisplayName(m_record.comLevel));
    // userColor 2 puts the user on black and 1 puts the user on white. The other label names the
    // computer with its level.
    m_black->setText(m_record.userColor == 2 ? UiString(IDS_YOU) : computer);
    m_white->setText(m_record.userColor == 1 ? UiString(IDS_YOU) : computer);
    // There is one string id per handicap value, counted from the base. For example, handicap 3
    // reads IDS_HANDICAP_BASE + 3.
    m_handicap->setText(UiString(IDS_HANDICAP_BASE + m_record.handicap));
}

void CRatedGame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With an empty history there is nothing to scroll to.
    if (const int rows = m_history->topLevelItemCount())
        m_history->scrollToItem(m_history->topLevelItem(rows - 1));
}

int CRatedGame::DoModal()
{
    OnInitDialog();
    const int result = exec();
    // Closing the window or pressing Escape ends exec with some other value, which is reported as
    // kCancel.
    return result == kPlay || result == kReset ? result : kCancel;
}

void CRatedGame::OnReset()
{
    // Return alone must not wipe the record: 否 is the default answer.
    if (m_messages.ShowString(IDS_RESET_RECORD, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        done(kReset);
}
