// Starts the quelto program on the X display with the sound server the test command runs, opens a
// record, steps through its moves and starts a game (stone sounds and a spoken phrase), quits through
// the exit command and expects a clean exit and a complete profile, a few times in a row. Keys go to
// the program as X events.
// gtest and Qt before the X headers, whose macros they would trip over.
#include <QSettings>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XProgram.h"

namespace {

using namespace xprogram;

// A few in a row, each from a first start (most of a round's time): the quit, with sounds still
// playing, is to be clean every time, as the libraries' exit teardown, which the program leaves
// out once it has reached the sound server, was not.
constexpr int kRounds = 5;

TEST(QuitWithSound, ProgramPlaysSoundsAndQuitsCleanlyThroughTheExitCommand)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display (the test command starts one)";
    if (!QFileInfo::exists(SoundServerSocket()))
        GTEST_SKIP() << "no sound server (the test command starts one)";
    const QString program = QStringLiteral(QUELTO_PROGRAM);
    if (!QFileInfo::exists(QFileInfo(program).dir().filePath(QStringLiteral("Wav/Stone1.wav"))))
        GTEST_SKIP() << "no wave files beside the program";
    Display* display = SharedDisplay();
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(IgnoreXErrors);

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A first start, with the stone sounds, the voice and the read-out on.
        QTemporaryDir config;
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Velmar")));
        const QString profile = ProfileIn(config.path());
        {
            QFile file(profile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Options]\nPlayStoneSound=1\nPlayVoice=1\nPlayReadout=1\n");
        }
        QProcess quelto;
        // Up once the first start has stored its default layout and the window is mapped.
        const Window window = StartWithMainWindow(display, quelto, config.path(), {QStringLiteral(QUELTO_RECORD)});
        ASSERT_NE(window, 0u) << "the window did not come up\n" << quelto.readAll().toStdString();
        Keyboard keys(display, window, quelto.processId());

        // To the first move and five moves on, a stone sound each; then a new game, which says hello.
        ASSERT_TRUE(keys.WindowKey(XK_Home, ControlMask)) << keys.Failure();
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(keys.WindowKey(XK_Right, ControlMask)) << keys.Failure();
        const Window dialog = keys.Opening(XK_n, ControlMask);
        ASSERT_NE(dialog, 0u) << "no game dialog: " << keys.Failure();
        ASSERT_TRUE(keys.Closing(dialog, XK_Return)) << keys.Failure();
        // Quit while the sounds still play.
        ASSERT_TRUE(keys.ExitCommand()) << keys.Failure();

        std::string output;
        ASSERT_TRUE(WaitForEnd(quelto, output)) << "the program did not quit\n" << output;
        EXPECT_EQ(quelto.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(quelto.exitCode(), 0) << output;
        EXPECT_EQ(output.find("Aborting"), std::string::npos) << output;
        EXPECT_EQ(output.find("Assertion"), std::string::npos) << output;

        // What it left in its profile: the layout and placement closing stores, the options as given
        // with the rest at their defaults, the rating record, and the record among the recent files.
        const QSettings stored(profile, QSettings::IniFormat);
        for (const char* key : {"Settings/Workspace/Layout", "Settings/Workspace/Placement", "Settings/Default/Layout"})
            EXPECT_FALSE(stored.value(QLatin1String(key)).toByteArray().isEmpty()) << key;
        EXPECT_EQ(stored.value(QStringLiteral("ResourceVer")).toString().toStdString(), "ENU501");
        const std::pair<const char*, int> options[] = {
            {"ThemeType", 0},      {"ShowCoordinates", 1}, {"CoordinatesType", 0}, {"ReplaySpeed", 5},
            {"PlayStoneSound", 1}, {"StoneSoundType", 0},  {"PlayVoice", 1},       {"VoiceType", 0},
            {"PlayReadout", 1},    {"ReadoutType", 1},     {"ShowMoveNumber", 0},  {"ShowHotspots", 0}};
        for (const auto& [key, value] : options)
            EXPECT_EQ(stored.value(QStringLiteral("Options/") + QLatin1String(key), -1).toInt(), value) << key;
        for (const char* key : {"Rating", "Streak", "GamesPlayed"})
            EXPECT_EQ(stored.value(QStringLiteral("RatedGame/") + QLatin1String(key), -1).toInt(), 0) << key;
        EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File1")).toString(),
                  QFileInfo(QStringLiteral(QUELTO_RECORD)).absoluteFilePath());
        if (HasFailure())
            break;
    }
}

} // namespace
