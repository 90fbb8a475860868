/*
 * Tests the new-game settings dialog against an in-memory profile. The constructor reads the
 * NewGame values and puts the default in place of any value out of range. OnInitDialog fills the
 * combos and sets which controls are enabled, and OnOK writes every choice back. The Set/Get
 * helpers turn komi, move seconds and clock settings into combo indices and back. Each test builds
 * its own dialog and gets a fresh, empty profile, since gtest makes a new fixture for every test.
 */
#include "DialogTestSupport.h"
#include "GameSettings.h"
#include "MessageBox.h"
#include "Profile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    // The shared QApplication must exist before any widget is built.
    void SetUp() override { TestApp(); }

    QComboBox* Combo(const QWidget& dialog, int id) { return Control<QComboBox>(dialog, id); }
    bool Enabled(const QWidget& dialog, int id) { return Control<QWidget>(dialog, id)->isEnabled(); }

    // Tests that check what was written look at its values map directly.
    CMemoryProfile profile;
};

TEST_F(GameSettingsTest, EmptyProfileGivesTheDefaults)
{
    // With nothing stored, every index takes its default, and both names come out as the same
    // human-player text.
    CGameSettings dialog(profile);
    EXPECT_EQ(dialog.m_blackPlayer, 0);
    EXPECT_EQ(dialog.m_whitePlayer, 1);
    EXPECT_EQ(dialog.m_computerType, 0);
    EXPECT_EQ(dialog.m_levelIndex, 6);
    EXPECT_EQ(dialog.m_secondsIndex, 0);
    EXPECT_EQ(dialog.m_timeLimit, 0);
    EXPECT_EQ(dialog.m_mainTimeIndex, 3);
    EXPECT_EQ(dialog.m_byoTimeIndex, 3);
    EXPECT_EQ(dialog.m_byoNumIndex, 9);
    EXPECT_EQ(dialog.m_sizeIndex, 0);
    EXPECT_EQ(dialog.m_handicapIndex, 0);
    EXPECT_EQ(dialog.m_komiIndex, 7);
    EXPECT_EQ(dialog.GetBlackName(), QStringLiteral("你"));
    EXPECT_EQ(dialog.GetWhiteName(), QStringLiteral("你"));
    EXPECT_FALSE(dialog.m_changeSettings);
}

// The member is a pointer-to-member, so one loop can check any int field of the dialog.
struct StoredCase {
    const char* key;
    int stored;
    int expected;
    int CGameSettings::*member;
};

