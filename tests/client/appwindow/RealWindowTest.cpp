// Starts the quelto program on the X display, waits until its first window is up, and keeps a
// screenshot of the screen as a test artifact.
#include "ArtifactDir.h"
#include "XApplication.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(RealWindow, ProgramStartsAndShowsItsFirstWindow)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display (the test command starts one)";
    XApp();
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QUELTO_GO_PATH"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QStringLiteral(QUELTO_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // The first start stores its default layout right after the window has been shown.
    const QString profile = config.path() + QStringLiteral("/Velmar/奎托围棋 5.conf");
    QElapsedTimer timer;
    timer.start();
    bool shown = false;
    while (timer.elapsed() < 120000 && program.state() == QProcess::Running) {
        QFile file(profile);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Default")) {
            shown = true;
            break;
        }
        QThread::msleep(100);
    }
    ASSERT_TRUE(shown) << "the window did not come up";

    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Drawn once something shows at the window's corner: menus and bars have many colours.
    auto cornerColours = [](const QImage& shot) {
        QSet<QRgb> colours;
        for (int y = 0; y < std::min(80, shot.height()); ++y)
            for (int x = 0; x < std::min(600, shot.width()); ++x)
                colours.insert(shot.pixel(x, y));
        return colours.size();
    };
    QImage shot;
    timer.restart();
    for (;;) {
        shot = screen->grabWindow(0).toImage();
        if (cornerColours(shot) > 20 || timer.elapsed() > 60000)
            break;
        QThread::msleep(20);
    }
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/main-window-xvfb.png")));
    EXPECT_GT(cornerColours(shot), 20);
    EXPECT_EQ(program.state(), QProcess::Running) << "the program is still running";

    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

} // namespace
