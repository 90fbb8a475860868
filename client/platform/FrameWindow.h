// The program's main window over QMainWindow: menus, command toolbars, status-bar indicators and
// docking panes built from the command table, a layout that can be saved and restored as a whole,
// and dropped files passed on.
#pragma once

#include "CommandRouter.h"
#include "CommandTable.h"

#include <QMainWindow>
#include <QStringList>
#include <map>
#include <vector>

class CommandToolBar;
class ElidedLabel;
class QDockWidget;
class QLabel;
class QMenu;
class QTabBar;

// One entry of a menu description: a command (id, text from the command table), a separator
// (id 0, no text, no children) or a submenu (text and children).
struct MenuItem
{
    int id = 0;
    QString text;
    std::vector<MenuItem> children;

    static MenuItem Command(int id) { return {id, {}, {}}; }
    static MenuItem Separator() { return {0, {}, {}}; }
    static MenuItem Submenu(const QString& text, std::vector<MenuItem> children)
    {
        return {0, text, std::move(children)};
    }
};

class FrameWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrameWindow(QWidget* parent = nullptr);
    ~FrameWindow() override;

    CommandTable& Commands() { return m_commands; }
    CommandRouter& Router() { return *m_router; }

    // Builds the menu bar from the description; the menus test their rules when they open.
    void BuildMenuBar(const std::vector<MenuItem>& menus);
    // The menu holding the command, or null.
    QMenu* MenuOf(int id) const;

    CommandToolBar* CreateCommandToolBar(int barId, int resourceId, const QString& title, std::vector<int> buttons);
    const std::vector<CommandToolBar*>& CommandToolBars() const { return m_toolBars; }
    CommandToolBar* FindToolBar(int barId) const;

    QDockWidget* CreatePane(int paneId, const QString& caption, QWidget* content, QSize defaultSize);
    QDockWidget* Pane(int paneId) const;
    // Shows the pane and makes it the current tab of its group.
    void ShowPane(QDockWidget* pane, bool activate);
    // The shown panes tabbed together with this one, itself included, in a tab group the window
    // shows; empty when it is not in one.
    std::vector<QDockWidget*> TabGroupOf(QDockWidget* pane) const;
    // The pane in front of the tab group holding pane; null when pane is not in a group.
    QDockWidget* CurrentTab(QDockWidget* pane) const;

    // The stretching pane at the status bar's left: the message at rest, or the prompt of the
    // command under the pointer or the keyboard. Either ends in "…" when the bar is short of room.
    ElidedLabel* AddMessagePane(const QString& restingMessage);

    // A status-bar pane as wide as the sample text; a longer text ends in "…" when the bar is short of room.
    ElidedLabel* AddIndicator(int id, const QString& sampleText);
    ElidedLabel* Indicator(int id) const;
    void SetIndicatorText(int id, const QString& text);

    // The whole layout: toolbar contents, bars, panes and the status bar.
    QByteArray SaveLayout() const;
    bool RestoreLayout(const QByteArray& layout);

signals:
    void FilesDropped(const QStringList& paths);
    // The window is closing; the layout may be saved now.
    void Closing();

protected:
    // Asked before the window closes; false keeps it open.
    virtual bool CanClose() { return true; }
    // The system's fonts or settings changed.
    virtual void OnSettingChange() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTabBar* TabBarOf(QDockWidget* pane) const;
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);

    CommandTable m_commands;
    CommandRouter* m_router;
    std::vector<CommandToolBar*> m_toolBars;
    std::map<int, QDockWidget*> m_panes;
    ElidedLabel* m_messagePane = nullptr;
    QString m_restingMessage;
    std::map<int, ElidedLabel*> m_indicators;
    std::map<int, QMenu*> m_menuOf;
};
