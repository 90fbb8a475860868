/*
 * Tests the CSxAudio slot ring, CSxStaticSoundBuffer and CSxDirectSound with a recording output, a
 * silent output or no device at all. The fixture writes a 300-frame stereo 44.1 kHz click and a
 * five-byte file that is not a wave. OpenRecording gives the player a RecordingAudioOutput and
 * returns its log, and optionally the raw output, so tests can see each sound created with its
 * format, data, looping flag, playing state and liveness. Tests check that each PlayFile takes the
 * next of kSlots slots and wraps to 0, that a reused slot releases its old sound, and that failed
 * reads differ from silent successes.
 */
#include "RecordingAudioOutput.h"
#include "SilentAudioOutput.h"
#include "SxAudio.h"
#include "SxAudioSegment.h"
#include "SxDirectSound.h"
#include "SxSoundBuffer.h"
#include "SxWaveReader.h"
#include "WaveFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace wavetest;

namespace {

class SxAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_click = m_dir.filePath("Click.wav");
        // 300 frames, 2 channels and 2 bytes per sample give 1200 bytes of samples; seed 7 only
        // varies the pattern.
        m_clickBytes = PcmWave(300, 2, 44100, 7);
        ASSERT_TRUE(WriteFile(m_click, m_clickBytes));
        ASSERT_TRUE(WriteFile(m_dir.filePath("Text.wav"), {'h', 'e', 'l', 'l', 'o'}));
    }
    // Opens the player on a recording output and returns its log.
    std::shared_ptr<RecordingAudioOutput::Log> OpenRecording(CSxAudio& audio, RecordingAudioOutput** output = nullptr)
    {
        auto recording = std::make_unique<RecordingAudioOutput>();
        auto log = recording->GetLog();
        if (output)
            *output = recording.get();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(audio.OpenDevice(std::move(recording)));
        return log;
    }

    QTemporaryDir m_dir;
    QString m_click;
    std::vector<std::uint8_t> m_clickBytes;
};

TEST_F(SxAudioTest, PlaysTheWholeFileOnceAndMovesToTheNextSlot)
{
    CSxAudio audio;
    RecordingAudioOutput* output = nullptr;
    auto log = OpenRecording(audio, &output);
    EXPECT_EQ(output->MixFormat().samplesPerSecond, 44100);
    EXPECT_EQ(output->MixFormat().channels, 2);
    EXPECT_EQ(output->MixFormat().bitsPerSample, 16);

    ASSERT_TRUE(audio.PlayFile(m_click));
    EXPECT_EQ(audio.GetSlotIndex(), 1);
    ASSERT_EQ(log->sounds.size(), 1u);
    const auto& sound = log->sounds[0];
    EXPECT_EQ(sound.format.channels, 2);
    EXPECT_EQ(sound.format.samplesPerSecond, 44100);
    EXPECT_EQ(sound.format.bitsPerSample, 16);
    EXPECT_EQ(sound.format.blockAlign, 4);
    // The data chunk comes last in PcmWave's output, so the last 1200 bytes of the file are
    // exactly the samples the sound should hold.
    EXPECT_EQ(sound.data, std::vector<std::uint8_t>(m_clickBytes.end() - 1200, m_clickBytes.end()));
    ASSERT_EQ(log->plays.size(), 1u);
    EXPECT_FALSE(log->plays[0].looping);
    EXPECT_TRUE(audio.GetSegment(0)->SoundBuffer()->IsPlaying());
}

TEST_F(SxAudioTest, TwoPlaysOfOneFileOverlap)
{
    CSxAudio audio;
    auto log = OpenRecording(audio);
    ASSERT_TRUE(audio.PlayFile(m_click));
    ASSERT_TRUE(audio.PlayFile(m_click));
    EXPECT_TRUE(audio.GetSegment(0)->SoundBuffer()->IsPlaying());
    EXPECT_TRUE(audio.GetSegment(1)->SoundBuffer()->IsPlaying());
}

// After kSlots + 1 plays the log holds 33 sounds, which ties this test to kSlots being 32.
TEST_F(SxAudioTest, The33rdPlayReusesSlot0AndStopsIt)
{
    CSxAudio audio;
    auto log = OpenRecording(audio);
    for (int i = 0; i < CSxAudio::kSlots; ++i)
        ASSERT_TRUE(audio.PlayFile(m_click));
    // After one play per slot the index has wrapped back to slot 0.
    EXPECT_EQ(audio.GetSlotIndex(), 0);
    for (const auto& sound : log->sounds)
        EXPECT_TRUE(sound.playing);

    ASSERT_TRUE(audio.PlayFile(m_click));
    EXPECT_EQ(audio.GetSlotIndex(), 1);
    ASSERT_EQ(log->sounds.size(), 33u);
    // The new play in slot 0 stopped and released its earlier sound, while the sounds in the other
    // slots keep playing.
    EXPECT_FALSE(log->sounds[0].playing);
    EXPECT_FALSE(log->sounds[0].alive);
    EXPECT_TRUE(log->sounds[1].playing);
    EXPECT_TRUE(log->sounds[32].playing);
}

