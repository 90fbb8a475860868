// The board view's navigation, edit-mode and display commands over a scripted engine.
#include "ViewTestSupport.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "MainFrame.h"
#include "SettingsProfile.h"
#include "Workspace.h"

#include "../sound/WaveFiles.h"

#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QShowEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A record with two variations and two comments:
//   1 B(2,2)  2 W(6,6) | W(5,5) - B(1,1)   3 B(2,6) "three"   4 W(6,2) | W(3,3)
//   5 B(4,4)  6 W(4,5)  7 B(5,4) "seven"   8 W pass
class ViewNavigateTest : public ::testing::Test {
protected:
    ViewRig rig;
    QTemporaryDir waves;

    void SetUp() override
    {
        rig.waveFolder = waves.path() + "/Wav/";
        ASSERT_TRUE(wavetest::WriteFile(rig.waveFolder + "Stone1.wav", wavetest::PcmWave(200)));
        rig.recordSound = true;
        rig.MakeView();
        CQueltoDoc& d = *rig.doc;
        d.NewGame(9, 6.5f, 0);
        d.m_gameState = GAME_STATE_RECORD;
        // PlayMove takes x, y and a colour: 2 plays black and 1 plays white, matching the record
        // above; each call must succeed for the tree to be built.
        ASSERT_TRUE(d.PlayMove(2, 2, 2, -1));
        ASSERT_TRUE(d.PlayMove(5, 5, 1, -1));
        ASSERT_TRUE(d.PlayMove(1, 1, 2, -1));
        // Two steps back return to move 1, so W(6,6) becomes a second child of B(2,2) beside the
        // W(5,5) - B(1,1) line.
        d.GoBack();
        d.GoBack();
        ASSERT_TRUE(d.PlayMove(6, 6, 1, -1));
        ASSERT_TRUE(d.PlayMove(2, 6, 2, -1));
        // Attaches the comment to the node just played, move 3, which the comment-navigation cases
        // land on.
        d.m_pCurrent->m_comment = "three";
        ASSERT_TRUE(d.PlayMove(3, 3, 1, -1));
        // Back to move 3, so W(6,2) is added as a sibling of W(3,3) and becomes the later child
        // there.
        d.GoBack();
        ASSERT_TRUE(d.PlayMove(6, 2, 1, -1));
        ASSERT_TRUE(d.PlayMove(4, 4, 2, -1));
        ASSERT_TRUE(d.PlayMove(4, 5, 1, -1));
        ASSERT_TRUE(d.PlayMove(5, 4, 2, -1));
        d.m_pCurrent->m_comment = "seven";
        ASSERT_TRUE(d.PlayPass(1));
        // The main line is the one played last at each branch: W(6,6) and W(6,2).
        d.GoToStart();
        // The view is refreshed so it starts out showing the empty board at the root, move 0.
        rig.view->RefreshAll();
    }

    CQueltoView& View() { return *rig.view; }
    // Counts the sounds the rig's audio log recorded, or zero when the rig has no log; tests
    // compare differences, not totals.
    size_t Sounds() const { return rig.audioLog ? rig.audioLog->plays.size() : 0; }
    // Along the selected line to move n.
    void GoTo(int n)
    {
        rig.doc->GoToStart();
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(rig.doc->GoForward());
    }
    bool Enabled(int id)
    {
        // Asks the view's update handler about the command, as a menu would before showing it.
        CommandUI ui;
        ui.id = id;
        View().OnUpdateCommand(ui);
        return ui.enabled;
    }
};

