/*
 * Checks three kinds of dialog. The help window builds a contents tree from a level|page|title
 * file and shows its pages. Message boxes get their button texts, their Return-key default from
 * style flags, and a width that fits the title bar. A toolbar customize dialog edits a frame's
 * command toolbar and resets it. Modal boxes are driven by a zero-delay timer that runs inside the
 * box's own event loop and then closes it.
 */
#include "ArtifactDir.h"
#include "CommandToolBar.h"
#include "FrameWindow.h"
#include "HelpWindow.h"
#include "MessageBoxes.h"
#include "PlatformTestApp.h"
#include "ToolbarCustomizeDialog.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// ASSERT in a helper returns only from the helper: a failed open marks the test failed and skips
// the write, but the calling test goes on.
void Write(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

TEST(HelpWindow, ContentsTreeOpensItsPages)
{
    TestApp();
    QTemporaryDir dir;
    // The comment line and "bad line" are skipped, leaving four topics. Index and about are
    // top-level, and play and missing sit under index, giving two top-level items with two
    // children. missing.html is listed but never written.
    Write(dir.filePath(QStringLiteral("contents.txt")),
          QStringLiteral("# comment\n0|index.html|帮助\n1|play.html|对局\n1|missing.html|缺页\nbad line\n0|about.html|关于\n"));
    Write(dir.filePath(QStringLiteral("index.html")),
          QStringLiteral("<html><body><h2>帮助</h2><a href=\"play.html\">对局</a></body></html>"));
    Write(dir.filePath(QStringLiteral("play.html")), QStringLiteral("<html><body><h2>与电脑对局</h2></body></html>"));
    Write(dir.filePath(QStringLiteral("about.html")), QStringLiteral("<html><body>关于</body></html>"));

    HelpWindow help(dir.path(), dir.filePath(QStringLiteral("contents.txt")));
    EXPECT_EQ(help.TopicCount(), 4);
    ASSERT_EQ(help.Contents()->topLevelItemCount(), 2);
    EXPECT_EQ(help.Contents()->topLevelItem(0)->childCount(), 2);

    // Shows the window with the first topic's page, index.html.
    help.DisplayContents();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.Browser()->toPlainText().contains(QStringLiteral("帮助")));

    // Showing a page also selects its entry in the contents tree.
    EXPECT_TRUE(help.ShowTopic(QStringLiteral("play.html")));
    EXPECT_TRUE(help.Browser()->toPlainText().contains(QStringLiteral("与电脑对局")));
    EXPECT_EQ(help.Contents()->currentItem()->text(0), QStringLiteral("对局"));
    // A topic listed in the contents but absent on disk is refused.
    EXPECT_FALSE(help.ShowTopic(QStringLiteral("missing.html")));
    help.close();
}

TEST(MessageBoxes, ButtonsSpeakChinese)
{
    // "&" marks the mnemonic letter; OK and Cancel have none.
    EXPECT_EQ(BoxButtonText(BoxAnswer::Yes), QStringLiteral("是(&Y)"));
    EXPECT_EQ(BoxButtonText(BoxAnswer::No), QStringLiteral("否(&N)"));
    EXPECT_EQ(BoxButtonText(BoxAnswer::Ok), QStringLiteral("确定"));
    EXPECT_EQ(BoxButtonText(BoxAnswer::Cancel), QStringLiteral("取消"));
}

// Return answers the default button: the first, or the second when the style says so, as a
// question that would wipe something asks.
TEST(MessageBoxes, ReturnAnswersTheDefaultButton)
{
    TestApp();
    struct Case
    {
        unsigned style;
        int answer;
    };
    // MB_DEFBUTTON2 makes the second button the default, so Return answers IDCANCEL, IDNO, or IDNO
    // for Yes/No/Cancel.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
    };
    QtMessageBox boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        bool closedByReturn = false;
        // Runs once Show has opened its modal loop, so the active modal widget is the box under
        // test.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QWidget* focused = QApplication::focusWidget();
            // Return goes to the focused widget when it belongs to the box, otherwise to the box
            // itself.
            QTest::keyClick(focused && focused->window() == box ? focused : box, Qt::Key_Return);
            closedByReturn = !box->isVisible();
            // If Return left the box open, done(-1) closes it so Show returns and the assertion
            // below fails instead of hanging.
            if (!closedByReturn)
                box->done(-1);
        });
        const int answer = boxes.Show("是否重置记录?", c.style);
        ASSERT_TRUE(closedByReturn);
        EXPECT_EQ(answer, c.answer);
    }
}

