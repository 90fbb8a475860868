// The view's options are in the profile as soon as they change, not only when the view goes: a
// program ended from outside keeps them.
#include "FlowSupport.h"

#include <QSlider>

namespace {

constexpr int kSpeedSlider = 2081;

TEST(OptionsKeptTest, EachChangeIsStoredWhileTheViewLives)
{
    struct Case {
        const char* what;
        int command;
        std::function<std::deque<DialogScript::Step>()> dialogs;
        const char* key;
        int stored;
    };
    const Case cases[] = {
        {"board style", ID_VIEW_BOARD_MARBLE, {}, "ThemeType", 2},
        {"coordinates", ID_VIEW_COORDINATES, {}, "ShowCoordinates", 0},
        {"move numbers", ID_VIEW_MOVE_NUMBERS, {}, "ShowMoveNumber", 1},
        {"hotspots", ID_VIEW_HOTSPOTS, {}, "ShowHotspots", 1},
        {"options dialog",
         ID_VIEW_OPTIONS,
         [] {
             return std::deque<DialogScript::Step>{Then(
                 [](QDialog* d) {
                     auto* slider = FindControl<QSlider>(d, kSpeedSlider);
                     ASSERT_NE(slider, nullptr);
                     slider->setValue(9);
                 },
                 Press(IDOK))};
         },
         "ReplaySpeed", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRig rig;
        ASSERT_FALSE(rig.profile.Has("Options", c.key));
        if (c.dialogs)
            rig.CommandWithDialogs(c.command, c.dialogs());
        else
            ASSERT_TRUE(rig.Command(c.command));
        EXPECT_EQ(rig.profile.GetInt("Options", c.key, -1), c.stored);
        // The whole section, as the view's end writes it.
        EXPECT_EQ(rig.Section("Options").size(), 12u);
    }
}

} // namespace