TEST_F(ViewNavigateTest, CommandsReachTheExpectedNode)
{
    struct Case {
        int from, id;
        int moveNumber, x, y; // where the command leads (x = y = -1: a pass, -2: the root)
        size_t sounds;
    };
    // Traced examples: from move 7 BACK5 lands on move 2, W(6,6); from move 3 it stops at the
    // root; from move 5 FORWARD5 stops at the pass, move 8. One sound is expected only when a
    // single step or a variation switch lands on a stone; backward steps, branch and comment
    // jumps, END and the pass expect none.
    const Case cases[] = {
        {5, ID_NAV_START, 0, -2, -2, 0},
        {7, ID_NAV_BACK5, 2, 6, 6, 0},
        {3, ID_NAV_BACK5, 0, -2, -2, 0},
        {5, ID_NAV_BACK1, 4, 6, 2, 0},
        {0, ID_NAV_FORWARD1, 1, 2, 2, 1},
        {7, ID_NAV_FORWARD1, 8, -1, -1, 0},
        {0, ID_NAV_FORWARD5, 5, 4, 4, 1},
        {5, ID_NAV_FORWARD5, 8, -1, -1, 0},
        {0, ID_NAV_END, 8, -1, -1, 0},
        {2, ID_NAV_NEXT_VARIATION, 2, 5, 5, 1},
        {4, ID_NAV_PREV_VARIATION, 4, 3, 3, 1},
        {7, ID_NAV_PREV_BRANCH, 4, 6, 2, 0},
        {3, ID_NAV_PREV_BRANCH, 2, 6, 6, 0},
        {1, ID_NAV_PREV_BRANCH, 0, -2, -2, 0},
        {0, ID_NAV_NEXT_BRANCH, 2, 6, 6, 0},
        {2, ID_NAV_NEXT_BRANCH, 4, 6, 2, 0},
        {4, ID_NAV_NEXT_BRANCH, 8, -1, -1, 0},
        {7, ID_NAV_PREV_COMMENT, 3, 2, 6, 0},
        {3, ID_NAV_PREV_COMMENT, 0, -2, -2, 0},
        {0, ID_NAV_NEXT_COMMENT, 3, 2, 6, 0},
        {3, ID_NAV_NEXT_COMMENT, 7, 5, 4, 0},
        {7, ID_NAV_NEXT_COMMENT, 8, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << c.id << " from move " << c.from);
        // The variations chosen before are chosen back.
        for (CQueltoNode* n = rig.doc->m_pRoot; n; n = n->m_children.empty() ? nullptr : n->m_children.back())
            n->m_selectedChild = static_cast<int>(n->m_children.size()) - 1;
        GoTo(c.from);
        View().RefreshAll();
        // ASSERT ends the whole test at the first disabled command, since later cases would then
        // be meaningless.
        ASSERT_TRUE(Enabled(c.id));
        // The count before the command is kept so sounds from earlier cases are not counted.
        const size_t before = Sounds();
        View().OnCommand(c.id);
        const CQueltoNode* at = rig.doc->m_pCurrent;
        EXPECT_EQ(rig.doc->m_moveNumber, c.moveNumber);
        EXPECT_EQ(at->m_moveX, c.x);
        EXPECT_EQ(at->m_moveY, c.y);
        EXPECT_EQ(Sounds() - before, c.sounds);
        // The board the view shows is the document's.
        if (c.x >= 0) {
            // A nonzero colour in the cache means a stone is drawn at the reached point; the root
            // and the pass have no point and are skipped.
            EXPECT_NE(View().Renderer().colorCache[CBoardRenderer::CacheIndex(c.x, c.y)], 0);
        }
    }
}

// 251 to 256 check their own condition, since the wheel calls 254 without the rule.
// A step over many nodes refreshes the document (hotspots, last move, clocks) once, at the node
// reached, instead of once a node: on a long record that refresh walks the whole line each time.
TEST_F(ViewNavigateTest, LongStepsRefreshTheDocumentOnceAtTheNodeReached)
{
    struct Case {
        int command;
        int startAt, endAt;
    };
    // Each case passes several nodes, e.g. END from the root crosses eight and NEXT_COMMENT from
    // move 3 crosses four.
    const Case cases[] = {
        {ID_NAV_END, 0, 8},
        {ID_NAV_FORWARD5, 1, 6},
        {ID_NAV_NEXT_BRANCH, 2, 4},
        {ID_NAV_NEXT_COMMENT, 3, 7},
    };
    // With hotspots switched on, the engine's prior-knowledge call count shows how often the
    // document was refreshed.
    rig.doc->m_hotspotsOn = true;
    rig.doc->m_header.m_clockOn = true;
    for (const Case& c : cases) {
        GoTo(c.startAt);
        const int before = rig.engine.priorKnowledgeCalls;
        View().OnCommand(c.command);
        EXPECT_EQ(rig.doc->m_moveNumber, c.endAt) << c.command;
        EXPECT_EQ(rig.engine.priorKnowledgeCalls - before, 1) << c.command;
        const CQueltoNode& reached = *rig.doc->m_pCurrent;
        EXPECT_EQ(rig.doc->m_lastMoveX, reached.m_moveX) << c.command;
        EXPECT_EQ(rig.doc->m_lastMoveY, reached.m_moveY) << c.command;
        // The clocks are copied and updated once more: if they were already set for the reached
        // node, the second update changes nothing.
        const CClockState black = rig.doc->m_blackClock, white = rig.doc->m_whiteClock;
        rig.doc->UpdateClocks();
        EXPECT_EQ(rig.doc->m_blackClock.usedSeconds, black.usedSeconds) << c.command;
        EXPECT_EQ(rig.doc->m_whiteClock.leftSeconds, white.leftSeconds) << c.command;
    }
}

