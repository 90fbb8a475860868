// The board view's navigation, editing and display commands.
#include "QueltoView.h"

#include "MessageBox.h"
#include "OptionsDialog.h"
#include "QueltoDoc.h"
#include "QueltoNode.h"

namespace {

bool ParentHasBranches(const CQueltoNode* node)
{
    // True when the node is one of at least two children, which is a point where the line
    // branched.
    return node && node->m_pParent && node->m_pParent->m_children.size() > 1;
}

bool HasComment(const CQueltoNode* node) { return node && !node->m_comment.empty(); }

// The steps along the selected line from node to the first node that satisfies stopAt, or to
// the end of the line.
template <class StopAt>
int StepsForwardTo(const CQueltoNode* node, StopAt stopAt)
{
    int steps = 0;
    // The stopping node counts as a step. With no selected child the result is 0, and
    // ForwardWithoutRefresh gets 0 steps.
    for (const CQueltoNode* next = node->GetSelectedChild(); next; next = next->GetSelectedChild()) {
        ++steps;
        if (stopAt(next))
            break;
    }
    return steps;
}

} // namespace

void CQueltoView::OnNavAutoReplay()
{
    if (m_autoReplay)
        StopAutoReplay();
    else
        StartAutoReplay();
}

void CQueltoView::OnNavFirst()
{
    StopAutoReplay();
    if (!CanGoBack())
        return;
    m_doc.GoToStart();
    RefreshAll();
}

void CQueltoView::OnNavBack5()
{
    StopAutoReplay();
    if (!CanGoBack())
        return;
    // This stops early when GoBack fails at the start, so fewer than five steps is not an error.
    for (int i = 0; i < 5 && m_doc.GoBack(); ++i) {
    }
    RefreshAll();
}

void CQueltoView::OnNavBack()
{
    StopAutoReplay();
    if (!CanGoBack())
        return;
    m_doc.GoBack();
    RefreshAll();
}

// Forward by at most maxSteps nodes (-1: to the end of the line); one stone is heard unless the
// node reached is a pass.
void CQueltoView::NavForward(int maxSteps)
{
    StopAutoReplay();
    if (!CanGoForward())
        return;
    // One refresh of the document at the end, not one a node.
    m_doc.ForwardWithoutRefresh(maxSteps);
    // Only the node reached decides the sound, so a pass there stays silent even if stones were
    // passed on the way.
    if (!m_doc.m_pCurrent->IsPass())
        PlayStoneSound();
    RefreshAll();
}

void CQueltoView::OnNavForward() { NavForward(1); }
void CQueltoView::OnNavForward5() { NavForward(5); }
void CQueltoView::OnNavLast() { NavForward(-1); }

void CQueltoView::OnNavNextVariation()
{
    StopAutoReplay();
    // The stone sounds only when the change of variation succeeded, but the board is redrawn
    // either way.
    if (m_doc.NextVariation())
        PlayStoneSound();
    RefreshAll();
}

void CQueltoView::OnNavPrevVariation()
{
    StopAutoReplay();
    if (m_doc.PrevVariation())
        PlayStoneSound();
    RefreshAll();
}

void CQueltoView::OnNavPrevBranch()
{
    StopAutoReplay();
    // This goes back at least one node, then keeps going until the node reached is one of several
    // children or GoBack fails at the start.
    while (m_doc.GoBack() && !ParentHasBranches(m_doc.m_pCurrent)) {
    }
    RefreshAll();
}

void CQueltoView::OnNavNextBranch()
{
    StopAutoReplay();
    // This moves to the first branching node along the selected line, or to the end of the line if
    // there is none.
    m_doc.ForwardWithoutRefresh(StepsForwardTo(m_doc.m_pCurrent, ParentHasBranches));
    RefreshAll();
}

void CQueltoView::OnNavPrevComment()
{
    StopAutoReplay();
    while (m_doc.GoBack() && !HasComment(m_doc.m_pCurrent)) {
    }
    RefreshAll();
}

void CQueltoView::OnNavNextComment()
{
    StopAutoReplay();
    // This is the same walk as for branches, but it stops at the first node with a non-empty
    // comment.
    m_doc.ForwardWithoutRefresh(StepsForwardTo(m_doc.m_pCurrent, HasComment));
    RefreshAll();
}

void CQueltoView::OnEditAnalyze() { SetEditMode(1); }
void CQueltoView::OnEditAlternate() { SetEditMode(2); }
void CQueltoView::OnEditAddBlack() { SetEditMode(3); }
void CQueltoView::OnEditAddWhite() { SetEditMode(4); }
void CQueltoView::OnEditErase() { SetEditMode(5); }

void CQueltoView::SetEditMode(int mode)
{
    // Choosing the mode that is already on switches back to mode 0, the plain board.
    m_editMode = m_editMode == mode ? 0 : mode;
    PaneRule();
}

void CQueltoView::OnEditDeleteLast()
{
    m_doc.DeleteCurrentNode();
    RefreshAll();
}

void CQueltoView::OnEditDeleteAll()
{
    m_doc.DeleteChildren();
    RefreshAll();
}

void CQueltoView::OnViewReverse()
{
    m_reversed = !m_reversed;
    RefreshAll();
}

void CQueltoView::OnViewTheme(int theme)
{
    m_theme = theme;
    WriteOptions();
    RefreshAll();
}

void CQueltoView::OnViewCoordinates()
{
    m_showCoordinates = !m_showCoordinates;
    WriteOptions();
    RefreshAll();
}

void CQueltoView::OnViewMoveNumbers()
{
    m_showMoveNumbers = !m_showMoveNumbers;
    WriteOptions();
    RefreshAll();
}

void CQueltoView::OnViewHotspots()
{
    m_showHotspots = !m_showHotspots;
    WriteOptions();
    // Hotspots are recomputed after the toggle and before the redraw.
    UpdateHotspots();
    RefreshAll();
}

void CQueltoView::OnViewOptions()
{
    StopAutoReplay();
    COptionsDialog dialog(Audio(), m_services.waveFolder, this);
    // The dialog holds the flags as 0 or 1 ints, which are turned back into bools below.
    // Cancelling changes nothing and writes no options.
    dialog.m_showCoordinates = m_showCoordinates ? 1 : 0;
    dialog.m_coordinateStyle = m_coordinateStyle;
    dialog.m_replaySpeed = m_replaySpeed;
    dialog.m_stoneSoundOn = m_stoneSoundOn ? 1 : 0;
    dialog.m_stoneSound = m_stoneSound;
    dialog.m_voiceOn = m_voiceOn ? 1 : 0;
    dialog.m_voice = m_voice;
    dialog.m_readoutOn = m_readoutOn ? 1 : 0;
    dialog.m_readoutVoice = m_readoutVoice;
    if (dialog.DoModal() != IDOK)
        return;
    m_showCoordinates = dialog.m_showCoordinates != 0;
    m_coordinateStyle = dialog.m_coordinateStyle;
    m_replaySpeed = dialog.m_replaySpeed;
    m_stoneSoundOn = dialog.m_stoneSoundOn != 0;
    m_stoneSound = dialog.m_stoneSound;
    m_voiceOn = dialog.m_voiceOn != 0;
    m_voice = dialog.m_voice;
    m_readoutOn = dialog.m_readoutOn != 0;
    m_readoutVoice = dialog.m_readoutVoice;
    WriteOptions();
    RefreshAll();
}
