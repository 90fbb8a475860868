/*
 * Runs the new-game and change-settings dialog. Every choice is held as an int member that indexes
 * a fixed table or a two-way radio. The constructor reads the members from the profile section and
 * builds the controls. DoModal runs OnInitDialog first, which fills the combos once and pushes the
 * members into the controls through DoDataExchange(false). The click and combo handlers write the
 * members at once, so UpdateControls can enable controls from them. OnOK reads every control back
 * and stores the choices in the profile only when m_changeSettings is false.
 */
#include "GameSettings.h"

#include "DialogControls.h"
#include "MessageBox.h"
#include "Profile.h"
#include "UiText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kSecondsPerMove[] = {5, 10, 15, 20, 30, 60, 90, 120};
constexpr int kMainMinutes[] = {0, 10, 20, 30, 60};
constexpr int kPeriodSeconds[] = {0, 10, 20, 30, 60};
// Eleven komi values; index 7 is 6.5 and index 0 is no komi.
constexpr float kKomi[] = {0.0f, 0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f};
constexpr int kKomiWithHandicap = 0;
constexpr int kKomiEvenGame = 7;

constexpr int IDS_NEW_GAME = 1100;
constexpr int IDS_YOU = 1112;

const char* const kSection = "NewGame";

// The stored value when it lies in 0..last, compared as unsigned so negatives fall outside too.
int ReadChoice(const IProfile& profile, const char* key, int defaultValue, int last)
{
    const int value = profile.GetInt(kSection, key, defaultValue);
    // A stored -1 turns into a huge unsigned value and so fails the test, just as 12 does against
    // a last of 10; both give the default.
    return static_cast<unsigned>(value) <= static_cast<unsigned>(last) ? value : defaultValue;
}

QButtonGroup* RadioPair(QWidget* parent, QGridLayout* grid, int row, int firstId, const QString& first,
                        const QString& second)
{
    auto* group = new QButtonGroup(parent);
    auto* a = NamedControl(new QRadioButton(first), firstId);
    auto* b = NamedControl(new QRadioButton(second), firstId + 1);
    // Group ids 0 and 1 are the values the player members take, and DoDataExchange reads them back
    // with checkedId.
    group->addButton(a, 0);
    group->addButton(b, 1);
    grid->addWidget(a, row, 0);
    grid->addWidget(b, row, 1);
    return group;
}

void SetRadio(QButtonGroup* group, int choice)
{
    // A choice with no button, such as -1, leaves the group as it was.
    if (QAbstractButton* button = group->button(choice))
        button->setChecked(true);
}

} // namespace

