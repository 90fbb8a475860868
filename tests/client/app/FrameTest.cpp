#include "AboutDlg.h"
#include "AppFixture.h"
#include "ColumnLabelInk.h"
#include "CommandIds.h"
#include "CommandToolBar.h"
#include "DocManager.h"
#include "ElidedLabel.h"
#include "FrameResources.h"
#include "HelpWindow.h"
#include "ToolbarCustomizeDialog.h"
#include "Looks.h"
#include "QueltoView.h"
#include "StringTable.h"
#include "TextHelpers.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

class FrameTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
        ASSERT_TRUE(started);
    }
    CommandRouter& Router() { return Frame().Router(); }
};

TEST_F(FrameTest, MenusAndToolbarsAsLaidOut)
{
    QStringList menus;
    for (QAction* action : Frame().menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, QStringList({"文件", "对局", "导航", "摆局", "查看", "帮助"}));

    struct Bar
    {
        int id;
        std::vector<int> buttons;
        const char* title;
    };
    const Bar bars[] = {
        {ID_BAR_COMMON, {201, 57601, 57603, 0, 57607, 0, 211, 212, 213, 214, 215, 0, 221}, "常用"},
        {ID_BAR_NAVIGATION, {241, 0, 251, 252, 253, 254, 255, 256, 0, 261, 262}, "导航"},
        {ID_BAR_SETUP, {281, 0, 282, 283, 284, 285, 0, 301}, "摆局"},
    };
    int left = -1;
    for (const Bar& bar : bars) {
        CommandToolBar* toolBar = Frame().FindToolBar(bar.id);
        ASSERT_NE(toolBar, nullptr);
        EXPECT_EQ(toolBar->Buttons(), bar.buttons);
        EXPECT_EQ(toolBar->windowTitle(), QString::fromUtf8(bar.title));
        EXPECT_EQ(Frame().toolBarArea(toolBar), Qt::TopToolBarArea);
        EXPECT_FALSE(Frame().toolBarBreak(toolBar)) << "one row";
        EXPECT_GT(toolBar->x(), left) << "common, navigation, setup from the left";
        left = toolBar->x();
        ASSERT_NE(toolBar->CustomizeButton(), nullptr);
    }
    // Text beside the image, as after a reset.
    for (int id : {211, 212, 213})
        EXPECT_TRUE(Frame().FindToolBar(ID_BAR_COMMON)->ButtonShowsText(id)) << id;
    EXPECT_TRUE(Frame().FindToolBar(ID_BAR_SETUP)->ButtonShowsText(281));
    EXPECT_EQ(Frame().FindToolBar(ID_BAR_COMMON)->ButtonFor(211)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(FrameTest, MendedPromptsAndTooltips)
{
    struct Case
    {
        int id;
        const char* prompt;
        const char* tooltip;
    };
    const Case cases[] = {
        {ID_NAV_FORWARD5, "前进5手", "前进5手"},
        {ID_NAV_NEXT_COMMENT, "到下一个注释", "下个注释"},
        {ID_GAME_NEW, "开始新对局", "新开对局"},
        {ID_VIEW_RESET_LAYOUT, "重置窗口的默认布局", "Reset the layout"},
    };
    for (const Case& c : cases) {
        QAction* action = Router().Action(c.id);
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.prompt)) << c.id;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.tooltip)) << c.id;
    }
}

TEST_F(FrameTest, AcceleratorsAreOnTheirCommands)
{
    const std::pair<int, const char*> cases[] = {{ID_FILE_OPEN, "Ctrl+O"},  {ID_GAME_PASS, "Alt+P"},
                                                 {ID_NAV_BACK5, "Ctrl+Shift+Left"}, {ID_VIEW_RESET_LAYOUT, "F3"},
                                                 {ID_HELP_FINDER, "F1"},    {ID_EDIT_DELETE_LAST, "Ctrl+D"}};
    for (const auto& [id, key] : cases)
        EXPECT_EQ(Router().Action(id)->shortcut(), QKeySequence(QString::fromLatin1(key))) << id;
    // Shortcuts work without the menu being open.
    EXPECT_TRUE(Frame().actions().contains(Router().Action(ID_VIEW_RESET_LAYOUT)));
}

