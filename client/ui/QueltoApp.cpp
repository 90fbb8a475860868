#include "QueltoApp.h"

#include "AboutDlg.h"
#include "AnalysisPane.h"
#include "BoardPrinter.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "CommentPane.h"
#include "DocumentBridge.h"
#include "EndSignals.h"
#include "GameCollection.h"
#include "GuardedApplication.h"
#include "HistoryPane.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "PlayersPane.h"
#include "QueltoDoc.h"
#include "QtRecordFileDialog.h"
#include "QueltoView.h"
#include "RecordFileDialog.h"
#include "SettingsProfile.h"
#include "SxAudio.h"
#include "System.h"
#include "Translations.h"
#include "TuqEngine.h"
#include "UiText.h"
#include "Workspace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <new>

namespace {

CQueltoApp* g_app = nullptr;

const QString kSettings = QStringLiteral("Settings");
const QString kDefaultState = QStringLiteral("Default");

} // namespace

CQueltoApp::CQueltoApp(CQueltoAppOptions options) : m_options(std::move(options))
{
    g_app = this;
}

CQueltoApp::~CQueltoApp()
{
    // The window goes before the document it shows.
    m_frame.reset();
    m_printer.reset();
    m_doc.reset();
    if (g_app == this)
        g_app = nullptr;
}

CQueltoApp* CQueltoApp::Instance()
{
    return g_app;
}

QString CQueltoApp::MakeWaveFolder(const QString& programPath, const std::optional<QString>& goPath)
{
    if (goPath && !goPath->isEmpty())
        return *goPath + QStringLiteral("/Wav/");
    const qsizetype cut = programPath.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return {};
    return programPath.left(cut) + QStringLiteral("/Wav/");
}

bool CQueltoApp::InitInstance(const QStringList& arguments)
{
    // From here on the program has something to keep: a request to end is taken, and answered as
    // soon as start-up can.
    TakeEndSignals();

    // The framework: Qt's own Chinese texts.
    InstallChineseTranslations(*QCoreApplication::instance());

    // The profile lives under the vendor and the application's name. No display name is set:
    // Qt would append it to every window title.
    const QString appName = UiString(IDS_APP_TITLE);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmar"));
    QCoreApplication::setApplicationName(appName);
    m_profile = m_options.profileFile.isEmpty()
                    ? std::make_unique<SettingsProfile>(QStringLiteral("Velmar"), appName)
                    : std::make_unique<SettingsProfile>(m_options.profileFile);
    m_workspace = std::make_unique<Workspace>(*m_profile);
    m_workspace->SetRegistryBase(kSettings);

    if (m_options.messages) {
        m_messages = m_options.messages;
    } else {
        m_ownMessages = std::make_unique<QtMessageBox>();
        m_messages = m_ownMessages.get();
    }

    // The engine, and room to work, before any window exists.
    try {
        if (m_options.initializeEngine)
            m_options.initializeEngine();
        else
            CTuqEngine::Initialize(nullptr);
        std::unique_ptr<char[]> probe(new char[m_options.memoryProbeBytes]);
        // Touched, so that the allocation cannot be left out.
        static_cast<volatile char*>(probe.get())[0] = 0;
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return false;
    }

    // The document, the main window and the view.
    IRecordFileDialog* fileDialog = m_options.fileDialog;
    if (!fileDialog) {
        m_ownFileDialog = std::make_unique<CQtRecordFileDialog>();
        fileDialog = m_ownFileDialog.get();
    }
    IEngine* engine = m_options.engine;
    if (!engine) {
        m_ownEngine = std::make_unique<CTuqEngine>();
        engine = m_ownEngine.get();
    }
    m_system = std::make_unique<CStdSystem>();
    m_bridge = std::make_unique<CDocumentBridge>(*fileDialog);
    CModelServices services;
    services.engine = engine;
    services.messages = m_messages;
    services.fileDialog = fileDialog;
    services.system = m_system.get();
    services.host = m_bridge.get();
    m_doc = CQueltoDoc::CreateObject(services);
    m_bridge->SetDocument(m_doc.get());
    m_docs = std::make_unique<DocManager>(*m_bridge, *m_profile, 4);
    m_bridge->SetDocManager(m_docs.get());

    m_frame = std::make_unique<CMainFrame>(*m_workspace, *m_messages);
    m_bridge->SetFrame(m_frame.get());
    if (auto* qtMessages = dynamic_cast<QtMessageBox*>(m_messages))
        qtMessages->SetParent(m_frame.get());
    m_frame->SetDocManager(m_docs.get());
    QRect workArea;
    if (m_options.workArea)
        workArea = *m_options.workArea;
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        workArea = screen->availableGeometry();
    else
        workArea = QRect(0, 0, 1024, 768);
    m_frame->PreCreateWindow(workArea);
    const QString programPath = m_options.programPath ? *m_options.programPath
                                                      : QCoreApplication::applicationFilePath();
    std::optional<QString> goPath = m_options.goPath;
    if (!goPath && qEnvironmentVariableIsSet("QUELTO_GO_PATH"))
        goPath = qEnvironmentVariable("QUELTO_GO_PATH");
    m_waveFolder = MakeWaveFolder(programPath, goPath);

    // The view comes first, then the frame's bars and panes, then the saved layout.
    CQueltoViewServices viewServices;
    viewServices.doc = m_doc.get();
    viewServices.profile = m_profile.get();
    viewServices.messages = m_messages;
    viewServices.waveFolder = m_waveFolder;
    viewServices.frame = m_frame.get();
    viewServices.openDocument = [this](const QString& path) { return m_docs->OpenDocumentFile(path); };
    viewServices.closeMainWindow = [this] { m_frame->close(); };
    viewServices.printer = [this]() -> QPrinter& { return Printer(); };
    viewServices.audioOutput = m_options.audioOutput;
    auto* view = new CQueltoView(std::move(viewServices));
    m_view = view;
    m_frame->SetView(view);
    if (!m_frame->OnCreate())
        return false;
    view->OnCreate();
    LoadState(QString(), *m_frame);
    RegisterCommands();
    QObject::connect(m_frame.get(), &FrameWindow::FilesDropped, m_frame.get(),
                     [this](const QStringList& paths) { m_docs->OpenDropped(paths); });
    QObject::connect(m_frame.get(), &FrameWindow::Closing, m_frame.get(),
                     [this] { m_workspace->SaveState(QString(), *m_frame); });
    QObject::connect(m_docs.get(), &DocManager::DocumentChanged, m_frame.get(),
                     [this] { m_frame->OnUpdateFrameTitle(); });
    // Once the program is ending from outside, nothing more is asked.
    m_frame->SetCloseRule([this] { return m_endRequested || m_doc->CanCloseFrame(); });

    if (!m_docs->ProcessCommandLine(arguments))
        return false;
    view->OnInitialUpdate();

    m_frame->OnUpdateFrameTitle();
    // A request that came while the record was opened, with no event loop to read it, ends the
    // program here, before its window shows.
    m_endSignals->ReadPending();
    if (m_endRequested)
        return false;
    // The commands as the record just opened allows them: the idle updates come only once the
    // loop runs, and a key pressed as the window shows would meet a command still disabled.
    m_frame->Router().UpdateAll();
    m_frame->show();

    // The first start keeps the layout it shows as the one the reset restores; the window must
    // have been laid out for the panes' sizes to be right.
    if (!m_workspace->HasState(kDefaultState)) {
        QCoreApplication::processEvents();
        m_workspace->SaveState(kDefaultState, *m_frame);
    }
    m_workspace->SetRegistryBase(kSettings);
    return true;
}

