// The board view's file and game commands: records, new and rated games, the game in hand.
#include "QueltoView.h"

#include "BoardPrinter.h"
#include "DocumentHost.h"
#include "Engine.h"
#include "GameCollection.h"
#include "GameCollectionEntry.h"
#include "GameSettings.h"
#include "ManualReplay.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RatedGame.h"
#include "RatedGameInit.h"
#include "RecordFileDialog.h"
#include "Strength.h"
#include "StringTable.h"

#include <algorithm>

namespace {

constexpr int IDS_YOU = 1112;
constexpr int IDS_ESTIMATE = 1208;
constexpr int IDS_OPEN = 61440;

// Dialog level index 0 is level 15: ApplyPlayerSettings adds this value and
// LoadChoicesFromDocument subtracts it, so the two functions undo each other.
constexpr int kFirstLevel = 15;
// This is the rank list's preselected entry when a rated game first needs a starting rank.
constexpr int kStartingRankChoice = 5;
constexpr int kRatedBoardSize = 19;
// Komi for an even rated game only. Any handicap, including 1, plays with no komi.
constexpr float kRatedKomi = 6.5f;

// Players, strength and the human side's clock as the game-settings dialog chose them; a new game
// and a change of settings take them alike.
void ApplyPlayerSettings(CQueltoDoc& doc, const CGameSettings& dialog)
{
    // Player choice 1 means computer and anything else means human. The level is the dialog index
    // shifted by kFirstLevel, so index 3 gives level 18.
    doc.SetPlayers(dialog.m_blackPlayer == 1 ? PLAYER_COMPUTER : PLAYER_HUMAN,
                   dialog.m_whitePlayer == 1 ? PLAYER_COMPUTER : PLAYER_HUMAN, dialog.m_computerType,
                   dialog.m_levelIndex + kFirstLevel, dialog.GetMoveSeconds(), dialog.GetBlackName().toStdString(),
                   dialog.GetWhiteName().toStdString());
    // The four clock fields are copied one to one into the header, so LoadChoicesFromDocument can
    // hand them back unchanged.
    const CTimeSettings time = dialog.GetTimeSettings();
    doc.m_header.m_clockOn = time.on;
    doc.m_header.m_mainTime = time.mainSeconds;
    doc.m_header.m_byoyomiPeriod = time.periodSeconds;
    doc.m_header.m_byoyomiPeriods = time.periods;
}

// The dialog's choices for the game in hand; size and handicap are shown, not changed.
void LoadChoicesFromDocument(CGameSettings& dialog, const CQueltoDoc& doc)
{
    // This maps back into OnGameNew's size table {19, 13, 9}. A 13-line board gives index 1, a
    // 9-line board gives 2, and 19 or any other size falls to 0.
    dialog.m_sizeIndex = doc.m_header.m_boardSize == 9 ? 2 : doc.m_header.m_boardSize == 13 ? 1 : 0;
    // The handicap is clamped into the list's range of 0 to 9, so a record with a larger handicap
    // shows as 9.
    dialog.m_handicapIndex = std::clamp(doc.m_header.m_handicap, 0, 9);
    dialog.SetKomi(doc.m_header.m_komi);
    const bool blackComputer = doc.m_blackKind == PLAYER_COMPUTER;
    const bool whiteComputer = doc.m_whiteKind == PLAYER_COMPUTER;
    dialog.m_blackPlayer = blackComputer ? 1 : 0;
    dialog.m_whitePlayer = whiteComputer ? 1 : 0;
    // A computer side's name is the document's own making; the field keeps the dialog's default.
    if (!blackComputer)
        dialog.m_blackName = QString::fromStdString(doc.m_header.m_blackName);
    if (!whiteComputer)
        dialog.m_whiteName = QString::fromStdString(doc.m_header.m_whiteName);
    CTimeSettings time;
    time.on = doc.m_header.m_clockOn;
    time.mainSeconds = doc.m_header.m_mainTime;
    time.periodSeconds = doc.m_header.m_byoyomiPeriod;
    time.periods = doc.m_header.m_byoyomiPeriods;
    dialog.SetTimeSettings(time);
    // With two human players there is no strength or move time to load, so those fields keep the
    // dialog's defaults.
    if (!blackComputer && !whiteComputer)
        return;
    dialog.m_computerType = doc.m_header.m_timeMode;
    // Time mode 1 is described by seconds per move instead of a level, so the level index stays
    // untouched.
    if (doc.m_header.m_timeMode == 1) {
        dialog.SetMoveSeconds(doc.m_header.m_secondsPerMove);
        return;
    }
    // A computer on white supplies the rank, otherwise black does. Only one rank is read because
    // SetPlayers takes a single level for the computer.
    const std::string& rank = whiteComputer ? doc.m_header.m_whiteRank : doc.m_header.m_blackRank;
    // Rank text shorter than two characters counts as level 15, and any level is raised to at
    // least 1. For example, level 20 gives choice 5.
    const int level = std::max(1, rank.size() < 2 ? kFirstLevel : LevelFromRankText(rank));
    const int choice = level - kFirstLevel;
    // Only choices 0 to 11 exist. A level below 15 or above 26 falls back to the first choice, so
    // level 10 gives -5 and becomes 0.
    dialog.m_levelIndex = choice >= 0 && choice <= 11 ? choice : 0;
}

} // namespace

