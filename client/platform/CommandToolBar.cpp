/*
 * A QToolBar whose contents are a list of command ids, with 0 standing for a separator; the
 * actions come from CommandRouter, so each button shares its command's enabled and checked state.
 * Every change to the list or to the customise entry runs Rebuild, which clears the bar, adds the
 * actions again in order and sets each button's style from m_textBeside. That set is trimmed to
 * the ids still on the bar, and ResetToDefault restores the constructor's list and emits
 * ToolbarReset with the resource id.
 */
#include "CommandToolBar.h"

#include "CommandRouter.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

CommandToolBar::CommandToolBar(int barId, int resourceId, const QString& title, std::vector<int> defaultButtons,
                               CommandRouter& router, QWidget* parent)
    : QToolBar(title, parent), m_barId(barId), m_resourceId(resourceId), m_defaultButtons(std::move(defaultButtons)),
      m_router(router)
{
    setObjectName(QStringLiteral("ToolBar%1").arg(barId));
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_buttons = m_defaultButtons;
    Rebuild();
}

void CommandToolBar::SetButtons(const std::vector<int>& ids)
{
    m_buttons = ids;
    // Entries for ids no longer on the bar are dropped, so the text setting does not come back if
    // the id is added again.
    for (auto it = m_textBeside.begin(); it != m_textBeside.end();) {
        if (std::find(m_buttons.begin(), m_buttons.end(), *it) == m_buttons.end())
            it = m_textBeside.erase(it);
        else
            ++it;
    }
    Rebuild();
}

void CommandToolBar::SetButtonText(int id, bool beside)
{
    if (beside)
        m_textBeside.insert(id);
    else
        m_textBeside.erase(id);
    // Only a button that exists is restyled now; Rebuild applies the set to any later one.
    if (QToolButton* button = ButtonFor(id))
        button->setToolButtonStyle(beside ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void CommandToolBar::ResetToDefault()
{
    m_textBeside.clear();
    m_buttons = m_defaultButtons;
    Rebuild();
    emit ToolbarReset(m_resourceId);
}

void CommandToolBar::EnableCustomizeButton(int commandId, const QString& text)
{
    m_customizeCommand = commandId;
    m_customizeText = text;
    Rebuild();
}

QToolButton* CommandToolBar::ButtonFor(int id) const
{
    // Checking first keeps a button lookup from creating an action for an unused command. The
    // const_cast is needed because Action is not const, though here it only returns the existing
    // action.
    if (!m_router.HasAction(id))
        return nullptr;
    QAction* action = const_cast<CommandRouter&>(m_router).Action(id);
    return qobject_cast<QToolButton*>(widgetForAction(action));
}

void CommandToolBar::Rebuild()
{
    // The customise entry's action owns its button.
    delete m_customizeAction;
    m_customizeAction = nullptr;
    m_customizeButton = nullptr;
    clear();
    for (int id : m_buttons) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        // Action makes the command's action on first use, and the same one is shared with menus
        // and shortcuts.
        addAction(m_router.Action(id));
        if (QToolButton* button = ButtonFor(id)) {
            button->setToolButtonStyle(m_textBeside.count(id) ? Qt::ToolButtonTextBesideIcon
                                                              : Qt::ToolButtonIconOnly);
        }
    }
    if (m_customizeCommand != 0) {
        // A small drop-down at the bar's end, as customisable bars have.
        m_customizeButton = new QToolButton(this);
        m_customizeButton->setObjectName(QStringLiteral("CustomizeButton"));
        m_customizeButton->setArrowType(Qt::DownArrow);
        m_customizeButton->setAutoRaise(true);
        m_customizeButton->setPopupMode(QToolButton::InstantPopup);
        m_customizeButton->setFixedWidth(12);
        m_customizeButton->setToolTip(m_customizeText);
        auto* menu = new QMenu(m_customizeButton);
        QAction* customize = menu->addAction(m_customizeText);
        const int command = m_customizeCommand;
        // Going through Dispatch tests the customise command's rule like any other command. The
        // command id is captured by value, which fixes it for this menu.
        connect(customize, &QAction::triggered, this, [this, command] { m_router.Dispatch(command); });
        m_customizeButton->setMenu(menu);
        m_customizeAction = addWidget(m_customizeButton);
    }
}
