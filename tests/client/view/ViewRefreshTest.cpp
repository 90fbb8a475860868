// The view's refresh: only what changed is composed again, and the status-bar texts.
#include "ViewTestSupport.h"

#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ViewRefreshTest, QuietTickComposesNothingAndAMoveOnlyItsPoints)
{
    ViewRig rig;
    rig.MakeView();
    rig.doc->NewGame(9, 6.5f, 0);
    rig.doc->SetPlayers(PLAYER_HUMAN, PLAYER_HUMAN, 0, 15, 10, "", "");
    rig.view->BeginGame(false);
    // One tick lets the first layout and composition happen before the counts are taken.
    rig.Tick();
    const long composed = rig.view->RecomposedPoints();
    const long layouts = rig.view->Layouts();
    // With nothing changing over the run, neither point composition nor layout may happen again.
    rig.RunFor(2000);
    EXPECT_EQ(rig.view->RecomposedPoints(), composed);
    EXPECT_EQ(rig.view->Layouts(), layouts);

    ASSERT_TRUE(rig.view->PlayAt(4, 4, -1));
    // The stone's point, and the last-move mark on it.
    EXPECT_LE(rig.view->RecomposedPoints() - composed, 3);
    EXPECT_GT(rig.view->RecomposedPoints(), composed);
    // Colour 2 is black, the first player in a new game.
    EXPECT_EQ(rig.view->Renderer().colorCache[CBoardRenderer::CacheIndex(4, 4)], 2);
    EXPECT_EQ(rig.view->Renderer().lastMovePoint, (BoardPoint{4, 4}));
    EXPECT_EQ(rig.view->Layouts(), layouts);
}

TEST(ViewRefreshTest, FullRefreshUpdatesTheAnalysisPaneAsWell)
{
    ViewRig rig;
    rig.MakeView();
    std::vector<bool> updates;
    CViewPaneHooks hooks;
    // The hook records the flag passed at each analysis-pane update: RefreshAll must call it once,
    // with true only in edit mode 1, the analysis mode.
    hooks.updateAnalysis = [&](bool enabled) { updates.push_back(enabled); };
    rig.view->SetPaneHooks(hooks);
    rig.view->RefreshAll();
    EXPECT_EQ(updates, std::vector<bool>{false});
    rig.view->SetEditMode(1);
    updates.clear();
    rig.view->RefreshAll();
    EXPECT_EQ(updates, std::vector<bool>{true});
}

// On a large 9 x 9 board a stone's shadow reaches further than the margin of half the board
// size; taking the stone away repaints all of its shadow.
TEST(ViewRefreshTest, CapturedStoneLeavesNoStripOfShadowOnALargeBoard)
{
    struct PaintLog : QObject {
        QRegion painted;
        // Collects the union of every painted region and returns false, so the view still paints
        // normally.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    };
    ViewRig rig;
    rig.MakeView();
    rig.doc->NewGame(9, 6.5f, 0);
    rig.doc->m_gameState = GAME_STATE_RECORD;
    rig.view->resize(1300, 1300);
    rig.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.view.get()));
    // The view lays the board out for its size on its tick: refresh here, not whenever one ran.
    rig.view->RefreshAll();
    const CBoardRenderer& r = rig.view->Renderer();
    // The test only means something when the shadow offset passes 9 / 2 + 2 = 6 pixels.
    ASSERT_GT(r.shadowOffset, 9 / 2 + 2);
    ASSERT_TRUE(rig.doc->PlayMove(4, 4, 2, -1));
    rig.view->RefreshAll();
    QCoreApplication::processEvents();

    PaintLog log;
    // The filter is installed only around taking the stone back, so only the paints caused by its
    // removal are logged.
    rig.view->installEventFilter(&log);
    rig.doc->GoBack();
    rig.view->RefreshAll();
    QCoreApplication::processEvents();
    rig.view->removeEventFilter(&log);
    const PixelRect cell = r.GetPointRect(4, 4);
    // The shadow is the stone's cell shifted by the shadow offset in both directions; subtracting
    // the painted region must leave nothing.
    const QRect shadow(cell.left + r.shadowOffset, cell.top + r.shadowOffset, cell.right - cell.left,
                       cell.bottom - cell.top);
    EXPECT_TRUE(QRegion(shadow).subtracted(log.painted).isEmpty()) << "painted " << log.painted.boundingRect().right() << " shadow "
                                              << shadow.right();
}

