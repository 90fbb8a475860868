// The single-document manager: one record open at a time, new, open (by dialog, recent list,
// command line or dropped file), save and save as, the window title and the recent-file list.
// The document itself does the work through DocumentHooks.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class SettingsProfile;

// What the manager needs of the document.
class DocumentHooks
{
public:
    virtual ~DocumentHooks() = default;
    virtual bool NewDocument() = 0;
    // Called before a record is read, which may take seconds while the window answers nothing
    // (it is only drawn while a pipe is waited for): the window is brought up to date.
    virtual void BeforeRead() {}
    // A failed open should leave the document as it was; one it leaves changed starts again as a
    // new record.
    virtual bool OpenDocument(const QString& path) = 0;
    // Saves to path (empty: ask for a name); replace: the path becomes the document's.
    virtual bool DoSave(const QString& path, bool replace) = 0;
    // Asks whether to save changes; false cancels what was about to happen.
    virtual bool SaveModified() = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModifiedFlag(bool modified) = 0;
    virtual QString PathName() const = 0;
    virtual void SetPathName(const QString& path) = 0;
    // The record to open, empty when the user cancels.
    virtual QString PromptOpenFileName() = 0;
};

// The most recently used files, newest first, kept in the profile as "File1".."FileN".
class RecentFileList
{
public:
    RecentFileList(SettingsProfile& profile, QString section, int size);
    void Load();
    void Save() const;
    void Add(const QString& path);
    void Remove(int index);
    int Count() const { return int(m_paths.size()); }
    int Size() const { return m_size; }
    const QStringList& Paths() const { return m_paths; }
    // The menu text of entry index: "&1 name".
    QString MenuText(int index) const;

private:
    SettingsProfile& m_profile;
    QString m_section;
    int m_size;
    QStringList m_paths;
};

class DocManager : public QObject
{
    Q_OBJECT
public:
    DocManager(DocumentHooks& doc, SettingsProfile& profile, int recentFiles, QObject* parent = nullptr);

    // The title rule: the application name alone until the record has a path.
    static QString TitleFor(const QString& appName, const QString& path);
    QString Title(const QString& appName) const { return TitleFor(appName, m_doc.PathName()); }

    bool FileNew();
    bool FileOpen();
    bool OpenDocumentFile(const QString& path);
    bool FileSave();
    bool FileSaveAs();
    bool OpenRecent(int index);
    // Files dropped on the window: the first one is opened.
    bool OpenDropped(const QStringList& paths);
    // The program's arguments without its name: a record to open, else a new one.
    bool ProcessCommandLine(const QStringList& arguments);

    // The document holds another record than the window shows (an open that failed late put a
    // new one in its place): everything that follows the document shows it now.
    void ShowDocument() { emit DocumentChanged(); }

    RecentFileList& Recent() { return m_recent; }
    // Puts the path first in the recent-file list and stores the list.
    void AddToRecent(const QString& path);

signals:
    // The path, the title or the recent list changed.
    void DocumentChanged();

private:
    DocumentHooks& m_doc;
    RecentFileList m_recent;
    bool m_opening = false;
};
