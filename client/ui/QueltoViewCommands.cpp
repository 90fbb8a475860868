// The board view's commands: which it handles, and the rule that enables each, applied alike to
// menus, toolbar buttons, shortcuts and commands the program posts to itself.
#include "QueltoView.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "MainFrame.h"
#include "QueltoDoc.h"
#include "QueltoNode.h"

#include <QPrinter>

// R mark: true once the document holds any record, in every game state but none.
bool CQueltoView::HasRecord() const { return m_doc.m_gameState != GAME_STATE_NONE; }

// A running game blocks going back even when the current node has a parent; a null current node
// also gives false.
bool CQueltoView::CanGoBack() const
{
    return m_doc.m_gameState != GAME_STATE_RUNNING && m_doc.m_pCurrent && m_doc.m_pCurrent->m_pParent;
}

// Like CanGoBack, but true only when the current node has a selected child to move to, and never
// while a game runs.
bool CQueltoView::CanGoForward() const
{
    return m_doc.m_gameState != GAME_STATE_RUNNING && m_doc.m_pCurrent && m_doc.m_pCurrent->GetSelectedChild();
}

bool CQueltoView::HumanToMove() const { return m_doc.m_gameState == GAME_STATE_RUNNING && !m_doc.m_computerToMove; }

bool CQueltoView::AtTwoPasses() const { return m_doc.IsTwoPasses(); }

// True when the current node has at least one sibling; the root, which has no parent, and a null
// current node give false.
bool CQueltoView::HasVariations() const
{
    const CQueltoNode* parent = m_doc.m_pCurrent ? m_doc.m_pCurrent->m_pParent : nullptr;
    return parent && parent->m_children.size() >= 2;
}

// An injected printer wins on every call; otherwise one high-resolution A4 printer is made on the
// first call and kept for the view's life, so print, preview and page setup share its settings.
QPrinter& CQueltoView::Printer()
{
    if (m_services.printer)
        return m_services.printer();
    if (!m_ownPrinter) {
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_ownPrinter->setPageSize(QPageSize(QPageSize::A4));
    }
    return *m_ownPrinter;
}