bool CQueltoApp::LoadState(const QString& section, CMainFrame& frame)
{
    // A layout saved by another version of the program's resources is not loaded.
    const QString version = UiString(IDS_RESOURCE_VERSION);
    if (m_profile->GetString(QString(), QStringLiteral("ResourceVer"), QString()) != version) {
        m_profile->WriteString(QString(), QStringLiteral("ResourceVer"), version);
        m_workspace->ClearState(section);
        m_workspace->ClearState(kDefaultState);
    }
    return m_workspace->LoadState(section, frame);
}

void CQueltoApp::RegisterCommands()
{
    CommandRouter& router = m_frame->Router();
    router.AddHandler(ID_APP_ABOUT, ROUTE_APP, [this](int) { OnAppAbout(); });
    router.AddHandler(ID_FILE_SAVE, ROUTE_APP, [this](int) { m_docs->FileSave(); });
    router.AddHandler(ID_FILE_SAVE_AS, ROUTE_APP, [this](int) { m_docs->FileSaveAs(); });
    router.AddHandler(ID_FILE_MRU_FIRST, ID_FILE_MRU_FIRST + 3, ROUTE_APP,
                      [this](int id) { m_docs->OpenRecent(id - ID_FILE_MRU_FIRST); });
    router.AddHandler(ID_APP_EXIT, ROUTE_APP, [this](int) { m_frame->close(); });
    router.AddHandler(ID_FILE_PRINT_SETUP, ROUTE_APP, [this](int) { OnFilePrintSetup(); });
    if (auto* view = qobject_cast<CQueltoView*>(m_view)) {
        CMainFrame* frame = m_frame.get();
        CQueltoDoc* doc = m_doc.get();
        CViewPaneHooks hooks;
        hooks.refreshPanes = [frame, doc, view] {
            frame->History()->Update(*doc, view->m_coordinateStyle);
            // The record's own text: a long comment is not copied to be shown.
            static const std::string none;
            frame->Comment()->SetComment(doc->m_pCurrent ? doc->m_pCurrent->m_comment : none);
        };
        hooks.updateAnalysis = [frame, doc, view](bool enabled) {
            frame->Analysis()->Update(*doc, enabled, view->m_coordinateStyle);
        };
        hooks.setClocks = [frame](const CClockState& black, const CClockState& white) {
            frame->Players()->SetClocks(black, white);
        };
        hooks.setCaptures = [frame](int black, int white) { frame->Players()->SetCaptures(black, white); };
        hooks.updatePlayerNames = [frame, doc] {
            frame->Players()->SetPlayerNames(doc->m_header.m_blackName, doc->m_header.m_whiteName);
        };
        hooks.commentText = [frame] { return frame->Comment()->GetComment(); };
        hooks.historySelectedRow = [frame] { return frame->History()->GetSelectedRow(); };
        hooks.analysisSelectedRow = [frame] { return frame->Analysis()->GetSelectedRow(); };
        view->SetPaneHooks(std::move(hooks));
        view->RegisterCommands(router);
        // An opened (or saved) record is shown at once, panes and names too.
        QObject::connect(m_docs.get(), &DocManager::DocumentChanged, view, &CQueltoView::OnUpdate);
        QObject::connect(m_frame.get(), &CMainFrame::CommentChange, view, &CQueltoView::OnCommentChange);
        QObject::connect(m_frame.get(), &CMainFrame::HistoryClick, view, &CQueltoView::OnHistoryClick);
        QObject::connect(m_frame.get(), &CMainFrame::AnalysisClick, view, &CQueltoView::OnAnalysisClick);
        QObject::connect(m_frame.get(), &CMainFrame::AnalysisDblClk, view, &CQueltoView::OnAnalysisDblClk);
    }
}

