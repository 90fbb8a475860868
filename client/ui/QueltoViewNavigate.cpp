// The board view's navigation, editing and display commands.
#include "QueltoView.h"

#include "QueltoDoc.h"

void CQueltoView::OnNavAutoReplay() {}
void CQueltoView::OnNavFirst() {}
void CQueltoView::OnNavBack5() {}
void CQueltoView::OnNavBack() {}
void CQueltoView::OnNavForward() {}
void CQueltoView::OnNavForward5() {}
void CQueltoView::OnNavLast() {}
void CQueltoView::OnNavNextVariation() {}
void CQueltoView::OnNavPrevVariation() {}
void CQueltoView::OnNavPrevBranch() {}
void CQueltoView::OnNavNextBranch() {}
void CQueltoView::OnNavPrevComment() {}
void CQueltoView::OnNavNextComment() {}
void CQueltoView::OnEditAnalyze() { SetEditMode(1); }
void CQueltoView::OnEditAlternate() { SetEditMode(2); }
void CQueltoView::OnEditAddBlack() { SetEditMode(3); }
void CQueltoView::OnEditAddWhite() { SetEditMode(4); }
void CQueltoView::OnEditErase() { SetEditMode(5); }
void CQueltoView::SetEditMode(int mode) { m_editMode = m_editMode == mode ? 0 : mode; PaneRule(); }
void CQueltoView::OnEditDeleteLast() {}
void CQueltoView::OnEditDeleteAll() {}
void CQueltoView::OnViewReverse() {}
void CQueltoView::OnViewTheme(int) {}
void CQueltoView::OnViewCoordinates() {}
void CQueltoView::OnViewMoveNumbers() {}
void CQueltoView::OnViewHotspots() {}
void CQueltoView::OnViewOptions() {}