TEST(ViewRefreshTest, StatusBarTexts)
{
    struct Case {
        int handicap;
        float komi;
        const char* kind;
        const char* komiText;
    };
    // Komi of 0.5 or below, negatives included, gives the second kind text; a handicap shows its
    // stone count instead; whole komi prints without a decimal, so 7.0 shows as 7.
    const Case cases[] = {
        {0, 6.5f, "贴目对局", "贴目 6.5"}, {0, 0.0f, "不贴目对局", "贴目 0"},  {0, 0.5f, "不贴目对局", "贴目 0.5"},
        {0, -0.5f, "不贴目对局", "贴目 -0.5"}, {2, 0.5f, "2 子", "贴目 0.5"}, {0, 7.0f, "贴目对局", "贴目 7"},
        {0, -3.0f, "不贴目对局", "贴目 -3"}, {0, -3.5f, "不贴目对局", "贴目 -3.5"},
    };
    ViewRig rig;
    rig.MakeView();
    for (const Case& c : cases) {
        rig.doc->m_header.m_handicap = c.handicap;
        rig.doc->m_header.m_komi = c.komi;
        rig.view->UpdateStatusBar();
        EXPECT_EQ(rig.view->StatusText(1).toStdString(), c.kind) << c.handicap << " " << c.komi;
        EXPECT_EQ(rig.view->StatusText(2).toStdString(), c.komiText) << c.handicap << " " << c.komi;
    }
    rig.doc->m_moveNumber = 12;
    rig.view->UpdateStatusBar();
    // The third status field carries the move number.
    EXPECT_EQ(rig.view->StatusText(3).toStdString(), "手数 12");
}

TEST(ViewRefreshTest, SmallWindowAndSmallBoardAreRaised)
{
    ViewRig rig;
    rig.MakeView();
    // A width of 120 is raised to 300 while the height of 500 is kept; the 3-line board set next
    // is raised to 5.
    rig.view->OnSize(120, 500);
    EXPECT_EQ(rig.view->Renderer().clientWidth, 300);
    EXPECT_EQ(rig.view->Renderer().clientHeight, 500);
    rig.doc->m_header.m_boardSize = 3;
    rig.view->RefreshBoard();
    EXPECT_EQ(rig.view->Renderer().boardSize, 5);
}

TEST(ViewRefreshTest, HighlightEasesBySixteenATick)
{
    ViewRig rig;
    rig.MakeView();
    rig.doc->NewGame(9, 6.5f, 0);
    rig.doc->m_hintThinking = true;
    rig.doc->m_candidates[0] = CCandidateMove{3, 3, 10, 0.5f};
    rig.system.ticks = 0; // the glow is at its brightest, 255
    rig.view->RefreshBoard();
    const int i = CBoardRenderer::CacheIndex(3, 3);
    // The highlight value starts at 0 and rises by 16 on each RefreshBoard: 16, then 32.
    EXPECT_EQ(rig.view->Renderer().highlightCache[i], 16);
    rig.view->RefreshBoard();
    EXPECT_EQ(rig.view->Renderer().highlightCache[i], 32);
}

} // namespace

namespace {

TEST(ViewPaneMessagesTest, CommentEditMarksModifiedOnlyWhenTheTextDiffers)
{
    ViewRig rig;
    rig.MakeView();
    std::string paneText = "好棋";
    CViewPaneHooks hooks;
    // The hook gives the text the comment pane would hold; only text that differs from the node's
    // comment may mark the document modified.
    hooks.commentText = [&] { return paneText; };
    rig.view->SetPaneHooks(hooks);
    rig.doc->m_pCurrent->m_comment = "好棋";
    rig.doc->SetModifiedFlag(false);
    rig.view->OnCommentChange();
    EXPECT_FALSE(rig.doc->IsModified());
    paneText = "坏棋";
    rig.view->OnCommentChange();
    EXPECT_TRUE(rig.doc->IsModified());
    EXPECT_EQ(rig.doc->m_pCurrent->m_comment, "坏棋");
}

TEST(ViewPaneMessagesTest, PickedCandidateNeedsAnalysisARowAndPlayouts)
{
    struct Case {
        bool analysing;
        int row;
        bool picked;
        int x, y;
    };
    const Case cases[] = {
        {true, 0, true, 2, 3}, {true, 1, false, 5, 5}, {true, -1, false, -1, -1},
        {true, 5, false, -1, -1}, {false, 0, false, -1, -1},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        rig.MakeView();
        rig.doc->m_analysisThinking = c.analysing;
        rig.doc->m_candidates[0] = CCandidateMove{2, 3, 40, 0.6f};
        rig.doc->m_candidates[1] = CCandidateMove{5, 5, 0, 0.0f};
        CViewPaneHooks hooks;
        hooks.analysisSelectedRow = [&] { return c.row; };
        rig.view->SetPaneHooks(hooks);
        // Both start at 9 so that any value written back can be seen.
        int x = 9, y = 9;
        EXPECT_EQ(rig.view->GetPickedCandidate(x, y), c.picked) << c.row;
        EXPECT_EQ(x, c.x) << c.row;
        EXPECT_EQ(y, c.y) << c.row;
        rig.view->OnAnalysisClick();
        // A click records the candidate's x only when it is picked, otherwise -1.
        EXPECT_EQ(rig.doc->m_pickedX, c.picked ? c.x : -1);
        rig.doc->m_analysisThinking = false;
    }
}

} // namespace
