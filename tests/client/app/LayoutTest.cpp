/*
 * Checks that the main window's layout, status bar, placement and chosen look are stored when the
 * app stops and brought back when it starts again. Each test drives the app through the fixture's
 * Start and Stop, sends commands through the frame's router, and reads or edits the stored
 * settings directly through Stored(). A saved layout is restored only when its stored ResourceVer
 * matches the program's own. The default layout is stored once, and a reset asks the user before
 * restoring it.
 */
#include "AppFixture.h"
#include "CommandIds.h"
#include "CommandToolBar.h"
#include "Looks.h"
#include "StringTable.h"
#include "Workspace.h"

#include <QAction>
#include <QDockWidget>
#include <QStatusBar>

namespace {

class LayoutTest : public AppFixture
{
protected:
    // A first run that leaves a saved layout with the players pane hidden.
    void RunOnceWithPlayersHidden()
    {
        Start();
        ASSERT_TRUE(started);
        // The players pane shows at start, so this command hides it; Stop then stores the layout
        // with the pane hidden.
        Frame().Router().Dispatch(ID_VIEW_PLAYERS_PANE);
        ASSERT_TRUE(Frame().PlayersPane()->isHidden());
        Stop();
    }
    // A missing value reads as an empty array, which DefaultLayoutIsWrittenOnlyOnce asserts
    // against.
    QByteArray StoredDefault() const { return Stored().value("Settings/Default/Layout").toByteArray(); }
};

TEST_F(LayoutTest, ResourceVersionDecidesWhetherTheSavedLayoutIsUsed)
{
    struct Case
    {
        const char* name;
        std::optional<QString> storedVersion; // none: the value is missing
        bool restored;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"different", QStringLiteral("ENU400"), false},
        {"equal", QStringLiteral("ENU501"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the profile makes each case start from nothing, so a layout stored by the
        // previous case cannot leak into this one.
        QFile::remove(ProfilePath());
        RunOnceWithPlayersHidden();
        {
            // The scope ends before Start so that QSettings is destroyed and its change is written
            // before the app reads the file.
            QSettings settings = Stored();
            if (c.storedVersion)
                settings.setValue("ResourceVer", *c.storedVersion);
            else
                settings.remove("ResourceVer");
        }
        Start();
        ASSERT_TRUE(started);
        EXPECT_EQ(Frame().PlayersPane()->isHidden(), c.restored);
        // Whatever version was stored, or none, the start writes the program's own version back.
        EXPECT_EQ(Stored().value("ResourceVer").toString().toStdString(), LoadString(111));
        // A discarded layout takes the stored default with it; this start stores the default anew.
        EXPECT_TRUE(app->GetWorkspace().HasState(QStringLiteral("Default")));
        Stop();
    }
}

TEST_F(LayoutTest, DefaultLayoutIsWrittenOnlyOnce)
{
    Start();
    ASSERT_TRUE(started);
    const QByteArray first = StoredDefault();
    ASSERT_FALSE(first.isEmpty());
    Stop();

    RunOnceWithPlayersHidden();
    Start();
    ASSERT_TRUE(started);
    EXPECT_TRUE(Frame().PlayersPane()->isHidden());
    // A later run stored a layout with the pane hidden, yet the default bytes are unchanged, so
    // the default was not overwritten.
    EXPECT_EQ(StoredDefault(), first);
}

TEST_F(LayoutTest, ResetRestoresTheDefaultLayoutWhenTheUserAgrees)
{
    Start();
    ASSERT_TRUE(started);
    struct Case
    {
        int answer;
        bool hiddenAfter;
    };
    // IDNO leaves all three hidden; IDYES restores the default layout, in which all three show.
    for (const Case c : {Case{IDNO, true}, Case{IDYES, false}}) {
        Frame().PlayersPane()->hide();
        Frame().FindToolBar(ID_BAR_SETUP)->hide();
        Frame().statusBar()->hide();
        messages.shown.clear();
        messages.answers = {c.answer};
        EXPECT_TRUE(Frame().Router().Dispatch(ID_VIEW_RESET_LAYOUT));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, LoadString(1271));
        // The low four bits of the style hold the button set, so the mask drops the icon flags
        // before comparing.
        EXPECT_EQ(messages.shown[0].style & 0xF, unsigned(MB_YESNO));
        EXPECT_EQ(Frame().PlayersPane()->isHidden(), c.hiddenAfter);
        EXPECT_EQ(Frame().FindToolBar(ID_BAR_SETUP)->isHidden(), c.hiddenAfter);
        EXPECT_EQ(Frame().statusBar()->isHidden(), c.hiddenAfter);
    }
    EXPECT_EQ(app->GetWorkspace().RegistryBase(), QStringLiteral("Settings"));
}

// The status bar is part of the layout: hidden or shown, it comes back so after a restart, as the
// toolbars and panes do.
TEST_F(LayoutTest, StatusBarVisibilitySurvivesARestart)
{
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        Start();
        ASSERT_TRUE(started);
        // The command toggles the bar, so it is sent only when the current state differs. This
        // sets the wanted state whatever the previous pass stored.
        if (Frame().statusBar()->isHidden() != hidden) {
            EXPECT_TRUE(Frame().Router().Dispatch(ID_VIEW_STATUS_BAR));
        }
        ASSERT_EQ(Frame().statusBar()->isHidden(), hidden);
        Stop();

        Start();
        ASSERT_TRUE(started);
        EXPECT_EQ(Frame().statusBar()->isHidden(), hidden);
        // Action check states are refreshed only by UpdateAll, so it runs before isChecked is
        // read.
        Frame().Router().UpdateAll();
        EXPECT_EQ(Frame().Router().Action(ID_VIEW_STATUS_BAR)->isChecked(), !hidden);
        Stop();
    }
}

