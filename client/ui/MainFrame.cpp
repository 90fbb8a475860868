/*
 * Builds and runs the main window. The constructor fills the command table and PreCreateWindow
 * places the frame. OnCreate then builds the menu bar, three toolbars, the status indicators and
 * four docked panes, registers every frame command with the router and starts its idle updates.
 * Router handlers and updaters read and flip the visibility of bars, panes and the status bar, and
 * track the current look, which the workspace keeps under one key so it survives a restart. Pane
 * notifications are emitted again as the frame's own signals one event-loop turn later.
 */
#include "MainFrame.h"

#include "AnalysisPane.h"
#include "ArtIcons.h"
#include "CommentPane.h"
#include "HistoryPane.h"
#include "PlayersPane.h"
#include "CommandIds.h"
#include "CommandToolBar.h"
#include "DocManager.h"
#include "FrameResources.h"
#include "HelpWindow.h"
#include "Looks.h"
#include "MessageBox.h"
#include "Placement.h"
#include "ToolbarCustomizeDialog.h"
#include "UiText.h"
#include "Workspace.h"

#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Workspace key under which OnApplicationLook stores the look command id and OnCreate reads it
// back.
const char* const kLookKey = "ApplicationLook";

// The look style of each look command.
LookStyle LookStyleOf(int id)
{
    // Any id other than the black, silver and aqua commands maps to Blue, whether it is
    // ID_VIEW_LOOK_BLUE or an unknown id.
    switch (id) {
    case ID_VIEW_LOOK_BLACK:
        return LookStyle::Black;
    case ID_VIEW_LOOK_SILVER:
        return LookStyle::Silver;
    case ID_VIEW_LOOK_AQUA:
        return LookStyle::Aqua;
    default:
        return LookStyle::Blue;
    }
}

} // namespace

CMainFrame::CMainFrame(Workspace& workspace, IMessageBox& messages, QWidget* parent)
    : FrameWindow(parent), m_workspace(workspace), m_messages(messages)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(ProgramIcon());
    FillCommandTable(Commands());
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::PreCreateWindow(const QRect& workArea)
{
    // The window's outer corner at the work area's corner.
    const QRect placement = InitialFramePlacement(workArea);
    resize(placement.size());
    move(placement.topLeft());
}

void CMainFrame::SetView(QWidget* view)
{
    // m_view is kept for View(), and setCentralWidget hands ownership of the widget to the frame.
    m_view = view;
    setCentralWidget(view);
}

