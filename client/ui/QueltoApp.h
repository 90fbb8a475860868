// CQueltoApp: the program's one application object. It starts the window kit and the engine,
// binds the profile, makes the document, the main window and the view, processes the command
// line, knows the folder of the wave files, guards the message loop against running out of
// memory, and discards a saved layout that belongs to another resource version.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class AudioOutput;
class CDocumentBridge;
class CMainFrame;
class CQueltoDoc;
class DocManager;
class EndSignals;
class IEngine;
class IMessageBox;
class IRecordFileDialog;
class QPrinter;
class ISystem;
class QWidget;
class SettingsProfile;
class Workspace;

// What start-up takes from its surroundings; tests replace any of it.
struct CQueltoAppOptions
{
    QString profileFile;                        // empty: the user's own profile
    std::function<void()> initializeEngine;     // empty: the engine library's initialisation
    std::size_t memoryProbeBytes = 0x10000000;  // must be allocatable before any window opens
    std::optional<QString> programPath;         // empty: this program's file
    std::optional<QString> goPath;              // empty: the QUELTO_GO_PATH environment variable
    IMessageBox* messages = nullptr;            // null: Qt message boxes
    IRecordFileDialog* fileDialog = nullptr;    // null: the program's record file dialog
    IEngine* engine = nullptr;                  // null: the engine library
    std::optional<QRect> workArea;              // empty: the primary screen's work area
    std::function<void(QWidget* parent)> aboutBox; // empty: the About box
    std::function<std::unique_ptr<AudioOutput>()> audioOutput; // empty: the system's default sound output
};

class CQueltoApp
{
public:
    explicit CQueltoApp(CQueltoAppOptions options = {});
    ~CQueltoApp();
    CQueltoApp(const CQueltoApp&) = delete;
    CQueltoApp& operator=(const CQueltoApp&) = delete;

    // The running application object, or null.
    static CQueltoApp* Instance();

    // Start-up; false ends the program at once. arguments: the command line without the program.
    bool InitInstance(const QStringList& arguments);
    // The message loop; answers the exit code.
    int Run();
    // The whole run: start-up, then the message loop; answers the program's exit status.
    int Main(const QStringList& arguments);
    int ExitInstance(int exitCode = 0);
    // Asked to end from outside (SIGTERM, SIGHUP, SIGINT, which the message loop turns into this):
    // ends as the exit command does, less its questions. The window's layout and placement are
    // stored; a changed record is not saved. Every running loop returns, dialogs' with their
    // cancel answer, and the program ends with status 0. A second request ends it at once, killed
    // by that signal. Taken from the start of start-up: one that comes while start-up is busy (it
    // opens the record on the command line) ends the program before its window shows.
    void EndFromOutside();
    // Loads a saved layout into the frame, after the resource-version test.
    bool LoadState(const QString& section, CMainFrame& frame);
    void OnAppAbout();

    // Printing: the program's one printer, whose page set-up the view's print commands share.
    QPrinter& Printer();
    void OnFilePrintSetup();

    // The folder of the sound files, ending in "/Wav/"; empty until start-up sets it.
    const QString& WaveFolder() const { return m_waveFolder; }
    // The program's folder, or goPath when given, followed by "/Wav/"; empty when neither is known.
    static QString MakeWaveFolder(const QString& programPath, const std::optional<QString>& goPath);

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CQueltoDoc* Document() const { return m_doc.get(); }
    QWidget* View() const { return m_view; }
    SettingsProfile& Profile() { return *m_profile; }
    Workspace& GetWorkspace() { return *m_workspace; }
    DocManager& Docs() { return *m_docs; }
    IMessageBox& Messages() { return *m_messages; }

private:
    void RegisterCommands();
    void ShowOutOfMemory();
    void TakeEndSignals();

    CQueltoAppOptions m_options;
    QString m_waveFolder;
    std::unique_ptr<IMessageBox> m_ownMessages;
    IMessageBox* m_messages = nullptr;
    std::unique_ptr<IRecordFileDialog> m_ownFileDialog;
    std::unique_ptr<IEngine> m_ownEngine;
    std::unique_ptr<ISystem> m_system;
    std::unique_ptr<SettingsProfile> m_profile;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<CDocumentBridge> m_bridge;
    std::unique_ptr<DocManager> m_docs;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CQueltoDoc> m_doc;
    QWidget* m_view = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<EndSignals> m_endSignals;
    bool m_endRequested = false;
};
