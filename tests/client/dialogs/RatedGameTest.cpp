/*
 * Tests the dialog shown before a rated game and the dialog that picks a starting rank. Each case
 * sets the shared rating record's rating and history, calls PrepareGame, builds the dialog over
 * the record and a scripted message box, and reads labels, the history tree or the result code by
 * control id. Modal cases post their clicks with a zero-delay single-shot timer, so the clicks run
 * inside DoModal's event loop. A trailing Cancel click ends the loop if the first click left the
 * dialog open. Screenshots and clipped-text checks cover the layout.
 */
#include "DialogTestSupport.h"
#include "Looks.h"
#include "MessageBox.h"
#include "Profile.h"
#include "RatedGame.h"
#include "RatedGameInit.h"
#include "RatingRecord.h"
#include "StringTable.h"
#include "System.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace {

// The record is built from the profile and system members, so those two must stay declared above
// it: members are constructed in declaration order.
class RatedGameTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // Label ids 2001 to 2004 hold the rating, Black, White and handicap texts checked below.
    QString Label(const QWidget& dialog, int id) { return Control<QLabel>(dialog, id)->text(); }

    CMemoryProfile profile;
    CFixedSystem system;
    CRatingRecord record{profile, system};
    CScriptedMessageBox messages;
};

// One table row: the rating and number of history lines fed into the record, then the four label
// texts expected for them.
struct NextGameCase {
    int rating;
    int historyLines;
    const char* rating2001;
    const char* black;
    const char* white;
    const char* handicap;
};

TEST_F(RatedGameTest, ShowsRatingPlayersAndHandicapOfTheNextGame)
{
    const NextGameCase cases[] = {
        // Starting rank 10 kyu: four stones against the weakest computer.
        {600, 0, "600  (10 级)", "你", "奎托围棋 6 级", "让4子"},
        // The third game of four: the computer one level up, the user Black on an even count.
        {1100, 6, "1100  (5 级)", "你", "奎托围棋 4 级", "贴目"},
        // Stronger than the computer: the user takes White and the computer the stones.
        {2150, 0, "2150  (7 段)", "奎托围棋 5 段", "你", "让2子"},
    };
    for (const NextGameCase& c : cases) {
        record.rating = c.rating;
        // Fills the history with historyLines copies of one fixed line; only the count varies
        // between the cases.
        record.history.assign(static_cast<size_t>(c.historyLines), "0101100015000202");
        // Every test here calls this before building the dialog, so the dialog shows the game the
        // record prepared.
        record.PrepareGame();
        CRatedGame dialog(record, messages);
        // Calling OnInitDialog directly fills the controls without running the dialog modally.
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新的对局级别"));
        // Streaming the rating names the failing case, since all three cases run in one test.
        EXPECT_EQ(Label(dialog, 2001), QString::fromUtf8(c.rating2001)) << c.rating;
        EXPECT_EQ(Label(dialog, 2002), QString::fromUtf8(c.black)) << c.rating;
        EXPECT_EQ(Label(dialog, 2003), QString::fromUtf8(c.white)) << c.rating;
        EXPECT_EQ(Label(dialog, 2004), QString::fromUtf8(c.handicap)) << c.rating;
        // Only the case where the user takes White is saved as a screenshot.
        if (c.rating == 2150)
            SaveScreenshot(dialog, QStringLiteral("dialog705_rated_game_white"));
    }
}