TEST_F(FrameTest, DisabledCommandShortcutDoesNothing)
{
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // A rule registered last at the view's priority decides; while it says no, the key does nothing.
    int hints = 0;
    bool allowed = false;
    Router().AddHandler(
        ID_GAME_HINT, ROUTE_VIEW, [&](int) { ++hints; }, [&](CommandUI& ui) { ui.Enable(allowed); });
    QTest::keyClick(&Frame(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(hints, 0);
    allowed = true;
    Router().UpdateAll();
    QTest::keyClick(&Frame(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(hints, 1);

    // F3 reaches the frame's layout reset through its shortcut.
    messages.answers = {IDNO};
    QTest::keyClick(&Frame(), Qt::Key_F3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, LoadString(1271));
}

TEST_F(FrameTest, PostedCommandWhileDisabledIsDropped)
{
    // The document posts resign-and-close during a rated game; without a handler it is dropped.
    Router().Post(227);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().isVisible());

    int runs = 0;
    bool allowed = true;
    Router().AddHandler(
        227, ROUTE_VIEW, [&](int) { ++runs; }, [&](CommandUI& ui) { ui.Enable(allowed); });
    Router().Post(227);
    allowed = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    allowed = true;
    Router().Post(227);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameTest, PanesDockedAsLaidOut)
{
    QDockWidget* players = Frame().PlayersPane();
    QDockWidget* history = Frame().HistoryPane();
    EXPECT_EQ(players->windowTitle(), QStringLiteral("对弈者"));
    EXPECT_EQ(history->windowTitle(), QStringLiteral("棋步记录"));
    EXPECT_EQ(Frame().CommentPane()->windowTitle(), QStringLiteral("注释"));
    EXPECT_EQ(Frame().AnalysisPane()->windowTitle(), QStringLiteral("分析"));
    for (QDockWidget* pane : {players, history, Frame().CommentPane(), Frame().AnalysisPane()})
        EXPECT_EQ(Frame().dockWidgetArea(pane), Qt::RightDockWidgetArea);
    // Players above; history with comment and analysis as tabs, history in front.
    EXPECT_TRUE(Frame().tabifiedDockWidgets(players).isEmpty());
    EXPECT_LT(players->geometry().bottom(), history->geometry().top());
    const QList<QDockWidget*> tabs = Frame().tabifiedDockWidgets(history);
    EXPECT_TRUE(tabs.contains(Frame().CommentPane()));
    EXPECT_TRUE(tabs.contains(Frame().AnalysisPane()));
    EXPECT_EQ(Frame().CurrentTab(history), history);
    EXPECT_EQ(Frame().TabGroupOf(history).size(), 3u);
    EXPECT_EQ(Frame().centralWidget(), app->View());
}

TEST_F(FrameTest, PaneCommandsToggleAndActivate)
{
    QDockWidget* analysis = Frame().AnalysisPane();
    QDockWidget* history = Frame().HistoryPane();
    EXPECT_TRUE(Router().Action(ID_VIEW_ANALYSIS_PANE)->isChecked()) << "shown, though behind another tab";
    Router().Dispatch(ID_VIEW_ANALYSIS_PANE);
    EXPECT_TRUE(analysis->isHidden());
    EXPECT_FALSE(Router().Action(ID_VIEW_ANALYSIS_PANE)->isChecked());
    Router().Dispatch(ID_VIEW_ANALYSIS_PANE);
    EXPECT_FALSE(analysis->isHidden());
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame().CurrentTab(analysis), analysis) << "shown and brought to the front of its tabs";
    EXPECT_TRUE(Router().Action(ID_VIEW_ANALYSIS_PANE)->isChecked());

    // With the analysis tab in front, the history tab is raised again (players is not in the group).
    Frame().RaisePlayersOrHistoryTab();
    EXPECT_EQ(Frame().CurrentTab(analysis), history);

    // Players tabbed into the group: players is raised.
    Frame().tabifyDockWidget(history, Frame().PlayersPane());
    QCoreApplication::processEvents();
    Frame().ShowPane(analysis, true);
    Frame().RaisePlayersOrHistoryTab();
    EXPECT_EQ(Frame().CurrentTab(analysis), Frame().PlayersPane());

    // A hidden analysis pane leaves the tabs as they are.
    analysis->hide();
    QCoreApplication::processEvents();
    Frame().ShowPane(Frame().CommentPane(), true);
    ASSERT_EQ(Frame().CurrentTab(history), Frame().CommentPane());
    Frame().RaisePlayersOrHistoryTab();
    EXPECT_EQ(Frame().CurrentTab(history), Frame().CommentPane());

    // An analysis pane alone in its place raises nothing.
    Frame().ShowPane(analysis, true);
    Frame().addDockWidget(Qt::LeftDockWidgetArea, analysis);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().TabGroupOf(analysis).empty());
    QDockWidget* front = Frame().CurrentTab(history);
    Frame().RaisePlayersOrHistoryTab();
    EXPECT_EQ(Frame().CurrentTab(history), front);
}

TEST_F(FrameTest, ToolbarAndStatusBarCommandsShowAndHide)
{
    for (int id : {ID_VIEW_COMMON_TOOLBAR, ID_VIEW_NAVIGATION_TOOLBAR, ID_VIEW_SETUP_TOOLBAR}) {
        CommandToolBar* bar = Frame().FindToolBar(id);
        EXPECT_TRUE(Router().Action(id)->isChecked());
        Router().Dispatch(id);
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(Router().Action(id)->isChecked());
        Router().Dispatch(id);
        EXPECT_FALSE(bar->isHidden());
    }
    Router().Dispatch(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(Frame().statusBar()->isHidden());
    Router().Dispatch(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Frame().statusBar()->isHidden());
}

// Exposes how a menu would draw an item.
class MenuProbe : public QMenu
{
public:
    using QMenu::initStyleOption;
};

// Board styles, looks and edit modes are choices of one among several: their items carry the radio
// mark, and choosing in one set leaves the others' marks alone.
TEST_F(FrameTest, BoardStylesAndLooksShowRadioMarks)
{
    const std::pair<int, int> sets[] = {{ID_VIEW_BOARD_STANDARD, ID_VIEW_BOARD_CRYSTAL},
                                        {ID_VIEW_LOOK_BLUE, ID_VIEW_LOOK_AQUA},
                                        {ID_EDIT_ANALYSE, ID_EDIT_ERASE}};
    for (const auto& [first, last] : sets) {
        for (int id = first; id <= last; ++id) {
            MenuProbe probe;
            QAction* action = Router().Action(id);
            probe.addAction(action);
            QStyleOptionMenuItem option;
            probe.initStyleOption(&option, action);
            EXPECT_EQ(option.checkType, QStyleOptionMenuItem::Exclusive) << id;
        }
    }
    Router().Dispatch(ID_VIEW_LOOK_SILVER);
    Router().Action(ID_VIEW_BOARD_WOOD)->trigger();
    Router().Action(ID_VIEW_LOOK_BLACK)->trigger();
    Router().Action(ID_VIEW_BOARD_MARBLE)->trigger();
    for (const auto& [first, last] : sets) {
        for (int id = first; id <= last; ++id)
            EXPECT_EQ(Router().Action(id)->isChecked(), id == ID_VIEW_BOARD_MARBLE || id == ID_VIEW_LOOK_BLACK) << id;
    }

    QMenu* boardStyles = Frame().MenuOf(ID_VIEW_BOARD_STANDARD);
    ASSERT_NE(boardStyles, nullptr);
    boardStyles->popup(Frame().mapToGlobal(QPoint(10, 30)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(boardStyles->grab().save(ArtifactDir() + QStringLiteral("/menu-board-styles.png")));
    boardStyles->hide();
    Router().Dispatch(ID_VIEW_BOARD_STANDARD);
    Router().Dispatch(ID_VIEW_LOOK_BLUE);
}

TEST_F(FrameTest, BarContextMenuListsBarsPanesAndTheCustomiseEntry)
{
    std::unique_ptr<QMenu> menu(static_cast<QMainWindow&>(Frame()).createPopupMenu());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    for (int id : {ID_VIEW_COMMON_TOOLBAR, ID_VIEW_NAVIGATION_TOOLBAR, ID_VIEW_SETUP_TOOLBAR, ID_VIEW_PLAYERS_PANE,
                   ID_VIEW_ANALYSIS_PANE})
        EXPECT_TRUE(actions.contains(Router().Action(id))) << id;
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.back()->text(), QString::fromStdString(LoadString(175)));
}

TEST_F(FrameTest, StatusBarIndicatorsAreAsWideAsTheirSamples)
{
    for (int id = ID_INDICATOR_KIND; id <= ID_INDICATOR_TIME; ++id) {
        QLabel* label = Frame().Indicator(id);
        ASSERT_NE(label, nullptr) << id;
        const QString sample = QString::fromStdString(LoadString(id));
        EXPECT_GE(label->minimumWidth(), label->fontMetrics().horizontalAdvance(sample)) << id;
    }
    Frame().SetIndicatorText(ID_INDICATOR_MOVE, QStringLiteral("移动 12"));
    EXPECT_EQ(Frame().Indicator(ID_INDICATOR_MOVE)->text(), QStringLiteral("移动 12"));
}

// In a window as narrow as it goes, a status-bar text longer than its pane ends in "…" with the
// whole text in the tooltip; one that fits is shown as it is.
TEST_F(FrameTest, StatusBarTextsEndInAnEllipsisWhenShortOfRoom)
{
    struct Case {
        int id;
        QString text;
        bool elided;
    };
    const Case cases[] = {
        {ID_INDICATOR_RESULT, QString::fromStdString(ResultDisplayText("W+123456789.5")), true},
        {ID_INDICATOR_KIND, QStringLiteral("让 9 子对局,黑方先行,白方贴目"), true},
        {ID_INDICATOR_MOVE, QStringLiteral("移动 12"), false},
    };
    for (const Case& c : cases)
        Frame().SetIndicatorText(c.id, c.text);
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    Frame().resize(Frame().minimumSizeHint());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const ElidedLabel* label = Frame().Indicator(c.id);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->FullText(), c.text);
        const QString shown = label->text();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        if (c.elided) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_EQ(label->toolTip(), c.text);
        } else {
            EXPECT_EQ(shown, c.text);
            EXPECT_TRUE(label->toolTip().isEmpty());
        }
    }
    EXPECT_TRUE(Frame().statusBar()->grab().save(ArtifactDir() + QStringLiteral("/status-bar-narrow.png")));
}

