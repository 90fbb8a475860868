#include "CommentPane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>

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
    QString shown = QString::fromStdString(text);
    shown.remove(QLatin1Char('\r'));
    if (shown == m_edit->toPlainText())
        return;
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
        if (event->type() == QEvent::ShortcutOverride) {
            // Ctrl+Left and Ctrl+Right step through the record even while the comment has the focus.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::ControlModifier &&
                (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
                event->ignore();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
