// The board view's command rules in the running program: every command's enabled state and its
// check or radio mark across a grid of document states, and a disabled command dropped whichever
// way it arrives.
#include "AppFixture.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "CommentPane.h"
#include "DocManager.h"
#include "QueltoDoc.h"
#include "QueltoNode.h"
#include "QueltoView.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class CommandRules : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
        ASSERT_TRUE(started);
        view = qobject_cast<CQueltoView*>(app->View());
        ASSERT_NE(view, nullptr);
    }

    CommandRouter& Router() { return Frame().Router(); }
    CQueltoDoc& Doc() { return *app->Document(); }

    // A 9x9 record: Black and White have played one stone each; the current node is the root.
    void TwoMoves()
    {
        Doc().NewGame(9, 6.5f, 0);
        ASSERT_TRUE(Doc().PlayMove(2, 2, 2, -1));
        ASSERT_TRUE(Doc().PlayMove(6, 6, 1, -1));
        Doc().GoToStart();
    }

    // A game in progress: Black (a person) has played, and it is Black's turn again or the computer's.
    void Running(bool computerToMove)
    {
        TwoMoves();
        Doc().GoForward();
        Doc().GoForward();
        Doc().m_blackKind = PLAYER_HUMAN;
        Doc().m_whiteKind = PLAYER_COMPUTER;
        Doc().m_gameState = GAME_STATE_RUNNING;
        Doc().m_computerToMove = computerToMove;
    }

    CQueltoView* view = nullptr;
};

// The columns of the grid: how each state is reached from an empty document.
struct DocState {
    const char* name;
    std::function<void()> setUp;
};

// One row: a command and, per state, whether it is enabled ('1'), and where it has a mark, whether
// the mark is on ('1') or off ('0'); "-" for a command without a mark.
struct RuleRow {
    int id;
    const char* enabled;
    const char* marked;
};