// The prompt of a hovered menu item takes the message's place: cut with "…" (the whole prompt in
// the tooltip) in a narrow window, whole in a wide one, and the message at rest is back once the
// menu closes. The indicators stay where they were.
TEST_F(FrameTest, MenuPromptsEndInAnEllipsisWhenShortOfRoom)
{
    struct Case {
        int width;
        bool elided;
        const char* shot;
    };
    const Case cases[] = {{470, true, "status-bar-prompt-narrow.png"}, {1080, false, "status-bar-prompt-wide.png"}};
    const QString prompt = QStringLiteral("上下180度翻转棋盘");
    const QString rest = QString::fromStdString(LoadString(IDS_IDLE_MESSAGE));
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    auto* message = Frame().statusBar()->findChild<ElidedLabel*>(QStringLiteral("MessagePane"));
    ASSERT_NE(message, nullptr);
    QAction* reverse = Router().Action(ID_VIEW_REVERSE);
    QMenu* menu = Frame().MenuOf(ID_VIEW_REVERSE);
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Frame().resize(c.width, 600);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect indicator = Frame().Indicator(ID_INDICATOR_KIND)->geometry();
        // Hovered as the keyboard or the pointer does it, in the menu opened from the menu bar.
        Frame().menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 30000));
        menu->setActiveAction(reverse);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->FullText(), prompt);
        EXPECT_TRUE(Frame().statusBar()->currentMessage().isEmpty()) << "nothing painted over the message pane";
        const QString shown = message->text();
        EXPECT_LE(message->fontMetrics().horizontalAdvance(shown), message->contentsRect().width());
        if (c.elided) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(prompt.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_EQ(message->toolTip(), prompt);
        } else {
            EXPECT_EQ(shown, prompt);
            EXPECT_TRUE(message->toolTip().isEmpty());
        }
        EXPECT_EQ(Frame().Indicator(ID_INDICATOR_KIND)->geometry(), indicator);
        EXPECT_TRUE(Frame().statusBar()->grab().save(ArtifactDir() + QLatin1Char('/') + QLatin1String(c.shot)));
        menu->close();
        Frame().menuBar()->setActiveAction(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 30000));
        EXPECT_EQ(message->FullText(), rest);
        EXPECT_EQ(message->text(), rest);
    }
}

