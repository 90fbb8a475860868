// The collection dialog: its lines, the remembered choice, OK, double click and Cancel, and the
// program's command that loads the chosen game.
#include "../app/AppFixture.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "GameCollection.h"
#include "QueltoDoc.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class CollectionDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        // The remembered row persists between dialogs, so it is reset before and after each test.
        SetLastCollectionIndex(0);
    }
    void TearDown() override { SetLastCollectionIndex(0); }
};

TEST_F(CollectionDialog, ListsAllGamesWhiteFirstAndSelectsTheLastChoice)
{
    const auto& games = GameCollection();
    {
        CGameCollection dialog;
        QListWidget* list = dialog.List();
        ASSERT_EQ(list->count(), 82);
        EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("01 : ")));
        EXPECT_TRUE(list->item(81)->text().startsWith(QStringLiteral("82 : ")));
        for (int i = 0; i < 82; ++i) {
            // The number is padded to two decimal digits with '0': i = 8 gives "09 : White vs
            // Black".
            const QString expected = QStringLiteral("%1 : %2 vs %3")
                                         .arg(i + 1, 2, 10, QLatin1Char('0'))
                                         .arg(QString::fromStdString(games[i].whiteNameLatin),
                                              QString::fromStdString(games[i].blackNameLatin));
            EXPECT_EQ(list->item(i)->text(), expected);
        }
        // Row 0 is current because SetUp reset the remembered index.
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(57);
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GameText(), games[57].game);
        EXPECT_EQ(dialog.BlackName(), games[57].blackNameLatin);
        EXPECT_EQ(dialog.WhiteName(), games[57].whiteNameLatin);
    }
    {
        // A new dialog opens on the row accepted last, 57.
        CGameCollection again;
        EXPECT_EQ(again.List()->currentRow(), 57);
        EXPECT_TRUE(again.List()->item(57)->isSelected());
        // Cancel keeps the remembered choice and hands back nothing.
        again.List()->setCurrentRow(3);
        // Cancel after moving to row 3 must not store 3: the third dialog still opens on 57.
        again.CancelButton()->click();
        EXPECT_EQ(again.result(), QDialog::Rejected);
        EXPECT_TRUE(again.Choice().IsEmpty());
    }
    CGameCollection third;
    EXPECT_EQ(third.List()->currentRow(), 57);
}

TEST_F(CollectionDialog, DoubleClickActsAsOkAndOkWithoutSelectionHandsBackNothing)
{
    CGameCollection dialog;
    QListWidget* list = dialog.List();
    list->setCurrentRow(12);
    // The signal is emitted directly, with no mouse action, to show the double-click handler
    // accepts and remembers row 12.
    emit list->itemDoubleClicked(list->item(12));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GameText(), GameCollection()[12].game);
    EXPECT_EQ(GetLastCollectionIndex(), 12);

    CGameCollection empty;
    // OK with no selection still gives Accepted, so callers must check Choice().IsEmpty() and not
    // only the result.
    empty.List()->clearSelection();
    empty.OkButton()->click();
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_TRUE(empty.Choice().IsEmpty());
    EXPECT_EQ(GetLastCollectionIndex(), 12);
}

TEST_F(CollectionDialog, LaidOutInsideItsWindowWithAScreenshot)
{
    CGameCollection dialog;
    dialog.List()->setCurrentRow(9);
    dialog.show();
    // Pending events are processed so the layout is applied before geometries are read.
    QCoreApplication::processEvents();
    const QRect inside = dialog.rect();
    for (QWidget* w : {static_cast<QWidget*>(dialog.List()), static_cast<QWidget*>(dialog.OkButton()),
                       static_cast<QWidget*>(dialog.CancelButton())})
        EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();
    // OK must sit left of Cancel, and both buttons must be below the list.
    EXPECT_LT(dialog.OkButton()->geometry().right(), dialog.CancelButton()->geometry().left());
    EXPECT_GT(dialog.OkButton()->geometry().top(), dialog.List()->geometry().bottom());
    // Each list row is expected to be 16 pixels high.
    EXPECT_EQ(dialog.List()->visualItemRect(dialog.List()->item(0)).height(), 16);
    EXPECT_TRUE(dialog.grab().save(ArtifactDir() + QStringLiteral("/game-collection-dialog.png")));
    // The dialog is rejected so it does not stay open after the test.
    dialog.reject();
}