TEST_F(LayoutTest, WindowPlacementIsKeptAcrossStarts)
{
    Start();
    ASSERT_TRUE(started);
    Frame().resize(900, 600);
    Frame().move(40, 30);
    Stop();
    Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(Frame().size(), QSize(900, 600));
    // frameGeometry includes the window frame, which is the corner that move placed.
    EXPECT_EQ(Frame().frameGeometry().topLeft(), QPoint(40, 30));
}

TEST_F(LayoutTest, ChosenLookSurvivesARestart)
{
    Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(Frame().Look(), ID_VIEW_LOOK_BLUE);
    EXPECT_TRUE(Frame().Router().Dispatch(ID_VIEW_LOOK_SILVER));
    EXPECT_EQ(CurrentLook(), LookStyle::Silver);
    Stop();

    Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(Frame().Look(), ID_VIEW_LOOK_SILVER);
    EXPECT_EQ(CurrentLook(), LookStyle::Silver);
    EXPECT_EQ(Stored().value("Settings/ApplicationLook").toInt(), ID_VIEW_LOOK_SILVER);
    // Walks every command id from BLUE to AQUA, so only the silver action may be checked.
    for (int id = ID_VIEW_LOOK_BLUE; id <= ID_VIEW_LOOK_AQUA; ++id)
        EXPECT_EQ(Frame().Router().Action(id)->isChecked(), id == ID_VIEW_LOOK_SILVER) << id;
}

TEST_F(LayoutTest, LookCommandsMapToTheirStyles)
{
    Start();
    ASSERT_TRUE(started);
    const std::pair<int, LookStyle> cases[] = {{ID_VIEW_LOOK_BLACK, LookStyle::Black},
                                               {ID_VIEW_LOOK_AQUA, LookStyle::Aqua},
                                               {ID_VIEW_LOOK_SILVER, LookStyle::Silver},
                                               {ID_VIEW_LOOK_BLUE, LookStyle::Blue}};
    for (const auto& [id, style] : cases) {
        Frame().Router().Dispatch(id);
        EXPECT_EQ(CurrentLook(), style) << id;
    }
}

TEST_F(LayoutTest, UnknownStoredLookFallsBackToBlue)
{
    {
        QSettings settings = Stored();
        // 999 is no look command, so the start must fall back to blue.
        settings.setValue("Settings/ApplicationLook", 999);
    }
    Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(Frame().Look(), ID_VIEW_LOOK_BLUE);
}

} // namespace