TEST_F(FrameTest, HelpAndWebPagesOpenOurOwnPages)
{
    Router().Dispatch(ID_HELP_FINDER);
    ASSERT_NE(Frame().Help(), nullptr);
    EXPECT_TRUE(Frame().Help()->isVisible());
    EXPECT_GE(Frame().Help()->TopicCount(), 5);
    EXPECT_TRUE(Frame().Help()->Browser()->toPlainText().contains(QStringLiteral("奎托围棋")));
    for (int id : {ID_WEB_MAKER, ID_WEB_PROGRAM}) {
        Router().Dispatch(id);
        EXPECT_TRUE(Frame().Help()->Browser()->source().toString().endsWith(QStringLiteral("about.html"))) << id;
    }
    Frame().Help()->close();
}

// The About box's link opens the same page as the help menu's web-site commands.
TEST_F(FrameTest, AboutBoxLinkOpensTheProgramsAboutPage)
{
    CQueltoAppOptions options = Options();
    options.aboutBox = nullptr; // the real box
    Start(std::move(options));
    ASSERT_TRUE(started);
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        QLabel* link = about->Link();
        QTest::mouseClick(link, Qt::LeftButton, {},
                          QPoint(link->contentsRect().left() + link->fontMetrics().horizontalAdvance(QStringLiteral("奎托")),
                                 link->height() / 2));
        clicked = true;
        if (about->isVisible())
            about->reject(); // the click missed: fail instead of waiting
    });
    Router().Dispatch(ID_APP_ABOUT);
    ASSERT_TRUE(clicked);
    ASSERT_NE(Frame().Help(), nullptr);
    EXPECT_TRUE(Frame().Help()->isVisible());
    EXPECT_TRUE(Frame().Help()->Browser()->source().toString().endsWith(QStringLiteral("about.html")));
    Frame().Help()->close();
}