TEST_F(GameSettingsTest, StoredValuesOutsideTheirRangeFallBackToTheDefault)
{
    // Out-of-range values go to the field's default, not to the nearest end. SizeIndex keeps 2 but
    // resets 3 and -1 to 0. ComLevelIndex keeps 10, and 11 falls back to 6. HandicapIndex keeps 9,
    // and 10 goes to 0. KomiIndex goes back to 7 for 11 and for INT_MIN, which is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const StoredCase cases[] = {
        {"SizeIndex", 3, 0, &CGameSettings::m_sizeIndex},
        {"SizeIndex", -1, 0, &CGameSettings::m_sizeIndex},
        {"SizeIndex", 2, 2, &CGameSettings::m_sizeIndex},
        {"BlackPlayer", 1, 1, &CGameSettings::m_blackPlayer},
        {"WhitePlayer", 2, 1, &CGameSettings::m_whitePlayer},
        {"ComLevelIndex", 10, 10, &CGameSettings::m_levelIndex},
        {"ComLevelIndex", 11, 6, &CGameSettings::m_levelIndex},
        {"ComTimeIndex", 8, 0, &CGameSettings::m_secondsIndex},
        {"MainTimeIndex", -2, 3, &CGameSettings::m_mainTimeIndex},
        {"ByoNumIndex", 0, 0, &CGameSettings::m_byoNumIndex},
        {"HandicapIndex", 9, 9, &CGameSettings::m_handicapIndex},
        {"HandicapIndex", 10, 0, &CGameSettings::m_handicapIndex},
        {"KomiIndex", 11, 7, &CGameSettings::m_komiIndex},
        {"KomiIndex", -2147483647 - 1, 7, &CGameSettings::m_komiIndex},
    };
    for (const StoredCase& c : cases) {
        // A fresh profile per case, so a key set in one case cannot reach the next.
        CMemoryProfile stored;
        stored.SetInt("NewGame", c.key, c.stored);
        CGameSettings dialog(stored);
        EXPECT_EQ(dialog.*c.member, c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(GameSettingsTest, SizeOutsideItsRangeOpensWith19x19)
{
    for (int stored : {3, -1}) {
        // SetInt overwrites the fixture's value, so each dialog sees only the current round's
        // value.
        profile.SetInt("NewGame", "SizeIndex", stored);
        CGameSettings dialog(profile);
        dialog.OnInitDialog();
        // The fallback reaches the combo too: both bad values open on the first size.
        EXPECT_EQ(Combo(dialog, 2102)->currentText(), QStringLiteral("19x19")) << stored;
    }
}

TEST_F(GameSettingsTest, OpeningFillsTheCombosFromTheStringTable)
{
    CGameSettings dialog(profile);
    dialog.OnInitDialog();
    // The control id, the item count, and the first and last item texts each combo must have after
    // opening.
    struct Fill {
        int id, count;
        const char* first;
        const char* last;
    };
    const Fill fills[] = {
        {2101, 11, "6 级", "5 段"},    {2105, 8, "5 秒.", "120 秒."}, {2111, 5, "没有", "60 分钟."},
        {2112, 5, "没有", "60 秒."},   {2113, 10, "1 次", "10 次"},   {2102, 3, "19x19", "9x9"},
        {2103, 10, "贴目", "让9子"},   {2104, 11, "0", "9.5"},
    };
    for (const Fill& f : fills) {
        QComboBox* combo = Combo(dialog, f.id);
        ASSERT_EQ(combo->count(), f.count) << f.id;
        EXPECT_EQ(combo->itemText(0), QString::fromUtf8(f.first)) << f.id;
        EXPECT_EQ(combo->itemText(f.count - 1), QString::fromUtf8(f.last)) << f.id;
    }
    // Opening twice (a dialog run again) does not fill twice.
    dialog.OnInitDialog();
    // Still 11 items. The selections and the name field keep their defaults: level index 6 shows
    // the seventh level, and komi index 7 shows 6.5.
    EXPECT_EQ(Combo(dialog, 2101)->count(), 11);
    EXPECT_EQ(Combo(dialog, 2101)->currentText(), QStringLiteral("1 段"));
    EXPECT_EQ(Combo(dialog, 2104)->currentText(), QStringLiteral("6.5"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 2051)->text(), QStringLiteral("你"));
}

TEST_F(GameSettingsTest, NoTimeForBothChoicesStoresNoClock)
{
    CGameSettings dialog(profile);
    dialog.OnInitDialog();
    // Ticking the clock box enables the main-time combo. Choosing the first, no-time entry of both
    // time combos means no clock, so OnOK stores TimeLimit 0 even though the box is ticked, and
    // GetTimeSettings reports the clock off.
    Control<QCheckBox>(dialog, 2031)->click();
    ASSERT_TRUE(Enabled(dialog, 2111));
    ChooseItem(Combo(dialog, 2111), 0);
    ChooseItem(Combo(dialog, 2112), 0);
    Control<QPushButton>(dialog, IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(profile.GetInt("NewGame", "TimeLimit", -1), 0);
    EXPECT_EQ(profile.GetInt("NewGame", "MainTimeIndex", -1), 0);
    EXPECT_EQ(profile.GetInt("NewGame", "ByoTimeIndex", -1), 0);
    EXPECT_FALSE(dialog.GetTimeSettings().on);
}

TEST_F(GameSettingsTest, OkStoresEveryChoiceUnderNewGame)
{
    CGameSettings dialog(profile);
    dialog.OnInitDialog();
    // The three radio clicks end with BlackPlayer 1, WhitePlayer 0 and ComputerType 1.
    Control<QRadioButton>(dialog, 2042)->click();
    Control<QRadioButton>(dialog, 2043)->click();
    Control<QRadioButton>(dialog, 2046)->click();
    ChooseItem(Combo(dialog, 2105), 5);
    Control<QCheckBox>(dialog, 2031)->click();
    ChooseItem(Combo(dialog, 2111), 4);
    ChooseItem(Combo(dialog, 2112), 1);
    ChooseItem(Combo(dialog, 2113), 2);
    ChooseItem(Combo(dialog, 2102), 2);
    ChooseItem(Combo(dialog, 2103), 3);
    Control<QLineEdit>(dialog, 2052)->setText(QStringLiteral("小明"));
    // OnOK is called directly, so it is the method itself, not the button wiring, that writes the
    // profile.
    dialog.OnOK();

    // KomiIndex is 0 though the komi combo was never touched: choosing handicap 3 set it.
    // ComLevelIndex stays at its default 6.
    const std::pair<const char*, int> stored[] = {
        {"BlackPlayer", 1},   {"WhitePlayer", 0},  {"ComputerType", 1}, {"ComLevelIndex", 6},
        {"ComTimeIndex", 5},  {"TimeLimit", 1},    {"MainTimeIndex", 4}, {"ByoTimeIndex", 1},
        {"ByoNumIndex", 2},   {"SizeIndex", 2},    {"HandicapIndex", 3}, {"KomiIndex", 0},
    };
    for (const auto& [key, value] : stored)
        EXPECT_EQ(profile.GetInt("NewGame", key, -1), value) << key;
    // Exactly the twelve keys above, and nothing else, were written.
    EXPECT_EQ(profile.values.size(), 12u);
    // Move index 5 is 60 seconds. Main-time index 4 is 3600 s and byo-yomi index 1 is 10 s.
    // Periods index 2 stands for 3 periods: the index plus one.
    EXPECT_EQ(dialog.GetMoveSeconds(), 60);
    EXPECT_EQ(dialog.GetWhiteName(), QStringLiteral("小明"));
    const CTimeSettings t = dialog.GetTimeSettings();
    EXPECT_TRUE(t.on);
    EXPECT_EQ(t.mainSeconds, 3600);
    EXPECT_EQ(t.periodSeconds, 10);
    EXPECT_EQ(t.periods, 3);
}

TEST_F(GameSettingsTest, ChangeSettingsWritesNothingAndLocksSizeAndHandicap)
{
    CGameSettings dialog(profile);
    dialog.m_changeSettings = true;
    // With handicap 0, komi 0 moves the handicap to index 1, the even game without komi, and that
    // is what the handicap combo shows.
    dialog.SetKomi(0.0f);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("对局设置"));
    EXPECT_EQ(Combo(dialog, 2103)->currentText(), QStringLiteral("不贴目"));
    EXPECT_FALSE(Enabled(dialog, 2102));
    EXPECT_FALSE(Enabled(dialog, 2103));
    EXPECT_TRUE(Enabled(dialog, 2104));
    // Clicking through the dialog does not unlock them.
    Control<QCheckBox>(dialog, 2031)->click();
    Control<QRadioButton>(dialog, 2046)->click();
    EXPECT_FALSE(Enabled(dialog, 2102));
    EXPECT_FALSE(Enabled(dialog, 2103));
    SaveScreenshot(dialog, QStringLiteral("dialog701_change_settings"));
    ExpectNoClippedText(dialog);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Even on OK, a settings change writes nothing to the profile.
    EXPECT_TRUE(profile.values.empty());
    EXPECT_EQ(dialog.m_handicapIndex, 1);
}

TEST_F(GameSettingsTest, NewGameCaptionAndScreenshot)
{
    CGameSettings dialog(profile);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新的对局"));
    EXPECT_TRUE(Enabled(dialog, 2102));
    EXPECT_TRUE(Enabled(dialog, 2103));
    SaveScreenshot(dialog, QStringLiteral("dialog701_new_game"));
    ExpectNoClippedText(dialog);
}

TEST_F(GameSettingsTest, HandicapChoiceSetsTheKomiTheUserMayStillChange)
{
    CGameSettings dialog(profile);
    dialog.OnInitDialog();
    QComboBox* handicap = Combo(dialog, 2103);
    QComboBox* komi = Combo(dialog, 2104);
    // Any handicap sets the komi combo to 0, and going back to the even game restores 6.5. A komi
    // chosen afterwards is what OK keeps: index 3 is 2.5.
    ChooseItem(handicap, 2);
    EXPECT_EQ(komi->currentText(), QStringLiteral("0"));
    ChooseItem(handicap, 0);
    EXPECT_EQ(komi->currentText(), QStringLiteral("6.5"));
    ChooseItem(handicap, 1);
    EXPECT_EQ(komi->currentText(), QStringLiteral("0"));
    ChooseItem(komi, 3);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_handicapIndex, 1);
    EXPECT_EQ(dialog.m_komiIndex, 3);
    EXPECT_FLOAT_EQ(dialog.GetKomi(), 2.5f);
}

struct EnablingStep {
    const char* what;
    // A nonzero field means that control should be enabled.
    int level, seconds, mainTime, byoTime, byoNum; // expected enabling of 2101, 2105, 2111, 2112, 2113
};

TEST_F(GameSettingsTest, EnablingFollowsModeClockAndByoYomi)
{
    CGameSettings dialog(profile);
    dialog.OnInitDialog();
    auto expect = [&](const EnablingStep& s) {
        EXPECT_EQ(Enabled(dialog, 2101), s.level != 0) << s.what;
        EXPECT_EQ(Enabled(dialog, 2105), s.seconds != 0) << s.what;
        EXPECT_EQ(Enabled(dialog, 2111), s.mainTime != 0) << s.what;
        EXPECT_EQ(Enabled(dialog, 2112), s.byoTime != 0) << s.what;
        EXPECT_EQ(Enabled(dialog, 2113), s.byoNum != 0) << s.what;
    };
    expect({"opened: level mode, no clock", 1, 0, 0, 0, 0});
    // Level mode enables only the level combo, and the move-seconds radio swaps it for the seconds
    // combo. The clock box adds the three clock combos, but the periods combo follows whether the
    // byo-yomi time is nonzero.
    Control<QRadioButton>(dialog, 2046)->click();
    expect({"time per move", 0, 1, 0, 0, 0});
    Control<QCheckBox>(dialog, 2031)->click();
    expect({"clock on", 0, 1, 1, 1, 1});
    ChooseItem(Combo(dialog, 2112), 0);
    expect({"no byo-yomi", 0, 1, 1, 1, 0});
    ChooseItem(Combo(dialog, 2112), 4);
    expect({"byo-yomi again", 0, 1, 1, 1, 1});
    Control<QRadioButton>(dialog, 2045)->click();
    expect({"level again", 1, 0, 1, 1, 1});
    Control<QCheckBox>(dialog, 2031)->click();
    expect({"clock off", 1, 0, 0, 0, 0});

    // The members the caller set load with the enabling that goes with them.
    CGameSettings loaded(profile);
    // These members stand for the same states: computer type 1 is time per move, and byo-yomi
    // index 0 keeps the periods combo disabled.
    loaded.m_computerType = 1;
    loaded.m_timeLimit = 1;
    loaded.m_byoTimeIndex = 0;
    loaded.OnInitDialog();
    EXPECT_FALSE(Enabled(loaded, 2101));
    EXPECT_TRUE(Enabled(loaded, 2105));
    EXPECT_TRUE(Enabled(loaded, 2112));
    EXPECT_FALSE(Enabled(loaded, 2113));
}

TEST_F(GameSettingsTest, SetMoveSecondsTakesTheFirstChoiceLongEnough)
{
    // Each value picks the first choice at least as long: 6 s needs index 1, 45 s rounds up to
    // index 5 (60 s), and anything up to 5 s gives index 0. Past the longest choice, 120 s, the
    // index falls back to 0, the 5-second choice, as the check with 200 shows.
    const std::pair<int, int> cases[] = {
        {-5, 0}, {0, 0}, {5, 0}, {6, 1}, {20, 3}, {45, 5}, {61, 6}, {120, 7}, {121, 0}, {200, 0},
    };
    CGameSettings dialog(profile);
    for (const auto& [seconds, choice] : cases) {
        // Reset to 3 before each call, so a call that left the index unchanged would show 3 and
        // not the previous case's result.
        dialog.m_secondsIndex = 3;
        dialog.SetMoveSeconds(seconds);
        EXPECT_EQ(dialog.m_secondsIndex, choice) << seconds;
    }
    dialog.SetMoveSeconds(45);
    EXPECT_EQ(dialog.GetMoveSeconds(), 60);
    dialog.SetMoveSeconds(200);
    EXPECT_EQ(dialog.GetMoveSeconds(), 5);
}

struct KomiCase {
    float komi;
    int handicapBefore;
    int komiChoice, handicapAfter;
};

TEST_F(GameSettingsTest, SetKomiBucketsAndMarksAnEvenGameWithoutKomi)
{
    // Komi below 0.5 is index 0, and from 0.5 up to 1.5 it is index 1. After that, each whole
    // point moves one index up, up to 9.5 at index 10; 50 and NaN also land on 10. Komi below 1.5
    // with handicap 0 turns the handicap into 1, while a handicap already set, such as 1 or 4, is
    // kept.
    const KomiCase cases[] = {
        {-3.0f, 0, 0, 1}, {0.0f, 0, 0, 1},  {0.4f, 0, 0, 1},  {0.5f, 0, 1, 1},  {1.49f, 0, 1, 1},
        {1.5f, 0, 2, 0},  {6.5f, 0, 7, 0},  {7.4f, 0, 7, 0},  {9.0f, 0, 9, 0},  {9.5f, 0, 10, 0},
        {50.0f, 0, 10, 0}, {0.0f, 4, 0, 4}, {0.5f, 1, 1, 1}, {NAN, 0, 10, 0},
    };
    for (const KomiCase& c : cases) {
        CGameSettings dialog(profile);
        dialog.m_handicapIndex = c.handicapBefore;
        dialog.SetKomi(c.komi);
        EXPECT_EQ(dialog.m_komiIndex, c.komiChoice) << c.komi;
        EXPECT_EQ(dialog.m_handicapIndex, c.handicapAfter) << c.komi;
    }
}

struct TimeCase {
    CTimeSettings in;
    int limit, main, byo, periods;
};

TEST_F(GameSettingsTest, SetTimeSettingsRoundsUpToTheChoices)
{
    // m_timeLimit follows the on flag alone. Each time rounds up to the next choice (600 gives 1,
    // 601 gives 2, 1801 gives 4), zero or less gives 0, and anything past the last choice stays at
    // 4. Periods map to periods minus 1, and 11 stops at 9; 0 and negatives go to the default 9.
    const TimeCase cases[] = {
        {{true, 0, 0, 1}, 1, 0, 0, 0},        {{true, 1, 1, 10}, 1, 1, 1, 9},
        {{false, 600, 10, 5}, 0, 1, 1, 4},   {{true, 601, 11, 11}, 1, 2, 2, 9},
        {{true, 1200, 20, 0}, 1, 2, 2, 9},   {{true, 1201, 21, -3}, 1, 3, 3, 9},
        {{true, 1800, 30, 2}, 1, 3, 3, 1},   {{true, 1801, 31, 3}, 1, 4, 4, 2},
        {{true, -60, -1, 1}, 1, 0, 0, 0},    {{true, 36000, 600, 1}, 1, 4, 4, 0},
    };
    for (const TimeCase& c : cases) {
        CGameSettings dialog(profile);
        dialog.SetTimeSettings(c.in);
        EXPECT_EQ(dialog.m_timeLimit, c.limit) << c.in.mainSeconds;
        EXPECT_EQ(dialog.m_mainTimeIndex, c.main) << c.in.mainSeconds;
        EXPECT_EQ(dialog.m_byoTimeIndex, c.byo) << c.in.periodSeconds;
        EXPECT_EQ(dialog.m_byoNumIndex, c.periods) << c.in.periods;
    }
    // And back: the record the document gets for each choice.
    CGameSettings dialog(profile);
    // 1800 s, 30 s and 5 periods each sit exactly on a choice, so the round trip returns them
    // unchanged.
    dialog.SetTimeSettings({true, 1800, 30, 5});
    const CTimeSettings t = dialog.GetTimeSettings();
    EXPECT_TRUE(t.on);
    EXPECT_EQ(t.mainSeconds, 1800);
    EXPECT_EQ(t.periodSeconds, 30);
    EXPECT_EQ(t.periods, 5);
}

TEST_F(GameSettingsTest, DoModalAnswersOkOrCancel)
{
    for (int button : {IDOK, IDCANCEL}) {
        // A fresh profile per run: OK writes to it, and Cancel leaves it empty.
        CMemoryProfile stored;
        CGameSettings dialog(stored);
        // The click comes from a zero-delay timer, so it happens inside DoModal's event loop.
        // DoModal then returns the id of the button clicked.
        QTimer::singleShot(0, &dialog, [&] { Control<QPushButton>(dialog, button)->click(); });
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_EQ(stored.values.empty(), button == IDCANCEL);
    }
}

} // namespace