bool CMainFrame::OnCreate()
{
    UpdateMenuFont();

    int look = m_workspace.GetInt(QString::fromLatin1(kLookKey), ID_VIEW_LOOK_BLUE);
    // A profile value that names no look falls back to the first.
    if (look < ID_VIEW_LOOK_BLUE || look > ID_VIEW_LOOK_AQUA)
        look = ID_VIEW_LOOK_BLUE;
    // Applying the look also writes it back to the workspace, so an out-of-range stored value is
    // replaced by the corrected one.
    OnApplicationLook(look);

    // RegisterCommands runs before the bars and panes exist. Its updaters call FindToolBar and
    // Pane, which find nothing until then, and so disable the toggles.
    RegisterCommands();
    BuildMenuBar(MainMenu());

    CommandToolBar* common = CreateCommandToolBar(ID_BAR_COMMON, IDR_TOOLBAR_COMMON, UiString(IDS_TOOLBAR_COMMON),
                                                  CommonToolBarButtons());
    CommandToolBar* navigation = CreateCommandToolBar(ID_BAR_NAVIGATION, IDR_TOOLBAR_NAVIGATION,
                                                      UiString(IDS_TOOLBAR_NAVIGATION), NavigationToolBarButtons());
    CommandToolBar* setup = CreateCommandToolBar(ID_BAR_SETUP, IDR_TOOLBAR_SETUP, UiString(IDS_TOOLBAR_SETUP),
                                                 SetupToolBarButtons());
    for (CommandToolBar* bar : {common, navigation, setup}) {
        // Connected before ResetToDefault below, so any ToolbarReset emitted by that reset already
        // reaches OnToolbarReset.
        connect(bar, &CommandToolBar::ToolbarReset, this, &CMainFrame::OnToolbarReset);
        // One row at the top: common, navigation, setup.
        addToolBar(Qt::TopToolBarArea, bar);
        // A bar loaded from its resource starts as if just reset.
        bar->ResetToDefault();
    }

    AddMessagePane(UiString(IDS_IDLE_MESSAGE));
    // Each indicator starts with its own sample text until the view writes into it.
    for (int id = ID_INDICATOR_KIND; id <= ID_INDICATOR_TIME; ++id) {
        AddIndicator(id, UiString(id));
        SetIndicatorText(id, UiString(id).trimmed());
    }

    // Each pane starts at 250 by 250. The width is applied to the right dock column, and the
    // height to both the players and history rows, in the resizeDocks calls below.
    const QSize paneSize(250, 250);
    m_players = new CPlayersPane(this);
    m_history = new CHistoryPane(this);
    m_comment = new CCommentPane(this);
    m_analysis = new CAnalysisPane(this);
    connect(m_comment, &CCommentPane::CommentChange, this, &CMainFrame::OnCommentChange);
    connect(m_history, &CHistoryPane::HistoryClick, this, &CMainFrame::OnHistoryClick);
    connect(m_analysis, &CAnalysisPane::AnalysisClick, this, &CMainFrame::OnAnalysisClick);
    connect(m_analysis, &CAnalysisPane::AnalysisDblClk, this, &CMainFrame::OnAnalysisDblClk);
    QDockWidget* players = CreatePane(ID_PANE_PLAYERS, UiString(IDS_PANE_PLAYERS), m_players, paneSize);
    QDockWidget* history = CreatePane(ID_PANE_HISTORY, UiString(IDS_PANE_HISTORY), m_history, paneSize);
    QDockWidget* comment = CreatePane(ID_PANE_COMMENT, UiString(IDS_PANE_COMMENT), m_comment, paneSize);
    QDockWidget* analysis = CreatePane(ID_PANE_ANALYSIS, UiString(IDS_PANE_ANALYSIS), m_analysis, paneSize);
    // If any pane fails, creation stops with false before the layout, the customise buttons and
    // the router's idle updates are set up.
    if (!players || !history || !comment || !analysis)
        return false;

    // The resulting layout has players at the top of the right column and history below it.
    // Comment and analysis are tabs beside history, and raise() brings history to the front.
    addDockWidget(Qt::RightDockWidgetArea, players);
    splitDockWidget(players, history, Qt::Vertical);
    tabifyDockWidget(history, comment);
    tabifyDockWidget(history, analysis);
    history->raise();
    resizeDocks({players}, {paneSize.width()}, Qt::Horizontal);
    resizeDocks({players, history}, {paneSize.height(), paneSize.height()}, Qt::Vertical);

    const QString customize = UiString(IDS_TOOLBAR_CUSTOMIZE);
    // The customise buttons are enabled only once every bar exists, each with the same label and
    // ID_VIEW_CUSTOMIZE as its command.
    for (CommandToolBar* bar : {common, navigation, setup})
        bar->EnableCustomizeButton(ID_VIEW_CUSTOMIZE, customize);

    // UpdateAll sets every command's state once so the bars are right when first shown;
    // StartIdleUpdates then keeps them current.
    Router().UpdateAll();
    Router().StartIdleUpdates(100);
    return true;
}

void CMainFrame::SetPaneContent(int paneId, QWidget* content)
{
    QDockWidget* pane = Pane(paneId);
    if (!pane || !content)
        return;
    // The old contents go through deleteLater, so they are deleted only after control returns to
    // the event loop. Setting the widget already in place deletes nothing.
    QWidget* old = pane->widget();
    pane->setWidget(content);
    if (old && old != content)
        old->deleteLater();
}