TEST_F(FrameTest, RecentFilesInTheFileMenu)
{
    QAction* first = Router().Action(ID_FILE_MRU_FIRST);
    Router().UpdateAll();
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->text(), QStringLiteral("最近打开的文件"));
    EXPECT_FALSE(Router().Action(ID_FILE_MRU_FIRST + 1)->isVisible());

    app->Docs().AddToRecent(dir.filePath(QStringLiteral("a.qgf")));
    app->Docs().AddToRecent(dir.filePath(QStringLiteral("b.sgf")));
    Router().UpdateAll();
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(first->text().endsWith(QStringLiteral("b.sgf")));
    EXPECT_TRUE(Router().Action(ID_FILE_MRU_FIRST + 1)->isVisible());
    EXPECT_FALSE(Router().Action(ID_FILE_MRU_FIRST + 2)->isVisible());
}

TEST_F(FrameTest, PaneNotificationsReachTheViewAfterTheHandler)
{
    int comments = 0, clicks = 0;
    QObject::connect(&Frame(), &CMainFrame::CommentChange, [&] { ++comments; });
    QObject::connect(&Frame(), &CMainFrame::AnalysisDblClk, [&] { ++clicks; });
    Frame().OnCommentChange();
    Frame().OnAnalysisDblClk();
    EXPECT_EQ(comments + clicks, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrameTest, ScreenshotsOfMenusHelpAndCustomisation)
{
    // Every top menu opened, as the user sees it.
    const QList<QAction*> menus = Frame().menuBar()->actions();
    for (int i = 0; i < menus.size(); ++i) {
        QMenu* menu = menus[i]->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(Frame().mapToGlobal(QPoint(10, 30)));
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->grab().save(ArtifactDir() + QStringLiteral("/menu-%1.png").arg(i + 1)));
        menu->hide();
    }
    Router().Dispatch(ID_HELP_FINDER);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().Help()->grab().save(ArtifactDir() + QStringLiteral("/help-window.png")));
    Frame().Help()->close();

    ToolbarCustomizeDialog dialog(Frame(), CustomizableCommands(), &Frame());
    EXPECT_EQ(dialog.CommandList()->count(), int(CustomizableCommands().size()));
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(ArtifactDir() + QStringLiteral("/customize-dialog.png")));
}

