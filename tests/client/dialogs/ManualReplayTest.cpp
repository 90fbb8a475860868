/*
 * Tests the manual-replay dialog. The constructor reads ColorType and HintType from the
 * ManualReplay section and sets any value out of range to 0. OnInitDialog checks the matching
 * radios. OK writes the radios back, and Cancel writes nothing. HintMoves turns the hint choice
 * into a number of moves.
 */
#include "DialogTestSupport.h"
#include "ManualReplay.h"
#include "MessageBox.h"
#include "Profile.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ManualReplayTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
    CMemoryProfile profile;
};

struct ReplayCase {
    int storedColor, storedHint;
    int color, hint;
};

TEST_F(ManualReplayTest, ReadsTheProfileWithinRange)
{
    // ColorType accepts 0 to 2 and HintType 0 to 5; 3, 6 and -1 each fall back to 0.
    const ReplayCase cases[] = {
        {0, 0, 0, 0}, {2, 5, 2, 5}, {3, 6, 0, 0}, {-1, -1, 0, 0}, {1, 3, 1, 3},
    };
    for (const ReplayCase& c : cases) {
        CMemoryProfile stored;
        stored.SetInt("ManualReplay", "ColorType", c.storedColor);
        stored.SetInt("ManualReplay", "HintType", c.storedHint);
        CManualReplay dialog(stored);
        EXPECT_EQ(dialog.m_colorType, c.color) << c.storedColor;
        EXPECT_EQ(dialog.m_hintType, c.hint) << c.storedHint;
    }
}

TEST_F(ManualReplayTest, TheSixthHintRadioMeansNoHints)
{
    // Choices 0 to 4 give one more move than the index, and choice 5 gives 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {4, 5}, {5, 0}};
    CManualReplay dialog(profile);
    for (const auto& [choice, moves] : cases) {
        dialog.m_hintType = choice;
        EXPECT_EQ(dialog.HintMoves(), moves) << choice;
    }
}

TEST_F(ManualReplayTest, OkStoresTheRadiosUnderManualReplay)
{
    profile.SetInt("ManualReplay", "HintType", 2);
    CManualReplay dialog(profile);
    dialog.OnInitDialog();
    // The stored hint 2 shows as radio 2046, and the unset color shows as radio 2041. Clicking
    // 2043 and 2049 below stores ColorType 2 and HintType 5.
    EXPECT_TRUE(Control<QRadioButton>(dialog, 2041)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 2046)->isChecked());
    EXPECT_EQ(Control<QRadioButton>(dialog, 2049)->text(), QStringLiteral("0"));
    SaveScreenshot(dialog, QStringLiteral("dialog710_manual_replay"));
    ExpectNoClippedText(dialog);
    // Label 2002 wraps, so the clipping check skips it; instead its height must be at least what
    // its width needs.
    EXPECT_GE(Control<QLabel>(dialog, 2002)->height(), Control<QLabel>(dialog, 2002)->heightForWidth(
                                                           Control<QLabel>(dialog, 2002)->width()));

    Control<QRadioButton>(dialog, 2043)->click();
    Control<QRadioButton>(dialog, 2049)->click();
    Control<QPushButton>(dialog, IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(profile.GetInt("ManualReplay", "ColorType", -1), 2);
    EXPECT_EQ(profile.GetInt("ManualReplay", "HintType", -1), 5);
    EXPECT_EQ(dialog.HintMoves(), 0);
}

TEST_F(ManualReplayTest, CancelStoresNothing)
{
    CManualReplay dialog(profile);
    dialog.OnInitDialog();
    // A radio changed and then Cancel: the profile stays empty.
    Control<QRadioButton>(dialog, 2042)->click();
    Control<QPushButton>(dialog, IDCANCEL)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(profile.values.empty());
}

} // namespace