// The program's command: OK loads the game with both players human and named; Cancel leaves the
// record as it was.
class CollectionCommand : public AppFixture
{
};

// Answers the next collection dialog: the row to choose, or -1 for Cancel.
void AnswerCollection(int row)
{
    // Dispatch blocks in the dialog's modal loop, so the answer is queued beforehand and runs once
    // that loop processes events. A failed ASSERT here only leaves the lambda.
    QTimer::singleShot(0, [row] {
        auto* dialog = qobject_cast<CGameCollection*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (row < 0) {
            dialog->CancelButton()->click();
            return;
        }
        dialog->List()->setCurrentRow(row);
        dialog->OkButton()->click();
    });
}

TEST_F(CollectionCommand, OkLoadsTheGameAndCancelChangesNothing)
{
    Start();
    ASSERT_TRUE(started);
    CQueltoDoc& doc = *app->Document();
    // The root is kept so the test can show that Cancel leaves the same tree in place.
    const CQueltoNode* root = doc.m_pRoot;

    AnswerCollection(-1);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_GAME_COLLECTION));
    EXPECT_EQ(doc.m_pRoot, root);
    EXPECT_TRUE(doc.m_pRoot->m_children.empty());
    // The name of the record from start-up is still there after the Cancel.
    EXPECT_EQ(doc.m_header.m_blackName, "你");

    AnswerCollection(20);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_GAME_COLLECTION));
    const CGameCollectionEntry& game = GameCollection()[20];
    EXPECT_EQ(doc.m_header.m_blackName, game.blackNameLatin);
    EXPECT_EQ(doc.m_header.m_whiteName, game.whiteNameLatin);
    EXPECT_EQ(doc.m_blackKind, PLAYER_HUMAN);
    EXPECT_EQ(doc.m_whiteKind, PLAYER_HUMAN);
    EXPECT_EQ(doc.m_header.m_komi, 0.0f);
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    // Moves were loaded under the root.
    ASSERT_FALSE(doc.m_pRoot->m_children.empty());

    // Cancel after a load keeps the loaded game.
    const CQueltoNode* loaded = doc.m_pRoot;
    AnswerCollection(-1);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_GAME_COLLECTION));
    EXPECT_EQ(doc.m_pRoot, loaded);
    EXPECT_EQ(doc.m_header.m_blackName, game.blackNameLatin);
    // The Cancel leaves row 20 remembered from the earlier OK.
    EXPECT_EQ(GetLastCollectionIndex(), 20);
}

// A changed record is not replaced without the question whether to save it, asked after the
// dialog's OK; Cancel in the dialog asks nothing.
TEST_F(CollectionCommand, ChangedRecordIsReplacedOnlyAfterTheSaveQuestion)
{
    Start();
    ASSERT_TRUE(started);
    CQueltoDoc& doc = *app->Document();
    // A Black stone (colour 2) is played so the record counts as modified.
    ASSERT_TRUE(doc.PlayMove(3, 3, 2, -1));
    ASSERT_TRUE(doc.IsModified());
    const CQueltoNode* root = doc.m_pRoot;

    AnswerCollection(-1);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_GAME_COLLECTION));
    // A Cancel in the dialog shows no save question.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(doc.m_pRoot, root);

    // Cancel in the question keeps the record; No replaces it.
    messages.answers = {IDCANCEL, IDNO};
    AnswerCollection(20);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_GAME_COLLECTION));
    // Exactly one question appears, asked only after the dialog's OK.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "是否保存?");
    EXPECT_EQ(doc.m_pRoot, root);
    // The record still holds the one move played above.
    EXPECT_EQ(doc.m_moveNumber, 1);
    EXPECT_TRUE(doc.IsModified());

    AnswerCollection(20);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_GAME_COLLECTION));
    // The second question is answered with IDNO, so the game replaces the record.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(doc.m_header.m_blackName, GameCollection()[20].blackNameLatin);
    EXPECT_FALSE(doc.m_pRoot->m_children.empty());
}

} // namespace