TEST_F(ViewNavigateTest, StepCommandsActOnlyWhileTheirConditionHolds)
{
    GoTo(3);
    // A human against human game puts the view in play, where none of the navigation commands may
    // act.
    rig.doc->SetPlayers(PLAYER_HUMAN, PLAYER_HUMAN, 0, 15, 10, "", "");
    View().BeginGame(false);
    // Every id from ID_NAV_START to ID_NAV_END is tried, including any lying between the named
    // ones.
    for (int id = ID_NAV_START; id <= ID_NAV_END; ++id) {
        EXPECT_FALSE(Enabled(id)) << id;
        // The command is sent even though it is disabled, and the move number must stay at 3.
        View().OnCommand(id);
        EXPECT_EQ(rig.doc->m_moveNumber, 3) << id;
    }
    EXPECT_EQ(Sounds(), 0u);
}

TEST_F(ViewNavigateTest, NavigationSwitchesAutoReplayOff)
{
    // All twelve navigation commands; each must leave auto replay switched off.
    const int ids[] = {ID_NAV_START,          ID_NAV_BACK5,          ID_NAV_BACK1,        ID_NAV_FORWARD1,
                       ID_NAV_FORWARD5,       ID_NAV_END,            ID_NAV_NEXT_VARIATION, ID_NAV_PREV_VARIATION,
                       ID_NAV_PREV_BRANCH,    ID_NAV_NEXT_BRANCH,    ID_NAV_PREV_COMMENT, ID_NAV_NEXT_COMMENT};
    for (int id : ids) {
        // Each id starts again from move 2 with auto replay freshly switched on.
        GoTo(2);
        View().OnCommand(ID_NAV_AUTO_REPLAY);
        ASSERT_TRUE(View().m_autoReplay) << id;
        View().OnCommand(id);
        EXPECT_FALSE(View().m_autoReplay) << id;
    }
    // The replay command itself switches it on and off.
    GoTo(0);
    // From the root, switching replay on steps one move at once, to move 1; switching it off again
    // does not step.
    View().OnCommand(ID_NAV_AUTO_REPLAY);
    EXPECT_TRUE(View().m_autoReplay);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    View().OnCommand(ID_NAV_AUTO_REPLAY);
    EXPECT_FALSE(View().m_autoReplay);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
}

TEST_F(ViewNavigateTest, DeleteLastAndDeleteAll)
{
    // At move 8 the last move is the pass; deleting it leaves move 7 with no selected child.
    GoTo(8);
    View().OnCommand(ID_EDIT_DELETE_LAST);
    EXPECT_EQ(rig.doc->m_moveNumber, 7);
    EXPECT_EQ(rig.doc->m_pCurrent->GetSelectedChild(), nullptr);
    GoTo(3);
    // Deleting all removes every node after move 3, so the command is then disabled and the
    // document is marked modified.
    View().OnCommand(ID_EDIT_DELETE_ALL);
    EXPECT_EQ(rig.doc->m_moveNumber, 3);
    EXPECT_TRUE(rig.doc->m_pCurrent->m_children.empty());
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE_ALL));
    EXPECT_TRUE(rig.doc->IsModified());
}