// ---- Files ----

void CQueltoView::OnFileOpen()
{
    StopAutoReplay();
    IRecordFileDialog* files = m_doc.Services().fileDialog;
    if (!files)
        return;
    int filterIndex = 0;
    std::string path;
    // If the user cancels the prompt, nothing changes. The chosen file must exist.
    if (!files->PromptRecordFileName(filterIndex, path, IDS_OPEN, OFN_FILEMUSTEXIST, true))
        return;
    // When the application supplies an opener, the path is handed over as is. This view then
    // neither asks to save nor reads the file itself.
    if (m_services.openDocument) {
        // The application shows the opened record through the view's update.
        m_services.openDocument(QString::fromStdString(path));
        return;
    }
    // If SaveModified returns false, the open is abandoned before the file is read.
    if (!m_doc.SaveModified())
        return;
    // A file that is no record leaves the record as it was, changes the user chose not to save
    // included; one refused once the reader had emptied the document leaves a new record.
    const bool wasModified = m_doc.IsModified();
    // Clearing the flag first means that IsModified after the read tells whether the reader itself
    // changed the document.
    m_doc.SetModifiedFlag(false);
    if (m_doc.OnOpenDocument(path))
        m_doc.SetPathName(path);
    else if (m_doc.IsModified())
        m_doc.OnNewDocument();
    else
        m_doc.SetModifiedFlag(wasModified);
    OnUpdate();
}

void CQueltoView::OnFileGameCollection()
{
    StopAutoReplay();
    CGameCollection dialog(this);
    // Because of the short-circuit order, the save question is asked only after a game has been
    // chosen. Declining it leaves everything as it was.
    if (dialog.DoModal() != QDialog::Accepted || dialog.Choice().IsEmpty() || !m_doc.SaveModified())
        return;
    IDocumentHost* host = m_doc.Services().host;
    // The wait cursor covers the load alone and is shown only when a host exists.
    if (host)
        host->BeginWaitCursor();
    const bool loaded = LoadCollectionGame(m_doc, dialog.Choice());
    if (host)
        host->EndWaitCursor();
    // After a failed load, the names and the board are left as they were, without a refresh.
    if (!loaded)
        return;
    if (m_panes.updatePlayerNames)
        m_panes.updatePlayerNames();
    RefreshAll();
}

