/*
 * Covers the frame's first placement, SettingsProfile reads and writes, immediate saving of a
 * rating record, Workspace named states, refusal of damaged layouts, and toolbar reset. MakeFrame
 * builds a frame with three commands, a toolbar with a separator, and two stacked panes. The
 * Workspace and toolbar tests each build fresh frames from it, so a saved state can be restored
 * into a separate, identical frame.
 */
#include "CommandToolBar.h"
#include "FrameWindow.h"
#include "Placement.h"
#include "PlatformTestApp.h"
#include "RatingRecord.h"
#include "SettingsProfile.h"
#include "System.h"
#include "Workspace.h"

#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Placement, FourFifthsOfTheWorkAreaWidthCutToThreeHalvesOfTheHeight)
{
    struct Case
    {
        QRect workArea;
        QRect expected;
    };
    // Width and height start at 4/5 of the work area, and the width is cut to 3/2 of the height,
    // keeping the corner. For 1600×900, that is 1280×720, cut to 1080. For 1024×768, 819×614 needs
    // no cut, since 3/2 × 614 = 921.
    const Case cases[] = {
        {QRect(0, 0, 1600, 900), QRect(0, 0, 1080, 720)},     // width cut from 1280
        {QRect(0, 0, 1024, 768), QRect(0, 0, 819, 614)},      // narrow enough already
        {QRect(100, 40, 1920, 1040), QRect(100, 40, 1248, 832)}, // at the work area's corner
        {QRect(0, 0, 801, 601), QRect(0, 0, 640, 480)},       // integer divisions
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialFramePlacement(c.workArea), c.expected);
}

// Reads fall back to the given default until a value is written. An empty section name is accepted
// too.
TEST(SettingsProfile, ValuesBySectionWithDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.ini"));
    {
        SettingsProfile profile(file);
        EXPECT_EQ(profile.GetInt(QStringLiteral("Options"), QStringLiteral("Sound"), 7), 7);
        EXPECT_EQ(profile.GetString(QString(), QStringLiteral("ResourceVer"), QStringLiteral("none")),
                  QStringLiteral("none"));
        profile.WriteInt(QStringLiteral("Options"), QStringLiteral("Sound"), 0);
        profile.WriteString(QString(), QStringLiteral("ResourceVer"), QStringLiteral("ENU501"));
        // The same profile is also written through the IProfile interface with plain strings. When
        // the scope ends, the profile is reopened from the same file.
        IProfile& model = profile;
        model.SetString("NewGame", "Name", "你");
        model.SetInt("RatedGame", "Rating", -300);
    }
    SettingsProfile again(file);
    EXPECT_EQ(again.GetInt(QStringLiteral("Options"), QStringLiteral("Sound"), 7), 0);
    EXPECT_EQ(again.GetString(QString(), QStringLiteral("ResourceVer")), QStringLiteral("ENU501"));
    const IProfile& model = again;
    EXPECT_EQ(model.GetString("NewGame", "Name", ""), "你");
    EXPECT_EQ(model.GetInt("RatedGame", "Rating", 0), -300);
    EXPECT_EQ(model.GetInt("RatedGame", "Missing", 42), 42);
    // A text that is no number reads as the default.
    again.WriteString(QStringLiteral("Options"), QStringLiteral("Speed"), QStringLiteral("fast"));
    EXPECT_EQ(again.GetInt(QStringLiteral("Options"), QStringLiteral("Speed"), 3), 3);
}

// A saved rating record is in the profile's file when Save returns, with no event handled in
// between: a program ended while the game's result shows has booked it.
TEST(SettingsProfile, SavedRatingRecordIsInTheFileAtOnce)
{
    TestApp();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.ini"));
    SettingsProfile profile(file);
    CFixedSystem system;
    CRatingRecord record(profile, system);
    record.StartAtRank(5);
    record.PrepareGame();
    record.RecordResult(2);
    // The file is read right after Save, with no event processed in between.
    record.Save();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_TRUE(content.contains("GamesPlayed=1")) << content.toStdString();
    EXPECT_TRUE(content.contains("History0=" + QByteArray::fromStdString(record.history[0]))) << content.toStdString();
}