// The window manager draws the title in a bar that also holds the window's icon and three buttons;
// the box leaves it room for all of them, and never outgrows the screen.
TEST(MessageBoxes, WideEnoughForTheirTitle)
{
    TestApp();
    // The box title is the application name, so each case sets it, and the original is restored
    // after the loop.
    const QString programName = QCoreApplication::applicationName();
    struct Case
    {
        const char* name;
        QString title;
        QString text;
        BoxButtons buttons;
        BoxIcon icon;
    };
    // The long title is far wider than any screen, so its expected width is clamped to the
    // screen's width.
    const Case cases[] = {
        {"open-failed", QStringLiteral("奎托围棋 5"), QStringLiteral("无法打开."), BoxButtons::Ok, BoxIcon::Error},
        {"save-failed", QStringLiteral("奎托围棋 5"), QStringLiteral("无法保存."), BoxButtons::Ok, BoxIcon::Error},
        {"no-icon", QStringLiteral("奎托围棋 5"), QStringLiteral("是"), BoxButtons::Ok, BoxIcon::None},
        {"latin-title", QStringLiteral("Quelto Go Board 5"), QStringLiteral("Ok."), BoxButtons::YesNo, BoxIcon::Question},
        {"long-title", QStringLiteral("奎托围棋 5 一个很长的标题 ").repeated(30), QStringLiteral("无法打开."), BoxButtons::Ok,
         BoxIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::setApplicationName(c.title);
        QRect box;
        QRect screen;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            box = shown->frameGeometry();
            screen = shown->screen()->availableGeometry();
            title = shown->windowTitle();
            // Saves an image of each box to the artifact directory for inspection.
            shown->grab().save(ArtifactDir() + QStringLiteral("/message-box-%1.png").arg(QLatin1String(c.name)));
            shown->done(0);
        });
        ShowMessageBox(nullptr, c.text, c.buttons, c.icon);
        ASSERT_EQ(title, c.title);

        // The title in a title-bar font, and the icon and three buttons, each at least a bar high.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        // Title advance plus four title-bar heights, one for the icon and three for the buttons.
        // With a 100 px title and 20 px bars, that is 180.
        const int needed = QFontMetrics(font).horizontalAdvance(c.title) +
                           4 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // The requirement is capped at the available screen width, which the box must also never
        // exceed.
        EXPECT_GE(box.width(), std::min(needed, screen.width())) << "needed " << needed;
        EXPECT_LE(box.width(), screen.width());
    }
    QCoreApplication::setApplicationName(programName);
}

class CustomizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        frame = std::make_unique<FrameWindow>();
        for (int id : {1, 2, 3, 4}) {
            CommandInfo info;
            info.id = id;
            info.text = QStringLiteral("命令%1...\tCtrl+%1").arg(id);
            frame->Commands().Add(info);
        }
        // In the button list, 0 is a separator, so the bar starts as command 1, separator, command
        // 2.
        bar = frame->CreateCommandToolBar(322, 151, QStringLiteral("常用"), {1, 0, 2});
        frame->addToolBar(bar);
    }
    std::unique_ptr<FrameWindow> frame;
    CommandToolBar* bar = nullptr;
};

TEST_F(CustomizeTest, EditsTheToolbarAndResetsIt)
{
    // Id 99 is not a registered command, so only four commands are offered.
    ToolbarCustomizeDialog dialog(*frame, {1, 2, 3, 4, 99});
    // Unknown commands are not offered; texts lose their key column.
    ASSERT_EQ(dialog.CommandList()->count(), 4);
    EXPECT_EQ(dialog.CommandList()->item(2)->text(), QStringLiteral("命令3..."));

    // The new button goes after the selected row (button 2), giving {1, 0, 2, 3}.
    dialog.ButtonList()->setCurrentRow(2);
    dialog.AddCommand(3);
    EXPECT_EQ(bar->Buttons(), (std::vector<int>{1, 0, 2, 3}));
    // Moves index 3 up one place; moving index 0 up below is a no-op.
    dialog.MoveButton(3, -1);
    EXPECT_EQ(bar->Buttons(), (std::vector<int>{1, 0, 3, 2}));
    dialog.MoveButton(0, -1); // nothing above the first
    EXPECT_EQ(bar->Buttons(), (std::vector<int>{1, 0, 3, 2}));
    // Removes index 1, the separator. Index 7 is out of range, and removing it changes nothing.
    dialog.RemoveButton(1);
    EXPECT_EQ(bar->Buttons(), (std::vector<int>{1, 3, 2}));
    dialog.RemoveButton(7);
    EXPECT_EQ(bar->Buttons(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(dialog.ButtonList()->count(), 3);

    // Restores the bar's original buttons, and the list follows.
    dialog.ResetCurrent();
    EXPECT_EQ(bar->Buttons(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(dialog.ButtonList()->count(), 3);
}

// A command already on the bar is not added a second time: it moves to where it was asked for,
// keeping its text beside the image.
TEST_F(CustomizeTest, AddingACommandAlreadyOnTheBarMovesIt)
{
    ToolbarCustomizeDialog dialog(*frame, {1, 2, 3, 4});
    bar->SetButtonText(1, true);
    struct Case {
        int selectedRow; // the new button goes after it; -1: at the end
        int id;
        std::vector<int> buttons;
        int currentRow;
    };
    // Cases run in sequence, each starting from the previous bar. {1, 0, 2} plus 1 at the end
    // gives {0, 2, 1}. Then 1 after the separator gives {0, 1, 2}. Then 2 after itself stays put,
    // and 3 is appended.
    const Case cases[] = {
        {-1, 1, {0, 2, 1}, 2}, // to the end
        {0, 1, {0, 1, 2}, 1},  // back after the separator
        {2, 2, {0, 1, 2}, 2},  // after itself: stays
        {-1, 3, {0, 1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        dialog.ButtonList()->setCurrentRow(c.selectedRow);
        dialog.AddCommand(c.id);
        EXPECT_EQ(bar->Buttons(), c.buttons) << c.id;
        EXPECT_EQ(dialog.ButtonList()->count(), int(c.buttons.size())) << c.id;
        EXPECT_EQ(dialog.ButtonList()->currentRow(), c.currentRow) << c.id;
        // The text flag set on command 1 survives every move.
        EXPECT_TRUE(bar->ButtonShowsText(1)) << c.id;
    }
}

} // namespace