// All marks are computed once per call. N: not a rated game; A: no automatic replay; P: no game
// running; Q: not in quiz mode. Ids with no case here come out disabled.
void CQueltoView::OnUpdateCommand(CommandUI& ui) const
{
    const bool R = HasRecord();
    const bool N = !m_doc.m_ratedGame;
    const bool A = !m_autoReplay;
    const bool P = m_doc.m_gameState != GAME_STATE_RUNNING;
    const bool Q = !m_doc.m_quizMode;
    const bool H = HumanToMove();
    const bool back = CanGoBack();
    const bool fwd = CanGoForward();
    const bool computerToMoveInGame = m_doc.m_gameState == GAME_STATE_RUNNING && m_doc.m_computerToMove;
    const CQueltoNode* current = m_doc.m_pCurrent;
    const int id = ui.id;
    switch (id) {
    case ID_FILE_OPEN: ui.Enable(N); break;
    case ID_FILE_SAVE: case ID_FILE_SAVE_AS: ui.Enable(R && N && A); break;
    case ID_GAME_COLLECTION: ui.Enable(N); break;
    case ID_MANUAL_REPLAY: ui.Enable(R && N && A); break;
    case ID_FILE_PRINT: ui.Enable(R && N && A); break;
    // Always enabled, whatever the game state.
    case ID_FILE_PRINT_DIRECT: ui.Enable(true); break;
    case ID_FILE_PRINT_PREVIEW: ui.Enable(R && N && A); break;
    case ID_FILE_PRINT_SETUP: ui.Enable(R && N && A); break;
    case ID_GAME_NEW: ui.Enable(N); break;
    case ID_GAME_NEW_LEVEL: ui.Enable(N); break;
    // Pass works either on the human's turn outside a quiz, or in edit modes 1 and 2 unless the
    // current node and its parent are already both passes.
    case ID_GAME_PASS: ui.Enable((H && Q) || ((m_editMode == 1 || m_editMode == 2) && !AtTwoPasses())); break;
    case ID_GAME_UNDO: ui.Enable(N && Q && m_doc.HasHumanMove()); break;
    case ID_GAME_RESIGN: ui.Enable(H && Q); break;
    case ID_GAME_RESIGN_AND_CLOSE: ui.Enable(H && Q); break;
    case ID_GAME_ESTIMATE: ui.Enable(R && N && Q && A && !computerToMoveInGame); break;
    case ID_GAME_HINT: ui.Enable(H && N && Q && !AtTwoPasses()); break;
    // Checked while the game state is record, which is how a paused game shows.
    case ID_GAME_PAUSE: ui.Enable(R && N); ui.SetCheck(m_doc.m_gameState == GAME_STATE_RECORD); break;
    case ID_GAME_SETTINGS: ui.Enable(R && N); break;
    // Enabled only with somewhere to go forward; the check needs a record too, so a set
    // m_autoReplay with no record shows unchecked.
    case ID_NAV_AUTO_REPLAY: ui.Enable(fwd); ui.SetCheck(m_autoReplay && R); break;
    case ID_NAV_START: case ID_NAV_BACK5: case ID_NAV_BACK1: ui.Enable(back); break;
    case ID_NAV_FORWARD1: case ID_NAV_FORWARD5: case ID_NAV_END: ui.Enable(fwd); break;
    case ID_NAV_NEXT_VARIATION: case ID_NAV_PREV_VARIATION: ui.Enable(P && HasVariations()); break;
    case ID_NAV_PREV_BRANCH: case ID_NAV_PREV_COMMENT: ui.Enable(back); break;
    case ID_NAV_NEXT_BRANCH: case ID_NAV_NEXT_COMMENT: ui.Enable(fwd); break;
    case ID_EDIT_ANALYSE: case ID_EDIT_ALTERNATE: case ID_EDIT_ADD_BLACK: case ID_EDIT_ADD_WHITE:
    // The radio mark maps ids onto modes by offset: ID_EDIT_ADD_BLACK, two past ID_EDIT_ANALYSE,
    // is marked when m_editMode is 3. Mode 0 marks none of the five.
    case ID_EDIT_ERASE: ui.Enable(A && P); ui.SetRadio(m_editMode == id - ID_EDIT_ANALYSE + 1); break;
    // The root has no parent, so it can never be deleted this way.
    case ID_EDIT_DELETE_LAST: ui.Enable(A && P && current && current->m_pParent); break;
    // Needs a selected child below the current node, since that line is what gets deleted.
    case ID_EDIT_DELETE_ALL: ui.Enable(A && P && current && current->GetSelectedChild()); break;
    case ID_VIEW_REVERSE: ui.Enable(true); ui.SetCheck(m_reversed); break;
    case ID_VIEW_BOARD_STANDARD: case ID_VIEW_BOARD_WOOD: case ID_VIEW_BOARD_MARBLE:
    // Theme index is the offset from ID_VIEW_BOARD_STANDARD: standard 0 through crystal 3.
    case ID_VIEW_BOARD_CRYSTAL: ui.Enable(true); ui.SetRadio(m_theme == id - ID_VIEW_BOARD_STANDARD); break;
    case ID_VIEW_COORDINATES: ui.Enable(true); ui.SetCheck(m_showCoordinates); break;
    case ID_VIEW_MOVE_NUMBERS: ui.Enable(true); ui.SetCheck(m_showMoveNumbers); break;
    case ID_VIEW_HOTSPOTS: ui.Enable(true); ui.SetCheck(m_showHotspots); break;
    case ID_VIEW_OPTIONS: ui.Enable(true); break;
    default:
        // The frame sets the recent-file items first, then a rated game forces them off; with no
        // frame they stay as the router gave them unless the game is rated.
        if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
            // The recent files keep the frame's rule, except in a rated game.
            if (m_services.frame)
                m_services.frame->UpdateRecentFiles(ui);
            if (!N)
                ui.Enable(false);
            break;
        }
        // Any other id routed here is disabled.
        ui.Enable(false);
        break;
    }
}

