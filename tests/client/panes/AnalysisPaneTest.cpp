#include "AnalysisGauge.h"
#include "AnalysisPane.h"
#include "PaneFixture.h"
#include "ReportListCtrl.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

TEST(AnalysisGaugeTest, EasesATenthPerCallThenLandsOnTheTarget)
{
    TestApp();
    CAnalysisGauge gauge;
    // From the middle down to 0.2 first; the last step always lands exactly.
    for (int i = 0; i < 10 && gauge.Value() != 0.2f; ++i)
        gauge.SetValue(0.2f);
    ASSERT_FLOAT_EQ(gauge.Value(), 0.2f);
    EXPECT_TRUE(gauge.IsShown());

    const float expected[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.75f};
    for (float want : expected) {
        gauge.SetValue(0.75f);
        EXPECT_NEAR(gauge.Value(), want, 1e-5f);
    }
}

TEST(AnalysisGaugeTest, NegativeTargetHidesAndKeepsTheValueResetCentres)
{
    TestApp();
    CAnalysisGauge gauge;
    gauge.SetValue(0.9f);
    const float shown = gauge.Value();
    gauge.SetValue(-1.0f);
    EXPECT_FALSE(gauge.IsShown());
    EXPECT_FLOAT_EQ(gauge.Value(), shown);
    gauge.SetValue(0.9f);
    EXPECT_TRUE(gauge.IsShown());
    gauge.Reset();
    EXPECT_FALSE(gauge.IsShown());
    EXPECT_FLOAT_EQ(gauge.Value(), 0.5f);
}

class AnalysisPaneTest : public PaneFixture {
protected:
    // The first update starts the analysis (which clears the candidates); the engine then reports.
    void StartWith(std::initializer_list<CCandidateMove> candidates)
    {
        pane.Update(doc, true, 0);
        ASSERT_TRUE(doc.m_analysisThinking);
        int i = 0;
        for (const CCandidateMove& c : candidates)
            doc.m_candidates[i++] = c;
        pane.Update(doc, true, 0);
    }

    CAnalysisPane pane;
};

TEST_F(AnalysisPaneTest, ListsCandidatesUntilOneWithoutPlayouts)
{
    StartWith({{3, 3, 120, 0.61f}, {15, 15, 40, 0.555f}, {-1, -1, 0, 0.9f}, {9, 9, 80, 0.5f}});
    ReportListCtrl& list = *pane.List();
    ASSERT_EQ(list.model()->rowCount(), 2);
    EXPECT_EQ(ShownText(list, 0, 0), QStringLiteral("D16"));
    EXPECT_EQ(ShownText(list, 0, 1), QStringLiteral("120"));
    EXPECT_EQ(ShownText(list, 0, 2), QStringLiteral("61"));
    EXPECT_EQ(ShownText(list, 1, 0), QStringLiteral("Q4"));
    EXPECT_EQ(ShownText(list, 1, 1), QStringLiteral("40"));
    EXPECT_EQ(ShownText(list, 1, 2), QStringLiteral("56"));
    // Black to move: the black row icon, also kept as the item data.
    EXPECT_EQ(ShownIcon(list, 0), 0);
    EXPECT_EQ(ShownIcon(list, 1), 0);
    EXPECT_EQ(static_cast<StoredReportListModel*>(list.model())->GetItemData(0), 0);

    // With White to move the rows change icon.
    engine.nextColor = 1;
    pane.Update(doc, true, 0);
    EXPECT_EQ(ShownIcon(list, 0), 1);
    EXPECT_EQ(ShownIcon(list, 1), 1);

    // Fewer candidates: the rows beyond are deleted.
    doc.m_candidates[1] = CCandidateMove{};
    pane.Update(doc, true, 1);
    ASSERT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(ShownText(list, 0, 0), QStringLiteral("4,4"));
}