CGameSettings::CGameSettings(IProfile& profile, QWidget* parent)
    : QDialog(parent), m_profile(profile)
{
    // Each last index is one less than the entry count its combo gets in OnInitDialog. For
    // example, the level has 11 entries and so a last of 10, and the periods have 10 entries and
    // so a last of 9.
    m_blackPlayer = ReadChoice(profile, "BlackPlayer", 0, 1);
    m_whitePlayer = ReadChoice(profile, "WhitePlayer", 1, 1);
    m_computerType = ReadChoice(profile, "ComputerType", 0, 1);
    m_levelIndex = ReadChoice(profile, "ComLevelIndex", 6, 10);
    m_secondsIndex = ReadChoice(profile, "ComTimeIndex", 0, 7);
    m_timeLimit = ReadChoice(profile, "TimeLimit", 0, 1);
    m_mainTimeIndex = ReadChoice(profile, "MainTimeIndex", 3, 4);
    m_byoTimeIndex = ReadChoice(profile, "ByoTimeIndex", 3, 4);
    m_byoNumIndex = ReadChoice(profile, "ByoNumIndex", 9, 9);
    m_sizeIndex = ReadChoice(profile, "SizeIndex", 0, 2);
    m_handicapIndex = ReadChoice(profile, "HandicapIndex", 0, 9);
    m_komiIndex = ReadChoice(profile, "KomiIndex", 7, 10);
    m_blackName = UiString(IDS_YOU);
    m_whiteName = UiString(IDS_YOU);

    setWindowTitle(QStringLiteral("对局设置"));

    auto* blackBox = new QGroupBox(QStringLiteral("黑方"));
    auto* blackGrid = new QGridLayout(blackBox);
    m_blackGroup = RadioPair(this, blackGrid, 0, 2041, QStringLiteral("人"), QStringLiteral("电脑"));
    m_blackNameEdit = NamedControl(new QLineEdit, 2051);
    blackGrid->addWidget(m_blackNameEdit, 1, 0, 1, 2);

    auto* whiteBox = new QGroupBox(QStringLiteral("白方"));
    auto* whiteGrid = new QGridLayout(whiteBox);
    m_whiteGroup = RadioPair(this, whiteGrid, 0, 2043, QStringLiteral("人"), QStringLiteral("电脑"));
    m_whiteNameEdit = NamedControl(new QLineEdit, 2052);
    whiteGrid->addWidget(m_whiteNameEdit, 1, 0, 1, 2);

    auto* computerBox = new QGroupBox(QStringLiteral("电脑等级"));
    auto* computerGrid = new QGridLayout(computerBox);
    m_computerGroup = new QButtonGroup(this);
    auto* levelRadio = NamedControl(new QRadioButton(QStringLiteral("指定等级")), 2045);
    auto* timeRadio = NamedControl(new QRadioButton(QStringLiteral("指定思考时间")), 2046);
    m_computerGroup->addButton(levelRadio, 0);
    m_computerGroup->addButton(timeRadio, 1);
    m_levelCombo = NamedControl(new QComboBox, 2101);
    m_secondsCombo = NamedControl(new QComboBox, 2105);
    computerGrid->addWidget(levelRadio, 0, 0);
    computerGrid->addWidget(m_levelCombo, 0, 1);
    computerGrid->addWidget(timeRadio, 1, 0);
    computerGrid->addWidget(m_secondsCombo, 1, 1);
    computerGrid->setColumnStretch(1, 1);

    auto* timeBox = new QGroupBox(QStringLiteral("时间 (人)"));
    auto* timeGrid = new QGridLayout(timeBox);
    m_timeLimitCheck = NamedControl(new QCheckBox(QStringLiteral("选择生效")), 2031);
    m_mainTimeCombo = NamedControl(new QComboBox, 2111);
    m_byoTimeCombo = NamedControl(new QComboBox, 2112);
    m_byoNumCombo = NamedControl(new QComboBox, 2113);
    timeGrid->addWidget(m_timeLimitCheck, 0, 0, 1, 2);
    timeGrid->addWidget(new QLabel(QStringLiteral("基本时间:")), 1, 0);
    timeGrid->addWidget(m_mainTimeCombo, 1, 1);
    timeGrid->addWidget(new QLabel(QStringLiteral("读秒时间:")), 2, 0);
    timeGrid->addWidget(m_byoTimeCombo, 2, 1);
    timeGrid->addWidget(new QLabel(QStringLiteral("读秒次数:")), 3, 0);
    timeGrid->addWidget(m_byoNumCombo, 3, 1);
    timeGrid->setColumnStretch(1, 1);

    auto* rulesBox = new QGroupBox(QStringLiteral("规则"));
    auto* rulesGrid = new QGridLayout(rulesBox);
    m_sizeCombo = NamedControl(new QComboBox, 2102);
    m_handicapCombo = NamedControl(new QComboBox, 2103);
    m_komiCombo = NamedControl(new QComboBox, 2104);
    rulesGrid->addWidget(new QLabel(QStringLiteral("棋盘大小:")), 0, 0);
    rulesGrid->addWidget(m_sizeCombo, 0, 1);
    rulesGrid->addWidget(new QLabel(QStringLiteral("让子或贴目:")), 1, 0);
    rulesGrid->addWidget(m_handicapCombo, 1, 1);
    rulesGrid->addWidget(new QLabel(QStringLiteral("贴目:")), 2, 0);
    rulesGrid->addWidget(m_komiCombo, 2, 1);
    rulesGrid->setColumnStretch(1, 1);

    auto* buttons = OkCancelButtons(this, [this] { OnOK(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(blackBox, 0, 0);
    grid->addWidget(whiteBox, 0, 1);
    grid->addWidget(computerBox, 1, 0, 1, 2);
    grid->addWidget(timeBox, 2, 0);
    grid->addWidget(rulesBox, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_timeLimitCheck, &QCheckBox::clicked, this, &CGameSettings::OnTimeLimitClicked);
    connect(levelRadio, &QRadioButton::clicked, this, &CGameSettings::OnLevelModeClicked);
    connect(timeRadio, &QRadioButton::clicked, this, &CGameSettings::OnTimeModeClicked);
    // Only the user's choices notify, as a combo's selection-change notification does.
    connect(m_handicapCombo, &QComboBox::activated, this, &CGameSettings::OnHandicapChanged);
    connect(m_byoTimeCombo, &QComboBox::activated, this, &CGameSettings::OnByoTimeChanged);
}

void CGameSettings::OnInitDialog()
{
    // The combos are filled only on the first opening, so a dialog shown again does not get
    // duplicate entries.
    if (!m_initialised) {
        FillComboFromStrings(m_levelCombo, 1015, 11);
        FillComboFromStrings(m_secondsCombo, 1041, 8);
        FillComboFromStrings(m_mainTimeCombo, 1301, 5);
        FillComboFromStrings(m_byoTimeCombo, 1311, 5);
        FillComboFromStrings(m_byoNumCombo, 1321, 10);
        FillComboFromStrings(m_sizeCombo, 1051, 3);
        FillComboFromStrings(m_handicapCombo, 1061, 10);
        FillComboFromStrings(m_komiCombo, 1071, 11);
        m_initialised = true;
    }
    // In change-settings mode the board size and handicap of the game in hand cannot change.
    const bool newGame = !m_changeSettings;
    m_sizeCombo->setEnabled(newGame);
    m_handicapCombo->setEnabled(newGame);
    if (newGame)
        setWindowTitle(UiString(IDS_NEW_GAME));
    DoDataExchange(false);
}

int CGameSettings::DoModal()
{
    OnInitDialog();
    // Both QDialog results are mapped to the IDOK and IDCANCEL convention that callers compare
    // against.
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CGameSettings::DoDataExchange(bool save)
{
    if (save) {
        // checkedId gives -1 when no button in the group is checked.
        m_blackPlayer = m_blackGroup->checkedId();
        m_whitePlayer = m_whiteGroup->checkedId();
        m_computerType = m_computerGroup->checkedId();
        m_levelIndex = ComboChoice(m_levelCombo);
        m_secondsIndex = ComboChoice(m_secondsCombo);
        m_timeLimit = m_timeLimitCheck->isChecked() ? 1 : 0;
        m_mainTimeIndex = ComboChoice(m_mainTimeCombo);
        m_byoTimeIndex = ComboChoice(m_byoTimeCombo);
        m_byoNumIndex = ComboChoice(m_byoNumCombo);
        m_sizeIndex = ComboChoice(m_sizeCombo);
        m_handicapIndex = ComboChoice(m_handicapCombo);
        m_komiIndex = ComboChoice(m_komiCombo);
        m_blackName = m_blackNameEdit->text();
        m_whiteName = m_whiteNameEdit->text();
        return;
    }
    SetRadio(m_blackGroup, m_blackPlayer);
    SetRadio(m_whiteGroup, m_whitePlayer);
    SetRadio(m_computerGroup, m_computerType);
    SetComboChoice(m_levelCombo, m_levelIndex);
    SetComboChoice(m_secondsCombo, m_secondsIndex);
    m_timeLimitCheck->setChecked(m_timeLimit != 0);
    SetComboChoice(m_mainTimeCombo, m_mainTimeIndex);
    SetComboChoice(m_byoTimeCombo, m_byoTimeIndex);
    SetComboChoice(m_byoNumCombo, m_byoNumIndex);
    SetComboChoice(m_sizeCombo, m_sizeIndex);
    SetComboChoice(m_handicapCombo, m_handicapIndex);
    SetComboChoice(m_komiCombo, m_komiIndex);
    m_blackNameEdit->setText(m_blackName);
    m_whiteNameEdit->setText(m_whiteName);
    // This runs after the members are loaded so that the enabled states match what the dialog
    // opens with.
    UpdateControls();
}

void CGameSettings::UpdateControls()
{
    m_levelCombo->setEnabled(m_computerType == 0);
    m_secondsCombo->setEnabled(m_computerType == 1);
    m_mainTimeCombo->setEnabled(m_timeLimit != 0);
    m_byoTimeCombo->setEnabled(m_timeLimit != 0);
    // The period count only matters when a period length is chosen; index 0 means 0 seconds.
    m_byoNumCombo->setEnabled(m_timeLimit != 0 && m_byoTimeIndex > 0);
}

void CGameSettings::OnOK()
{
    DoDataExchange(true);
    // This is QDialog's accept, since this class does not override it. The members are already
    // read back, so the steps below still see the final choices.
    accept();
    // A clock with neither main time nor periods is stored and reported as off.
    if (m_mainTimeIndex == 0 && m_byoTimeIndex == 0)
        m_timeLimit = 0;
    // Change-settings mode edits the game in hand and leaves the remembered defaults untouched.
    if (m_changeSettings)
        return;
    m_profile.SetInt(kSection, "BlackPlayer", m_blackPlayer);
    m_profile.SetInt(kSection, "WhitePlayer", m_whitePlayer);
    m_profile.SetInt(kSection, "ComputerType", m_computerType);
    m_profile.SetInt(kSection, "ComLevelIndex", m_levelIndex);
    m_profile.SetInt(kSection, "ComTimeIndex", m_secondsIndex);
    m_profile.SetInt(kSection, "TimeLimit", m_timeLimit);
    m_profile.SetInt(kSection, "MainTimeIndex", m_mainTimeIndex);
    m_profile.SetInt(kSection, "ByoTimeIndex", m_byoTimeIndex);
    m_profile.SetInt(kSection, "ByoNumIndex", m_byoNumIndex);
    m_profile.SetInt(kSection, "SizeIndex", m_sizeIndex);
    m_profile.SetInt(kSection, "HandicapIndex", m_handicapIndex);
    m_profile.SetInt(kSection, "KomiIndex", m_komiIndex);
}

void CGameSettings::OnTimeLimitClicked()
{
    // Members are updated as soon as a control is clicked, because UpdateControls reads members,
    // not controls.
    m_timeLimit = m_timeLimitCheck->isChecked() ? 1 : 0;
    UpdateControls();
}

void CGameSettings::OnLevelModeClicked()
{
    m_computerType = 0;
    UpdateControls();
}

void CGameSettings::OnTimeModeClicked()
{
    m_computerType = 1;
    UpdateControls();
}

void CGameSettings::OnHandicapChanged()
{
    // Choosing "even with komi" (index 0) sets the komi combo to 6.5 (index 7), and any other
    // handicap sets it to no komi. m_komiIndex itself follows only on OK.
    SetComboChoice(m_komiCombo, m_handicapCombo->currentIndex() == 0 ? kKomiEvenGame : kKomiWithHandicap);
}

void CGameSettings::OnByoTimeChanged()
{
    // This is read at once so the periods combo is enabled the moment a nonzero period is picked.
    m_byoTimeIndex = ComboChoice(m_byoTimeCombo);
    UpdateControls();
}

int CGameSettings::GetMoveSeconds() const
{
    // An index outside the table falls back to 5 seconds.
    const int i = m_secondsIndex >= 0 && m_secondsIndex < 8 ? m_secondsIndex : 0;
    return kSecondsPerMove[i];
}

float CGameSettings::GetKomi() const
{
    // An index outside the table falls back to 6.5.
    const int i = m_komiIndex >= 0 && m_komiIndex < 11 ? m_komiIndex : kKomiEvenGame;
    return kKomi[i];
}

CTimeSettings CGameSettings::GetTimeSettings() const
{
    CTimeSettings t;
    t.on = m_timeLimit == 1;
    // For example, index 3 gives 30 minutes, which is 1800 seconds.
    t.mainSeconds = kMainMinutes[m_mainTimeIndex >= 0 && m_mainTimeIndex < 5 ? m_mainTimeIndex : 0] * 60;
    t.periodSeconds = kPeriodSeconds[m_byoTimeIndex >= 0 && m_byoTimeIndex < 5 ? m_byoTimeIndex : 0];
    // Index 9 gives 10 periods.
    t.periods = m_byoNumIndex + 1;
    return t;
}

void CGameSettings::SetMoveSeconds(int seconds)
{
    // This picks the first entry at least as long as seconds. For example, 25 gives index 4 (30
    // s); anything above 120 leaves index 0.
    m_secondsIndex = 0;
    for (int i = 0; i < 8; ++i) {
        if (kSecondsPerMove[i] >= seconds) {
            m_secondsIndex = i;
            return;
        }
    }
}

void CGameSettings::SetKomi(float komi)
{
    // This picks the first index i where komi < i + 0.5. For example, 6.5 fails at 6 and stops at
    // 7 (6.5); 10 gives no match and keeps 10 (9.5).
    m_komiIndex = 10;
    for (int i = 0; i <= 9; ++i) {
        if (komi < static_cast<float>(i) + 0.5f) {
            m_komiIndex = i;
            break;
        }
    }
    // A komi of 0 or 0.5 cannot go with "even with komi", so the handicap becomes "even without".
    if (m_komiIndex <= 1 && m_handicapIndex == 0)
        m_handicapIndex = 1;
}

void CGameSettings::SetTimeSettings(const CTimeSettings& settings)
{
    m_timeLimit = settings.on ? 1 : 0;
    const int m = settings.mainSeconds;
    // Seconds are rounded up to the next table entry in minutes. For example, 900 gives index 2
    // (20 minutes), and anything above 1800 gives 60 minutes.
    m_mainTimeIndex = m <= 0 ? 0 : m <= 600 ? 1 : m <= 1200 ? 2 : m <= 1800 ? 3 : 4;
    const int b = settings.periodSeconds;
    m_byoTimeIndex = b <= 0 ? 0 : b <= 10 ? 1 : b <= 20 ? 2 : b <= 30 ? 3 : 4;
    // A count outside 1..10 is stored as 10 periods.
    m_byoNumIndex = settings.periods >= 1 && settings.periods <= 10 ? settings.periods - 1 : 9;
}
