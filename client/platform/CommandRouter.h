// Routes commands from menus, toolbars, shortcuts and the program itself to their handlers.
// Every command has a rule (enabled, checked); the rule is applied to the command's one QAction,
// which menus, toolbars and the window's shortcuts share, and tested again when the command
// arrives, so a command whose rule is false at that moment is dropped, posted ones too.
#pragma once

#include "CommandTable.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QTimer;

// What a command's rule says about it at one moment.
struct CommandUI
{
    int id = 0;
    bool enabled = true;
    bool checked = false;
    bool checkSet = false; // the rule gave a check or radio mark
    bool textSet = false;
    QString text;
    bool visible = true;

    void Enable(bool on = true) { enabled = on; }
    void SetCheck(bool on = true) { checked = on; checkSet = true; }
    void SetRadio(bool on = true) { checked = on; checkSet = true; }
    void SetText(const QString& value) { text = value; textSet = true; }
    // Entries that come and go, such as the recent files.
    void SetVisible(bool on) { visible = on; }
};

// Handlers are looked up in this order, like a view before its frame before the application.
enum RoutePriority
{
    ROUTE_VIEW = 0,
    ROUTE_FRAME = 1,
    ROUTE_APP = 2
};

class CommandRouter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int id)>;
    using Updater = std::function<void(CommandUI& ui)>;

    explicit CommandRouter(const CommandTable& table, QObject* parent = nullptr);
    ~CommandRouter() override;

    // Handles the ids first..last. Without an updater a command is enabled while it has a handler.
    void AddHandler(int first, int last, int priority, Handler handler, Updater updater = {});
    void AddHandler(int id, int priority, Handler handler, Updater updater = {})
    {
        AddHandler(id, id, priority, std::move(handler), std::move(updater));
    }
    // A rule without a handler (status panes, submenu entries owned by others).
    void AddUpdater(int first, int last, int priority, Updater updater);
    // Forgets every handler and rule registered with this priority.
    void RemoveHandlers(int priority);

    // The command's action, made from the table on first use.
    QAction* Action(int id);
    bool HasAction(int id) const { return m_actions.count(id) != 0; }
    // Runs the command's rule now.
    CommandUI Query(int id) const;
    bool IsEnabled(int id) const { return Query(id).enabled; }

    // Tests the rule and runs the handler; false when the command was dropped.
    bool Dispatch(int id);
    // Dispatches later from the event loop; the rule is tested then.
    void Post(int id);

    void UpdateAction(int id);
    void UpdateAll();
    // Menus test their commands' rules when they open.
    void AttachMenu(QMenu* menu);
    // Toolbars and shortcuts follow the rules between commands as well.
    void StartIdleUpdates(int intervalMs);

signals:
    void CommandDispatched(int id);
    void CommandDropped(int id);

private:
    struct Entry
    {
        int first;
        int last;
        int priority;
        int order;
        Handler handler;
        Updater updater;
    };
    const Entry* FindEntry(int id, bool wantHandler) const;
    void ApplyToAction(QAction* action, const CommandUI& ui) const;
    void UpdateRange(int first, int last);

    const CommandTable& m_table;
    std::vector<Entry> m_entries;
    int m_nextOrder = 0;
    std::map<int, QPointer<QAction>> m_actions;
    // One exclusive group per set of radio commands.
    std::map<int, QActionGroup*> m_radioGroups;
    QTimer* m_idleTimer = nullptr;
};