QDockWidget* CMainFrame::PlayersPane() const
{
    return Pane(ID_PANE_PLAYERS);
}

QDockWidget* CMainFrame::HistoryPane() const
{
    return Pane(ID_PANE_HISTORY);
}

QDockWidget* CMainFrame::CommentPane() const
{
    return Pane(ID_PANE_COMMENT);
}

QDockWidget* CMainFrame::AnalysisPane() const
{
    return Pane(ID_PANE_ANALYSIS);
}

void CMainFrame::RegisterCommands()
{
    CommandRouter& router = Router();
    // Each toggle command's own id is passed to FindToolBar as the bar id, both when it runs and
    // when it is updated. A missing bar greys the entry and clears its check.
    for (int id : {ID_VIEW_COMMON_TOOLBAR, ID_VIEW_NAVIGATION_TOOLBAR, ID_VIEW_SETUP_TOOLBAR}) {
        router.AddHandler(
            id, ROUTE_FRAME, [this](int bar) { ToggleToolBar(bar); },
            [this](CommandUI& ui) {
                CommandToolBar* bar = FindToolBar(ui.id);
                ui.Enable(bar != nullptr);
                ui.SetCheck(bar && !bar->isHidden());
            });
    }
    router.AddHandler(ID_VIEW_CUSTOMIZE, ROUTE_FRAME, [this](int) { OnViewCustomize(); });
    // This range overload covers every id from ID_VIEW_PLAYERS_PANE to ID_VIEW_ANALYSIS_PANE, and
    // each command id is looked up directly with Pane, so the command ids serve as the pane ids.
    router.AddHandler(
        ID_VIEW_PLAYERS_PANE, ID_VIEW_ANALYSIS_PANE, ROUTE_FRAME, [this](int id) { TogglePane(id); },
        [this](CommandUI& ui) {
            QDockWidget* pane = Pane(ui.id);
            ui.Enable(pane != nullptr);
            ui.SetCheck(pane && !pane->isHidden());
        });
    router.AddHandler(ID_VIEW_RESET_LAYOUT, ROUTE_FRAME, [this](int) { OnViewResetLayout(); });
    router.AddHandler(
        ID_VIEW_STATUS_BAR, ROUTE_FRAME, [this](int) { statusBar()->setVisible(statusBar()->isHidden()); },
        [this](CommandUI& ui) { ui.SetCheck(!statusBar()->isHidden()); });
    // The indicator panes are kept enabled; their text is set with SetIndicatorText, not by this
    // updater.
    router.AddUpdater(ID_INDICATOR_KIND, ID_INDICATOR_TIME, ROUTE_FRAME, [](CommandUI& ui) { ui.Enable(true); });
    router.AddHandler(ID_HELP_FINDER, ROUTE_FRAME, [this](int) { OnHelpTopics(); });
    router.AddHandler(ID_WEB_MAKER, ID_WEB_OTHER, ROUTE_FRAME, [this](int id) { OnWebPage(id); });
    router.AddHandler(
        ID_VIEW_LOOK_BLUE, ID_VIEW_LOOK_AQUA, ROUTE_FRAME, [this](int id) { OnApplicationLook(id); },
        [this](CommandUI& ui) { ui.SetRadio(ui.id == m_look); });
    // The four recent-file ids, ID_FILE_MRU_FIRST to ID_FILE_MRU_FIRST + 3, share one updater,
    // which maps each id to its list index.
    router.AddUpdater(ID_FILE_MRU_FIRST, ID_FILE_MRU_FIRST + 3, ROUTE_FRAME,
                      [this](CommandUI& ui) { UpdateRecentFiles(ui); });
}

