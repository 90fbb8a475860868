// The titles the window system is given: read back from the X server with xprop (_NET_WM_NAME and
// WM_NAME), for the main window, the dialogs, the help window and a message box. Qt may add to the
// title it is handed, so windowTitle() alone does not tell what a person sees.
#include "AboutDlg.h"
#include "AudioOutput.h"
#include "FakeEngine.h"
#include "FrameResources.h"
#include "GameCollection.h"
#include "GameSettings.h"
#include "HelpWindow.h"
#include "MainFrame.h"
#include "ManualReplay.h"
#include "MessageBox.h"
#include "OptionsDialog.h"
#include "Profile.h"
#include "QueltoApp.h"
#include "QueltoDoc.h"
#include "RatedGameInit.h"
#include "RecordFileDialog.h"
#include "SilentAudioOutput.h"
#include "ToolbarCustomizeDialog.h"
#include "XApplication.h"

#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

// The program name that the main window, the help window and the message box are all expected to
// carry in their titles.
const QString kAppName = QStringLiteral("奎托围棋 5");

// Waits until the X server has handled every request the program has sent so far.
void SyncWithServer()
{
    // Lets Qt handle its pending events first, so that title changes it makes while doing so are
    // sent before the round trip below.
    QCoreApplication::processEvents();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* connection = x11->connection();
    // A request with a reply is a round trip: the server answers only after every earlier request
    // on this connection, so once the reply is back the titles are set on the server. The reply
    // itself is not needed and is freed at once.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

struct GivenTitle
{
    // The fields stay empty when xprop prints no quoted value for the property; a comparison then
    // fails and shows output.
    QString netWmName; // _NET_WM_NAME
    QString wmName;    // WM_NAME
    QString output;    // what xprop printed
};

// The window's name properties on the X server.
GivenTitle TitleGiven(QWidget& window)
{
    GivenTitle given;
    // The window must be exposed to have an X window with name properties for xprop to read.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    SyncWithServer();
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A UTF-8 locale, so that the titles come out as UTF-8 text that fromUtf8 below can read.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(env);
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("-notype"),
                 QStringLiteral("_NET_WM_NAME"), QStringLiteral("WM_NAME")});
    // A timeout is only noted; the output is still parsed, and missing names then fail the
    // comparisons with the output shown.
    EXPECT_TRUE(xprop.waitForFinished(20000));
    given.output = QString::fromUtf8(xprop.readAllStandardOutput());
    // Lines read: NAME = "text", with " and \ escaped.
    for (const QString& line : given.output.split(QLatin1Char('\n'))) {
        // From the first to the last quote, so escaped quotes inside a title stay in the value; a
        // line with fewer than two quotes is skipped.
        const qsizetype first = line.indexOf(QLatin1Char('"'));
        const qsizetype last = line.lastIndexOf(QLatin1Char('"'));
        if (first < 0 || last <= first)
            continue;
        QString value = line.mid(first + 1, last - first - 1);
        // Example: the printed text a \"b\" becomes a "b".
        value.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        if (line.startsWith(QLatin1String("_NET_WM_NAME")))
            given.netWmName = value;
        else if (line.startsWith(QLatin1String("WM_NAME")))
            given.wmName = value;
    }
    return given;
}

void ExpectTitle(QWidget& window, const QString& expected, const std::string& what)
{
    // Both what Qt holds and what the server got are checked, since Qt may add to the title it is
    // handed.
    EXPECT_EQ(window.windowTitle().toStdString(), expected.toStdString()) << what;
    const GivenTitle given = TitleGiven(window);
    EXPECT_EQ(given.netWmName.toStdString(), expected.toStdString()) << what << "\n" << given.output.toStdString();
    EXPECT_EQ(given.wmName.toStdString(), expected.toStdString()) << what << "\n" << given.output.toStdString();
}