// A frame with one toolbar and two panes, as a program builds it.
std::unique_ptr<FrameWindow> MakeFrame()
{
    // Pane ids 342 and 343 are how tests find the panes again.
    auto frame = std::make_unique<FrameWindow>();
    for (int id : {1, 2, 3}) {
        CommandInfo info;
        info.id = id;
        info.text = QStringLiteral("命令%1").arg(id);
        frame->Commands().Add(info);
    }
    frame->setCentralWidget(new QLabel(QStringLiteral("棋盘")));
    auto* bar = frame->CreateCommandToolBar(322, 151, QStringLiteral("常用"), {1, 0, 2});
    frame->addToolBar(bar);
    QDockWidget* a = frame->CreatePane(342, QStringLiteral("对弈者"), new QLabel(QStringLiteral("a")), {250, 250});
    QDockWidget* b = frame->CreatePane(343, QStringLiteral("棋步记录"), new QLabel(QStringLiteral("b")), {250, 250});
    frame->addDockWidget(Qt::RightDockWidgetArea, a);
    // Places pane b below pane a in the right dock area.
    frame->splitDockWidget(a, b, Qt::Vertical);
    frame->resize(800, 600);
    return frame;
}

TEST(Workspace, NamedStatesRoundTripTheLayoutAndToolbarContents)
{
    TestApp();
    QTemporaryDir dir;
    SettingsProfile profile(dir.filePath(QStringLiteral("p.ini")));
    Workspace workspace(profile);
    // An empty profile has no state, and loading a missing one fails.
    EXPECT_FALSE(workspace.HasState(QStringLiteral("Default")));
    EXPECT_FALSE(workspace.LoadState(QStringLiteral("Default"), *MakeFrame()));

    auto frame = MakeFrame();
    frame->show();
    // Changes to pane visibility, toolbar buttons and the text flag must all come back through the
    // saved state.
    frame->Pane(342)->hide();
    frame->CommandToolBars().front()->SetButtons({3, 1});
    frame->CommandToolBars().front()->SetButtonText(3, true);
    workspace.SaveState(QStringLiteral("Default"), *frame);
    EXPECT_TRUE(workspace.HasState(QStringLiteral("Default")));
    // The state lives in section "Settings/Default" under key "Layout".
    EXPECT_TRUE(profile.Contains(QStringLiteral("Settings/Default"), QStringLiteral("Layout")));

    auto restored = MakeFrame();
    restored->show();
    ASSERT_TRUE(workspace.LoadState(QStringLiteral("Default"), *restored));
    EXPECT_TRUE(restored->Pane(342)->isHidden());
    EXPECT_FALSE(restored->Pane(343)->isHidden());
    EXPECT_EQ(restored->CommandToolBars().front()->Buttons(), (std::vector<int>{3, 1}));
    EXPECT_TRUE(restored->CommandToolBars().front()->ButtonShowsText(3));

    workspace.ClearState(QStringLiteral("Default"));
    EXPECT_FALSE(workspace.HasState(QStringLiteral("Default")));
}

TEST(Workspace, DamagedLayoutIsRefused)
{
    TestApp();
    auto frame = MakeFrame();
    const QByteArray good = frame->SaveLayout();
    // An empty, garbage or half-truncated layout is refused, while the full saved one restores.
    for (const QByteArray& bad : {QByteArray(), QByteArray("garbage"), good.left(good.size() / 2)})
        EXPECT_FALSE(frame->RestoreLayout(bad));
    EXPECT_TRUE(frame->RestoreLayout(good));
}

TEST(CommandToolBar, ResetRestoresTheOriginalButtonsAndTellsTheFrame)
{
    TestApp();
    auto frame = MakeFrame();
    CommandToolBar* bar = frame->CommandToolBars().front();
    std::vector<int> resets;
    // The reset signal carries 151, the number passed to CreateCommandToolBar.
    QObject::connect(bar, &CommandToolBar::ToolbarReset, [&](int id) { resets.push_back(id); });
    bar->SetButtons({2});
    bar->SetButtonText(2, true);
    // Reset restores {1, 0, 2}, clears the text flag and emits one ToolbarReset.
    bar->ResetToDefault();
    EXPECT_EQ(bar->Buttons(), (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(bar->ButtonShowsText(2));
    EXPECT_EQ(resets, (std::vector<int>{151}));
}

} // namespace