TEST_F(RatedGameTest, HistoryRowsInOrderWithTheLastInView)
{
    record.rating = 926;
    // The modulo arguments make neighbouring rows differ; the last one cycles 0, 1, 2, and rows 0
    // and 1 are checked below as a loss and a draw.
    for (int i = 0; i < 30; ++i)
        record.history.push_back(CRatingRecord::FormatHistoryLine(1 + i % 12, 1 + i, 600 + 10 * i, 15 + i % 11,
                                                                  i % 10, 1 + i % 2, i % 3));
    // A literal 31st line, whose shown texts are checked after the row loop.
    record.history.push_back("1122090017000102");
    record.PrepareGame();
    CRatedGame dialog(record, messages);
    dialog.OnInitDialog();
    QTreeWidget* list = Control<QTreeWidget>(dialog, 2071);
    // 30 formatted lines plus the literal one give 31 rows, in the order of record.history.
    ASSERT_EQ(list->topLevelItemCount(), 31);
    ASSERT_EQ(list->columnCount(), 5);
    const char* headings[] = {"日期", "R.", "组织", "状况", "胜/负"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->headerItem()->text(i), QString::fromUtf8(headings[i]));
    for (int row = 0; row < 31; ++row) {
        // Each row is compared with HistoryRowTexts of the same history line, so the dialog must
        // format its cells with that function.
        const auto texts = CRatingRecord::HistoryRowTexts(record.history[static_cast<size_t>(row)]);
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(list->topLevelItem(row)->text(col).toStdString(), texts[static_cast<size_t>(col)]);
    }
    // 22 November at rating 900, level 17, even game with komi, user White, a win.
    const QTreeWidgetItem* last = list->topLevelItem(30);
    EXPECT_EQ(last->text(1), QStringLiteral("900"));
    EXPECT_EQ(last->text(2), QStringLiteral("4 级"));
    EXPECT_EQ(last->text(3), QStringLiteral("贴目 (白)"));
    EXPECT_EQ(last->text(4), QStringLiteral("胜"));
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("负"));
    EXPECT_EQ(list->topLevelItem(1)->text(4), QStringLiteral("平"));

    SaveScreenshot(dialog, QStringLiteral("dialog705_rated_game"));
    // The last row's rectangle must lie wholly inside the viewport, so the list is scrolled to its
    // end when the rows don't all fit.
    const QRect lastRect = list->visualItemRect(last);
    EXPECT_TRUE(list->viewport()->rect().contains(lastRect)) << "the last game is in view";
    // The columns are wide enough for their texts.
    for (int col = 0; col < 5; ++col) {
        // Headings are measured with the header's font metrics and cells with the list's, since
        // the two fonts may differ.
        int widest = list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(col));
        for (int row = 0; row < 31; ++row)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(col)));
        // Each column must be at least as wide as the widest of its heading and its 31 cell texts.
        EXPECT_GE(list->columnWidth(col), widest) << "column " << col;
    }
    ExpectNoClippedText(dialog);
}

TEST_F(RatedGameTest, ResetAsksFirstAndAnswersFour)
{
    record.rating = 600;
    record.PrepareGame();
    // Each answer gets its own scripted box holding just that answer, so exactly one question can
    // be asked.
    for (int answer : {IDNO, IDYES}) {
        CScriptedMessageBox asked;
        asked.answers.push_back(answer);
        CRatedGame dialog(record, asked);
        // On 否 the dialog stays open after the reset question, and the Cancel click then closes
        // it; on 是 the reset click itself ends the dialog.
        QTimer::singleShot(0, &dialog, [&] {
            Control<QPushButton>(dialog, 2021)->click();
            if (dialog.isVisible())
                Control<QPushButton>(dialog, IDCANCEL)->click();
        });
        EXPECT_EQ(dialog.DoModal(), answer == IDYES ? CRatedGame::kReset : CRatedGame::kCancel);
        ASSERT_EQ(asked.shown.size(), 1u);
        EXPECT_EQ(asked.shown[0].text, LoadString(1135));
        EXPECT_EQ(asked.shown[0].text, "是否重置记录?");
        // The low four bits of the style select the button set, which must be the yes/no pair.
        EXPECT_EQ(asked.shown[0].style & 0xF, static_cast<unsigned>(MB_YESNO));
        // Return alone answers 否 and keeps the record.
        EXPECT_TRUE(asked.shown[0].style & MB_DEFBUTTON2);
    }
}

