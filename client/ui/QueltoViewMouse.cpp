// The mouse on the board: hover, clicks by game state and edit mode, and the wheel.
#include "QueltoView.h"

#include "Engine.h"
#include "QueltoDoc.h"

#include <QMouseEvent>
#include <QWheelEvent>

void CQueltoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        const BoardPoint b = m_renderer.PointFromPixel(p.x(), p.y());
        m_leftDownX = b.x;
        m_leftDownY = b.y;
    }
    QWidget::mousePressEvent(event);
}

void CQueltoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const BoardPoint b = m_renderer.PointFromPixel(p.x(), p.y());
    const bool same = b.x >= 0 && b.x == m_leftDownX && b.y == m_leftDownY;
    m_leftDownX = m_leftDownY = -1;
    if (!same || m_doc.m_gameState != GAME_STATE_RUNNING || m_doc.m_computerToMove || m_resignQuestionOpen)
        return;
    IEngine& engine = *m_doc.Services().engine;
    if (!m_doc.m_quizMode && !engine.IsLegal(b.x, b.y, engine.GetNextColor()))
        return;
    PlayAt(b.x, b.y, -1);
}

void CQueltoView::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }
void CQueltoView::leaveEvent(QEvent* event) { QWidget::leaveEvent(event); }
void CQueltoView::wheelEvent(QWheelEvent* event) { QWidget::wheelEvent(event); }
void CQueltoView::OnMouseMove(int, int) {}
void CQueltoView::OnMouseLeave() {}
void CQueltoView::OnLButtonDown(int, int) {}
void CQueltoView::OnLButtonUp(int, int) {}
void CQueltoView::OnRButtonDown(int, int) {}
void CQueltoView::OnRButtonUp(int, int) {}
void CQueltoView::OnMouseWheel(int) {}
