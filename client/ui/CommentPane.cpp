#include "CommentPane.h"

#include "CommandIds.h"
#include "FrameResources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The window's accelerators that the edit would otherwise take for itself (Ctrl+Home, Ctrl+End,
// Ctrl+Shift+Left ...). Ctrl+Z stays with the edit: undoing what was just typed matters more
// there than taking back a move, which the menu and the toolbar still offer.
bool IsWindowAccelerator(const QKeyEvent& key)
{
    static const std::vector<QKeySequence> keys = [] {
        std::vector<QKeySequence> all;
        for (const auto& [id, sequence] : Accelerators()) {
            if (id != ID_GAME_UNDO)
                all.push_back(sequence);
        }
        return all;
    }();
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    return std::find(keys.begin(), keys.end(), pressed) != keys.end();
}

// Whether text holds a run of more than a few hundred characters with no place to break a line
// (a word, a line of one letter): wrapped at words, the edit lays such a run out in a time that
// grows with the square of its length, seconds for some ten thousand characters.
bool HoldsLongUnbreakableRun(const QString& text)
{
    constexpr qsizetype kLongestRun = 400;
    if (text.size() <= kLongestRun)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        if (at - last > kLongestRun)
            return true;
        last = at;
    }
    return text.size() - last > kLongestRun;
}

} // namespace

CCommentPane::CCommentPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentPane"));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("CommentEdit"));
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setTabChangesFocus(true);
    m_edit->setFont(QApplication::font("QMenu"));
    m_edit->installEventFilter(this);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_setting)
            emit CommentChange();
    });
    setMinimumSize(60, 40);
}

std::string CCommentPane::GetComment() const
{
    // The edit keeps its lines ended by LF already.
    QString text = m_edit->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.toStdString();
}

void CCommentPane::SetComment(const std::string& text)
{
    // A comment longer than the edit lays out at once (a record may hold one of hundreds of
    // megabytes, on one line) shows its start only, followed by an ellipsis, and cannot be edited
    // there: what the edit held would replace the whole comment.
    const bool whole = text.size() <= kMaxShownCommentBytes;
    std::string_view part(text);
    if (!whole) {
        size_t cut = kMaxShownCommentBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        part = part.substr(0, cut);
    }
    QString shown = QString::fromUtf8(part.data(), qsizetype(part.size()));
    shown.remove(QLatin1Char('\r'));
    if (!whole)
        shown += QStringLiteral("\n\u2026");
    m_edit->setReadOnly(!whole);
    if (shown == m_edit->toPlainText())
        return;
    // Text is wrapped at words, and anywhere where words too long to lay out at once leave no
    // other choice.
    m_edit->setWordWrapMode(HoldsLongUnbreakableRun(shown) ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    m_setting = true;
    m_edit->setPlainText(shown);
    m_setting = false;
}

void CCommentPane::resizeEvent(QResizeEvent*)
{
    m_edit->setGeometry(1, 1, qMax(0, width() - 2), qMax(0, height() - 2));
}

void CCommentPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(m_edit->geometry().adjusted(-1, -1, 0, 0));
}

bool CCommentPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true; // swallowed: it does not reach the frame
        if (event->type() == QEvent::ShortcutOverride && IsWindowAccelerator(*static_cast<QKeyEvent*>(event))) {
            // Left unclaimed, the key reaches the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