void CMainFrame::UpdateRecentFiles(CommandUI& ui)
{
    // Example: with two recent files, ids FIRST and FIRST+1 get indices 0 and 1 and show their
    // menu text. FIRST+2 and FIRST+3 are hidden, with empty text. A missing DocManager counts as
    // an empty list.
    const int index = ui.id - ID_FILE_MRU_FIRST;
    const int count = m_docs ? m_docs->Recent().Count() : 0;
    if (count == 0) {
        // An empty list shows its own name, greyed.
        ui.SetVisible(index == 0);
        ui.SetText(QStringLiteral("最近打开的文件"));
        ui.Enable(false);
        return;
    }
    ui.SetVisible(index < count);
    ui.SetText(index < count ? m_docs->Recent().MenuText(index) : QString());
    ui.Enable(index < count);
}

void CMainFrame::ToggleToolBar(int barId)
{
    if (CommandToolBar* bar = FindToolBar(barId))
        bar->setVisible(bar->isHidden());
}

void CMainFrame::TogglePane(int paneId)
{
    QDockWidget* pane = Pane(paneId);
    if (!pane)
        return;
    // Hiding calls hide() directly, while showing goes through ShowPane with true, the same call
    // RaisePlayersOrHistoryTab uses to bring a tabbed pane forward.
    if (!pane->isHidden())
        pane->hide();
    else
        ShowPane(pane, true);
}

void CMainFrame::OnUpdateFrameTitle()
{
    const QString appName = UiString(IDS_APP_TITLE);
    // Without a DocManager the title is the program name alone; otherwise DocManager::Title builds
    // the title from that name.
    setWindowTitle(m_docs ? m_docs->Title(appName) : appName);
}

void CMainFrame::OnApplicationLook(int id)
{
    // m_look is set first so the look radio updater reads the new id. The id is then written to
    // the workspace for the next OnCreate.
    m_look = id;
    ApplyLook(LookStyleOf(id));
    // The rounded tab shape is set again after each look is applied.
    setTabShape(QTabWidget::Rounded);
    update();
    m_workspace.WriteInt(QString::fromLatin1(kLookKey), id);
}

