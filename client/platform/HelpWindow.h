// The help window: the program's own HTML pages in a browser with a contents tree beside it.
// The contents file lists one topic a line as "depth|page|title" (depth 0 at the top).
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    // folder holds the pages and the contents file (a resource path such as ":/help").
    HelpWindow(const QString& folder, const QString& contentsFile, QWidget* parent = nullptr);

    // Shows the contents with the first topic open.
    void DisplayContents();
    bool ShowTopic(const QString& page);
    int TopicCount() const { return m_topicCount; }
    QTextBrowser* Browser() const { return m_browser; }
    QTreeWidget* Contents() const { return m_contents; }

private:
    void LoadContents(const QString& contentsFile);
    void SelectItemFor(const QUrl& url);

    QString m_folder;
    QTreeWidget* m_contents;
    QTextBrowser* m_browser;
    int m_topicCount = 0;
};
