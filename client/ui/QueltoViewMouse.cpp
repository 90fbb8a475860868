// The mouse on the board: hover, clicks by game state and edit mode, and the wheel.
#include "QueltoView.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "Engine.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "QueltoNode.h"
#include "StringTable.h"

#include <algorithm>

#include <QCursor>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

constexpr int IDS_RESUME_FROM_HERE = 1272;
// One wheel notch in Qt's angle units. Smaller deltas add up in m_wheelRemainder until they reach
// this value.
constexpr int kWheelNotch = 120;

} // namespace

void CQueltoView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(p.x(), p.y());
    // Presses always reach the base class as well, while releases reach it only for buttons other
    // than left and right.
    QWidget::mousePressEvent(event);
}

void CQueltoView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(p.x(), p.y());
    else
        QWidget::mouseReleaseEvent(event);
}

void CQueltoView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    OnMouseMove(p.x(), p.y());
    QWidget::mouseMoveEvent(event);
}

void CQueltoView::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QWidget::leaveEvent(event);
}

void CQueltoView::wheelEvent(QWheelEvent* event)
{
    // Only the vertical turn is used. The event is accepted so that a parent widget does not
    // scroll as well.
    OnMouseWheel(event->angleDelta().y());
    event->accept();
}

// Reversed boards are turned by half a circle, which is its own inverse.
BoardPoint CQueltoView::BoardToDisplay(BoardPoint p) const
{
    if (p.x < 0 || p.y < 0 || !m_renderer.reversed)
        return p;
    // The size is clamped so that a bad size cannot mirror points outside the drawn grid. For
    // example, on 19 lines (0,2) shows at (18,16).
    const int n = std::clamp(m_renderer.boardSize, 1, CBoardRenderer::kMaxLines);
    return {n - 1 - p.x, n - 1 - p.y};
}

bool CQueltoView::IsHoverPoint(BoardPoint p) const
{
    if (p.x < 0 || p.y < 0 || m_autoReplay)
        return false;
    IEngine& engine = *m_doc.Services().engine;
    switch (m_editMode) {
    case 0:
        // Mode 0 shows a ghost stone only on the human's legal move. Modes 3 and 4 test suicide
        // for the colours OnLButtonUp places in them (2 and 1), and erase mode accepts every
        // point.
        return HumanToMove() && engine.IsLegal(p.x, p.y, engine.GetNextColor());
    case 1:
    case 2:
        return engine.IsLegal(p.x, p.y, engine.GetNextColor());
    case 3:
        return !engine.IsSuicide(p.x, p.y, 2);
    case 4:
        return !engine.IsSuicide(p.x, p.y, 1);
    case 5:
        return true;
    default:
        return false;
    }
}

void CQueltoView::SetHoverPoint(BoardPoint display)
{
    const BoardPoint old = m_renderer.hoverPoint;
    if (old == display)
        return;
    m_renderer.hoverPoint = display;
    // The ghost lives in the composed image: both points are composed again.
    for (const BoardPoint& d : {old, display}) {
        // An empty point (-1) on either side is skipped, so entering or leaving the board
        // recomposes one point only.
        if (d.x < 0 || d.y < 0)
            continue;
        const BoardPoint b = BoardToDisplay(d); // back to the board
        m_renderer.RenderPoint(b.x, b.y);
        ++m_recomposed;
        InvalidatePoint(b.x, b.y);
    }
}

void CQueltoView::OnMouseMove(int px, int py)
{
    const BoardPoint under = m_renderer.PointFromPixel(px, py);
    const BoardPoint display = BoardToDisplay(under);
    // Staying on the same point skips the legality test, so most mouse moves cost no engine call.
    if (display == m_renderer.hoverPoint)
        return;
    SetHoverPoint(IsHoverPoint(under) ? display : BoardPoint{});
}

void CQueltoView::OnMouseLeave() { SetHoverPoint(BoardPoint{}); }

void CQueltoView::ResetCursor()
{
    // Works the hover out again where the cursor stands, as a move of the mouse would.
    if (!isVisible())
        return;
    const QPoint p = mapFromGlobal(QCursor::pos());
    // Outside the widget, the hover point is left as it is.
    if (rect().contains(p))
        OnMouseMove(p.x(), p.y());
}

