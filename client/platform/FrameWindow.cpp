/*
 * Builds the main window's command surfaces from a CommandTable and a CommandRouter the window
 * owns: menus and toolbars hold the router's actions, and maps keyed by id let callers find menus,
 * panes and indicators later. SaveLayout writes one stream of toolbar contents, QMainWindow state
 * and status-bar visibility, and RestoreLayout reads it back in the same order. A saved bar whose
 * id has no created toolbar is skipped, so toolbars are created before RestoreLayout runs. Status
 * tips are sent to the message pane, closing waits on CanClose, and dropped local files are
 * emitted as paths.
 */
#include "FrameWindow.h"

#include "CommandToolBar.h"
#include "ElidedLabel.h"

#include <QCloseEvent>
#include <QDataStream>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QUrl>

namespace {
constexpr quint32 kLayoutMagic = 0x514C4159; // "QLAY"
constexpr qint32 kLayoutVersion = 1;
} // namespace

FrameWindow::FrameWindow(QWidget* parent)
    : QMainWindow(parent), m_router(new CommandRouter(m_commands, this))
{
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::BuildMenuBar(const std::vector<MenuItem>& menus)
{
    QMenuBar* bar = menuBar();
    // Rebuilding starts from an empty bar and an empty command-to-menu map, so BuildMenuBar may be
    // called again.
    bar->clear();
    m_menuOf.clear();
    for (const MenuItem& top : menus) {
        QMenu* menu = bar->addMenu(top.text);
        AddMenuItems(menu, top.children);
    }
    // Keys work whether or not their command has a menu item.
    for (int id : m_commands.Ids()) {
        const CommandInfo* info = m_commands.Find(id);
        // The contains check keeps a second build from adding the same action to the window twice.
        if (!info->key.isEmpty() && !actions().contains(m_router->Action(id)))
            addAction(m_router->Action(id));
    }
}

void FrameWindow::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    // Every level, submenus included, is attached to the router before its items are added.
    m_router->AttachMenu(menu);
    for (const MenuItem& item : items) {
        // An item with children is a submenu whatever its id; only an id of 0 with no children is
        // a separator.
        if (!item.children.empty()) {
            QMenu* sub = menu->addMenu(item.text);
            AddMenuItems(sub, item.children);
        } else if (item.id == 0) {
            menu->addSeparator();
        } else {
            menu->addAction(m_router->Action(item.id));
            // A command placed in several menus maps to the last one added.
            m_menuOf[item.id] = menu;
        }
    }
}

QMenu* FrameWindow::MenuOf(int id) const
{
    auto it = m_menuOf.find(id);
    return it == m_menuOf.end() ? nullptr : it->second;
}

CommandToolBar* FrameWindow::CreateCommandToolBar(int barId, int resourceId, const QString& title,
                                                  std::vector<int> buttons)
{
    // The list keeps creation order, which is the order SaveLayout writes the bars in.
    auto* bar = new CommandToolBar(barId, resourceId, title, std::move(buttons), *m_router, this);
    m_toolBars.push_back(bar);
    return bar;
}

CommandToolBar* FrameWindow::FindToolBar(int barId) const
{
    for (CommandToolBar* bar : m_toolBars) {
        // A linear search; with duplicate ids the first bar created wins.
        if (bar->BarId() == barId)
            return bar;
    }
    return nullptr;
}

QDockWidget* FrameWindow::CreatePane(int paneId, const QString& caption, QWidget* content, QSize defaultSize)
{
    auto* pane = new QDockWidget(caption, this);
    // QMainWindow::saveState records docks by object name, so each pane id must be unique for
    // RestoreLayout to put the pane back.
    pane->setObjectName(QStringLiteral("Pane%1").arg(paneId));
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    if (content) {
        // Panes shrink to 60 x 60, unless the content's layout needs more: a set minimum would
        // override the layout's, so it is set only where the layout asks for less.
        const QSize floor(60, 60);
        const QSize own = content->minimumSizeHint();
        // Example: a content hint of 40 x 120 gives a minimum width of 60, while the height keeps
        // the content's current minimum height.
        content->setMinimumSize(own.width() < floor.width() ? floor.width() : content->minimumWidth(),
                                own.height() < floor.height() ? floor.height() : content->minimumHeight());
        pane->setWidget(content);
    }
    pane->resize(defaultSize);
    m_panes[paneId] = pane;
    return pane;
}

QDockWidget* FrameWindow::Pane(int paneId) const
{
    auto it = m_panes.find(paneId);
    return it == m_panes.end() ? nullptr : it->second;
}

void FrameWindow::ShowPane(QDockWidget* pane, bool activate)
{
    if (!pane)
        return;
    // Without activate the pane is shown, but another tab may stay in front of it.
    pane->show();
    if (activate) {
        pane->raise();
        if (pane->widget())
            pane->widget()->setFocus(Qt::OtherFocusReason);
    }
}

QTabBar* FrameWindow::TabBarOf(QDockWidget* pane) const
{
    // A hidden or floating pane sits in no tab bar, so the search is skipped.
    if (!pane || pane->isHidden() || pane->isFloating())
        return nullptr;
    // The window's tab bars name the panes they hold in their tab data.
    for (QTabBar* bar : findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Tab bars the window no longer uses are hidden and may still hold old tabs.
        if (bar->isHidden())
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabData(i).value<quintptr>() == quintptr(pane))
                return bar;
        }
    }
    return nullptr;
}

std::vector<QDockWidget*> FrameWindow::TabGroupOf(QDockWidget* pane) const
{
    std::vector<QDockWidget*> group;
    QTabBar* bar = TabBarOf(pane);
    if (!bar)
        return group;
    for (int i = 0; i < bar->count(); ++i) {
        // The stored value is turned back into a pointer, and null entries are left out.
        auto* member = reinterpret_cast<QDockWidget*>(bar->tabData(i).value<quintptr>());
        if (member)
            group.push_back(member);
    }
    return group;
}

