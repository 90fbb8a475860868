/*
 * Paints a horizontal bar between a black-stone icon on the left and a white-stone icon on the
 * right. While shown, a grey share fills it from the left in proportion to m_value; while hidden,
 * a flat darker fill is used. SetValue moves the value toward its target by at most 0.1 per call,
 * so callers must keep calling it each tick to animate the bar. Hide and Reset change the state
 * and repaint only when something actually changes.
 */
#include "AnalysisGauge.h"

#include "ArtIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {
const QColor kShownBack(224, 224, 224);
const QColor kBlackShare(128, 128, 128);
const QColor kHiddenBack(176, 176, 176);
const int kStoneSize = 28;
} // namespace

CAnalysisGauge::CAnalysisGauge(QWidget* parent)
    : QWidget(parent), m_blackStone(PaneIcon(130)), m_whiteStone(PaneIcon(131))
{
    setObjectName(QStringLiteral("AnalysisGauge"));
    // Painted over the pane's own background.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Each call takes at most one step of 0.1, then snaps once the target is within 0.1. Example: from
// 0.5 toward 0.75, three calls give 0.6, 0.7, then 0.75.
void CAnalysisGauge::SetValue(float target)
{
    const bool wasShown = m_shown;
    // A negative target only hides the bar and leaves m_value alone, so the bar resumes from the
    // same point when shown again.
    if (target < 0.0f) {
        m_shown = false;
    } else {
        if (target != m_value) {
            if (m_value < target - 0.1f)
                m_value += 0.1f;
            else if (m_value > target + 0.1f)
                m_value -= 0.1f;
            else
                m_value = target;
            update();
        }
        m_shown = true;
    }
    // A repaint is needed when visibility flips, even if the value did not move.
    if (wasShown != m_shown)
        update();
}

void CAnalysisGauge::Hide()
{
    if (m_shown) {
        m_shown = false;
        update();
    }
}

void CAnalysisGauge::Reset()
{
    // Returns early when the bar is already hidden at 0.5, which avoids a needless repaint.
    if (!m_shown && m_value == 0.5f)
        return;
    m_shown = false;
    m_value = 0.5f;
    update();
}

void CAnalysisGauge::paintEvent(QPaintEvent*)
{
    // Drawn whole into an image of the client size first, so the bar never shows half-painted.
    const qreal ratio = devicePixelRatioF();
    QPixmap buffer(size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(Qt::transparent);
    {
        QPainter p(&buffer);
        const QRect client = rect();
        const int l = client.left();
        const int r = client.left() + client.width();
        const int c = client.top() + client.height() / 2;
        const QPen pen(palette().color(QPalette::WindowText));
        const QBrush brush(palette().color(QPalette::Window));

        // The outline runs between the two stones: the 28-pixel margins equal kStoneSize, and the
        // bar is 14 pixels tall, centred on c.
        const QRect outline(QPoint(l + 28, c - 7), QPoint(r - 28 - 1, c + 7 - 1));
        p.setPen(pen);
        p.setBrush(brush);
        // Shrinking by one pixel keeps the pen's stroke inside outline.
        p.drawRect(outline.adjusted(0, 0, -1, -1));
        const QRect inside = outline.adjusted(2, 2, -2, -2);
        // The check skips the fill when the widget is too narrow or short to leave any inside
        // area.
        if (inside.width() > 0 && inside.height() > 0) {
            if (m_shown) {
                p.fillRect(inside, kShownBack);
                // Example: an inside width of 200 and a value of 0.5 give 100 pixels of grey. qMin
                // clamps the share to the inside width for values above 1.
                const int share = static_cast<int>(inside.width() * m_value + 0.05f);
                if (share > 0)
                    p.fillRect(QRect(inside.left(), inside.top(), qMin(share, inside.width()), inside.height()),
                               kBlackShare);
            } else {
                p.fillRect(inside, kHiddenBack);
            }
        }
        // The 4-by-16 middle marker is drawn after the fill, so it stays visible over the grey
        // share at an even split.
        const int mid = (l + r) / 2;
        p.setPen(pen);
        p.setBrush(brush);
        p.drawRect(QRect(QPoint(mid - 2, c - 8), QPoint(mid + 1 - 1, c + 8 - 1)).adjusted(0, 0, 0, 0));
        // The stones are painted last, covering the outline's ends.
        m_blackStone.paint(&p, QRect(l, c - 14, kStoneSize, kStoneSize));
        m_whiteStone.paint(&p, QRect(r - 28, c - 14, kStoneSize, kStoneSize));
    }
    QPainter screen(this);
    screen.drawPixmap(0, 0, buffer);
}