namespace {

// A press only remembers its point; the release that follows acts only on that same board point.
void RememberPress(BoardPoint b, int& downX, int& downY)
{
    downX = b.x;
    downY = b.y;
}

bool ReleasedWherePressed(BoardPoint b, int& downX, int& downY)
{
    // The stored press is cleared whatever the answer, so one press gives at most one action. A
    // release off the board never matches.
    const bool same = b.x >= 0 && b.y >= 0 && b.x == downX && b.y == downY;
    downX = downY = -1;
    return same;
}

} // namespace

void CQueltoView::OnLButtonDown(int px, int py)
{
    RememberPress(m_renderer.PointFromPixel(px, py), m_leftDownX, m_leftDownY);
}

void CQueltoView::OnLButtonUp(int px, int py)
{
    const BoardPoint b = m_renderer.PointFromPixel(px, py);
    if (!ReleasedWherePressed(b, m_leftDownX, m_leftDownY) || m_autoReplay)
        return;
    IEngine& engine = *m_doc.Services().engine;
    if (m_doc.m_gameState == GAME_STATE_RUNNING) {
        // Clicks made on the computer's turn or while the resign question is open are dropped.
        if (m_doc.m_computerToMove || m_resignQuestionOpen)
            return;
        // An illegal or occupied point does nothing, in the quiz too (it is no wrong answer).
        if (!engine.IsLegal(b.x, b.y, engine.GetNextColor()))
            return;
        PlayAt(b.x, b.y, -1);
        return;
    }
    switch (m_editMode) {
    case 0:
        // In a stopped game in mode 0, having no record opens the new-game dialog. Otherwise a yes
        // resumes play from the shown position through OnGamePause's toggle.
        if (!HasRecord())
            OnGameNew();
        else if (m_services.messages->Show(LoadString(IDS_RESUME_FROM_HERE), MB_YESNO | MB_ICONQUESTION) == IDYES)
            OnGamePause();
        break;
    case 1:
    case 2:
        if (engine.IsLegal(b.x, b.y, engine.GetNextColor()))
            PlayAt(b.x, b.y, -1);
        break;
    case 3:
    case 4:
    case 5: {
        static constexpr int kSetupColour[] = {2, 1, 0};
        // Modes 3, 4 and 5 index the table by mode - 3, so mode 4 places colour 1 and erase mode
        // places colour 0.
        m_doc.AddSetupStone(b.x, b.y, kSetupColour[m_editMode - 3]);
        RefreshAll();
        break;
    }
    default:
        break;
    }
}

void CQueltoView::OnRButtonDown(int px, int py)
{
    RememberPress(m_renderer.PointFromPixel(px, py), m_rightDownX, m_rightDownY);
}

void CQueltoView::OnRButtonUp(int px, int py)
{
    const BoardPoint b = m_renderer.PointFromPixel(px, py);
    // Deleting by right click works only in modes 1 and 2.
    if (!ReleasedWherePressed(b, m_rightDownX, m_rightDownY) || m_autoReplay || (m_editMode != 1 && m_editMode != 2))
        return;
    // Only a node with no selected child, the end of the shown line, is deleted, so a right click
    // never cuts off later moves.
    if (!m_doc.m_pCurrent || m_doc.m_pCurrent->GetSelectedChild())
        return;
    m_doc.DeleteCurrentNode();
    RefreshAll();
}

void CQueltoView::OnMouseWheel(int delta)
{
    // A turn the other way starts counting afresh.
    if ((delta < 0 && m_wheelRemainder > 0) || (delta > 0 && m_wheelRemainder < 0))
        m_wheelRemainder = 0;
    // For example, -60 then -60 reaches -120, giving one step forward with 0 left. A later +60
    // first resets to 0 and then keeps 60.
    m_wheelRemainder += delta;
    while (m_wheelRemainder <= -kWheelNotch) {
        m_wheelRemainder += kWheelNotch;
        CommandUI ui;
        ui.id = ID_NAV_FORWARD1;
        // The command's enabled state is queried as the menu would, so the wheel never moves
        // forward where Forward is disabled.
        OnUpdateCommand(ui);
        if (ui.enabled)
            OnNavForward();
    }
    while (m_wheelRemainder >= kWheelNotch) {
        m_wheelRemainder -= kWheelNotch;
        StopAutoReplay();
        // A back step happens only outside a running game and only from a node with a parent.
        // Leftover notches are still used up.
        if (m_doc.m_gameState != GAME_STATE_RUNNING && m_doc.m_pCurrent && m_doc.m_pCurrent->m_pParent) {
            m_doc.GoBack();
            RefreshAll();
        }
    }
}
