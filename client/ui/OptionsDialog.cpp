/*
 * Builds the options dialog from a board group and a sound group of controls, mostly check boxes
 * paired with combo boxes. The caller sets the public members; DoModal fills the combos once and
 * copies the members into the controls. accept copies the controls back before closing, so Cancel
 * leaves the members as they were. Choosing a stone sound in its combo previews the file through
 * the given audio player.
 */
#include "OptionsDialog.h"

#include "DialogControls.h"
#include "MessageBox.h"
#include "SxAudio.h"
#include "WaveNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

COptionsDialog::COptionsDialog(CSxAudio* audio, const QString& waveFolder, QWidget* parent)
    : QDialog(parent), m_audio(audio), m_waveFolder(waveFolder)
{
    setWindowTitle(QStringLiteral("选项"));

    m_coordinatesCheck = NamedControl(new QCheckBox(QStringLiteral("显示坐标")), 2031);
    m_styleCombo = NamedControl(new QComboBox, 2101);
    m_speedSlider = NamedControl(new QSlider(Qt::Horizontal), 2081);
    // The slider has a tick for each unit and a page step of one unit; its 0 to 10 range is set in
    // OnInitDialog.
    m_speedSlider->setTickPosition(QSlider::TicksBelow);
    m_speedSlider->setTickInterval(1);
    m_speedSlider->setPageStep(1);
    m_stoneSoundCheck = NamedControl(new QCheckBox(QStringLiteral("落子声")), 2032);
    m_stoneSoundCombo = NamedControl(new QComboBox, 2102);
    m_voiceCheck = NamedControl(new QCheckBox(QStringLiteral("对方的声音")), 2033);
    m_voiceCombo = NamedControl(new QComboBox, 2103);
    m_readoutCheck = NamedControl(new QCheckBox(QStringLiteral("读出棋步")), 2034);
    m_readoutCombo = NamedControl(new QComboBox, 2104);

    auto* boardBox = new QGroupBox(QStringLiteral("棋盘"));
    auto* boardGrid = new QGridLayout(boardBox);
    boardGrid->addWidget(m_coordinatesCheck, 0, 0);
    boardGrid->addWidget(m_styleCombo, 0, 1);
    boardGrid->addWidget(new QLabel(QStringLiteral("打谱速度:")), 1, 0);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(QStringLiteral("慢")));
    speedRow->addWidget(m_speedSlider, 1);
    speedRow->addWidget(new QLabel(QStringLiteral("快")));
    boardGrid->addLayout(speedRow, 1, 1);
    boardGrid->setColumnStretch(1, 1);

    auto* soundBox = new QGroupBox(QStringLiteral("声音"));
    auto* soundGrid = new QGridLayout(soundBox);
    soundGrid->addWidget(m_stoneSoundCheck, 0, 0);
    soundGrid->addWidget(m_stoneSoundCombo, 0, 1);
    soundGrid->addWidget(m_voiceCheck, 1, 0);
    soundGrid->addWidget(m_voiceCombo, 1, 1);
    soundGrid->addWidget(m_readoutCheck, 2, 0);
    soundGrid->addWidget(m_readoutCombo, 2, 1);
    soundGrid->setColumnStretch(1, 1);

    auto* buttons = OkCancelButtons(this);

    auto* column = new QVBoxLayout(this);
    column->addWidget(boardBox);
    column->addWidget(soundBox);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(320);

    // activated fires only when the user makes a choice, not when SetComboChoice loads the stored
    // value, so opening the dialog plays no sound.
    connect(m_stoneSoundCombo, &QComboBox::activated, this, &COptionsDialog::OnStoneSoundChanged);
}

void COptionsDialog::OnInitDialog()
{
    // The combos are filled only on the first run, so calling DoModal again on the same dialog
    // does not add their items a second time.
    if (!m_initialised) {
        FillComboFromStrings(m_styleCombo, 1241, 2);
        FillComboFromStrings(m_stoneSoundCombo, 1251, 6);
        FillComboFromStrings(m_voiceCombo, 1261, 2);
        // The voice and readout combos are filled from the same strings, two items starting at
        // 1261.
        FillComboFromStrings(m_readoutCombo, 1261, 2);
        // The range is set before DoDataExchange loads m_replaySpeed, so setValue clamps a stored
        // value outside 0 to 10, for example 15 becomes 10.
        m_speedSlider->setRange(0, 10);
        m_initialised = true;
    }
    DoDataExchange(false);
}

int COptionsDialog::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void COptionsDialog::accept()
{
    DoDataExchange(true);
    QDialog::accept();
}

void COptionsDialog::DoDataExchange(bool save)
{
    if (save) {
        // Check boxes are stored as 0 or 1, while loading treats any non-zero value as checked.
        m_showCoordinates = m_coordinatesCheck->isChecked() ? 1 : 0;
        m_coordinateStyle = ComboChoice(m_styleCombo);
        m_replaySpeed = m_speedSlider->value();
        m_stoneSoundOn = m_stoneSoundCheck->isChecked() ? 1 : 0;
        m_stoneSound = ComboChoice(m_stoneSoundCombo);
        m_voiceOn = m_voiceCheck->isChecked() ? 1 : 0;
        m_voice = ComboChoice(m_voiceCombo);
        m_readoutOn = m_readoutCheck->isChecked() ? 1 : 0;
        m_readoutVoice = ComboChoice(m_readoutCombo);
        return;
    }
    m_coordinatesCheck->setChecked(m_showCoordinates != 0);
    SetComboChoice(m_styleCombo, m_coordinateStyle);
    m_speedSlider->setValue(m_replaySpeed);
    m_stoneSoundCheck->setChecked(m_stoneSoundOn != 0);
    SetComboChoice(m_stoneSoundCombo, m_stoneSound);
    m_voiceCheck->setChecked(m_voiceOn != 0);
    SetComboChoice(m_voiceCombo, m_voice);
    m_readoutCheck->setChecked(m_readoutOn != 0);
    SetComboChoice(m_readoutCombo, m_readoutVoice);
}

void COptionsDialog::OnStoneSoundChanged()
{
    if (!m_audio)
        return;
    const std::string file = wave_names::StoneSoundFile(m_stoneSoundCombo->currentIndex());
    // The preview plays whether or not the stone-sound box is checked. An index with no file name
    // plays nothing.
    if (!file.empty())
        m_audio->PlayFile(m_waveFolder + QString::fromStdString(file));
}
