#include "AnalysisGauge.h"
#include "AnalysisPane.h"
#include "CommandIds.h"
#include "CommentPane.h"
#include "FrameResources.h"
#include "HistoryListCtrl.h"
#include "HistoryPane.h"
#include "PaneFixture.h"
#include "PlayersPane.h"
#include "QueltoView.h"
#include "ReportListCtrl.h"

#include <QDockWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The program started with its frame, and a document of the panes' own over the scripted engine.
class FramePanesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
        ASSERT_TRUE(started);
        Frame().show();
        doc.OnNewDocument();
    }

    void PlayLine(int moves)
    {
        for (int n = 0; n < moves; ++n)
            ASSERT_TRUE(doc.PlayMove(2 + (n * 7) % 15, 2 + (n * 3) % 15, n % 2 ? 1 : 2, 45 + (n * 13) % 17));
    }

    CQueltoView& View() { return *qobject_cast<CQueltoView*>(app->View()); }

    // Ticks of the program's own view, as its timer gives them, then the posted notifications.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            View().OnTimer(0);
        Settle();
    }

    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
        }
    }

    CFakeEngine docEngine;
    CScriptedMessageBox docMessages;
    CScriptedRecordFileDialog docDialog;
    CFixedSystem docSystem;
    CMemoryDocumentHost docHost;
    CQueltoDoc doc{CModelServices{&docEngine, &docMessages, &docDialog, &docSystem, &docHost}};
};

TEST_F(FramePanesTest, PanesReplaceThePlaceholders)
{
    EXPECT_EQ(Frame().PlayersPane()->widget(), Frame().Players());
    EXPECT_EQ(Frame().HistoryPane()->widget(), Frame().History());
    EXPECT_EQ(Frame().CommentPane()->widget(), Frame().Comment());
    EXPECT_EQ(Frame().AnalysisPane()->widget(), Frame().Analysis());
}

TEST_F(FramePanesTest, HistoryRowClickReachesTheViewAfterwardsAndShowsThatPosition)
{
    PlayLine(6);
    CHistoryPane& history = *Frame().History();
    history.Update(doc, 0);
    int heard = 0;
    // The view's side, played here on this test's own document: go to the row's position, then
    // refresh the pane.
    QObject::disconnect(&Frame(), &CMainFrame::HistoryClick, nullptr, nullptr);
    QObject::connect(&Frame(), &CMainFrame::HistoryClick, [&] {
        ++heard;
        doc.GoToMove(history.GetSelectedRow());
        history.Update(doc, 0);
    });
    Frame().ShowPane(Frame().HistoryPane(), true);
    Settle();
    ReportListCtrl& list = *history.List();
    const QRect cell = list.visualRect(list.model()->index(2, 0));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(heard, 0); // posted, not called inside the click
    Settle();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(doc.m_moveNumber, 2);
    EXPECT_EQ(doc.m_pCurrent, doc.m_pRoot->GetSelectedChild()->GetSelectedChild());
    EXPECT_EQ(history.GetSelectedRow(), 2);
}

TEST_F(FramePanesTest, AnalysisStartPicksRowZero)
{
    CAnalysisPane& analysis = *Frame().Analysis();
    int picked = -2;
    QObject::connect(&Frame(), &CMainFrame::AnalysisClick, [&] { picked = analysis.GetSelectedRow(); });
    analysis.Update(doc, true, 0);
    doc.m_candidates[0] = {3, 3, 100, 0.6f};
    doc.m_candidates[1] = {15, 3, 50, 0.5f};
    analysis.Update(doc, true, 0);
    Settle();
    EXPECT_EQ(picked, 0);
}

