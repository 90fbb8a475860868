// CMainFrame: the program's one top-level window around the board view, with the menu bar,
// three toolbars in one row, the status bar, the four docking panes, the looks, toolbar
// customisation, the layout reset, help, and the panes' notifications passed on to the view.
#pragma once

#include "FrameWindow.h"

#include "HelpWindow.h"

#include <QPointer>
#include <functional>

class CAnalysisPane;
class CCommentPane;
class CHistoryPane;
class CPlayersPane;
class DocManager;
class IMessageBox;
class QDockWidget;
class Workspace;

class CMainFrame : public FrameWindow
{
    Q_OBJECT
public:
    CMainFrame(Workspace& workspace, IMessageBox& messages, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The first placement in the desktop's work area.
    void PreCreateWindow(const QRect& workArea);
    // Builds bars and panes; false when any cannot be made.
    bool OnCreate();
    void SetView(QWidget* view);
    QWidget* View() const { return m_view; }
    // Puts a pane's real contents in place of its placeholder.
    void SetPaneContent(int paneId, QWidget* content);

    void SetDocManager(DocManager* docs) { m_docs = docs; }
    // Asked before the window closes (the document's rule).
    void SetCloseRule(std::function<bool()> rule) { m_closeRule = std::move(rule); }
    void OnUpdateFrameTitle();

    int Look() const { return m_look; }
    void OnApplicationLook(int id);
    void OnViewResetLayout();
    void OnViewCustomize();
    void OnHelpTopics();
    // Opens the program's own page in the help window.
    void OnWebPage(int id);
    void OnToolbarReset(int resourceId);
    void RaisePlayersOrHistoryTab();
    // The recent-file entries' rule: shown while the list has them.
    void UpdateRecentFiles(CommandUI& ui);
    void UpdateMenuFont();

    // The panes' contents; null before OnCreate.
    CPlayersPane* Players() const { return m_players; }
    CHistoryPane* History() const { return m_history; }
    CCommentPane* Comment() const { return m_comment; }
    CAnalysisPane* Analysis() const { return m_analysis; }

    // The panes' notifications, passed on to the view after the current handler returns. The
    // view connects to the signals below and then reads the pane's state (selected row, text).
    void OnCommentChange();
    void OnHistoryClick();
    void OnAnalysisClick();
    void OnAnalysisDblClk();

    HelpWindow* Help() const { return m_help; }
    QDockWidget* PlayersPane() const;
    QDockWidget* HistoryPane() const;
    QDockWidget* CommentPane() const;
    QDockWidget* AnalysisPane() const;

signals:
    void CommentChange();
    void HistoryClick();
    void AnalysisClick();
    void AnalysisDblClk();

protected:
    bool CanClose() override;
    void OnSettingChange() override;
    QMenu* createPopupMenu() override;

private:
    void RegisterCommands();
    void TogglePane(int paneId);
    void ToggleToolBar(int barId);

    Workspace& m_workspace;
    IMessageBox& m_messages;
    int m_look = 381;
    QWidget* m_view = nullptr;
    DocManager* m_docs = nullptr;
    std::function<bool()> m_closeRule;
    QPointer<HelpWindow> m_help;
    CPlayersPane* m_players = nullptr;
    CHistoryPane* m_history = nullptr;
    CCommentPane* m_comment = nullptr;
    CAnalysisPane* m_analysis = nullptr;
};
