/*
 * Shows two player cards, White's above Black's, each with a bold name, a clock row and a captures
 * row. MakeGroup builds a card and stores its labels in a Group, so the setters can reach them by
 * index. SetPlayerNames, SetClocks and SetCaptures only write label text, and the clock and
 * capture setters skip labels whose text is already current. GroupCaption and TaskText read back
 * what is shown.
 */
#include "PlayersPane.h"

#include "ArtIcons.h"
#include "ElidedLabel.h"
#include "TextHelpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const int kWhiteStoneIcon = 131;
const int kBlackStoneIcon = 130;
const int kTaskImageSize = 16;

// The strip holds 16-pixel-wide images side by side: index 2 is cut from x 32 to 47. A strip lower
// than 16 pixels gives images of its own height, and a missing strip yields an empty pixmap.
QPixmap TaskImage(int index)
{
    const QPixmap strip = TaskIconStrip();
    if (strip.isNull())
        return QPixmap();
    return strip.copy(index * kTaskImageSize, 0, kTaskImageSize, qMin(kTaskImageSize, strip.height()));
}

QString CaptionOf(const std::string& name)
{
    // The caption shows the name as it is: an ampersand is no mnemonic here. Of a name longer
    // than any card shows, only its start is taken (a record may hold a name of megabytes).
    constexpr size_t kMaxCaptionBytes = 64 * 1024;
    size_t cut = std::min(name.size(), kMaxCaptionBytes);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so backing up over them puts the cut
    // on a character's first byte. Example: if a three-byte character starts at 65535, byte 65536
    // continues it, so cut becomes 65535 and the whole character is dropped. A name within the
    // limit has cut equal to its size, and the loop is skipped.
    while (cut < name.size() && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.empty() ? QStringLiteral(" ") : QString::fromUtf8(name.data(), qsizetype(cut));
}
} // namespace

CPlayersPane::CPlayersPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayersPane"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(MakeGroup(m_groups[0], kWhiteStoneIcon, 1));
    layout->addWidget(MakeGroup(m_groups[1], kBlackStoneIcon, 2));
    layout->addStretch(1);
    // The height is left to the layout: the pane never gets lower than its two cards need.
    setMinimumWidth(120);
}

QWidget* CPlayersPane::MakeGroup(Group& group, int stoneIcon, int captureImage)
{
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("PlayerCard"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 4);
    outer->setSpacing(2);

    auto* head = new QFrame(box);
    head->setBackgroundRole(QPalette::Button);
    head->setAutoFillBackground(true);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(4, 2, 4, 2);
    group.icon = new QLabel(head);
    group.icon->setPixmap(PaneIcon(stoneIcon).pixmap(24, 24));
    // A long name ends in "…" on a narrow card, whole in its tooltip.
    group.caption = new ElidedLabel(QStringLiteral(" "), head);
    group.caption->setObjectName(QStringLiteral("PlayerName"));
    QFont bold = group.caption->font();
    bold.setBold(true);
    group.caption->setFont(bold);
    headRow->addWidget(group.icon);
    headRow->addWidget(group.caption, 1);
    outer->addWidget(head);

    const QString initial[2] = {QStringLiteral("00:00"), QStringLiteral("0")};
    // The clock row uses strip image 0 and starts at "00:00". The captures row uses captureImage,
    // 1 for White and 2 for Black, and starts at "0".
    const int images[2] = {0, captureImage};
    for (int t = 0; t < 2; ++t) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 4, 0);
        group.taskIcon[t] = new QLabel(box);
        group.taskIcon[t]->setPixmap(TaskImage(images[t]));
        group.task[t] = new QLabel(initial[t], box);
        // The text is plain, so a label is never read as rich text.
        group.task[t]->setTextFormat(Qt::PlainText);
        row->addWidget(group.taskIcon[t]);
        row->addWidget(group.task[t], 1);
        outer->addLayout(row);
    }
    return box;
}

void CPlayersPane::SetPlayerNames(const std::string& blackName, const std::string& whiteName)
{
    // The white name goes to group 0 and the black name to group 1, matching the card order.
    m_groups[0].caption->SetFullText(CaptionOf(whiteName));
    m_groups[1].caption->SetFullText(CaptionOf(blackName));
}

std::string CPlayersPane::FormatClock(const CClockState& clock)
{
    // With the timer off only usedSeconds is read; inByoyomi and periodsLeft are ignored.
    if (!clock.timerOn)
        return FormatSeconds(clock.usedSeconds);
    std::string text = FormatSeconds(clock.leftSeconds);
    if (clock.inByoyomi)
        text += " (" + std::to_string(clock.periodsLeft + 1) + ")";
    return text;
}

void CPlayersPane::SetClocks(const CClockState& black, const CClockState& white)
{
    const QString whiteText = QString::fromStdString(FormatClock(white));
    const QString blackText = QString::fromStdString(FormatClock(black));
    // Text is set only when it has changed, so a repeated update with the same values leaves the
    // labels alone.
    if (m_groups[0].task[0]->text() != whiteText)
        m_groups[0].task[0]->setText(whiteText);
    if (m_groups[1].task[0]->text() != blackText)
        m_groups[1].task[0]->setText(blackText);
}

void CPlayersPane::SetCaptures(int blackPrisoners, int whitePrisoners)
{
    // Example: SetCaptures(3, 1) shows 3 on White's card and 1 on Black's.
    const QString first = QString::number(blackPrisoners);
    const QString second = QString::number(whitePrisoners);
    if (m_groups[0].task[1]->text() != first)
        m_groups[0].task[1]->setText(first);
    if (m_groups[1].task[1]->text() != second)
        m_groups[1].task[1]->setText(second);
}

QString CPlayersPane::GroupCaption(int group) const
{
    // Indices outside 0 and 1 give an empty string rather than reading past m_groups.
    return group >= 0 && group < 2 ? m_groups[group].caption->FullText() : QString();
}

QString CPlayersPane::TaskText(int group, int task) const
{
    return group >= 0 && group < 2 && task >= 0 && task < 2 ? m_groups[group].task[task]->text() : QString();
}
