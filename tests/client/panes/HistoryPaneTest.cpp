#include "HeapInUse.h"
#include "HistoryListCtrl.h"
#include "HistoryPane.h"
#include "PaneFixture.h"
#include "TextHelpers.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>

class HistoryPaneTest : public PaneFixture {
protected:
    QString Text(int row, int column) const { return ShownText(*pane.List(), row, column); }
    int Icon(int row) const { return ShownIcon(*pane.List(), row); }

    CHistoryPane pane;
};

TEST_F(HistoryPaneTest, RowsFollowTheSelectedLineWithTimesAndEvaluations)
{
    PlayLine({50, -1, 61});
    doc.m_pRoot->GetSelectedChild()->m_time = 75;
    pane.Update(doc, 0);
    ASSERT_EQ(pane.List()->GetItemCount(), 4);
    EXPECT_EQ(Text(0, 0), QStringLiteral("-"));
    EXPECT_EQ(Text(0, 1), QStringLiteral("-"));
    EXPECT_EQ(Text(0, 2), QStringLiteral("-"));
    EXPECT_EQ(Text(1, 0), QStringLiteral("D16"));
    EXPECT_EQ(Text(1, 1), QStringLiteral("01:15"));
    EXPECT_EQ(Text(1, 2), QStringLiteral("50"));
    EXPECT_EQ(Text(2, 2), QStringLiteral("-"));
    EXPECT_EQ(Text(3, 2), QStringLiteral("61"));
    // The current node's row is selected.
    EXPECT_EQ(pane.GetSelectedRow(), 3);

    // A shorter line after going back and choosing another move there.
    doc.GoBack();
    doc.GoBack();
    doc.PlayMove(10, 10, 1, 40);
    pane.Update(doc, 1);
    ASSERT_EQ(pane.List()->GetItemCount(), 3);
    EXPECT_EQ(Text(2, 0), QStringLiteral("11,11"));
    EXPECT_EQ(pane.GetSelectedRow(), 2);
}

