#include "DocManager.h"

#include "SettingsProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

RecentFileList::RecentFileList(SettingsProfile& profile, QString section, int size)
    : m_profile(profile), m_section(std::move(section)), m_size(size)
{
}

void RecentFileList::Load()
{
    m_paths.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = m_profile.GetString(m_section, QStringLiteral("File%1").arg(i + 1));
        if (!path.isEmpty())
            m_paths << path;
    }
}

void RecentFileList::Save() const
{
    for (int i = 0; i < m_size; ++i) {
        const QString key = QStringLiteral("File%1").arg(i + 1);
        if (i < m_paths.size())
            m_profile.WriteString(m_section, key, m_paths[i]);
        else
            m_profile.RemoveKey(m_section, key);
    }
}

void RecentFileList::Add(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    m_paths.removeAll(full);
    m_paths.prepend(full);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_paths.size())
        m_paths.removeAt(index);
}

QString RecentFileList::MenuText(int index) const
{
    if (index < 0 || index >= m_paths.size())
        return {};
    QString name = QDir::toNativeSeparators(m_paths[index]);
    // Long paths keep their start and their file name.
    constexpr int kMaxShown = 48;
    if (name.size() > kMaxShown) {
        const QString file = QFileInfo(m_paths[index]).fileName();
        const int keep = std::max<int>(3, kMaxShown - int(file.size()) - 4);
        name = name.left(keep) + QStringLiteral("...") + QDir::separator() + file;
    }
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

DocManager::DocManager(DocumentHooks& doc, SettingsProfile& profile, int recentFiles, QObject* parent)
    : QObject(parent), m_doc(doc), m_recent(profile, QStringLiteral("Recent File List"), recentFiles)
{
    m_recent.Load();
}

QString DocManager::TitleFor(const QString& appName, const QString& path)
{
    if (path.isEmpty())
        return appName;
    return appName + QStringLiteral(" - ") + QFileInfo(path).fileName();
}

void DocManager::AddToRecent(const QString& path)
{
    if (path.isEmpty())
        return;
    m_recent.Add(path);
    m_recent.Save();
}

bool DocManager::FileNew()
{
    if (!m_doc.SaveModified())
        return false;
    const bool ok = m_doc.NewDocument();
    if (ok)
        m_doc.SetPathName(QString());
    emit DocumentChanged();
    return ok;
}

bool DocManager::FileOpen()
{
    const QString path = m_doc.PromptOpenFileName();
    if (path.isEmpty())
        return false;
    return OpenDocumentFile(path);
}

bool DocManager::OpenDocumentFile(const QString& path)
{
    // The window is drawn while a pipe is waited for, and a file dropped on it then is not opened
    // over the one being read.
    if (m_opening)
        return false;
    const QScopedValueRollback<bool> opening(m_opening, true);
    if (!m_doc.SaveModified())
        return false;
    m_doc.BeforeRead();
    // The open starts from a clean flag, so afterwards the flag tells whether a failed open
    // touched the document.
    const bool wasModified = m_doc.IsModified();
    m_doc.SetModifiedFlag(false);
    if (!m_doc.OpenDocument(path)) {
        if (m_doc.IsModified()) {
            // A document the failed reader already emptied starts again as a new record.
            m_doc.NewDocument();
            m_doc.SetPathName(QString());
        } else {
            // Untouched: the record stays as it was, with the changes the user chose not to save.
            m_doc.SetModifiedFlag(wasModified);
        }
        emit DocumentChanged();
        return false;
    }
    m_doc.SetPathName(QFileInfo(path).absoluteFilePath());
    AddToRecent(path);
    emit DocumentChanged();
    return true;
}

bool DocManager::FileSave()
{
    const bool ok = m_doc.DoSave(m_doc.PathName(), true);
    if (ok)
        AddToRecent(m_doc.PathName());
    emit DocumentChanged();
    return ok;
}

bool DocManager::FileSaveAs()
{
    const bool ok = m_doc.DoSave(QString(), true);
    if (ok)
        AddToRecent(m_doc.PathName());
    emit DocumentChanged();
    return ok;
}

bool DocManager::OpenRecent(int index)
{
    if (index < 0 || index >= m_recent.Count() || m_opening)
        return false;
    const QString path = m_recent.Paths()[index];
    if (OpenDocumentFile(path))
        return true;
    // A file that cannot be opened any more leaves the list.
    const qsizetype at = m_recent.Paths().indexOf(path);
    if (at >= 0) {
        m_recent.Remove(int(at));
        m_recent.Save();
        emit DocumentChanged();
    }
    return false;
}

bool DocManager::OpenDropped(const QStringList& paths)
{
    if (paths.isEmpty())
        return false;
    return OpenDocumentFile(paths.front());
}

bool DocManager::ProcessCommandLine(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        return OpenDocumentFile(argument);
    }
    return FileNew();
}