void CQueltoView::OnFileManualReplay()
{
    StopAutoReplay();
    CManualReplay dialog(*m_services.profile, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Colour type 0 gives the user both sides, 1 gives only black, and 2 gives only white.
    const bool userBlack = dialog.m_colorType == 0 || dialog.m_colorType == 1;
    const bool userWhite = dialog.m_colorType == 0 || dialog.m_colorType == 2;
    m_editMode = 0;
    PaneRule();
    m_doc.StartReplayQuiz(userBlack, userWhite, dialog.HintMoves());
    RefreshAll();
    // The quiz counters are reset only after the quiz has started and been drawn.
    m_quizAnswered = 0;
    m_quizFirstTry = 0;
    m_quizMissed = false;
}

// A value of -1 tells the printer to print no coordinates. Otherwise the view's chosen style is
// used.
int CQueltoView::PrintCoordinateStyle() const { return m_showCoordinates ? m_coordinateStyle : -1; }

void CQueltoView::OnFilePrint() { CBoardPrinter::PrintWithDialog(m_doc, Printer(), PrintCoordinateStyle(), this); }

void CQueltoView::OnFilePrintPreview() { CBoardPrinter::PrintPreview(m_doc, Printer(), PrintCoordinateStyle(), this); }

void CQueltoView::OnFilePrintDirect() { CBoardPrinter::PrintDocument(m_doc, Printer(), PrintCoordinateStyle()); }

// ---- New games ----

void CQueltoView::OnGameNew()
{
    StopAutoReplay();
    CGameSettings dialog(*m_services.profile, this);
    if (dialog.DoModal() != IDOK || !m_doc.SaveModified())
        return;
    static constexpr int kSizes[] = {19, 13, 9};
    // The index is clamped to the three-entry table, so an out-of-range index gives 19 or 9
    // instead of reading outside the table.
    const int size = kSizes[std::clamp(dialog.m_sizeIndex, 0, 2)];
    // Handicap indexes 0 and 1 both place no stones. From 2 upwards, the index is the stone count.
    const int handicap = dialog.m_handicapIndex >= 2 ? dialog.m_handicapIndex : 0;
    m_doc.OnNewDocument();
    m_doc.NewGame(size, dialog.GetKomi(), handicap);
    ApplyPlayerSettings(m_doc, dialog);
    BeginGame(false);
}

void CQueltoView::OnGameRated()
{
    StopAutoReplay();
    for (;;) {
        // While there is no rating (below 1), the user picks a starting rank, which is saved
        // before the rated dialog opens. Cancelling ends the command.
        while (m_rating.rating < 1) {
            CRatedGameInit init(this);
            init.m_rankIndex = kStartingRankChoice;
            if (init.DoModal() != IDOK)
                return;
            m_rating.StartAtRank(init.m_rankIndex);
            m_rating.Save();
        }
        // The record is prepared before the dialog reads it, and prepared again on each pass after
        // a reset.
        m_rating.PrepareGame();
        CRatedGame dialog(m_rating, *m_services.messages, this);
        const int result = dialog.DoModal();
        if (result == CRatedGame::kPlay)
            break;
        if (result == CRatedGame::kCancel)
            return;
        // A reset saves the cleared record and loops, so the starting-rank question returns if the
        // rating is now below 1.
        if (result == CRatedGame::kReset) {
            m_rating.Reset();
            m_rating.Save();
        }
    }
    // The save question comes only after the user chose to play, and declining it leaves the
    // record as it was.
    if (!m_doc.SaveModified())
        return;
    const int handicap = m_rating.handicap;
    m_doc.OnNewDocument();
    // Even games get 6.5 komi and any handicap gets none. For example, handicap 1 gives a 0-komi
    // game with no handicap stones.
    m_doc.NewGame(kRatedBoardSize, handicap == 0 ? kRatedKomi : 0.0f, handicap >= 2 ? handicap : 0);
    // Both names are the user's; the document names the computer's side itself.
    const std::string you = LoadString(IDS_YOU);
    // userColor 2 makes the user black and 1 makes the user white. The other side is the computer
    // at the record's level, with type 0 and no seconds per move.
    m_doc.SetPlayers(m_rating.userColor == 2 ? PLAYER_HUMAN : PLAYER_COMPUTER,
                     m_rating.userColor == 1 ? PLAYER_HUMAN : PLAYER_COMPUTER, 0, m_rating.comLevel, 0, you, you);
    BeginGame(true);
}

// ---- The game in hand ----

void CQueltoView::OnGamePass()
{
    // Also reached from the analysis pane: never on the computer's turn.
    if (m_doc.m_gameState == GAME_STATE_RUNNING && m_doc.m_computerToMove)
        return;
    // The pass is made for whichever colour the engine says moves next.
    m_doc.PlayPass(m_doc.Services().engine->GetNextColor());
    RefreshAll();
    // Two passes in a row end the game only when OnTwoPasses agrees. The passing end uses
    // EndGame(0), while resigning below uses EndGame(1).
    if (m_doc.IsTwoPasses() && OnTwoPasses())
        EndGame(0);
}

void CQueltoView::OnGameUndo()
{
    m_doc.TakeBack();
    RefreshAll();
}

void CQueltoView::OnGameResign() { EndGame(1); }

void CQueltoView::OnGameResignAndClose()
{
    EndGame(1);
    // Closing is left to the application and is skipped when it gives no hook; the resignation
    // stands either way.
    if (m_services.closeMainWindow)
        m_services.closeMainWindow();
}

void CQueltoView::OnGameEstimate()
{
    // Territory is marked before the score text is read and stays visible while the message box is
    // open. Afterwards the flag is cleared and the board is redrawn without it.
    ShowTerritory();
    m_services.messages->Show(LoadString(IDS_ESTIMATE) + m_doc.GetScoreText(), MB_OK | MB_ICONINFORMATION);
    m_doc.m_territoryShown = false;
    RefreshAll();
}

void CQueltoView::OnGameHint() { m_doc.StartHint(); }

void CQueltoView::OnGamePause()
{
    StopAutoReplay();
    // The board's click reaches this directly: nothing to resume without a record.
    if (m_doc.m_gameState == GAME_STATE_NONE)
        return;
    m_editMode = 0;
    PaneRule();
    // This toggles the game between running and stopped.
    m_doc.SetGameRunning(m_doc.m_gameState != GAME_STATE_RUNNING);
    RefreshAll();
    // Resuming in a position that already ends with two passes ends the game at once.
    if (m_doc.m_gameState == GAME_STATE_RUNNING && m_doc.IsTwoPasses())
        EndGame(0);
}

void CQueltoView::OnGameSettings()
{
    StopAutoReplay();
    CGameSettings dialog(*m_services.profile, this);
    dialog.m_changeSettings = true;
    // The choices are loaded after the dialog is built, so the document's values replace the
    // dialog's defaults.
    LoadChoicesFromDocument(dialog, m_doc);
    if (dialog.DoModal() != IDOK)
        return;
    const float komi = dialog.GetKomi();
    // Komi is stored in the header and also handed to the engine, so the two agree.
    m_doc.m_header.m_komi = komi;
    m_doc.Services().engine->SetKomi(komi);
    ApplyPlayerSettings(m_doc, dialog);
    // Outside a running game, only the stored settings change.
    if (m_doc.m_gameState == GAME_STATE_RUNNING) {
        // The turn starts afresh under the new settings.
        m_doc.m_clockRunning = false;
        if (m_doc.m_analysisThinking)
            m_doc.Stop();
        m_doc.UpdateClocks();
        // This runs after the clocks are updated, so a computer that is now on move starts under
        // the new settings.
        m_doc.StartComputerTurn();
    }
    if (m_panes.updatePlayerNames)
        m_panes.updatePlayerNames();
    RefreshAll();
}