TEST_F(ViewNavigateTest, DisplayCommandsToggleAndReachTheRenderer)
{
    const CBoardRenderer& r = View().Renderer();
    // Each display command must change both the view's flag and the renderer's copy of it.
    View().OnCommand(ID_VIEW_REVERSE);
    EXPECT_TRUE(View().m_reversed);
    EXPECT_TRUE(r.reversed);
    View().OnCommand(ID_VIEW_REVERSE);
    EXPECT_FALSE(r.reversed);
    // The board theme ids run in a row, and each theme index is the id's offset from
    // ID_VIEW_BOARD_STANDARD.
    for (int id = ID_VIEW_BOARD_STANDARD; id <= ID_VIEW_BOARD_CRYSTAL; ++id) {
        View().OnCommand(id);
        EXPECT_EQ(View().m_theme, id - ID_VIEW_BOARD_STANDARD);
        EXPECT_EQ(r.theme, id - ID_VIEW_BOARD_STANDARD);
    }
    const bool coordinates = View().m_showCoordinates;
    View().OnCommand(ID_VIEW_COORDINATES);
    EXPECT_EQ(View().m_showCoordinates, !coordinates);
    // The renderer gets -1 when coordinates are hidden and the view's coordinate style when they
    // are shown.
    EXPECT_EQ(r.coordinateStyle, coordinates ? -1 : View().m_coordinateStyle);
    View().OnCommand(ID_VIEW_MOVE_NUMBERS);
    EXPECT_TRUE(View().m_showMoveNumbers);
    EXPECT_EQ(r.showMoveNumbers, 1);
}

TEST_F(ViewNavigateTest, HotspotsFollowTheSwitchAndAreNeverShownInARatedGame)
{
    // A prior value put in the scripted engine at (3,4) must reach the document's hotspot table
    // when hotspots are on and be cleared to 0 when they are off.
    rig.engine.prior[3][4] = 77;
    View().OnCommand(ID_VIEW_HOTSPOTS);
    EXPECT_TRUE(View().m_showHotspots);
    EXPECT_TRUE(rig.doc->m_hotspotsOn);
    EXPECT_EQ(rig.doc->m_hotspot[3][4], 77);
    EXPECT_EQ(View().Renderer().showOverlay, 1);
    View().OnCommand(ID_VIEW_HOTSPOTS);
    EXPECT_FALSE(rig.doc->m_hotspotsOn);
    EXPECT_EQ(rig.doc->m_hotspot[3][4], 0);
    // In a rated game the switch is kept but the board stays empty.
    View().m_ratedGame = true;
    rig.doc->m_ratedGame = true;
    View().OnCommand(ID_VIEW_HOTSPOTS);
    EXPECT_TRUE(View().m_showHotspots);
    EXPECT_FALSE(rig.doc->m_hotspotsOn);
    EXPECT_EQ(rig.doc->m_hotspot[3][4], 0);
}

TEST_F(ViewNavigateTest, OptionsDialogGetsTheViewsOptionsAndOkBringsThemBack)
{
    View().m_replaySpeed = 3;
    View().m_showCoordinates = true;
    GoTo(1);
    // Replay is running before the dialog opens, so the test can see that the options command
    // stops it.
    View().StartAutoReplay();
    int speedShown = -1;
    // The zero-time timer fires inside the modal dialog's own event loop, while OnCommand is still
    // blocked in it, and drives the dialog from there.
    QTimer::singleShot(0, [&] {
        QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* slider = dialog->findChild<QSlider*>();
        // -2 marks a dialog without a slider; -1 remains if no modal dialog appeared at all.
        speedShown = slider ? slider->value() : -2;
        if (slider)
            slider->setValue(8);
        // Every check box is flipped; the coordinate switch is among them, so coordinates turn
        // off.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(!box->isChecked());
        dialog->accept();
    });
    View().OnCommand(ID_VIEW_OPTIONS);
    EXPECT_EQ(speedShown, 3);
    EXPECT_FALSE(View().m_autoReplay) << "switched off before the dialog";
    EXPECT_EQ(View().m_replaySpeed, 8);
    EXPECT_FALSE(View().m_showCoordinates);
    EXPECT_EQ(View().Renderer().coordinateStyle, -1);
    // Cancel keeps them.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (auto* slider = dialog->findChild<QSlider*>())
                slider->setValue(1);
            dialog->reject();
        }
    });
    View().OnCommand(ID_VIEW_OPTIONS);
    EXPECT_EQ(View().m_replaySpeed, 8);
}

