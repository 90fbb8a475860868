// The board view's file and game commands: records, new and rated games, the game in hand.
#include "QueltoView.h"

#include "BoardPrinter.h"
#include "DocumentHost.h"
#include "Engine.h"
#include "GameCollection.h"
#include "GameCollectionEntry.h"
#include "GameSettings.h"
#include "MessageBox.h"
#include "QueltoDoc.h"

#include <algorithm>

void CQueltoView::OnGameNew()
{
    CGameSettings dialog(*m_services.profile, this);
    if (dialog.DoModal() != IDOK || !m_doc.SaveModified())
        return;
    static constexpr int kSizes[] = {19, 13, 9};
    const int size = kSizes[std::clamp(dialog.m_sizeIndex, 0, 2)];
    const int handicap = dialog.m_handicapIndex >= 2 ? dialog.m_handicapIndex : 0;
    m_doc.OnNewDocument();
    m_doc.NewGame(size, dialog.GetKomi(), handicap);
    m_doc.SetPlayers(dialog.m_blackPlayer == 1 ? PLAYER_COMPUTER : PLAYER_HUMAN,
                     dialog.m_whitePlayer == 1 ? PLAYER_COMPUTER : PLAYER_HUMAN, dialog.m_computerType,
                     dialog.m_levelIndex + 15, dialog.GetMoveSeconds(), dialog.GetBlackName().toStdString(),
                     dialog.GetWhiteName().toStdString());
    const CTimeSettings time = dialog.GetTimeSettings();
    m_doc.m_clockOn = time.on;
    m_doc.m_mainTime = time.mainSeconds;
    m_doc.m_byoyomiPeriod = time.periodSeconds;
    m_doc.m_byoyomiPeriods = time.periods;
    BeginGame(false);
}

void CQueltoView::OnGamePass()
{
    if (m_doc.m_gameState != GAME_STATE_RUNNING || m_doc.m_computerToMove)
        return;
    m_doc.PlayPass(m_doc.Services().engine->GetNextColor());
    RefreshAll();
    if (m_doc.IsTwoPasses() && OnTwoPasses())
        EndGame(0);
}


void CQueltoView::OnFileOpen() {}
void CQueltoView::OnFileGameCollection()
{
    StopAutoReplay();
    CGameCollection dialog(this);
    if (dialog.DoModal() != QDialog::Accepted || dialog.Choice().IsEmpty())
        return;
    IDocumentHost* host = m_doc.Services().host;
    if (host)
        host->BeginWaitCursor();
    const bool loaded = LoadCollectionGame(m_doc, dialog.Choice());
    if (host)
        host->EndWaitCursor();
    if (!loaded)
        return;
    if (m_panes.updatePlayerNames)
        m_panes.updatePlayerNames();
    RefreshAll();
}
void CQueltoView::OnFileManualReplay() {}
int CQueltoView::PrintCoordinateStyle() const { return m_showCoordinates ? m_coordinateStyle : -1; }

void CQueltoView::OnFilePrint() { CBoardPrinter::PrintWithDialog(m_doc, Printer(), PrintCoordinateStyle(), this); }

void CQueltoView::OnFilePrintPreview() { CBoardPrinter::PrintPreview(m_doc, Printer(), PrintCoordinateStyle(), this); }

void CQueltoView::OnFilePrintDirect() { CBoardPrinter::PrintDocument(m_doc, Printer(), PrintCoordinateStyle()); }
void CQueltoView::OnGameRated() {}
void CQueltoView::OnGameUndo() {}
void CQueltoView::OnGameResign() {}
void CQueltoView::OnGameResignAndClose() {}
void CQueltoView::OnGameEstimate() {}
void CQueltoView::OnGameHint() {}
void CQueltoView::OnGamePause() {}
void CQueltoView::OnGameSettings() {}