TEST_F(SxAudioTest, FileThatCannotBeReadFailsAndKeepsTheSlot)
{
    CSxAudio audio;
    auto log = OpenRecording(audio);
    ASSERT_TRUE(audio.PlayFile(m_click));
    for (int i = 1; i < CSxAudio::kSlots; ++i)
        ASSERT_TRUE(audio.PlayFile(m_click));
    // Every slot is full and the next play goes to slot 0, which still holds a sound.
    ASSERT_EQ(audio.GetSlotIndex(), 0);

    for (const char* name : {"Missing.wav", "Text.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(audio.PlayFile(m_dir.filePath(name)));
        // A failed read does not move the index, so the next play retries slot 0.
        EXPECT_EQ(audio.GetSlotIndex(), 0);
    }
    // The slot's earlier sound has been let go all the same.
    EXPECT_FALSE(log->sounds[0].alive);
    // The old sound was released before the file was read, so the slot is left with no buffer.
    EXPECT_EQ(audio.GetSegment(0)->SoundBuffer(), nullptr);
}

// In each setup every play reports success and gets a buffer that is not playing. Only a file that
// cannot be read fails.
TEST_F(SxAudioTest, WithoutAWorkingDeviceEveryPlayIsSilentAndSucceeds)
{
    struct Setup {
        const char* name;
        std::function<void(CSxAudio&)> open;
    };
    const Setup setups[] = {
        {"silent output", [](CSxAudio& audio) { EXPECT_TRUE(audio.OpenDevice(std::make_unique<SilentAudioOutput>())); }},
        {"device never opened", [](CSxAudio&) {}},
        {"device refusing the sounds",
         [](CSxAudio& audio) {
             auto output = std::make_unique<RecordingAudioOutput>();
             output->RefuseBuffers(true);
             audio.OpenDevice(std::move(output));
         }},
    };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.name);
        CSxAudio audio;
        setup.open(audio);
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(audio.PlayFile(m_click));
            // Play i uses slot i % kSlots; adding kSlots first does not change the result.
            const CSxStaticSoundBuffer* buffer = audio.GetSegment((i + CSxAudio::kSlots) % CSxAudio::kSlots)->SoundBuffer();
            ASSERT_NE(buffer, nullptr);
            EXPECT_FALSE(buffer->IsPlaying());
        }
        // 40 plays advance the index by 40 around the ring.
        EXPECT_EQ(audio.GetSlotIndex(), 40 % CSxAudio::kSlots);
        // A missing file is still a failure.
        EXPECT_FALSE(audio.PlayFile(m_dir.filePath("Missing.wav")));
    }
}

TEST_F(SxAudioTest, BufferStopsResumesAndControlsVolumeAndFrequency)
{
    // A buffer that was never created refuses every call and leaves the out values alone.
    CSxStaticSoundBuffer none;
    long volume = 1;
    unsigned long frequency = 1;
    EXPECT_FALSE(none.Play(false));
    EXPECT_FALSE(none.Stop());
    EXPECT_FALSE(none.Resume());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_FALSE(none.SetVolume(0));
    EXPECT_FALSE(none.GetVolume(volume));
    EXPECT_FALSE(none.SetFrequency(0));
    EXPECT_FALSE(none.GetFrequency(frequency));

    RecordingAudioOutput output;
    auto log = output.GetLog();
    CSxPlainWavFileReader reader;
    ASSERT_TRUE(reader.Open(m_click));
    CSxStaticSoundBuffer buffer;
    // Create needs an output as well as an open reader.
    EXPECT_FALSE(buffer.Create(nullptr, &reader));
    ASSERT_TRUE(buffer.Create(&output, &reader));

    ASSERT_TRUE(buffer.Play(true));
    EXPECT_TRUE(buffer.IsPlaying());
    EXPECT_TRUE(log->plays.back().looping);
    EXPECT_TRUE(buffer.Stop());
    EXPECT_FALSE(buffer.IsPlaying());
    ASSERT_TRUE(buffer.Resume());
    EXPECT_TRUE(buffer.IsPlaying());
    // Resume repeats the last play with its looping flag.
    EXPECT_TRUE(log->plays.back().looping); // the flag of the last play

    EXPECT_TRUE(buffer.SetVolume(-600));
    EXPECT_TRUE(buffer.GetVolume(volume));
    EXPECT_EQ(volume, -600);
    // Volume is accepted only from -10000 to 0: -600 passes, while 1 and -10001 are refused.
    EXPECT_FALSE(buffer.SetVolume(1));
    EXPECT_FALSE(buffer.SetVolume(-10001));
    EXPECT_TRUE(buffer.SetFrequency(22050));
    EXPECT_TRUE(buffer.GetFrequency(frequency));
    EXPECT_EQ(frequency, 22050u);
    // 50 Hz is refused, while 0 is accepted and brings back the file's own rate, 44100.
    EXPECT_FALSE(buffer.SetFrequency(50));
    EXPECT_TRUE(buffer.SetFrequency(0));
    EXPECT_TRUE(buffer.GetFrequency(frequency));
    EXPECT_EQ(frequency, 44100u);
}

TEST_F(SxAudioTest, DefaultDeviceOpensSomething)
{
    // With or without an audio device here, the program gets an output to play on.
    CSxDirectSound device;
    // The primary format cannot be set before Create. Create then gives an object with or without
    // an audio device.
    EXPECT_FALSE(device.SetPrimaryFormat());
    ASSERT_TRUE(device.Create());
    ASSERT_NE(device.Object(), nullptr);
}

} // namespace