// No rule is checked again here; the router is trusted to pass only enabled commands. Save,
// save-as, print setup and the recent files fall to the default and do nothing, since the
// application runs them.
void CQueltoView::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_OPEN: OnFileOpen(); break;
    case ID_GAME_COLLECTION: OnFileGameCollection(); break;
    case ID_MANUAL_REPLAY: OnFileManualReplay(); break;
    case ID_FILE_PRINT: OnFilePrint(); break;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
    case ID_FILE_PRINT_DIRECT: OnFilePrintDirect(); break;
    case ID_GAME_NEW: OnGameNew(); break;
    case ID_GAME_NEW_LEVEL: OnGameRated(); break;
    case ID_GAME_PASS: OnGamePass(); break;
    case ID_GAME_UNDO: OnGameUndo(); break;
    case ID_GAME_RESIGN: OnGameResign(); break;
    case ID_GAME_RESIGN_AND_CLOSE: OnGameResignAndClose(); break;
    case ID_GAME_ESTIMATE: OnGameEstimate(); break;
    case ID_GAME_HINT: OnGameHint(); break;
    case ID_GAME_PAUSE: OnGamePause(); break;
    case ID_GAME_SETTINGS: OnGameSettings(); break;
    case ID_NAV_AUTO_REPLAY: OnNavAutoReplay(); break;
    case ID_NAV_START: OnNavFirst(); break;
    case ID_NAV_BACK5: OnNavBack5(); break;
    case ID_NAV_BACK1: OnNavBack(); break;
    case ID_NAV_FORWARD1: OnNavForward(); break;
    case ID_NAV_FORWARD5: OnNavForward5(); break;
    case ID_NAV_END: OnNavLast(); break;
    case ID_NAV_NEXT_VARIATION: OnNavNextVariation(); break;
    case ID_NAV_PREV_VARIATION: OnNavPrevVariation(); break;
    case ID_NAV_PREV_BRANCH: OnNavPrevBranch(); break;
    case ID_NAV_NEXT_BRANCH: OnNavNextBranch(); break;
    case ID_NAV_PREV_COMMENT: OnNavPrevComment(); break;
    case ID_NAV_NEXT_COMMENT: OnNavNextComment(); break;
    case ID_EDIT_ANALYSE: OnEditAnalyze(); break;
    case ID_EDIT_ALTERNATE: OnEditAlternate(); break;
    case ID_EDIT_ADD_BLACK: OnEditAddBlack(); break;
    case ID_EDIT_ADD_WHITE: OnEditAddWhite(); break;
    case ID_EDIT_ERASE: OnEditErase(); break;
    case ID_EDIT_DELETE_LAST: OnEditDeleteLast(); break;
    case ID_EDIT_DELETE_ALL: OnEditDeleteAll(); break;
    case ID_VIEW_REVERSE: OnViewReverse(); break;
    case ID_VIEW_BOARD_STANDARD: case ID_VIEW_BOARD_WOOD: case ID_VIEW_BOARD_MARBLE:
    // The same offset as in OnUpdateCommand turns the command into a theme index from 0 to 3.
    case ID_VIEW_BOARD_CRYSTAL: OnViewTheme(id - ID_VIEW_BOARD_STANDARD); break;
    case ID_VIEW_COORDINATES: OnViewCoordinates(); break;
    case ID_VIEW_MOVE_NUMBERS: OnViewMoveNumbers(); break;
    case ID_VIEW_HOTSPOTS: OnViewHotspots(); break;
    case ID_VIEW_OPTIONS: OnViewOptions(); break;
    default: break;
    }
}

// Both lambdas capture this, so the router must not call them once the view is gone.
void CQueltoView::RegisterCommands(CommandRouter& router)
{
    auto handle = [this](int id) { OnCommand(id); };
    auto rule = [this](CommandUI& ui) { OnUpdateCommand(ui); };
    // Handled here.
    static constexpr int kHandled[][2] = {
        {ID_FILE_OPEN, ID_FILE_OPEN},
        {ID_GAME_COLLECTION, ID_MANUAL_REPLAY},
        {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW},
        {ID_GAME_NEW, ID_GAME_NEW_LEVEL},
        {ID_GAME_PASS, ID_GAME_HINT},
        {ID_GAME_PAUSE, ID_GAME_PAUSE},
        {ID_GAME_SETTINGS, ID_GAME_SETTINGS},
        {ID_GAME_RESIGN_AND_CLOSE, ID_GAME_RESIGN_AND_CLOSE},
        {ID_NAV_AUTO_REPLAY, ID_NAV_AUTO_REPLAY},
        {ID_NAV_START, ID_NAV_END},
        {ID_NAV_NEXT_VARIATION, ID_NAV_NEXT_COMMENT},
        {ID_EDIT_ANALYSE, ID_EDIT_ERASE},
        {ID_EDIT_DELETE_LAST, ID_EDIT_DELETE_ALL},
        {ID_VIEW_REVERSE, ID_VIEW_REVERSE},
        {ID_VIEW_BOARD_STANDARD, ID_VIEW_BOARD_CRYSTAL},
        {ID_VIEW_COORDINATES, ID_VIEW_HOTSPOTS},
        {ID_VIEW_OPTIONS, ID_VIEW_OPTIONS},
    };
    // Each pair is an inclusive range, a lone command written as {id, id}; every id in it reaches
    // OnCommand and OnUpdateCommand.
    for (const auto& range : kHandled)
        router.AddHandler(range[0], range[1], ROUTE_VIEW, handle, rule);
    // Handled by the application; the rule is the view's.
    router.AddUpdater(ID_FILE_SAVE, ID_FILE_SAVE_AS, ROUTE_VIEW, rule);
    // The view gives only the rule; the command itself runs in the application.
    router.AddUpdater(ID_FILE_PRINT_SETUP, ID_FILE_PRINT_SETUP, ROUTE_VIEW, rule);
    // The recent-file range reaches the default branch of OnUpdateCommand, which defers to the
    // frame.
    router.AddUpdater(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, ROUTE_VIEW, rule);
}