QPrinter& CQueltoApp::Printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
    return *m_printer;
}

void CQueltoApp::OnFilePrintSetup()
{
    CBoardPrinter::PageSetup(Printer(), m_frame.get());
}

void CQueltoApp::OnAppAbout()
{
    if (m_options.aboutBox) {
        m_options.aboutBox(m_frame.get());
        return;
    }
    CAboutDlg about(m_frame.get());
    CMainFrame* frame = m_frame.get();
    about.SetPageOpener([frame] { frame->Router().Dispatch(ID_WEB_PROGRAM); });
    about.DoModal();
}

void CQueltoApp::ShowOutOfMemory()
{
    m_messages->ShowString(IDS_OUT_OF_MEMORY, MB_OK | MB_ICONERROR);
}

int CQueltoApp::Run()
{
    if (auto* guarded = qobject_cast<GuardedApplication*>(QCoreApplication::instance()))
        guarded->SetOutOfMemoryHandler([this] { ShowOutOfMemory(); });
    TakeEndSignals();
    // A request answered before the loop runs: the loop would forget that it is to end.
    if (m_endRequested)
        return ExitInstance(0);
    const int code = QApplication::exec();
    return ExitInstance(code);
}

void CQueltoApp::TakeEndSignals()
{
    // Taken over until the first request, which ends the message loop (or start-up), or until the
    // application object goes (m_endSignals is its first member to go, after the window and the
    // document). Any later request, also one while the program ends, has the signal's own action
    // and ends the program at once. The profile and the records are replaced whole, so none is
    // left cut short.
    if (m_endSignals)
        return;
    m_endSignals = std::make_unique<EndSignals>();
    QObject::connect(m_endSignals.get(), &EndSignals::EndRequested, m_endSignals.get(),
                     [this](int) { EndFromOutside(); });
}

int CQueltoApp::Main(const QStringList& arguments)
{
    // A start that failed (out of memory, a record on the command line that cannot be opened)
    // says so in the exit status; one ended from outside ends as the program would later.
    if (!InitInstance(arguments))
        return ExitInstance(m_endRequested ? 0 : 1);
    return Run();
}

void CQueltoApp::EndFromOutside()
{
    if (m_endRequested)
        return;
    m_endRequested = true;
    // What closing the window stores; the window may be behind a dialog, or its close refused.
    // A window not shown yet has no layout to keep.
    if (m_frame && m_frame->isVisible())
        m_workspace->SaveState(QString(), *m_frame);
    // Dialogs that are open return as cancelled, and any opened from here on returns at once.
    QCoreApplication::exit(0);
}

int CQueltoApp::ExitInstance(int exitCode)
{
    // Every sound stops and its sink goes while the application object still exists.
    if (auto* view = qobject_cast<CQueltoView*>(m_view))
        view->Audio()->CloseDevice();
    if (m_docs)
        m_docs->Recent().Save();
    if (m_profile)
        m_profile->Sync();
    return exitCode;
}