// The candidate list as the user sees it, after each update: as many rows as candidates, each as
// the model gives it, while candidates come and go, change and turn colour.
TEST_F(AnalysisPaneTest, TheWindowShowsEveryCandidateAsTheModelGivesItAfterEachUpdate)
{
    pane.resize(240, 220);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    pane.Update(doc, true, 0);
    ASSERT_TRUE(doc.m_analysisThinking);
    const struct {
        const char* what;
        int blackToMove;
        std::vector<CCandidateMove> candidates;
    } steps[] = {
        {"none yet", 2, {}},
        {"one", 2, {{3, 3, 10, 0.5f}}},
        {"four more", 2, {{3, 3, 20, 0.5f}, {4, 4, 5, 0.4f}, {5, 5, 4, 0.3f}, {6, 6, 3, 0.2f}, {7, 7, 2, 0.1f}}},
        {"two fewer", 2, {{3, 3, 30, 0.5f}, {4, 4, 6, 0.4f}, {5, 5, 5, 0.3f}}},
        {"counts grow", 2, {{3, 3, 35, 0.52f}, {4, 4, 9, 0.4f}, {5, 5, 7, 0.33f}}},
        {"White to move", 1, {{3, 3, 35, 0.52f}, {4, 4, 9, 0.4f}, {5, 5, 7, 0.33f}}},
        {"the ranking turned, one more", 1, {{5, 5, 40, 0.6f}, {3, 3, 31, 0.5f}, {4, 4, 6, 0.4f}, {8, 8, 1, 0.1f}}},
        {"one left", 1, {{5, 5, 50, 0.6f}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        engine.nextColor = step.blackToMove;
        for (int i = 0; i < 5; ++i)
            doc.m_candidates[i] = i < static_cast<int>(step.candidates.size()) ? step.candidates[i] : CCandidateMove{};
        pane.Update(doc, true, 0);
        ASSERT_EQ(pane.List()->model()->rowCount(), static_cast<int>(step.candidates.size()));
        LetThePaintsHappen(*pane.List());
        EXPECT_TRUE(ViewShowsModel(*pane.List()));
        if (step.candidates.size() == 4) {
            EXPECT_TRUE(pane.grab().save(ArtifactDir() + QStringLiteral("/analysis-pane-after-updates.png")));
        }
    }
}

TEST_F(AnalysisPaneTest, NegativeRateShowsDashInBothNumberColumns)
{
    // What a finished search without candidates leaves: a pass suggestion with rate -1.
    StartWith({{-1, -1, 1, -1.0f}});
    ASSERT_EQ(pane.List()->model()->rowCount(), 1);
    EXPECT_EQ(ShownText(*pane.List(), 0, 1), QStringLiteral("-"));
    EXPECT_EQ(ShownText(*pane.List(), 0, 2), QStringLiteral("-"));
    // The gauge hides on a negative Black rate.
    EXPECT_FALSE(pane.Gauge()->IsShown());
}

TEST_F(AnalysisPaneTest, FirstRowsSelectsRowZeroAndTellsTheFrameOnce)
{
    QSignalSpy clicks(&pane, &CAnalysisPane::AnalysisClick);
    pane.Update(doc, true, 0);
    EXPECT_EQ(clicks.count(), 0); // nothing to select yet
    doc.m_candidates[0] = {3, 3, 10, 0.5f};
    doc.m_candidates[1] = {4, 4, 5, 0.4f};
    pane.Update(doc, true, 0);
    EXPECT_EQ(pane.GetSelectedRow(), 0);
    EXPECT_EQ(clicks.count(), 1);
    // Later updates leave the user's row alone.
    pane.List()->SelectRow(1);
    EXPECT_EQ(clicks.count(), 2);
    pane.Update(doc, true, 0);
    EXPECT_EQ(pane.GetSelectedRow(), 1);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(AnalysisPaneTest, RewritingTheSelectedRowTellsTheFrameAgain)
{
    StartWith({{3, 3, 10, 0.5f}, {4, 4, 5, 0.4f}});
    ASSERT_EQ(pane.GetSelectedRow(), 0);
    QSignalSpy clicks(&pane, &CAnalysisPane::AnalysisClick);
    struct Case {
        const char* what;
        CCandidateMove first, second;
        int heard; // clicks added by this update
    };
    const Case cases[] = {
        {"nothing changed", {3, 3, 10, 0.5f}, {4, 4, 5, 0.4f}, 0},
        {"another row only", {3, 3, 10, 0.5f}, {4, 4, 9, 0.4f}, 0},
        {"the ranking turned", {4, 4, 30, 0.6f}, {3, 3, 12, 0.5f}, 1},
        {"the selected row's count", {4, 4, 31, 0.6f}, {3, 3, 12, 0.5f}, 1},
    };
    for (const Case& c : cases) {
        const int before = clicks.count();
        doc.m_candidates[0] = c.first;
        doc.m_candidates[1] = c.second;
        pane.Update(doc, true, 0);
        EXPECT_EQ(clicks.count() - before, c.heard) << c.what;
        EXPECT_EQ(pane.GetSelectedRow(), 0) << c.what;
    }
}

TEST_F(AnalysisPaneTest, DoubleClickAndEnterReportTheRow)
{
    StartWith({{3, 3, 10, 0.5f}});
    pane.resize(240, 160);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    ReportListCtrl& list = *pane.List();
    QSignalSpy dbl(&pane, &CAnalysisPane::AnalysisDblClk);
    QSignalSpy cells(&list, &ReportListCtrl::ItemDoubleClicked);
    // A double-click as the window system delivers it: press, release, press, double click, release.
    const QPoint at = list.visualRect(list.model()->index(0, 1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toInt(), 0);
    EXPECT_EQ(cells[0][1].toInt(), 1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(dbl.count(), 2);
}

TEST_F(AnalysisPaneTest, RewritesOnlyTheCellsThatChanged)
{
    StartWith({{3, 3, 10, 0.5f}, {4, 4, 5, 0.4f}, {5, 5, 2, 0.3f}});
    const long before = pane.List()->CellWrites();
    pane.Update(doc, true, 0);
    EXPECT_EQ(pane.List()->CellWrites(), before);
    doc.m_candidates[1].playouts = 6;
    pane.Update(doc, true, 0);
    EXPECT_EQ(pane.List()->CellWrites(), before + 1);
    doc.m_candidates[2].x = 6;
    pane.Update(doc, true, 0);
    EXPECT_EQ(pane.List()->CellWrites(), before + 2);
}

TEST_F(AnalysisPaneTest, GaugeFollowsBlacksRateHidesOnTwoPassesAndResetsWhenAnalysisEnds)
{
    engine.nextColor = 1; // White to move: Black's chance is 1 - rate
    StartWith({{3, 3, 10, 0.25f}});
    EXPECT_TRUE(pane.Gauge()->IsShown());
    EXPECT_NEAR(pane.Gauge()->Value(), 0.6f, 1e-5f);
    for (int i = 0; i < 5; ++i)
        pane.Update(doc, true, 0);
    EXPECT_NEAR(pane.Gauge()->Value(), 0.75f, 1e-5f);

    // Two passes end the search; the gauge goes away while it stays there.
    doc.PlayPass(2);
    doc.PlayPass(1);
    pane.Update(doc, true, 0);
    EXPECT_FALSE(doc.m_analysisThinking);
    EXPECT_FALSE(pane.Gauge()->IsShown());

    // Leaving analysis mode stops the engine, clears the flags and the list, and centres the gauge.
    doc.GoBack();
    pane.Update(doc, true, 0);
    doc.m_candidates[0] = {3, 3, 10, 0.25f};
    doc.m_hintThinking = doc.m_territoryShown = doc.m_computerToMove = true;
    pane.Update(doc, true, 0);
    ASSERT_TRUE(pane.Gauge()->IsShown());
    engine.ClearCalls();
    pane.Update(doc, false, 0);
    EXPECT_EQ(engine.Count("StopThinking"), 1);
    EXPECT_FALSE(doc.m_analysisThinking || doc.m_hintThinking || doc.m_territoryShown || doc.m_computerToMove);
    EXPECT_FALSE(pane.Gauge()->IsShown());
    EXPECT_FLOAT_EQ(pane.Gauge()->Value(), 0.5f);
    EXPECT_FALSE(pane.List()->isEnabled());
    EXPECT_EQ(pane.List()->model()->rowCount(), 0);
    // Not analysing: nothing more to stop.
    pane.Update(doc, false, 0);
    EXPECT_EQ(engine.Count("StopThinking"), 1);
}