// The list as the user sees it, after each update: as many rows as the line, each as the model
// gives it, through a line that grows and shrinks by a few moves and by many at once (when the
// list's painting is held back), and through changes of row 0's icon alone.
TEST_F(HistoryPaneTest, TheWindowShowsEveryRowAsTheModelGivesItAfterEachUpdate)
{
    pane.resize(260, 420);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    auto back = [this](int moves) {
        for (int i = 0; i < moves; ++i)
            doc.DeleteCurrentNode();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int style = 0;
    };
    const Step steps[] = {
        {"the root alone", [] {}},
        {"one move", [&] { PlayLine({50}); }},
        {"three moves more", [&] { PlayLine({52, 48, 47}); }},
        {"the second move's time and evaluation",
         [&] {
             CQueltoNode* second = doc.m_pRoot->GetSelectedChild()->GetSelectedChild();
             second->m_time = 75;
             second->m_eval = 33;
         }},
        {"numbers for both coordinates", [] {}, 1},
        {"a comment at the root", [&] { doc.m_pRoot->m_comment = "start"; }},
        {"two moves fewer", [&] { back(2); }},
        {"the root's comment gone", [&] { doc.m_pRoot->m_comment.clear(); }},
        {"seven moves more", [&] { PlayLine({40, 41, 42, 43, 44, 45, 46}); }},
        {"a comment at the root again", [&] { doc.m_pRoot->m_comment = "again"; }},
        {"one move fewer", [&] { back(1); }},
        {"a comment on the last move", [&] { doc.m_pCurrent->m_comment = "here"; }},
        {"six moves fewer", [&] { back(6); }},
        {"to the root", [&] { doc.GoToStart(); }},
        {"the root's comment gone at the root", [&] { doc.m_pRoot->m_comment.clear(); }},
        {"another first move", [&] { PlayLine({30}); }},
        {"every move gone", [&] { back(1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        pane.Update(doc, step.style);
        int moves = 0;
        for (const CQueltoNode* node = doc.m_pRoot->GetSelectedChild(); node; node = node->GetSelectedChild())
            ++moves;
        ASSERT_EQ(pane.List()->GetItemCount(), moves + 1);
        EXPECT_EQ(Icon(0), doc.m_pRoot->m_comment.empty() ? -1 : 8);
        LetThePaintsHappen(*pane.List());
        EXPECT_TRUE(ViewShowsModel(*pane.List()));
        // The longest line, with comments at the root and at its end.
        if (moves == 9) {
            EXPECT_TRUE(pane.grab().save(ArtifactDir() + QStringLiteral("/history-pane-after-updates.png")));
        }
    }
}

TEST_F(HistoryPaneTest, QuestionMarksWhileAGameRunsAndInTheQuiz)
{
    PlayLine({50, -1, 61, 40});
    struct Case {
        const char* name;
        GameState state;
        bool quiz;
        const char* move1;
        const char* eval1;
        const char* eval2;
    } cases[] = {
        {"record", GAME_STATE_RECORD, false, "D16", "50", "-"},
        {"running game", GAME_STATE_RUNNING, false, "D16", "?", "-"},
        {"replay quiz", GAME_STATE_RECORD, true, "??", "50", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_gameState = c.state;
        doc.m_quizMode = c.quiz;
        pane.Update(doc, 0);
        EXPECT_EQ(Text(1, 0), QString::fromLatin1(c.move1));
        EXPECT_EQ(Text(1, 2), QString::fromLatin1(c.eval1));
        EXPECT_EQ(Text(2, 2), QString::fromLatin1(c.eval2));
        EXPECT_EQ(Text(0, 0), QStringLiteral("-")); // the root row never changes
    }
}

TEST_F(HistoryPaneTest, MarksCompareTheEvaluationsAroundEachMoveByFivePoints)
{
    // Row r compares the evaluations of rows r - 1 and r + 1 (the computer's outlook).
    PlayLine({50, 40, 46, 60, 55, 50});
    doc.m_gameState = GAME_STATE_RECORD;
    pane.Update(doc, 0);
    const int expected[] = {HISTORY_MARK_NONE, HISTORY_MARK_NONE, HISTORY_MARK_NONE, HISTORY_MARK_BAD,
                            HISTORY_MARK_BAD,  HISTORY_MARK_GOOD, HISTORY_MARK_NONE};
    CHistoryListCtrl& list = *pane.List();
    const QColor plain = list.palette().color(QPalette::Text);
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.GetMark(row), expected[row]);
        const QColor want = expected[row] == HISTORY_MARK_GOOD ? QColor(0, 128, 0)
                            : expected[row] == HISTORY_MARK_BAD ? QColor(255, 0, 0)
                                                                : plain;
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(list.OnGetCellTextColor(row, column), want);
    }

    // No marks while a game runs; an unknown evaluation on either side gives none either.
    doc.m_gameState = GAME_STATE_RUNNING;
    pane.Update(doc, 0);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(list.GetMark(row), HISTORY_MARK_NONE) << row;
    doc.m_gameState = GAME_STATE_RECORD;
    doc.m_pCurrent->m_pParent->m_eval = -1; // move 5
    pane.Update(doc, 0);
    EXPECT_EQ(list.GetMark(4), HISTORY_MARK_NONE);
    EXPECT_EQ(list.GetMark(6), HISTORY_MARK_NONE);
}

TEST_F(HistoryPaneTest, MarkArrayGrowsPastItsEnd)
{
    CHistoryListCtrl& list = *pane.List();
    EXPECT_EQ(list.GetMark(5), HISTORY_MARK_NONE);
    list.SetMark(0, HISTORY_MARK_BAD);
    EXPECT_EQ(list.MarkCapacity(), 100u);
    list.SetMark(150, HISTORY_MARK_GOOD);
    EXPECT_EQ(list.MarkCapacity(), 250u);
    EXPECT_EQ(list.GetMark(0), HISTORY_MARK_BAD);
    EXPECT_EQ(list.GetMark(150), HISTORY_MARK_GOOD);
}

TEST_F(HistoryPaneTest, IconsShowColourBranchAndComment)
{
    PlayLine({-1, -1});
    pane.Update(doc, 0);
    EXPECT_EQ(Icon(0), -1); // root without a comment
    EXPECT_EQ(Icon(1), 0);  // black move
    EXPECT_EQ(Icon(2), 1);  // white move

    doc.m_pRoot->m_comment = "start";
    doc.m_pCurrent->m_comment = "note";
    doc.GoBack();
    doc.PlayMove(12, 12, 1, -1); // a second child: move 2 becomes a branch point
    doc.GoBack();
    doc.m_pCurrent->m_selectedChild = 0;
    doc.GoForward();
    pane.Update(doc, 0);
    EXPECT_EQ(Icon(0), 8);
    EXPECT_EQ(Icon(1), 0);
    EXPECT_EQ(Icon(2), 1 + 2 + 4);
}

// A change of the coordinate style, the quiz or the board size changes every move's text at
// once: the view is told of each move row's first column and is given the new text.
TEST_F(HistoryPaneTest, AChangeOfLookReachesTheViewInEveryMoveRow)
{
    PlayLine({50, 52, 48});
    pane.Update(doc, 0);
    ASSERT_EQ(Text(1, 0), QStringLiteral("D16"));
    QSignalSpy changed(pane.List()->model(), &QAbstractItemModel::dataChanged);
    struct Case {
        const char* what;
        int style;
        bool quiz;
        int boardSize;
        const char* moves[3];
    } cases[] = {
        {"numbers for both", 1, false, 19, {"4,4", "5,4", "6,4"}},
        {"letters again", 0, false, 19, {"D16", "E16", "F16"}},
        {"replay quiz", 0, true, 19, {"??", "??", "??"}},
        {"quiz over", 0, false, 19, {"D16", "E16", "F16"}},
        {"a smaller board", 0, false, 13, {"D10", "E10", "F10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changed.clear();
        doc.m_quizMode = c.quiz;
        doc.m_header.m_boardSize = c.boardSize;
        pane.Update(doc, c.style);
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(Text(row, 0), QString::fromLatin1(c.moves[row - 1]));
            const bool told = std::any_of(changed.begin(), changed.end(), [&](const QList<QVariant>& signal) {
                const QModelIndex first = signal[0].toModelIndex(), last = signal[1].toModelIndex();
                return first.column() == 0 && first.row() <= row && row <= last.row();
            });
            EXPECT_TRUE(told);
        }
        EXPECT_EQ(Text(0, 0), QStringLiteral("-"));
        EXPECT_EQ(Text(1, 1), QStringLiteral("00:00"));
    }
}

TEST_F(HistoryPaneTest, UpdatesRewriteOnlyChangedCellsAndDoNotReportTheirSelection)
{
    QSignalSpy clicks(&pane, &CHistoryPane::HistoryClick);
    PlayLine({50, 52, 48});
    pane.Update(doc, 0);
    const long before = pane.List()->CellWrites();
    pane.Update(doc, 0);
    EXPECT_EQ(pane.List()->CellWrites(), before);
    doc.GoBack();
    pane.Update(doc, 0);
    EXPECT_EQ(pane.List()->CellWrites(), before);
    EXPECT_EQ(pane.GetSelectedRow(), 2);
    doc.m_pCurrent->m_comment = "x";
    pane.Update(doc, 0);
    EXPECT_EQ(pane.List()->CellWrites(), before + 1); // only the icon's cell
    EXPECT_EQ(clicks.count(), 0);

    // Many rows at once: written with the list's painting held back, and painted again after.
    PlayLine({1, 2, 3, 4, 5, 6, 7, 8});
    pane.Update(doc, 0);
    EXPECT_EQ(pane.List()->GetItemCount(), 3 + 8);
    EXPECT_TRUE(pane.List()->updatesEnabled());
    EXPECT_EQ(clicks.count(), 0);
}

// A line of 100,000 passes: the list keeps a few numbers a row, not objects for its cells, and
// still shows every row.
TEST_F(HistoryPaneTest, ALongLineCostsAFewBytesARow)
{
    const int moves = 100000;
    CQueltoNode* node = doc.m_pRoot;
    for (int i = 0; i < moves; ++i)
        node = node->FindOrAddChild(-1, -1, i % 2 ? 1 : 2);
    node->m_time = 75;
    const double before = HeapInUse();
    pane.Update(doc, 0);
    const double perRow = (HeapInUse() - before) / (moves + 1);
    EXPECT_LT(perRow, 64.0);
    ASSERT_EQ(pane.List()->GetItemCount(), moves + 1);
    EXPECT_EQ(Text(moves, 0), QString::fromStdString(MoveDisplayText(19, -1, -1, 0)));
    EXPECT_EQ(Text(moves, 1), QStringLiteral("01:15"));
    EXPECT_EQ(Icon(moves), 1); // a white move
}
