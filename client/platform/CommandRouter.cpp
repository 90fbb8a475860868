/*
 * Keeps a list of entries, each covering an id range with a priority, a registration order, and an
 * optional handler and rule, plus one QAction per id made on first request. Query works out which
 * rule or handler wins for an id, and Dispatch asks again before it runs the handler. Every change
 * to the entries, and every dispatched command, applies the rules again to the actions already
 * made. Actions are held through QPointer, so a deleted action is skipped rather than touched.
 */
#include "CommandRouter.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

CommandRouter::CommandRouter(const CommandTable& table, QObject* parent)
    : QObject(parent), m_table(table)
{
}

CommandRouter::~CommandRouter() = default;

void CommandRouter::AddHandler(int first, int last, int priority, Handler handler, Updater updater)
{
    // Only actions already made in the range are updated here; an action made later gets its state
    // when Action creates it.
    m_entries.push_back({first, last, priority, m_nextOrder++, std::move(handler), std::move(updater)});
    UpdateRange(first, last);
}

void CommandRouter::AddUpdater(int first, int last, int priority, Updater updater)
{
    m_entries.push_back({first, last, priority, m_nextOrder++, Handler{}, std::move(updater)});
    UpdateRange(first, last);
}

void CommandRouter::RemoveHandlers(int priority)
{
    // UpdateAll is needed because the ranges of the removed entries are gone by now.
    std::erase_if(m_entries, [priority](const Entry& e) { return e.priority == priority; });
    UpdateAll();
}

void CommandRouter::UpdateRange(int first, int last)
{
    // m_actions is ordered by id, so lower_bound starts at first and the loop stops once it passes
    // last.
    for (auto it = m_actions.lower_bound(first); it != m_actions.end() && it->first <= last; ++it) {
        if (it->second)
            ApplyToAction(it->second, Query(it->first));
    }
}

const CommandRouter::Entry* CommandRouter::FindEntry(int id, bool wantHandler) const
{
    const Entry* best = nullptr;
    for (const Entry& e : m_entries) {
        if (id < e.first || id > e.last)
            continue;
        if (wantHandler ? !e.handler : !e.updater)
            continue;
        // The lowest priority wins; within one, the latest registration.
        if (!best || e.priority < best->priority || (e.priority == best->priority && e.order > best->order))
            best = &e;
    }
    return best;
}

CommandUI CommandRouter::Query(int id) const
{
    CommandUI ui;
    ui.id = id;
    const Entry* handler = FindEntry(id, true);
    const Entry* updater = FindEntry(id, false);
    // The rule is used only if its priority is no worse than the handler's. A view handler (0)
    // with an app rule (2) gives 2 <= 0, which is false, so the rule is ignored and the command is
    // simply enabled; at equal priority the rule wins.
    if (updater && (!handler || updater->priority <= handler->priority)) {
        updater->updater(ui);
    } else {
        ui.enabled = handler != nullptr;
    }
    return ui;
}

QAction* CommandRouter::Action(int id)
{
    auto it = m_actions.find(id);
    if (it != m_actions.end() && it->second)
        return it->second;

    auto* action = new QAction(this);
    if (const CommandInfo* info = m_table.Find(id)) {
        action->setText(info->text);
        // "&Open...\tCtrl+O" becomes "Open...", then "Open" once the trailing dots are cut.
        QString iconText = CommandTable::PlainText(info->text);
        if (iconText.endsWith(QLatin1String("...")))
            iconText.chop(3);
        action->setIconText(iconText);
        action->setStatusTip(info->prompt);
        action->setToolTip(info->tooltip.isEmpty() ? iconText : info->tooltip);
        action->setShortcut(info->key);
        action->setIcon(info->icon);
        if (info->kind != CommandKind::Plain)
            action->setCheckable(true);
        if (info->kind == CommandKind::Radio) {
            // The reference makes an empty slot on first use, so each radioGroup number gets one
            // group. ExclusiveOptional lets a rule clear every member.
            QActionGroup*& group = m_radioGroups[info->radioGroup];
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
    } else {
        action->setText(QString::number(id));
    }
    action->setData(id);
    action->setShortcutContext(Qt::WindowShortcut);
    // Activation from a menu, a button or a shortcut all go through the rule again.
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    m_actions[id] = action;
    UpdateAction(id);
    return action;
}

void CommandRouter::ApplyToAction(QAction* action, const CommandUI& ui) const
{
    if (action->isEnabled() != ui.enabled)
        action->setEnabled(ui.enabled);
    if (ui.checkSet && !action->isCheckable())
        action->setCheckable(true);
    // Signals are blocked so that showing the rule's mark is not reported as a user toggle.
    if (action->isCheckable() && action->isChecked() != (ui.checkSet && ui.checked)) {
        const QSignalBlocker block(action);
        action->setChecked(ui.checkSet && ui.checked);
    }
    if (ui.textSet && action->text() != ui.text)
        action->setText(ui.text);
    if (action->isVisible() != ui.visible)
        action->setVisible(ui.visible);
}

bool CommandRouter::Dispatch(int id)
{
    const CommandUI ui = Query(id);
    const Entry* entry = FindEntry(id, true);
    if (!ui.enabled || !entry) {
        // A dropped command still refreshes its action, which corrects a state that had gone
        // stale.
        UpdateAction(id);
        emit CommandDropped(id);
        return false;
    }
    // Copy: the handler may register or remove handlers.
    const Handler handler = entry->handler;
    handler(id);
    emit CommandDispatched(id);
    // The handler may have changed anything a rule reads, so every action is updated again.
    UpdateAll();
    return true;
}

void CommandRouter::Post(int id)
{
    // With this as the context object, the call is dropped if the router is destroyed before the
    // event loop reaches it.
    QMetaObject::invokeMethod(this, [this, id] { Dispatch(id); }, Qt::QueuedConnection);
}

void CommandRouter::UpdateAction(int id)
{
    auto it = m_actions.find(id);
    if (it == m_actions.end() || !it->second)
        return;
    ApplyToAction(it->second, Query(id));
}

void CommandRouter::UpdateAll()
{
    for (auto& [id, action] : m_actions) {
        if (action)
            ApplyToAction(action, Query(id));
    }
}

void CommandRouter::AttachMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions()) {
            bool ok = false;
            const int id = action->data().toInt(&ok);
            // Only actions this router made for that id are updated. Separators and foreign
            // entries fail toInt or the match, and count() keeps operator[] from inserting.
            if (ok && m_actions.count(id) && m_actions[id] == action)
                ApplyToAction(action, Query(id));
        }
    });
}

void CommandRouter::StartIdleUpdates(int intervalMs)
{
    // The timer is made only once; a second call restarts it with the new interval.
    if (!m_idleTimer) {
        m_idleTimer = new QTimer(this);
        connect(m_idleTimer, &QTimer::timeout, this, &CommandRouter::UpdateAll);
    }
    m_idleTimer->start(intervalMs);
}
