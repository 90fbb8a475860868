// Ended from outside (kill, the session or the terminal going, Ctrl+C), the program ends as through
// the exit command but asks nothing: the layout and placement are stored, a changed record is not
// saved, and the status is 0. A dialog open at that moment returns as cancelled.
#include "AppFixture.h"
#include "CommandIds.h"
#include "IgnoredSignal.h"
#include "QueltoDoc.h"
#include "QueltoView.h"

#include <QFile>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <csignal>
#include <string>

namespace {

using EndFromOutsideTest = AppFixture;

constexpr int kSpeedSlider = 2081;
const QByteArray kRecord = "(;GM[1]FF[4]SZ[9];B[ee];W[cc])";
// How long the program may take to end once asked, on a loaded machine.
constexpr int kEndPatienceMs = 60000;

TEST_F(EndFromOutsideTest, SignalEndsTheProgramWithoutQuestionsAndStoresTheLayout)
{
    struct Case {
        const char* what;
        int signal;
        bool optionsDialogOpen;
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, false},
        {"SIGHUP", SIGHUP, false},
        {"SIGINT", SIGINT, false},
        {"SIGTERM while the options dialog is open", SIGTERM, true},
    };
    const QString record = dir.filePath(QStringLiteral("对局.sgf"));
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (SignalIgnoredHere(c.signal)) {
            skipped += std::string(skipped.empty() ? "" : "; ") + c.what;
            continue;
        }
        Stop();
        QFile::remove(ProfilePath());
        {
            QFile file(record);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kRecord);
        }
        arguments = {record};
        Start();
        ASSERT_TRUE(started);
        auto* view = qobject_cast<CQueltoView*>(app->View());
        ASSERT_NE(view, nullptr);
        // A change to the record that closing would ask about, and one to the layout.
        app->Document()->SetModifiedFlag(true);
        Frame().statusBar()->hide();
        messages.shown.clear();

        QTimer poll;
        bool dialogSeen = false;
        if (c.optionsDialogOpen) {
            QTimer::singleShot(0, &Frame(), [this] { Frame().Router().Dispatch(ID_VIEW_OPTIONS); });
            // The signal comes while the dialog waits, its speed moved but not confirmed.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                auto* slider = modal ? modal->findChild<QSlider*>(QString::number(kSpeedSlider)) : nullptr;
                if (!slider || dialogSeen)
                    return;
                dialogSeen = true;
                slider->setValue(9);
                std::raise(c.signal);
            });
            poll.start(5);
        } else {
            QTimer::singleShot(0, &Frame(), [&c] { std::raise(c.signal); });
        }
        // The program's end ends the wait; so does the time running out, as a failure.
        bool outOfPatience = false;
        QTimer patience;
        patience.setSingleShot(true);
        QObject::connect(&patience, &QTimer::timeout, [&] {
            outOfPatience = true;
            QCoreApplication::exit(1);
        });
        patience.start(kEndPatienceMs);
        const int status = app->Run();
        patience.stop();
        poll.stop();
        ASSERT_FALSE(outOfPatience) << "the program did not end within " << kEndPatienceMs / 1000 << " s";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(dialogSeen, c.optionsDialogOpen);

        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
        EXPECT_TRUE(app->Document()->IsModified()) << "the record was not saved";
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), kRecord);
        EXPECT_EQ(view->m_replaySpeed, 5) << "a cancelled dialog changes nothing";
        const QSettings stored(ProfilePath(), QSettings::IniFormat);
        const QByteArray layout = stored.value(QStringLiteral("Settings/Workspace/Layout")).toByteArray();
        ASSERT_FALSE(layout.isEmpty()) << "the layout was not stored";
        EXPECT_EQ(layout.back(), 0) << "the status bar was hidden";
        EXPECT_FALSE(stored.value(QStringLiteral("Settings/Workspace/Placement")).toByteArray().isEmpty());
    }
    if (!skipped.empty())
        GTEST_SKIP() << "not tried, as the signal is ignored in this process (started under nohup, or as a "
                        "background job?) and the program rightly keeps it ignored: " << skipped;
}

} // namespace