class WindowTitles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display (the test command starts one)";
        // Fails rather than skips, since a missing xprop cannot read the titles back.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            << "xprop (Debian package x11-utils) reads the titles back";
        // The one QApplication on xcb must exist before any widget is made.
        XApp();
        // Titles need no sound; the message boxes are Qt's own, as in the program.
        app = std::make_unique<CQueltoApp>(OnDisplayOptions(dir, &files, &engine));
        // A failed start ends the test here; TearDown still runs and closes whatever started.
        ASSERT_TRUE(app->InitInstance({}));
    }

    void TearDown() override
    {
        // SetUp may have skipped or failed before app was made.
        if (!app)
            return;
        if (app->MainFrame())
            app->MainFrame()->close();
        app->ExitInstance();
        app.reset();
        // The run fails if anything reached the sound server, as titles need no sound.
        EXPECT_FALSE(SoundServerReached()) << "the sound server was reached";
    }

    CMainFrame& Frame() { return *app->MainFrame(); }

    QTemporaryDir dir;
    CScriptedRecordFileDialog files;
    CFakeEngine engine;
    CMemoryProfile profile;
    // Declared last, so it is destroyed before dir, files and engine, which it was given.
    std::unique_ptr<CQueltoApp> app;
};

TEST_F(WindowTitles, MainWindowIsTheProgramNameThenTheRecordName)
{
    ExpectTitle(Frame(), kAppName, "new record");
    // Only the file's name is expected after the program name, not its folder.
    app->Document()->SetPathName(dir.filePath(QStringLiteral("对局.qgf")).toStdString());
    ExpectTitle(Frame(), kAppName + QStringLiteral(" - 对局.qgf"), "saved record");
}

TEST_F(WindowTitles, DialogsAndTheHelpWindowAreTitledAsTheyAreNamed)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        QString title;
    };
    // Each case builds a fresh window; the settings dialog gives one of two titles according to
    // m_changeSettings, set before OnInitDialog.
    const Case cases[] = {
        {"new game",
         [this] {
             auto dialog = std::make_unique<CGameSettings>(profile, &Frame());
             dialog->OnInitDialog();
             return dialog;
         },
         QStringLiteral("新的对局")},
        {"change settings",
         [this] {
             auto dialog = std::make_unique<CGameSettings>(profile, &Frame());
             dialog->m_changeSettings = true;
             dialog->OnInitDialog();
             return dialog;
         },
         QStringLiteral("对局设置")},
        {"starting rank", [this] { return std::make_unique<CRatedGameInit>(&Frame()); }, QStringLiteral("初始化对局级别")},
        {"options", [this] { return std::make_unique<COptionsDialog>(nullptr, QString(), &Frame()); },
         QStringLiteral("选项")},
        {"manual replay", [this] { return std::make_unique<CManualReplay>(profile, &Frame()); },
         QStringLiteral("手动打谱")},
        {"collection", [this] { return std::make_unique<CGameCollection>(&Frame()); }, QStringLiteral("棋谱库")},
        {"about", [this] { return std::make_unique<CAboutDlg>(&Frame()); }, QStringLiteral("关于奎托围棋")},
        {"customise",
         [this] { return std::make_unique<ToolbarCustomizeDialog>(Frame(), CustomizableCommands(), &Frame()); },
         QStringLiteral("自定义")},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> window = c.make();
        // The window is shown, checked and hidden, then destroyed as the loop moves on.
        window->show();
        ExpectTitle(*window, c.title, c.what);
        window->hide();
    }

    Frame().OnHelpTopics();
    ASSERT_NE(Frame().Help(), nullptr);
    // The help window is the frame's own, so it is closed rather than destroyed.
    ExpectTitle(*Frame().Help(), kAppName + QStringLiteral(" - 帮助"), "help window");
    Frame().Help()->close();
}

TEST_F(WindowTitles, MessageBoxesAreTitledWithTheProgramName)
{
    GivenTitle given;
    QString title;
    bool seen = false;
    // Show blocks in the box's own modal loop, so the check is queued on a zero timer that runs
    // inside that loop once the box is up.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda; seen stays false and the check after
        // Show reports it.
        ASSERT_NE(box, nullptr);
        seen = true;
        title = box->windowTitle();
        given = TitleGiven(*box);
        // Ends the box's modal loop, so Show returns.
        box->done(0);
    });
    app->Messages().Show("是否重置窗口布局?", MB_OK);
    ASSERT_TRUE(seen);
    EXPECT_EQ(title.toStdString(), kAppName.toStdString());
    EXPECT_EQ(given.netWmName.toStdString(), kAppName.toStdString()) << given.output.toStdString();
    EXPECT_EQ(given.wmName.toStdString(), kAppName.toStdString()) << given.output.toStdString();
}

} // namespace
