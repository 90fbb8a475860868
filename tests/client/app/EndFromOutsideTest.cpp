// Ended from outside (kill, the session or the terminal going, Ctrl+C), the program ends as through
// the exit command but asks nothing: the layout and placement are stored, a changed record is not
// saved, and the status is 0. A dialog open at that moment returns as cancelled.
#include "AppFixture.h"
#include "CommandIds.h"
#include "QueltoDoc.h"
#include "QueltoView.h"

#include <QFile>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <csignal>

namespace {

using EndFromOutsideTest = AppFixture;

constexpr int kSpeedSlider = 2081;
const QByteArray kRecord = "(;GM[1]FF[4]SZ[9];B[ee];W[cc])";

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        EXPECT_EQ(app->Run(), 0);
        poll.stop();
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
}

} // namespace
