#include "AppFixture.h"
#include "CommandIds.h"
#include "DocManager.h"
#include "QueltoDoc.h"
#include "QueltoView.h"
#include "RecordingAudioOutput.h"
#include "SxAudio.h"
#include "StringTable.h"
#include "Workspace.h"

#include <QDockWidget>
#include <QFile>
#include <QtEndian>
#include <new>

namespace {

using StartUpTest = AppFixture;

TEST_F(StartUpTest, FirstWindowAtTheWorkAreaCornerWithTheProgramName)
{
    Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(Frame().frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(Frame().size(), QSize(1080, 720));
    EXPECT_EQ(Frame().windowTitle(), QString::fromStdString(LoadString(57344)));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Velmar"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("奎托围棋 5"));
    EXPECT_TRUE(Frame().acceptDrops());
    // The engine's board was set up for the new record.
    EXPECT_EQ(engine.size, 19);
}

TEST_F(StartUpTest, TitleShowsTheFileNameOnlyOnceTheRecordHasAPath)
{
    Start();
    ASSERT_TRUE(started);
    const QString appName = QStringLiteral("奎托围棋 5");
    EXPECT_EQ(Frame().windowTitle(), appName);
    // What a successful save does to the document.
    app->Document()->SetPathName(dir.filePath(QStringLiteral("对局.qgf")).toStdString());
    EXPECT_EQ(Frame().windowTitle(), appName + QStringLiteral(" - 对局.qgf"));
    EXPECT_EQ(app->Docs().Recent().Paths().value(0), dir.filePath(QStringLiteral("对局.qgf")));
    app->Docs().FileNew();
    EXPECT_EQ(Frame().windowTitle(), appName);
}

// A record on the command line: the window shows with the commands the record allows already on,
// before the event loop has run, so that a key pressed at once is not lost. The second start, with
// the default layout stored, handles no event on its way.
TEST_F(StartUpTest, CommandsOfTheRecordOpenedAtTheStartAreOnWhenTheWindowShows)
{
    Start();
    ASSERT_TRUE(started);
    const QString record = dir.filePath(QStringLiteral("对局.sgf"));
    {
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("(;GM[1]FF[4]SZ[9];B[ee];W[cc])");
    }
    Stop();
    arguments = {record};
    Start();
    ASSERT_TRUE(started);
    ASSERT_TRUE(Frame().isVisible());
    for (const int id : {ID_NAV_START, ID_NAV_BACK1})
        EXPECT_TRUE(Frame().Router().Action(id)->isEnabled()) << id;
}

TEST_F(StartUpTest, EngineRunningOutOfMemoryEndsStartUpBeforeAnyWindow)
{
#ifdef TUQ_SANITIZED
    // The sanitizer's allocator stops the program on an impossible request instead of failing it.
    const bool cases[] = {true};
#else
    const bool cases[] = {true, false};
#endif
    for (bool engineFails : cases) {
        CQueltoAppOptions options = Options();
        if (engineFails)
            options.initializeEngine = [] { throw std::bad_alloc(); };
        else
            options.memoryProbeBytes = std::size_t(1) << 62; // more than any machine has
        messages.shown.clear();
        Start(std::move(options));
        EXPECT_FALSE(started);
        EXPECT_EQ(app->MainFrame(), nullptr);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, LoadString(61706));
    }
}

TEST_F(StartUpTest, CommandLineFileThatCannotBeOpenedEndsStartUp)
{
    arguments = {dir.filePath(QStringLiteral("no-such-game.qgf"))};
    Start();
    EXPECT_FALSE(started);
    EXPECT_FALSE(messages.shown.empty());
}

// A start that fails ends the program with status 1 (through the program itself: test_appwindow).
TEST_F(StartUpTest, FailedStartEndsWithANonZeroStatus)
{
    struct Case {
        const char* what;
        bool engineOutOfMemory;
        QStringList arguments;
    };
    const Case cases[] = {
        {"engine out of memory", true, {}},
        {"record that cannot be opened", false, {dir.filePath(QStringLiteral("no-such-game.qgf"))}},
    };
    for (const Case& c : cases) {
        Stop();
        CQueltoAppOptions options = Options();
        if (c.engineOutOfMemory)
            options.initializeEngine = [] { throw std::bad_alloc(); };
        app = std::make_unique<CQueltoApp>(std::move(options));
        EXPECT_EQ(app->Main(c.arguments), 1) << c.what;
        EXPECT_EQ(app->MainFrame() && app->MainFrame()->isVisible(), false) << c.what;
    }
}

TEST_F(StartUpTest, WaveFolderFromTheProgramFolderOrTheEnvironment)
{
    struct Case
    {
        QString programPath;
        std::optional<QString> goPath;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/opt/quelto/bin/quelto"), std::nullopt, QStringLiteral("/opt/quelto/bin/Wav/")},
        {QStringLiteral("/opt/quelto/bin/quelto"), QStringLiteral("/home/go"), QStringLiteral("/home/go/Wav/")},
        {QStringLiteral("quelto"), std::nullopt, QString()},
        {QStringLiteral("quelto"), QStringLiteral("/home/go"), QStringLiteral("/home/go/Wav/")},
        // An empty variable counts as not set.
        {QStringLiteral("/opt/quelto/bin/quelto"), QString(), QStringLiteral("/opt/quelto/bin/Wav/")},
        // A long value is kept whole.
        {QStringLiteral("/q/quelto"), QString(300, QLatin1Char('g')), QString(300, QLatin1Char('g')) + "/Wav/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQueltoApp::MakeWaveFolder(c.programPath, c.goPath), c.expected) << c.programPath.toStdString();
}

TEST_F(StartUpTest, WaveFolderSetAtStartUp)
{
    const QByteArray saved = qgetenv("QUELTO_GO_PATH");
    const bool wasSet = qEnvironmentVariableIsSet("QUELTO_GO_PATH");

    // From the environment when set.
    qputenv("QUELTO_GO_PATH", dir.path().toUtf8());
    CQueltoAppOptions options = Options();
    options.goPath.reset();
    Start(options);
    ASSERT_TRUE(started);
    EXPECT_EQ(app->WaveFolder(), dir.path() + QStringLiteral("/Wav/"));

    // Else beside the program itself.
    qunsetenv("QUELTO_GO_PATH");
    options.programPath.reset();
    Start(options);
    ASSERT_TRUE(started);
    EXPECT_EQ(app->WaveFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/Wav/"));

    if (wasSet)
        qputenv("QUELTO_GO_PATH", saved);
}

TEST_F(StartUpTest, AboutAndExitCommands)
{
    Start();
    ASSERT_TRUE(started);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_APP_ABOUT));
    EXPECT_EQ(aboutBoxes, 1);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_APP_EXIT));
    EXPECT_FALSE(Frame().isVisible());
    // Closing saved the layout.
    EXPECT_TRUE(app->GetWorkspace().HasState(QString()));
}