// The edit modes against a real main window's panes.
class ViewEditModeTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the temporary folder exists before the profile
    // file is placed in it, and the rig, declared last, is destroyed first, before the frame it
    // points at.
    ViewEditModeTest()
    {
        EnsureViewTestApplication();
        profile = std::make_unique<SettingsProfile>(dir.filePath("profile.ini"));
        workspace = std::make_unique<Workspace>(*profile);
        frame = std::make_unique<CMainFrame>(*workspace, messages);
        // The window's rectangle is given before SetUp creates it.
        frame->PreCreateWindow(QRect(0, 0, 1400, 900));
    }
    void SetUp() override
    {
        ASSERT_TRUE(frame->OnCreate());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // The frame is created and exposed before the view is made, so the view's pane commands
        // act on a real window's docks.
        rig.frame = frame.get();
        rig.MakeView();
        rig.doc->NewGame(9, 6.5f, 0);
        rig.doc->m_gameState = GAME_STATE_RECORD;
        QCoreApplication::processEvents();
    }
    // Returns the dock at the front of the analysis pane's tab group.
    QDockWidget* Front() { return frame->CurrentTab(frame->AnalysisPane()); }

    QTemporaryDir dir;
    CScriptedMessageBox messages;
    std::unique_ptr<SettingsProfile> profile;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<CMainFrame> frame;
    ViewRig rig;
};

TEST_F(ViewEditModeTest, SameModeTwiceReturnsToPlay)
{
    CQueltoView& view = *rig.view;
    for (int id = ID_EDIT_ANALYSE; id <= ID_EDIT_ERASE; ++id) {
        // The edit ids run in a row: ID_EDIT_ANALYSE is mode 1 and ID_EDIT_ERASE mode 5, while 0
        // is plain play.
        const int mode = id - ID_EDIT_ANALYSE + 1;
        view.OnCommand(id);
        EXPECT_EQ(view.m_editMode, mode);
        CommandUI ui;
        ui.id = id;
        view.OnUpdateCommand(ui);
        EXPECT_TRUE(ui.checked) << "radio mark on mode " << mode;
        view.OnCommand(id);
        EXPECT_EQ(view.m_editMode, 0);
    }
    // Another mode replaces the current one.
    view.OnCommand(ID_EDIT_ADD_BLACK);
    view.OnCommand(ID_EDIT_ERASE);
    EXPECT_EQ(view.m_editMode, 5);
}

// The window system shows the window again after it was minimised; the tab the user brought to
// the front stays there. The view's own (first) show applies the pane rule.
TEST_F(ViewEditModeTest, ComingBackFromMinimisedKeepsTheChosenTab)
{
    frame->ShowPane(frame->CommentPane(), true);
    QCoreApplication::processEvents();
    ASSERT_EQ(Front(), frame->CommentPane());
    QShowEvent restored;
    // A spontaneous show event stands for the window system showing the window again after it was
    // minimised.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    static_cast<QObject*>(rig.view.get())->event(&restored);
    QCoreApplication::processEvents();
    EXPECT_EQ(Front(), frame->CommentPane());

    // A show event that is not spontaneous is the view's own show, which raises the history tab.
    QShowEvent shown;
    static_cast<QObject*>(rig.view.get())->event(&shown);
    QCoreApplication::processEvents();
    EXPECT_EQ(Front(), frame->HistoryPane());
}

TEST_F(ViewEditModeTest, AnalysisModeShowsItsPaneAndLeavingRaisesTheHistory)
{
    CQueltoView& view = *rig.view;
    QDockWidget* analysis = frame->AnalysisPane();
    // The analysis pane starts hidden so the test can see analysis mode show it again.
    analysis->hide();
    QCoreApplication::processEvents();
    view.OnCommand(ID_EDIT_ANALYSE);
    QCoreApplication::processEvents();
    EXPECT_FALSE(analysis->isHidden());
    EXPECT_EQ(Front(), analysis);
    // Leaving for another mode: the players tab, or here the history tab, comes to the front.
    view.OnCommand(ID_EDIT_ALTERNATE);
    QCoreApplication::processEvents();
    EXPECT_EQ(Front(), frame->HistoryPane());
    EXPECT_FALSE(analysis->isHidden());
    view.OnCommand(ID_EDIT_ANALYSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(Front(), analysis);
    view.OnCommand(ID_EDIT_ANALYSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.m_editMode, 0);
    EXPECT_EQ(Front(), frame->HistoryPane());
    // With the players pane in the group, it is the one raised.
    frame->tabifyDockWidget(frame->HistoryPane(), frame->PlayersPane());
    QCoreApplication::processEvents();
    view.OnCommand(ID_EDIT_ANALYSE);
    view.OnCommand(ID_EDIT_ERASE);
    QCoreApplication::processEvents();
    EXPECT_EQ(Front(), frame->PlayersPane());
}

} // namespace