TEST_F(CommandRules, EveryCommandAgainstTheDocumentStates)
{
    CQueltoDoc& d = Doc();
    CQueltoView& v = *view;
    const std::vector<DocState> states = {
        {"no record", [] {}},
        {"record at the root", [&] { TwoMoves(); }},
        {"record in the middle", [&] { TwoMoves(); d.GoForward(); }},
        {"record at its end", [&] { TwoMoves(); d.GoForward(); d.GoForward(); }},
        {"game, the person to move", [&] { Running(false); }},
        {"game, the computer to move", [&] { Running(true); }},
        {"rated game, the person to move", [&] { Running(false); d.m_ratedGame = true; }},
        {"replay quiz", [&] { Running(false); d.m_whiteKind = PLAYER_HUMAN; d.GoBack(); d.m_quizMode = true; }},
        {"automatic replay", [&] { TwoMoves(); d.GoForward(); v.m_autoReplay = true; }},
        {"analysing after two passes", [&] { TwoMoves(); d.GoForward(); d.PlayPass(1); d.PlayPass(2); v.m_editMode = 1; }},
        {"on a variation", [&] { TwoMoves(); d.PlayMove(4, 4, 2, -1); }},
        {"alternate stones at the end", [&] { TwoMoves(); d.GoForward(); d.GoForward(); v.m_editMode = 2; }},
    };

    // States:                                   0 no record .. 11 alternate stones at the end
    const RuleRow rows[] = {
        {ID_FILE_OPEN,              "111111011111", "-"},
        {ID_FILE_SAVE,              "011111010111", "-"},
        {ID_FILE_SAVE_AS,           "011111010111", "-"},
        {ID_GAME_COLLECTION,        "111111011111", "-"},
        {ID_MANUAL_REPLAY,          "011111010111", "-"},
        {ID_FILE_PRINT,             "011111010111", "-"},
        {ID_FILE_PRINT_DIRECT,      "111111111111", "-"},
        {ID_FILE_PRINT_PREVIEW,     "011111010111", "-"},
        {ID_FILE_PRINT_SETUP,       "011111010111", "-"},
        {ID_APP_EXIT,               "111111111111", "-"},
        {ID_GAME_NEW,               "111111011111", "-"},
        {ID_GAME_NEW_LEVEL,         "111111011111", "-"},
        {ID_GAME_PASS,              "000010100001", "-"},
        {ID_GAME_UNDO,              "000011000000", "-"},
        {ID_GAME_RESIGN,            "000010100000", "-"},
        {ID_GAME_RESIGN_AND_CLOSE,  "000010100000", "-"},
        {ID_GAME_ESTIMATE,          "011110000111", "-"},
        {ID_GAME_HINT,              "000010000000", "-"},
        {ID_GAME_PAUSE,             "011111011111", "011100001111"},
        {ID_GAME_SETTINGS,          "011111011111", "-"},
        {ID_NAV_AUTO_REPLAY,        "011000001000", "000000001000"},
        {ID_NAV_START,              "001100001111", "-"},
        {ID_NAV_BACK5,              "001100001111", "-"},
        {ID_NAV_BACK1,              "001100001111", "-"},
        {ID_NAV_FORWARD1,           "011000001000", "-"},
        {ID_NAV_FORWARD5,           "011000001000", "-"},
        {ID_NAV_END,                "011000001000", "-"},
        {ID_NAV_NEXT_VARIATION,     "000000000010", "-"},
        {ID_NAV_PREV_VARIATION,     "000000000010", "-"},
        {ID_NAV_PREV_BRANCH,        "001100001111", "-"},
        {ID_NAV_NEXT_BRANCH,        "011000001000", "-"},
        {ID_NAV_PREV_COMMENT,       "001100001111", "-"},
        {ID_NAV_NEXT_COMMENT,       "011000001000", "-"},
        {ID_EDIT_ANALYSE,           "111100000111", "000000000100"},
        {ID_EDIT_ALTERNATE,         "111100000111", "000000000001"},
        {ID_EDIT_ADD_BLACK,         "111100000111", "000000000000"},
        {ID_EDIT_ADD_WHITE,         "111100000111", "000000000000"},
        {ID_EDIT_ERASE,             "111100000111", "000000000000"},
        {ID_EDIT_DELETE_LAST,       "001100000111", "-"},
        {ID_EDIT_DELETE_ALL,        "011000000000", "-"},
        {ID_VIEW_REVERSE,           "111111111111", "000000000000"},
        {ID_VIEW_BOARD_STANDARD,    "111111111111", "111111111111"},
        {ID_VIEW_BOARD_WOOD,        "111111111111", "000000000000"},
        {ID_VIEW_BOARD_MARBLE,      "111111111111", "000000000000"},
        {ID_VIEW_BOARD_CRYSTAL,     "111111111111", "000000000000"},
        {ID_VIEW_COORDINATES,       "111111111111", "111111111111"},
        {ID_VIEW_MOVE_NUMBERS,      "111111111111", "000000000000"},
        {ID_VIEW_HOTSPOTS,          "111111111111", "000000000000"},
        {ID_VIEW_OPTIONS,           "111111111111", "-"},
    };

    // The grid reads the options the fresh profile gives: standard board, coordinates shown.
    ASSERT_EQ(view->m_theme, 0);
    ASSERT_TRUE(view->m_showCoordinates);
    ASSERT_FALSE(view->m_reversed || view->m_showMoveNumbers || view->m_showHotspots);

    for (size_t s = 0; s < states.size(); ++s) {
        // Each state starts from a fresh empty document and a view in mode 0 without replay.
        Doc().OnNewDocument();
        view->m_editMode = 0;
        view->m_autoReplay = false;
        states[s].setUp();
        for (const RuleRow& row : rows) {
            const CommandUI ui = Router().Query(row.id);
            EXPECT_EQ(ui.enabled, row.enabled[s] == '1')
                << "command " << row.id << " in state " << s << " (" << states[s].name << ")";
            if (row.marked[0] == '-') {
                EXPECT_FALSE(ui.checkSet && ui.checked) << "command " << row.id << " has no mark";
            } else {
                EXPECT_TRUE(ui.checkSet) << "command " << row.id;
                EXPECT_EQ(ui.checked, row.marked[s] == '1')
                    << "mark of command " << row.id << " in state " << s << " (" << states[s].name << ")";
            }
        }
        Doc().m_gameState = GAME_STATE_RECORD;
        Doc().m_quizMode = false;
        Doc().m_ratedGame = false;
    }
    view->m_autoReplay = false;
    view->m_editMode = 0;
}

// The view's options set the display commands' marks: one radio mark on the theme, a check on each
// switch that is on.
TEST_F(CommandRules, DisplayCommandsMarkTheViewsOptions)
{
    struct Case {
        std::function<void(CQueltoView&)> set;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {[](CQueltoView& v) { v.m_theme = 2; }, {ID_VIEW_BOARD_MARBLE, ID_VIEW_COORDINATES}},
        {[](CQueltoView& v) { v.m_theme = 3; v.m_showCoordinates = false; }, {ID_VIEW_BOARD_CRYSTAL}},
        {[](CQueltoView& v) { v.m_reversed = true; v.m_showMoveNumbers = true; v.m_showHotspots = true; },
         {ID_VIEW_REVERSE, ID_VIEW_BOARD_STANDARD, ID_VIEW_COORDINATES, ID_VIEW_MOVE_NUMBERS, ID_VIEW_HOTSPOTS}},
        {[](CQueltoView& v) { v.m_editMode = 4; }, {ID_EDIT_ADD_WHITE, ID_VIEW_BOARD_STANDARD, ID_VIEW_COORDINATES}},
    };
    const int ids[] = {ID_VIEW_REVERSE,      ID_VIEW_BOARD_STANDARD, ID_VIEW_BOARD_WOOD,    ID_VIEW_BOARD_MARBLE,
                       ID_VIEW_BOARD_CRYSTAL, ID_VIEW_COORDINATES,   ID_VIEW_MOVE_NUMBERS,  ID_VIEW_HOTSPOTS,
                       ID_EDIT_ANALYSE,       ID_EDIT_ALTERNATE,     ID_EDIT_ADD_BLACK,     ID_EDIT_ADD_WHITE,
                       ID_EDIT_ERASE};
    for (size_t c = 0; c < std::size(cases); ++c) {
        view->m_theme = 0;
        view->m_showCoordinates = true;
        view->m_reversed = view->m_showMoveNumbers = view->m_showHotspots = false;
        view->m_editMode = 0;
        cases[c].set(*view);
        for (int id : ids) {
            const bool expected =
                std::find(cases[c].marked.begin(), cases[c].marked.end(), id) != cases[c].marked.end();
            EXPECT_EQ(Router().Query(id).checked, expected) << "case " << c << ", command " << id;
        }
        // The menu's actions show the same marks once the rules have been applied.
        Router().UpdateAll();
        for (int id : ids)
            EXPECT_EQ(Router().Action(id)->isChecked(), Router().Query(id).checked) << "case " << c << ", " << id;
    }
    view->m_theme = 0;
    view->m_showCoordinates = true;
    view->m_reversed = view->m_showMoveNumbers = view->m_showHotspots = false;
    view->m_editMode = 0;
}

