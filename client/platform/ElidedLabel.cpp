/*
 * Keeps the full text apart from what QLabel displays and recomputes the shown text whenever the
 * text, width, font, style or contents margins change. The room for text is the width less frame,
 * margin and indent. The size hint asks for the whole text's width, while the minimum size hint
 * lets the label shrink to the ellipsis alone.
 */
#include "ElidedLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {
int Advance(const QFont& font, const QString& text)
{
    // Rounded up: a label given this width holds the text without cutting it.
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}
} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    SetFullText(text);
}

void ElidedLabel::SetFullText(const QString& text)
{
    // Setting the same text again does no layout or elision work.
    if (text == m_full)
        return;
    m_full = text;
    // The size hint follows the full text, so the layout is told before the shown text is
    // recomputed.
    updateGeometry();
    Elide();
}

int ElidedLabel::Overhead() const
{
    const QMargins frame = contentsMargins();
    int extra = frame.left() + frame.right() + 2 * margin();
    // QLabel's own indent: half an 'x' beside a frame unless set, on the aligned side only.
    int shift = indent();
    if (shift < 0)
        shift = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin() : 0;
    if (shift > 0 && (alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        extra += shift;
    return extra;
}

void ElidedLabel::Elide()
{
    // Room may be negative when the label is narrower than its overhead, so elidedText gets at
    // least 0.
    const int room = width() - Overhead();
    // The fit test uses the same rounded-up advance as sizeHint, so a label at its size hint shows
    // the whole text.
    const QString shown = Advance(font(), m_full) <= room
                              ? m_full
                              : QFontMetricsF(font()).elidedText(m_full, Qt::ElideRight, std::max(room, 0));
    if (shown != text())
        QLabel::setText(shown);
    // The tooltip is empty whenever the whole text is shown.
    const QString tip = shown == m_full ? QString() : m_full;
    if (toolTip() != tip)
        setToolTip(tip);
}

QSize ElidedLabel::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    size.setWidth(std::max(size.width(), Advance(font(), m_full) + Overhead()));
    return size;
}

QSize ElidedLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    // The width replaces QLabel's rather than taking the larger, so the label can shrink to the
    // ellipsis plus overhead; the height stays QLabel's.
    size.setWidth(Advance(font(), QStringLiteral("…")) + Overhead());
    return size;
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // Elision runs after the base handler, with the new width.
    Elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange) {
        // A new font or style changes both the text's advance and the overhead, so the hint and
        // the shown text are both recomputed.
        updateGeometry();
        Elide();
    }
}
