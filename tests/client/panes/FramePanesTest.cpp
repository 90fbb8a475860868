#include "AnalysisPane.h"
#include "CommandIds.h"
#include "CommentPane.h"
#include "HistoryListCtrl.h"
#include "HistoryPane.h"
#include "PaneFixture.h"
#include "PlayersPane.h"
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
    doc.m_blackName = "棋手 & 朋友";
    doc.m_whiteName = "奎托围棋";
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
        players.SetPlayerNames(doc.m_blackName, doc.m_whiteName);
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

        // After the game, analysing: marks in the history, candidates and the gauge.
        doc.m_gameState = GAME_STATE_RECORD;
        Frame().History()->Update(doc, 1);
        Frame().Analysis()->Update(doc, true, 0);
        doc.m_candidates[0] = {3, 15, 1520, 0.32f};
        doc.m_candidates[1] = {15, 15, 830, 0.29f};
        doc.m_candidates[2] = {9, 9, 410, 0.27f};
        doc.m_candidates[3] = {2, 13, 96, 0.21f};
        for (int i = 0; i < 4; ++i)
            Frame().Analysis()->Update(doc, true, 0);
        Frame().ShowPane(Frame().AnalysisPane(), true);
        Settle();
        shot = Frame().grab().toImage();
        EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/panes-analysis-%1.png").arg(name)));
        Frame().Analysis()->Update(doc, false, 0);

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