// The recent files keep the frame's rule, and are all disabled in a rated game.
TEST_F(CommandRules, RecentFilesAreDisabledInARatedGame)
{
    const QString path = dir.filePath(QStringLiteral("one.sgf"));
    app->Document()->NewGame(9, 6.5f, 0);
    ASSERT_TRUE(app->Document()->DoSave(path.toStdString().c_str(), true));
    app->Docs().AddToRecent(path);
    EXPECT_TRUE(Router().Query(ID_FILE_MRU_FIRST).enabled);
    EXPECT_FALSE(Router().Query(ID_FILE_MRU_FIRST + 1).enabled);
    Running(false);
    Doc().m_ratedGame = true;
    EXPECT_FALSE(Router().Query(ID_FILE_MRU_FIRST).enabled);
    EXPECT_TRUE(Router().Query(ID_FILE_MRU_FIRST).visible);
    Doc().m_ratedGame = false;
    Doc().m_gameState = GAME_STATE_RECORD;
}

// Take-back in a rated game is dropped from the menu, the toolbar, its key and when posted; a
// command whose state changed since the menu was last brought up to date is tested again.
TEST_F(CommandRules, DisabledCommandIsDroppedWhateverItsSource)
{
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Running(false);
    Doc().m_ratedGame = true;
    ASSERT_TRUE(Doc().HasHumanMove());
    const CQueltoNode* current = Doc().m_pCurrent;
    QSignalSpy dispatched(&Router(), &CommandRouter::CommandDispatched);
    QSignalSpy dropped(&Router(), &CommandRouter::CommandDropped);

    // Brought up to date before the rule changes: the menu entry is still enabled, the router
    // tests the rule again and drops it.
    Doc().m_ratedGame = false;
    Router().UpdateAll();
    QAction* undo = Router().Action(ID_GAME_UNDO);
    ASSERT_TRUE(undo->isEnabled());
    Doc().m_ratedGame = true;
    undo->trigger();
    EXPECT_EQ(dropped.count(), 1);

    // Up to date: the entry, its button and its key are disabled.
    Router().UpdateAll();
    EXPECT_FALSE(undo->isEnabled());
    for (QToolBar* bar : Frame().findChildren<QToolBar*>()) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(undo))) {
            EXPECT_FALSE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
    Router().Post(ID_GAME_UNDO);
    QCoreApplication::processEvents();
    EXPECT_EQ(dispatched.count(), 0);
    EXPECT_EQ(Doc().m_pCurrent, current);

    // Closing a rated game while the computer is to move: the resign-and-close command the
    // document posts is disabled at that moment, and the window stays open.
    Doc().m_computerToMove = true;
    Router().Post(ID_GAME_RESIGN_AND_CLOSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(dispatched.count(), 0);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Doc().m_gameState, GAME_STATE_RUNNING);

    Doc().m_ratedGame = false;
    Doc().m_gameState = GAME_STATE_RECORD;
}

// The navigation keys reach the board view while the comment pane's editor has the focus; the
// editor's own use of Ctrl+Left and Ctrl+Right gives way to them.
TEST_F(CommandRules, NavigationKeysWorkWhileTheCommentHasTheFocus)
{
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    TwoMoves();
    Doc().GoForward();
    Router().UpdateAll();
    QWidget* editor = nullptr;
    for (QWidget* w : Frame().Comment()->findChildren<QWidget*>()) {
        if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            editor = w;
    }
    ASSERT_NE(editor, nullptr);
    Frame().ShowPane(Frame().CommentPane(), true);
    editor->setFocus();
    QCoreApplication::processEvents();
    QSignalSpy dispatched(&Router(), &CommandRouter::CommandDispatched);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier);
    std::vector<int> ids;
    for (const QList<QVariant>& args : dispatched)
        ids.push_back(args.at(0).toInt());
    EXPECT_EQ(ids, (std::vector<int>{ID_NAV_FORWARD1, ID_NAV_BACK1}));
}

} // namespace
