/*
 * Tests the options dialog: its member defaults, loading the members into the controls at
 * OnInitDialog, reading them back on OK, and the stone-sound preview. For the preview, the fixture
 * writes six small wave files into a temporary directory. It opens the audio player on a recording
 * output, so each sound played can be traced back to its file by the sample value the file holds.
 */
#include "DialogTestSupport.h"
#include "MessageBox.h"
#include "OptionsDialog.h"
#include "RecordingAudioOutput.h"
#include "SxAudio.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace {

// Appends the lowest `bytes` bytes of v, low byte first, as the little-endian RIFF header fields
// need.
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A tiny 16-bit stereo PCM wave whose samples all hold `sample`, so each file is told apart by its data.
std::vector<std::uint8_t> Wave(std::uint16_t sample)
{
    const int frames = 64;
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
    // 64 frames of two 16-bit channels take 4 bytes each, 256 data bytes. The RIFF size, 36 + 256,
    // counts everything after the first 8 bytes.
    Put(b, 36 + frames * 4, 4);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        b.push_back(static_cast<std::uint8_t>(c));
    // The fmt chunk: 16 bytes long, format 1 (PCM), 2 channels, 44100 Hz, a byte rate of 44100 *
    // 4, a block align of 4 and 16 bits per sample.
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, 2, 2);
    Put(b, 44100, 4);
    Put(b, 44100 * 4, 4);
    Put(b, 4, 2);
    Put(b, 16, 2);
    for (char c : {'d', 'a', 't', 'a'})
        b.push_back(static_cast<std::uint8_t>(c));
    Put(b, frames * 4, 4);
    // frames * 2 samples, one per channel per frame, all of the same value.
    for (int i = 0; i < frames * 2; ++i)
        Put(b, sample, 2);
    return b;
}

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(m_dir.isValid());
        // Stone1 to Stone6 hold samples 1000 to 6000, so item i plays a sound whose samples are
        // 1000 * (i + 1).
        for (int i = 1; i <= 6; ++i) {
            QFile file(m_dir.filePath(QStringLiteral("Stone%1.wav").arg(i)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const std::vector<std::uint8_t> bytes = Wave(static_cast<std::uint16_t>(1000 * i));
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        }
        auto output = std::make_unique<RecordingAudioOutput>();
        // The player takes the output, so the log pointer is kept first; it is the only way left
        // to see what was played.
        m_log = output->GetLog();
        ASSERT_TRUE(m_audio.OpenDevice(std::move(output)));
    }

    // The sample value of the sound played `index`-th.
    int PlayedSample(size_t index) const
    {
        const auto& play = m_log->plays.at(index);
        const auto& data = m_log->sounds.at(static_cast<size_t>(play.sound)).data;
        // Rebuilds the first sample, low byte first; gives -1 when the sound holds fewer than two
        // bytes.
        return data.size() >= 2 ? data[0] | (data[1] << 8) : -1;
    }

    QTemporaryDir m_dir;
    CSxAudio m_audio;
    std::shared_ptr<RecordingAudioOutput::Log> m_log;
};

TEST_F(OptionsDialogTest, ConstructorDefaults)
{
    COptionsDialog dialog;
    EXPECT_EQ(dialog.m_showCoordinates, 0);
    EXPECT_EQ(dialog.m_coordinateStyle, 0);
    EXPECT_EQ(dialog.m_replaySpeed, 5);
    EXPECT_EQ(dialog.m_stoneSoundOn, 0);
    EXPECT_EQ(dialog.m_stoneSound, 0);
    EXPECT_EQ(dialog.m_voiceOn, 0);
    EXPECT_EQ(dialog.m_voice, 0);
    EXPECT_EQ(dialog.m_readoutOn, 0);
    EXPECT_EQ(dialog.m_readoutVoice, 1);
}