// A second of 16-bit mono silence as a PCM wave file.
bool WriteSilentWave(const QString& path)
{
    const quint32 rate = 22050, bytes = rate * 2;
    QByteArray wave;
    auto u32 = [&wave](quint32 v) { v = qToLittleEndian(v); wave.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&wave](quint16 v) { v = qToLittleEndian(v); wave.append(reinterpret_cast<const char*>(&v), 2); };
    wave.append("RIFF");
    u32(36 + bytes);
    wave.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wave.append("data");
    u32(bytes);
    wave.append(QByteArray(bytes, 0));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wave) == wave.size();
}

TEST_F(StartUpTest, ExitStepReleasesEverySoundBeforeTheApplicationGoes)
{
    CQueltoAppOptions options = Options();
    std::shared_ptr<RecordingAudioOutput::Log> log;
    options.audioOutput = [&log] {
        auto output = std::make_unique<RecordingAudioOutput>();
        log = output->GetLog();
        return output;
    };
    Start(options);
    ASSERT_TRUE(started);
    ASSERT_TRUE(log);
    auto* view = qobject_cast<CQueltoView*>(app->View());
    ASSERT_NE(view, nullptr);
    const QString wave = dir.filePath(QStringLiteral("Stone1.wav"));
    ASSERT_TRUE(WriteSilentWave(wave));
    ASSERT_TRUE(view->Audio()->PlayFile(wave));
    ASSERT_TRUE(view->Audio()->PlayFile(wave));
    ASSERT_EQ(log->sounds.size(), 2u);

    EXPECT_TRUE(Frame().Router().Dispatch(ID_APP_EXIT));
    app->ExitInstance();
    // The window and the application object are still there; their sounds are not.
    ASSERT_NE(app->View(), nullptr);
    for (const auto& sound : log->sounds)
        EXPECT_FALSE(sound.alive);
    EXPECT_FALSE(view->Audio()->IsDeviceOpen());
    app.reset();
}

} // namespace