TEST_F(RatedGameTest, PlayAndCancelAnswers)
{
    record.rating = 600;
    record.PrepareGame();
    for (int button : {IDOK, IDCANCEL}) {
        CRatedGame dialog(record, messages);
        // A single click is enough: neither button is expected to ask anything.
        QTimer::singleShot(0, &dialog, [&] { Control<QPushButton>(dialog, button)->click(); });
        EXPECT_EQ(dialog.DoModal(), button == IDOK ? CRatedGame::kPlay : CRatedGame::kCancel);
    }
    // The same box served both runs, so an empty list means neither button showed a message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RatedGameTest, StartingRankDialog)
{
    CRatedGameInit dialog;
    // The combo lists ranks from 10 级 at index 0 to 7 段 at index 16, so index 5 is 5 级.
    dialog.m_rankIndex = 5;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("初始化对局级别"));
    QComboBox* ranks = Control<QComboBox>(dialog, 2101);
    ASSERT_EQ(ranks->count(), 17);
    EXPECT_EQ(ranks->itemText(0), QStringLiteral("10 级"));
    EXPECT_EQ(ranks->itemText(16), QStringLiteral("7 段"));
    EXPECT_EQ(ranks->currentText(), QStringLiteral("5 级"));
    SaveScreenshot(dialog, QStringLiteral("dialog706_rated_game_init"));
    ExpectNoClippedText(dialog);

    // Picking the last rank and pressing OK writes the combo's index back into m_rankIndex.
    ranks->setCurrentIndex(16);
    Control<QPushButton>(dialog, IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_rankIndex, 16);

    // A second dialog changes its combo and is cancelled; m_rankIndex keeping 5 shows the index is
    // only written back on OK.
    CRatedGameInit cancelled;
    cancelled.m_rankIndex = 5;
    QTimer::singleShot(0, &cancelled, [&] {
        Control<QComboBox>(cancelled, 2101)->setCurrentIndex(0);
        Control<QPushButton>(cancelled, IDCANCEL)->click();
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_rankIndex, 5);
}

} // namespace

// Return starts the game wherever the focus is when the dialog opens; it never asks to reset. Also
// in each of the program's looks, under whose style the dialog would make the first button of its
// focus chain (复位...) the default.
TEST_F(RatedGameTest, ReturnStartsTheGame)
{
    // Three history lines give the record a game history before the dialog opens.
    record.rating = 600;
    record.history.assign(3, "0101100015000202");
    record.PrepareGame();
    // The application's style sheet, style and palette are saved here because ApplyLook changes
    // them; they are restored after the loop.
    const QString sheet = qApp->styleSheet();
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    // nullopt runs the dialog under the current look, before each named look is applied in turn.
    const std::optional<LookStyle> looks[] = {std::nullopt, LookStyle::Blue, LookStyle::Black, LookStyle::Aqua,
                                              LookStyle::Silver};
    for (const std::optional<LookStyle>& look : looks) {
        // A failure is traced with the look's number, or -1 when no look is applied.
        SCOPED_TRACE(look ? int(*look) : -1);
        if (look)
            ApplyLook(*look);
        CRatedGame dialog(record, messages);
        QWidget* focused = nullptr;
        // The focus widget is read once the dialog is shown, and Return goes to it, or to the
        // dialog when nothing has focus.
        QTimer::singleShot(0, &dialog, [&] {
            focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : &dialog, Qt::Key_Return);
            if (dialog.isVisible())
                Control<QPushButton>(dialog, IDCANCEL)->click();
        });
        // The failure message names the class of the widget that had focus.
        EXPECT_EQ(dialog.DoModal(), CRatedGame::kPlay) << (focused ? focused->metaObject()->className() : "none");
        EXPECT_TRUE(messages.shown.empty());
        // The box is cleared so that each look starts with an empty list.
        messages.shown.clear();
    }
    // The other dialog tests draw without a look.
    qApp->setStyleSheet(sheet);
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    // The palettes set for these two widget classes are restored as well, in case a look changed
    // them.
    QApplication::setPalette(palette, "QMenu");
    QApplication::setPalette(palette, "QTextBrowser");
}
