/*
 * Shows help pages beside a contents tree. LoadContents builds the tree from depth|page|title
 * lines and stores each page name under a private item role. Clicking an item opens that page
 * through ShowTopic. Every change of the browser's source, followed links included, selects the
 * matching item again. DisplayContents opens the first top-level topic and brings the window to
 * the front.
 */
#include "HelpWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextStream>
#include <QTreeWidget>
#include <QUrl>

namespace {
// Role for the page name, kept apart from the displayed title.
constexpr int kPageRole = Qt::UserRole + 1;
}

HelpWindow::HelpWindow(const QString& folder, const QString& contentsFile, QWidget* parent)
    : QDialog(parent), m_folder(folder)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    auto* splitter = new QSplitter(this);
    m_contents = new QTreeWidget(splitter);
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);
    m_browser = new QTextBrowser(splitter);
    // Relative page names resolve against the help folder, the same place ShowTopic checks for the
    // file.
    m_browser->setSearchPaths({folder});
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(760, 540);

    LoadContents(contentsFile);
    connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString page = item->data(0, kPageRole).toString();
        if (!page.isEmpty())
            ShowTopic(page);
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::SelectItemFor);
}

void HelpWindow::LoadContents(const QString& contentsFile)
{
    QFile file(contentsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    std::vector<QTreeWidgetItem*> parents;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() != 3)
            continue;
        bool ok = false;
        int depth = fields[0].toInt(&ok);
        if (!ok || depth < 0)
            continue;
        // A depth deeper than the open levels allow is cut to one below the last item: depth 5
        // after two open levels becomes 2, a child of the last item added.
        depth = std::min<int>(depth, int(parents.size()));
        parents.resize(depth);
        QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(m_contents)
                                                : new QTreeWidgetItem(parents.back());
        item->setText(0, fields[2]);
        item->setData(0, kPageRole, fields[1]);
        parents.push_back(item);
        // Counts every accepted line; skipped lines are not counted.
        ++m_topicCount;
    }
    m_contents->expandAll();
}

void HelpWindow::DisplayContents()
{
    if (QTreeWidgetItem* first = m_contents->topLevelItem(0)) {
        m_contents->setCurrentItem(first);
        ShowTopic(first->data(0, kPageRole).toString());
    }
    show();
    raise();
    activateWindow();
}

bool HelpWindow::ShowTopic(const QString& page)
{
    // A missing page returns false and leaves the current page shown.
    if (!QFile::exists(m_folder + QLatin1Char('/') + page))
        return false;
    m_browser->setSource(QUrl(page));
    return true;
}

void HelpWindow::SelectItemFor(const QUrl& url)
{
    const QString page = url.fileName();
    // The first item naming that page is selected; with no match the selection stays as it was.
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if ((*it)->data(0, kPageRole).toString() == page) {
            m_contents->setCurrentItem(*it);
            return;
        }
    }
}
