// Starts the application with a profile in a temporary folder, a scripted message box and file
// dialog, and a fake engine; the window draws offscreen.
#pragma once

#include "ArtifactDir.h"
#include "FakeEngine.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "QueltoApp.h"
#include "RecordFileDialog.h"
#include "SilentAudioOutput.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override { TestApp(); }
    void TearDown() override { Stop(); }

    CQueltoAppOptions Options()
    {
        CQueltoAppOptions options;
        options.profileFile = ProfilePath();
        options.initializeEngine = [] {};
        options.memoryProbeBytes = 64;
        options.programPath = QStringLiteral("/opt/quelto/bin/quelto");
        options.goPath = QString();
        options.messages = &messages;
        options.fileDialog = &files;
        options.engine = &engine;
        options.workArea = QRect(0, 0, 1600, 900);
        options.aboutBox = [this](QWidget*) { ++aboutBoxes; };
        // Only the sound tests talk to the sound server.
        options.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
        return options;
    }

    // Starts the program as it starts on the desktop.
    CQueltoApp& Start(CQueltoAppOptions options)
    {
        Stop();
        app = std::make_unique<CQueltoApp>(std::move(options));
        started = app->InitInstance(arguments);
        return *app;
    }
    CQueltoApp& Start() { return Start(Options()); }

    // Closes the window as the user does (the layout is saved) and ends the program.
    void Stop()
    {
        if (!app)
            return;
        if (app->MainFrame() && app->MainFrame()->isVisible())
            app->MainFrame()->close();
        app->ExitInstance();
        app.reset();
    }

    CMainFrame& Frame() { return *app->MainFrame(); }
    QString ProfilePath() const { return dir.filePath(QStringLiteral("profile.ini")); }
    QSettings Stored() const { return QSettings(ProfilePath(), QSettings::IniFormat); }

    QTemporaryDir dir;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog files;
    CFakeEngine engine;
    QStringList arguments;
    int aboutBoxes = 0;
    std::unique_ptr<CQueltoApp> app;
    bool started = false;
};