// Every navigation key of the window reaches its command whichever pane (or the board) has the
// focus; the comment edit keeps only Ctrl+Z, its own undo of typing.
TEST_F(FramePanesTest, NavigationKeysReachTheirCommandsFromEveryPane)
{
    Frame().resize(1080, 720);
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    CommandRouter& router = Frame().Router();
    std::map<int, int> heard;
    std::vector<std::pair<int, QKeySequence>> keys;
    for (const auto& [id, key] : Accelerators()) {
        if ((id >= ID_NAV_START && id <= ID_NAV_NEXT_COMMENT) || id == ID_GAME_UNDO) {
            keys.emplace_back(id, key);
            // Counted instead of moving the record, so every command stays enabled.
            router.AddHandler(
                id, ROUTE_VIEW, [&heard](int command) { ++heard[command]; }, [](CommandUI& ui) { ui.Enable(true); });
        }
    }
    ASSERT_EQ(keys.size(), 13u);
    router.UpdateAll();
    // Analysing, so that the candidate list is enabled and may take the focus.
    engine.candidates = {{3, 3, 10, 0.5f}};
    router.Dispatch(ID_EDIT_ANALYSE);
    Ticks(1);

    struct Target {
        const char* name;
        QDockWidget* pane; // shown first; null for the board
        QWidget* focus;
    };
    const Target targets[] = {
        {"comment", Frame().CommentPane(), Frame().Comment()->Edit()},
        {"history", Frame().HistoryPane(), Frame().History()->List()},
        {"analysis", Frame().AnalysisPane(), Frame().Analysis()->List()},
        {"board", nullptr, app->View()},
    };
    for (const Target& target : targets) {
        if (target.pane)
            Frame().ShowPane(target.pane, true);
        Settle();
        target.focus->setFocus();
        ASSERT_TRUE(target.focus->hasFocus()) << target.name;
        for (const auto& [id, key] : keys) {
            heard.clear();
            const QKeyCombination combination = key[0];
            QTest::keyClick(target.focus, combination.key(), combination.keyboardModifiers());
            const bool editKeepsIt = target.focus == Frame().Comment()->Edit() && id == ID_GAME_UNDO;
            EXPECT_EQ(heard[id], editKeepsIt ? 0 : 1) << target.name << " " << key.toString().toStdString();
        }
    }

    // A floating pane is a window of its own; the keys still reach the main window's commands.
    QDockWidget* floating = Frame().HistoryPane();
    floating->setFloating(true);
    floating->show();
    QApplication::setActiveWindow(floating);
    ASSERT_TRUE(QTest::qWaitForWindowActive(floating));
    Frame().History()->List()->setFocus();
    for (const auto& [id, key] : keys) {
        heard.clear();
        const QKeyCombination combination = key[0];
        QTest::keyClick(Frame().History()->List(), combination.key(), combination.keyboardModifiers());
        EXPECT_EQ(heard[id], 1) << "floating history " << key.toString().toStdString();
    }
    floating->setFloating(false);
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));

    // In the comment edit Ctrl+Z undoes the typing.
    Frame().ShowPane(Frame().CommentPane(), true);
    Settle();
    QPlainTextEdit* edit = Frame().Comment()->Edit();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(edit->toPlainText(), QStringLiteral("ab"));
}

// The program analysing: when the engine's ranking turns under the selected row, the board
// blinks at the row's new point, and a double click plays that point.
TEST_F(FramePanesTest, BoardBlinksAtTheSelectedRowsPointAfterTheRankingTurns)
{
    CQueltoDoc& shown = *app->Document();
    Frame().Router().Dispatch(ID_EDIT_ANALYSE);
    ASSERT_EQ(View().m_editMode, 1);
    engine.candidates = {{2, 13, 40, 0.55f}, {1, 16, 30, 0.5f}}; // C6 ahead of B3
    Ticks(2);
    ASSERT_TRUE(shown.m_analysisThinking);
    ASSERT_EQ(Frame().Analysis()->GetSelectedRow(), 0);
    EXPECT_EQ(std::make_pair(shown.m_pickedX, shown.m_pickedY), std::make_pair(2, 13));

    engine.candidates = {{1, 16, 90, 0.6f}, {2, 13, 50, 0.52f}}; // now B3
    Ticks(2);
    EXPECT_EQ(ShownText(*Frame().Analysis()->List(), 0, 0), QStringLiteral("B3"));
    EXPECT_EQ(std::make_pair(shown.m_pickedX, shown.m_pickedY), std::make_pair(1, 16));
    EXPECT_GT(shown.GetHighlight(1, 16), 0);
    EXPECT_EQ(shown.GetHighlight(2, 13), 0);

    Frame().OnAnalysisDblClk();
    Settle();
    ASSERT_NE(shown.m_pCurrent, shown.m_pRoot);
    EXPECT_EQ(std::make_pair(shown.m_pCurrent->m_moveX, shown.m_pCurrent->m_moveY), std::make_pair(1, 16));
    Frame().Router().Dispatch(ID_EDIT_ANALYSE);
}