TEST_F(OptionsDialogTest, EachStoneSoundPlaysAtOnceAndCancelKeepsTheOldChoice)
{
    // The dialog gets the player and the sounds' directory, ending in a slash. m_stoneSound 2
    // shows as the third item.
    COptionsDialog dialog(&m_audio, m_dir.path() + QLatin1Char('/'));
    dialog.m_stoneSoundOn = 1;
    dialog.m_stoneSound = 2;
    dialog.OnInitDialog();
    QComboBox* sounds = Control<QComboBox>(dialog, 2102);
    ASSERT_EQ(sounds->count(), 6);
    EXPECT_EQ(sounds->currentText(), QStringLiteral("声音 3"));
    EXPECT_TRUE(m_log->plays.empty()) << "opening plays nothing";
    for (int i = 0; i < 6; ++i) {
        ChooseItem(sounds, i);
        // Each choice plays exactly one new sound, and that sound comes from the file of the item
        // chosen.
        ASSERT_EQ(m_log->plays.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(PlayedSample(static_cast<size_t>(i)), 1000 * (i + 1)) << "Stone" << i + 1;
    }
    Control<QPushButton>(dialog, IDCANCEL)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Previewing moved the combo but not the member, so Cancel leaves the old choice.
    EXPECT_EQ(dialog.m_stoneSound, 2);
}

TEST_F(OptionsDialogTest, NoPlayerNoPreview)
{
    // Without a player, choosing an item plays nothing and the dialog goes on.
    COptionsDialog dialog(nullptr, m_dir.path() + QLatin1Char('/'));
    dialog.OnInitDialog();
    ChooseItem(Control<QComboBox>(dialog, 2102), 4);
    EXPECT_TRUE(m_log->plays.empty());
}

TEST_F(OptionsDialogTest, ControlsLoadTheMembersAndOkReadsThemBack)
{
    COptionsDialog dialog(&m_audio, m_dir.path() + QLatin1Char('/'));
    dialog.m_showCoordinates = 1;
    dialog.m_coordinateStyle = 1;
    dialog.m_replaySpeed = 8;
    dialog.m_voiceOn = 1;
    dialog.m_voice = 1;
    dialog.m_readoutVoice = 0;
    dialog.OnInitDialog();
    EXPECT_TRUE(Control<QCheckBox>(dialog, 2031)->isChecked());
    EXPECT_EQ(Control<QComboBox>(dialog, 2101)->currentText(), QStringLiteral("日本坐标"));
    QSlider* speed = Control<QSlider>(dialog, 2081);
    EXPECT_EQ(speed->minimum(), 0);
    EXPECT_EQ(speed->maximum(), 10);
    EXPECT_EQ(speed->value(), 8);
    // 2032 starts unchecked because m_stoneSoundOn is 0. The clicks below turn 2031 off and 2032
    // and 2034 on.
    EXPECT_FALSE(Control<QCheckBox>(dialog, 2032)->isChecked());
    // Each voice combo shows its member as a zero-based index: 1 gives the second entry and 0 the
    // first.
    EXPECT_EQ(Control<QComboBox>(dialog, 2103)->currentText(), QStringLiteral("人声2"));
    EXPECT_EQ(Control<QComboBox>(dialog, 2104)->currentText(), QStringLiteral("人声1"));
    SaveScreenshot(dialog, QStringLiteral("dialog703_options"));
    ExpectNoClippedText(dialog);

    Control<QCheckBox>(dialog, 2031)->click();
    Control<QCheckBox>(dialog, 2032)->click();
    Control<QCheckBox>(dialog, 2034)->click();
    // The controls are set with setValue and setCurrentIndex alone, and OK still reads their state
    // into the members.
    speed->setValue(0);
    Control<QComboBox>(dialog, 2101)->setCurrentIndex(0);
    Control<QComboBox>(dialog, 2102)->setCurrentIndex(5);
    Control<QComboBox>(dialog, 2104)->setCurrentIndex(1);
    Control<QPushButton>(dialog, IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_showCoordinates, 0);
    EXPECT_EQ(dialog.m_coordinateStyle, 0);
    EXPECT_EQ(dialog.m_replaySpeed, 0);
    EXPECT_EQ(dialog.m_stoneSoundOn, 1);
    EXPECT_EQ(dialog.m_stoneSound, 5);
    EXPECT_EQ(dialog.m_voiceOn, 1);
    EXPECT_EQ(dialog.m_voice, 1);
    EXPECT_EQ(dialog.m_readoutOn, 1);
    EXPECT_EQ(dialog.m_readoutVoice, 1);
}

TEST_F(OptionsDialogTest, DoModalAnswersOkOrCancel)
{
    for (int button : {IDOK, IDCANCEL}) {
        COptionsDialog dialog;
        // Each run moves the slider to 9. Only OK copies that into m_replaySpeed; Cancel leaves
        // the 2 set before.
        dialog.m_replaySpeed = 2;
        QTimer::singleShot(0, &dialog, [&] {
            Control<QSlider>(dialog, 2081)->setValue(9);
            Control<QPushButton>(dialog, button)->click();
        });
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_EQ(dialog.m_replaySpeed, button == IDOK ? 9 : 2);
    }
}

} // namespace