QDockWidget* FrameWindow::CurrentTab(QDockWidget* pane) const
{
    QTabBar* bar = TabBarOf(pane);
    // An empty tab bar has a current index of -1.
    if (!bar || bar->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<QDockWidget*>(bar->tabData(bar->currentIndex()).value<quintptr>());
}

ElidedLabel* FrameWindow::AddMessagePane(const QString& restingMessage)
{
    m_restingMessage = restingMessage;
    // The resting message is kept so that event() can bring it back once a prompt ends.
    m_messagePane = new ElidedLabel(restingMessage, this);
    m_messagePane->setObjectName(QStringLiteral("MessagePane"));
    // A stretch of 1 gives the message pane whatever width the permanent indicators leave.
    statusBar()->addWidget(m_messagePane, 1);
    return m_messagePane;
}

ElidedLabel* FrameWindow::AddIndicator(int id, const QString& sampleText)
{
    auto* label = new ElidedLabel(QString(), this);
    label->setObjectName(QStringLiteral("Indicator%1").arg(id));
    label->setAlignment(Qt::AlignCenter);
    // As wide as the sample text plus the label's frame.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sampleText) + 8);
    statusBar()->addPermanentWidget(label);
    m_indicators[id] = label;
    return label;
}

ElidedLabel* FrameWindow::Indicator(int id) const
{
    auto it = m_indicators.find(id);
    return it == m_indicators.end() ? nullptr : it->second;
}

void FrameWindow::SetIndicatorText(int id, const QString& text)
{
    // An unknown id is ignored.
    if (ElidedLabel* label = Indicator(id))
        label->SetFullText(text);
}

QByteArray FrameWindow::SaveLayout() const
{
    QByteArray layout;
    QDataStream out(&layout, QIODevice::WriteOnly);
    // The order is the magic value, version, bar count, then each bar's id, buttons and
    // text-beside ids, then the window state and the status-bar flag; RestoreLayout reads them in
    // the same order.
    out << kLayoutMagic << kLayoutVersion;
    out << qint32(m_toolBars.size());
    for (const CommandToolBar* bar : m_toolBars) {
        QList<qint32> buttons(bar->Buttons().begin(), bar->Buttons().end());
        // A std::set iterates in ascending order, so the text-beside ids are saved sorted.
        QList<qint32> text(bar->TextBesideButtons().begin(), bar->TextBesideButtons().end());
        out << qint32(bar->BarId()) << buttons << text;
    }
    // The same version constant goes to saveState, so restoreState rejects state saved with
    // another version.
    out << saveState(kLayoutVersion);
    // The window's own state leaves out the status bar.
    out << !statusBar()->isHidden();
    return layout;
}

bool FrameWindow::RestoreLayout(const QByteArray& layout)
{
    QDataStream in(layout);
    quint32 magic = 0;
    qint32 version = 0;
    qint32 barCount = 0;
    in >> magic >> version >> barCount;
    // The cap of 64 bars bounds the vector allocated from a damaged stream.
    if (in.status() != QDataStream::Ok || magic != kLayoutMagic || version != kLayoutVersion || barCount < 0 ||
        barCount > 64)
        return false;
    struct BarContents
    {
        qint32 id;
        QList<qint32> buttons;
        QList<qint32> text;
    };
    // Every bar is read before any is applied, so a stream that fails part-way leaves the toolbars
    // unchanged.
    std::vector<BarContents> bars(barCount);
    for (BarContents& bar : bars)
        in >> bar.id >> bar.buttons >> bar.text;
    QByteArray state;
    in >> state;
    if (in.status() != QDataStream::Ok)
        return false;
    // Layouts saved before the status bar was kept leave it as it is.
    bool statusBarShown = !statusBar()->isHidden();
    // At end of stream, the status bar keeps its current visibility.
    if (!in.atEnd())
        in >> statusBarShown;
    if (in.status() != QDataStream::Ok)
        return false;
    // Only commands the program knows become buttons again.
    for (const BarContents& saved : bars) {
        CommandToolBar* bar = FindToolBar(saved.id);
        if (!bar)
            continue;
        std::vector<int> buttons;
        for (qint32 id : saved.buttons) {
            // Separators (0) pass without a lookup in the table.
            if (id == 0 || m_commands.Find(id))
                buttons.push_back(id);
        }
        bar->SetButtons(buttons);
        for (qint32 id : saved.text)
            bar->SetButtonText(id, true);
    }
    statusBar()->setVisible(statusBarShown);
    return restoreState(state, kLayoutVersion);
}

bool FrameWindow::event(QEvent* event)
{
    // Prompts go to the message pane, which cuts them as it cuts the message, instead of being
    // painted over the bar uncut; an empty one brings the message back.
    if (event->type() == QEvent::StatusTip && m_messagePane) {
        const QString prompt = static_cast<QStatusTipEvent*>(event)->tip();
        // SetFullText lets the message pane elide a long prompt.
        m_messagePane->SetFullText(prompt.isEmpty() ? m_restingMessage : prompt);
        // Returning true keeps QMainWindow from handling the tip itself.
        return true;
    }
    return QMainWindow::event(event);
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // Closing is emitted only when the close goes ahead.
    if (!CanClose()) {
        event->ignore();
        return;
    }
    emit Closing();
    event->accept();
}

void FrameWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Both a font change on the window and one for the whole application reach OnSettingChange.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        OnSettingChange();
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL drag is accepted here; non-local URLs are filtered out only at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    // A drop with no local file is left unaccepted and emits nothing.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    emit FilesDropped(paths);
}