void CMainFrame::OnViewResetLayout()
{
    // Any answer other than Yes leaves the layout untouched.
    if (m_messages.ShowString(IDS_RESET_LAYOUT, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Repaints are switched off while LoadState rearranges bars and panes from the "Default"
    // state; a single update() then draws the result.
    setUpdatesEnabled(false);
    m_workspace.LoadState(QStringLiteral("Default"), *this);
    setUpdatesEnabled(true);
    update();
    m_workspace.SetRegistryBase(QStringLiteral("Settings"));
}

void CMainFrame::OnViewCustomize()
{
    ToolbarCustomizeDialog dialog(*this, CustomizableCommands(), this);
    // The dialog is modal and lives on the stack. It receives the frame and the list of
    // customisable commands.
    dialog.exec();
}

void CMainFrame::OnHelpTopics()
{
    // The help window is made on first use. m_help is a QPointer, so once the window is destroyed
    // it reads as null and the next call makes a new one.
    if (!m_help) {
        m_help = new HelpWindow(QStringLiteral(":/help"), QStringLiteral(":/help/contents.txt"), this);
        m_help->setWindowTitle(UiString(IDS_APP_TITLE) + QStringLiteral(" - 帮助"));
    }
    m_help->DisplayContents();
}

void CMainFrame::OnWebPage(int)
{
    // The program's own page stands in for the web sites.
    OnHelpTopics();
    // Calling OnHelpTopics first ensures m_help exists before ShowTopic. The command id is
    // ignored, so every web entry opens the same page.
    m_help->ShowTopic(QStringLiteral("about.html"));
}

void CMainFrame::OnToolbarReset(int resourceId)
{
    // After a reset, only the common and setup bars get buttons with text: pass, undo and resign
    // on the first, analyse on the second. Any other resource id does nothing.
    if (resourceId == IDR_TOOLBAR_COMMON) {
        CommandToolBar* bar = FindToolBar(ID_BAR_COMMON);
        for (int id : {ID_GAME_PASS, ID_GAME_UNDO, ID_GAME_RESIGN})
            bar->SetButtonText(id, true);
    } else if (resourceId == IDR_TOOLBAR_SETUP) {
        FindToolBar(ID_BAR_SETUP)->SetButtonText(ID_EDIT_ANALYSE, true);
    }
}

void CMainFrame::RaisePlayersOrHistoryTab()
{
    QDockWidget* analysis = AnalysisPane();
    // Nothing happens while the analysis pane or the frame itself is hidden, or when analysis
    // shares no tab group with another pane.
    if (!analysis || analysis->isHidden() || !isVisible())
        return;
    const std::vector<QDockWidget*> group = TabGroupOf(analysis);
    if (group.size() < 2)
        return;
    auto inGroup = [&group](QDockWidget* pane) {
        return pane && std::find(group.begin(), group.end(), pane) != group.end();
    };
    // Players is preferred. If only history or comment shares the group, history is brought
    // forward instead.
    if (inGroup(PlayersPane()))
        ShowPane(PlayersPane(), true);
    else if (inGroup(HistoryPane()) || inGroup(CommentPane()))
        ShowPane(HistoryPane(), true);
}

void CMainFrame::UpdateMenuFont()
{
    // The application's font for QMenuBar is applied to the menu bar. OnSettingChange calls this
    // again, so a system font change reaches the menu.
    menuBar()->setFont(QApplication::font("QMenuBar"));
}

void CMainFrame::OnSettingChange()
{
    UpdateMenuFont();
}

bool CMainFrame::CanClose()
{
    // Without a close rule the frame always allows closing.
    return m_closeRule ? m_closeRule() : true;
}

QMenu* CMainFrame::createPopupMenu()
{
    // The bars' context menu: the bars and panes to show or hide, and the customise entry.
    auto* menu = new QMenu(this);
    CommandRouter& router = Router();
    // The menu reuses the router's actions, so an entry runs the same toggle handler as the View
    // menu. UpdateAll, just before returning, sets their checks to the current state.
    for (int id : {ID_VIEW_COMMON_TOOLBAR, ID_VIEW_NAVIGATION_TOOLBAR, ID_VIEW_SETUP_TOOLBAR})
        menu->addAction(router.Action(id));
    menu->addSeparator();
    for (int id = ID_VIEW_PLAYERS_PANE; id <= ID_VIEW_ANALYSIS_PANE; ++id)
        menu->addAction(router.Action(id));
    menu->addSeparator();
    QAction* customize = menu->addAction(UiString(IDS_TOOLBAR_CUSTOMIZE));
    // The customise entry is a new action that dispatches through the router, not one of the
    // router's own actions.
    connect(customize, &QAction::triggered, this, [this] { Router().Dispatch(ID_VIEW_CUSTOMIZE); });
    router.UpdateAll();
    return menu;
}

void CMainFrame::OnCommentChange()
{
    // The queued call emits the signal only after the current pane handler has returned and
    // control is back in this frame's event loop. The other three notifications below do the same.
    QMetaObject::invokeMethod(this, [this] { emit CommentChange(); }, Qt::QueuedConnection);
}

void CMainFrame::OnHistoryClick()
{
    QMetaObject::invokeMethod(this, [this] { emit HistoryClick(); }, Qt::QueuedConnection);
}

void CMainFrame::OnAnalysisClick()
{
    QMetaObject::invokeMethod(this, [this] { emit AnalysisClick(); }, Qt::QueuedConnection);
}

void CMainFrame::OnAnalysisDblClk()
{
    QMetaObject::invokeMethod(this, [this] { emit AnalysisDblClk(); }, Qt::QueuedConnection);
}