TEST_F(FramePanesTest, TypedCommentReachesTheFrame)
{
    int heard = 0;
    QObject::connect(&Frame(), &CMainFrame::CommentChange, [&] { ++heard; });
    Frame().Comment()->SetComment("program text");
    Settle();
    EXPECT_EQ(heard, 0);
    QTest::keyClicks(Frame().Comment()->Edit(), QStringLiteral("x"));
    Settle();
    EXPECT_EQ(heard, 1);
}

TEST_F(FramePanesTest, ScreenshotsOfThePanesDuringAGameAndDuringAnalysis)
{
    Frame().resize(1080, 720);
    doc.m_header.m_blackName = "棋手 & 朋友";
    doc.m_header.m_whiteName = "奎托围棋";
    PlayLine(9);
    doc.m_pCurrent->m_comment = "黑棋在右上角展开。\n白棋应该守角。";
    doc.m_pCurrent->m_pParent->m_pParent->m_eval = 70; // a red mark after the game
    doc.m_pRoot->GetSelectedChild()->GetSelectedChild()->m_eval = 20; // and a green one
    const std::pair<int, const char*> looks[] = {{ID_VIEW_LOOK_BLUE, "blue"},
                                                 {ID_VIEW_LOOK_BLACK, "black"},
                                                 {ID_VIEW_LOOK_SILVER, "silver"},
                                                 {ID_VIEW_LOOK_AQUA, "aqua"}};
    for (const auto& [id, name] : looks) {
        Frame().OnApplicationLook(id);

        // A game running: players with clocks in byo-yomi, history with "?".
        doc.m_gameState = GAME_STATE_RUNNING;
        CPlayersPane& players = *Frame().Players();
        players.SetPlayerNames(doc.m_header.m_blackName, doc.m_header.m_whiteName);
        players.SetClocks(CClockState{0, true, 8, 0, 30, true}, CClockState{0, true, 1265, 3, 30, false});
        players.SetCaptures(2, 4);
        Frame().History()->Update(doc, 0);
        Frame().Comment()->SetComment(doc.GetComment());
        Frame().Analysis()->Update(doc, false, 0);
        Frame().ShowPane(Frame().HistoryPane(), true);
        Settle();
        QImage shot = Frame().grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/panes-game-%1.png").arg(name)));

        // After the game, analysing: marks in the history, candidates and the gauge. The
        // program's own view analyses, so its ticks keep the pane filled as the user sees it.
        doc.m_gameState = GAME_STATE_RECORD;
        Frame().History()->Update(doc, 1);
        engine.candidates = {{3, 15, 1520, 0.32f}, {15, 15, 830, 0.29f}, {9, 9, 410, 0.27f}, {2, 13, 96, 0.21f}};
        Frame().Router().Dispatch(ID_EDIT_ANALYSE);
        Ticks(6);
        Ticks(12); // the picked candidate's glow builds up on the board
        ASSERT_EQ(Frame().Analysis()->List()->GetItemCount(), 4) << name;
        EXPECT_EQ(ShownText(*Frame().Analysis()->List(), 0, 0), QStringLiteral("D4")) << name;
        EXPECT_TRUE(Frame().Analysis()->Gauge()->IsShown()) << name;
        shot = Frame().grab().toImage();
        EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/panes-analysis-%1.png").arg(name)));
        Frame().Router().Dispatch(ID_EDIT_ANALYSE); // back to play
        engine.candidates.clear();
        Ticks(16); // the glow fades

        // Reviewing the game: the history's marks, and the comment tab.
        Frame().ShowPane(Frame().HistoryPane(), true);
        Settle();
        shot = Frame().grab().toImage();
        EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/panes-review-%1.png").arg(name)));
        Frame().ShowPane(Frame().CommentPane(), true);
        Settle();
        shot = Frame().grab().toImage();
        EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/panes-comment-%1.png").arg(name)));
    }
    Frame().OnApplicationLook(ID_VIEW_LOOK_BLUE);
}

} // namespace
