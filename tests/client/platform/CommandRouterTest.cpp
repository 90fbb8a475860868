/*
 * Exercises the command router of a FrameWindow. The fixture registers one hint command with a
 * shortcut and four radio commands, puts them in a menu bar and a toolbar, and adds a view-level
 * handler for the hint. That handler's run counts into `runs`, and its update rule enables the
 * command from the fixture's `enabled` flag. Tests flip `enabled` and check that shortcuts,
 * triggers and posted commands obey the rule when they arrive. They also check handler order,
 * radio marks drawn by update rules, and one shared action per command.
 */
#include "CommandRouter.h"
#include "CommandToolBar.h"
#include "FrameWindow.h"
#include "PlatformTestApp.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kHint = 215;
// First of four consecutive radio command ids, 381 to 384.
constexpr int kLook = 381;

class RouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The single application object must exist before any widget is built.
        TestApp();
        frame = std::make_unique<FrameWindow>();
        CommandInfo hint;
        hint.id = kHint;
        // The menu text carries the key after a tab, while the shortcut itself comes from `key`
        // below.
        hint.text = QStringLiteral("支招\tCtrl+H");
        hint.prompt = QStringLiteral("电脑给你支招");
        hint.tooltip = QStringLiteral("支招");
        hint.key = QKeySequence(QStringLiteral("Ctrl+H"));
        frame->Commands().Add(hint);
        // None of these radio commands gets a handler here, so each starts disabled until a test
        // adds one.
        for (int id = kLook; id < kLook + 4; ++id) {
            CommandInfo look;
            look.id = id;
            look.text = QStringLiteral("look %1").arg(id);
            look.kind = CommandKind::Radio;
            frame->Commands().Add(look);
        }
        frame->BuildMenuBar({MenuItem::Submenu(QStringLiteral("对局"), {MenuItem::Command(kHint)}),
                             MenuItem::Submenu(QStringLiteral("皮肤"), {MenuItem::Command(kLook), MenuItem::Command(kLook + 1),
                                                                      MenuItem::Command(kLook + 2),
                                                                      MenuItem::Command(kLook + 3)})});
        frame->CreateCommandToolBar(322, 151, QStringLiteral("常用"), {kHint});
        // The update rule reads `enabled` each time rules are applied, and a run only counts, so
        // tests observe both through fixture fields.
        frame->Router().AddHandler(
            kHint, ROUTE_VIEW, [this](int) { ++runs; }, [this](CommandUI& ui) { ui.Enable(enabled); });
        frame->resize(400, 300);
    }

    // A key click reaches a shortcut only in a shown, active window, so the test stops if
    // activation never comes.
    void ShowActive()
    {
        frame->show();
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    std::unique_ptr<FrameWindow> frame;
    bool enabled = true;
    int runs = 0;
};

TEST_F(RouterTest, ShortcutFollowsTheRule)
{
    ShowActive();
    // Applies every update rule first, so the action is enabled before the key press.
    frame->Router().UpdateAll();
    QTest::keyClick(frame.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);

    enabled = false;
    frame->Router().UpdateAll();
    EXPECT_FALSE(frame->Router().Action(kHint)->isEnabled());
    QTest::keyClick(frame.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

// The router tests the rule again when the action fires, not only when rules are applied: the
// stale enabled action is refused and then refreshed to disabled.
TEST_F(RouterTest, RuleIsTestedAgainWhenTheCommandArrives)
{
    // The action still looks enabled, but the rule has turned false since it was last applied.
    frame->Router().UpdateAll();
    enabled = false;
    ASSERT_TRUE(frame->Router().Action(kHint)->isEnabled());
    frame->Router().Action(kHint)->trigger();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(frame->Router().Action(kHint)->isEnabled());
}

TEST_F(RouterTest, PostedCommandsAreTestedOnArrival)
{
    struct Case
    {
        bool enabledWhenPosted;
        bool enabledOnArrival;
        int expectedRuns;
    };
    // Only the flag on arrival decides. For example, {true, false, 0} is posted while enabled but
    // disabled before the event loop delivers it, so nothing runs.
    const Case cases[] = {{true, true, 1}, {false, false, 0}, {true, false, 0}, {false, true, 1}};
    for (const Case& c : cases) {
        runs = 0;
        enabled = c.enabledWhenPosted;
        frame->Router().Post(kHint);
        EXPECT_EQ(runs, 0) << "a posted command runs only from the event loop";
        enabled = c.enabledOnArrival;
        // Delivers the posted command, and the rule is tested at this point.
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, c.expectedRuns) << c.enabledWhenPosted << " " << c.enabledOnArrival;
    }
}

// The first dispatch records only 0, because the view handler takes the command before the frame
// handler. After view handlers are removed, the frame handler gets the second dispatch, giving {0,
// 1}.
TEST_F(RouterTest, ViewHandlerComesBeforeFrameHandler)
{
    std::vector<int> order;
    frame->Router().AddHandler(kLook, ROUTE_FRAME, [&](int) { order.push_back(1); });
    frame->Router().AddHandler(kLook, ROUTE_VIEW, [&](int) { order.push_back(0); });
    EXPECT_TRUE(frame->Router().Dispatch(kLook));
    frame->Router().RemoveHandlers(ROUTE_VIEW);
    EXPECT_TRUE(frame->Router().Dispatch(kLook));
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

// With no handler, the command reports disabled, dispatch returns false, and its action is
// disabled.
TEST_F(RouterTest, CommandWithoutHandlerIsDisabledAndDropped)
{
    EXPECT_FALSE(frame->Router().IsEnabled(kLook + 1));
    EXPECT_FALSE(frame->Router().Dispatch(kLook + 1));
    EXPECT_FALSE(frame->Router().Action(kLook + 1)->isEnabled());
}

// One handler covers the id range kLook to kLook + 3. The rule marks whichever id equals
// `current`, so a click changes the mark only through `current`.
TEST_F(RouterTest, RadioAndCheckMarksComeFromTheRule)
{
    int current = kLook;
    frame->Router().AddHandler(
        kLook, kLook + 3, ROUTE_FRAME, [&](int id) { current = id; },
        [&](CommandUI& ui) { ui.SetRadio(ui.id == current); });
    // A triggered radio item is marked by the rule, not by the click.
    frame->Router().Action(kLook + 2)->trigger();
    EXPECT_EQ(current, kLook + 2);
    for (int id = kLook; id < kLook + 4; ++id)
        EXPECT_EQ(frame->Router().Action(id)->isChecked(), id == kLook + 2) << id;
    // Radio commands are put in an exclusive action group, so at most one can show checked.
    ASSERT_NE(frame->Router().Action(kLook)->actionGroup(), nullptr);
    EXPECT_TRUE(frame->Router().Action(kLook)->actionGroup()->isExclusive());
}

TEST_F(RouterTest, MenuToolbarAndShortcutShareOneAction)
{
    // The same QAction serves the menu, the toolbar and the shortcut, and its shortcut, status tip
    // and tooltip come from CommandInfo.
    QAction* action = frame->Router().Action(kHint);
    EXPECT_EQ(frame->MenuOf(kHint)->actions().front(), action);
    EXPECT_TRUE(frame->CommandToolBars().front()->actions().contains(action));
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
    EXPECT_EQ(action->statusTip(), QStringLiteral("电脑给你支招"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("支招"));
}

} // namespace