// A narrow window keeps the whole board in sight: the panes give way, and the window stops
// shrinking before the board would be cut.
TEST_F(FrameTest, NarrowWindowKeepsTheWholeBoardInSight)
{
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    auto* view = qobject_cast<CQueltoView*>(app->View());
    ASSERT_NE(view, nullptr);
    for (int width : {700, 540, 420, 260}) {
        Frame().resize(width, 560);
        QCoreApplication::processEvents();
        const CBoardRenderer& r = view->Renderer();
        EXPECT_GE(view->width(), r.clientWidth) << width;
        EXPECT_GE(view->height(), r.clientHeight) << width;
        EXPECT_LE(r.boardLeft + r.boardExtent, view->width()) << width;
        const QRect inFrame(view->mapTo(&Frame(), QPoint(0, 0)), view->size());
        EXPECT_TRUE(Frame().rect().contains(inFrame)) << width;
    }
    EXPECT_TRUE(Frame().grab().save(ArtifactDir() + QStringLiteral("/main-window-narrow.png")));
}

// The ink of a coordinate label: where the view's picture differs from the same board drawn
// without coordinates, within the label's box and its light copy's (one pixel up and left).
QRect LabelInk(const QImage& shown, const QImage& bare, const CoordinateLabel& label)
{
    const QRect area =
        QRect(QPoint(label.box.left - 1, label.box.top - 1), QPoint(label.box.right - 1, label.box.bottom - 1))
            .intersected(shown.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shown.pixel(x, y) != bare.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The ink of the label drawn alone with room around it, as the renderer draws it.
QRect WholeLabelInk(const QFont& font, const CoordinateLabel& label)
{
    const QImage image = column_label_ink::LabelAlone(font, label);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// What the view shows in the coordinate style given, against the same board drawn without
// coordinates: every label whole, its ink as large as the label drawn alone and off the view's
// edges; and the column labels reading apart. bare draws the board without coordinates.
void ExpectLabelsWholeAndApart(CQueltoView& view, int style, CBoardRenderer& bare)
{
    view.m_coordinateStyle = style;
    view.RefreshAll();
    QCoreApplication::processEvents();
    const CBoardRenderer& r = view.Renderer();
    ASSERT_EQ(QSize(r.clientWidth, r.clientHeight), view.size());
    const QImage shown = view.grab().toImage();
    ASSERT_EQ(shown.size(), view.size());

    // The same board without coordinates is laid out alike.
    bare.margin = r.margin;
    bare.clientWidth = r.clientWidth;
    bare.clientHeight = r.clientHeight;
    bare.boardSize = r.boardSize;
    bare.coordinateStyle = -1;
    bare.showMoveNumbers = r.showMoveNumbers;
    bare.Layout();
    ASSERT_EQ(bare.cell, r.cell);
    ASSERT_EQ(bare.boardLeft, r.boardLeft);
    ASSERT_EQ(bare.boardTop, r.boardTop);
    const QImage without = bare.frontImage.Image().convertToFormat(shown.format());

    const std::vector<CoordinateLabel> labels = r.CoordinateLabels();
    ASSERT_EQ(labels.size(), 4u * r.boardSize);
    for (const CoordinateLabel& label : labels) {
        const QRect ink = LabelInk(shown, without, label);
        const QRect want = WholeLabelInk(r.CoordinateFont(), label);
        // Antialiased edges may blend into the board's texture unseen: a pixel of slack, and
        // ink off the view's edges, where a cut would hide.
        const bool whole = ink.width() >= want.width() - 1 && ink.height() >= want.height() - 1 &&
                           ink.left() > 0 && ink.top() > 0 && ink.right() < shown.width() - 1 &&
                           ink.bottom() < shown.height() - 1;
        EXPECT_TRUE(whole) << "label " << label.text.toStdString() << " in (" << label.box.left << ", "
                           << label.box.top << ")-(" << label.box.right << ", " << label.box.bottom
                           << ") of a view " << shown.width() << " wide: ink " << ink.width() << "x"
                           << ink.height() << " at " << ink.left() << "," << ink.top() << ", drawn alone "
                           << want.width() << "x" << want.height();
    }
    EXPECT_TRUE(ColumnLabelsReadApart(shown, without, r)) << "cells of " << r.cell;
}

// Every coordinate label shows whole, whatever the window's shape, and the column labels read
// apart. The windows narrower than they are tall once lost the first digit of the row numbers on
// the left; the numbers 10 to 19 above and below the board once ran together at 600x700 and 640x480.
TEST_F(FrameTest, CoordinateLabelsShowWholeAtEverySize)
{
    const QSize sizes[] = {{600, 700}, {640, 480}, {700, 480}, {540, 900}, {480, 640}, {760, 560},
                           {1080, 720}, {1400, 500}, {420, 420}};
    CBoardRenderer bare;
    for (const QSize& size : sizes) {
        // Each size in a first window, whose panes take their first widths.
        Stop();
        ASSERT_TRUE(QFile::remove(ProfilePath()));
        Start();
        ASSERT_TRUE(started);
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        Frame().resize(size);
        QCoreApplication::processEvents();
        auto* view = qobject_cast<CQueltoView*>(app->View());
        ASSERT_NE(view, nullptr);
        for (int style : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height() << ", style "
                                            << style);
            ExpectLabelsWholeAndApart(*view, style, bare);
            if (size == QSize(600, 700) || size == QSize(640, 480)) {
                const QString name = QStringLiteral("/board-labels-%1x%2-style%3.png");
                EXPECT_TRUE(Frame().grab().save(ArtifactDir() + name.arg(size.width()).arg(size.height()).arg(style)));
            }
        }
    }
}

// The numbered columns read apart through the window sizes where their cells run from 14 to 16
// pixels, and around them.
TEST_F(FrameTest, ColumnNumbersReadApartAsTheWindowIsResized)
{
    std::vector<QSize> sizes;
    for (int width = 599; width >= 540; --width)
        sizes.push_back({width, 900});
    for (int height = 400; height <= 430; ++height)
        sizes.push_back({1200, height});
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    auto* view = qobject_cast<CQueltoView*>(app->View());
    ASSERT_NE(view, nullptr);
    QSize seen;
    CBoardRenderer bare;
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
        Frame().resize(size);
        QCoreApplication::processEvents();
        if (view->size() == seen)
            continue;
        seen = view->size();
        ExpectLabelsWholeAndApart(*view, 1, bare);
        if (HasFailure())
            break;
    }
}

TEST_F(FrameTest, ScreenshotsOfTheFirstWindowInEveryLook)
{
    const std::pair<int, const char*> looks[] = {{ID_VIEW_LOOK_BLUE, "blue"},
                                                 {ID_VIEW_LOOK_BLACK, "black"},
                                                 {ID_VIEW_LOOK_SILVER, "silver"},
                                                 {ID_VIEW_LOOK_AQUA, "aqua"}};
    for (const auto& [id, name] : looks) {
        Router().Dispatch(id);
        QCoreApplication::processEvents();
        const QImage shot = Frame().grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/main-window-offscreen-%1.png").arg(name)));
    }
    Router().Dispatch(ID_VIEW_LOOK_BLUE);
}

} // namespace
