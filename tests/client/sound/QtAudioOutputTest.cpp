// The Qt Multimedia output against a real sound server; skipped on machines without an audio device
// (a PulseAudio null sink is enough).
#include "QtAudioOutput.h"
#include "SxAudio.h"
#include "SxAudioSegment.h"
#include "SxSoundBuffer.h"
#include "WaveFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

using namespace wavetest;

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "test_sound";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives as long as the test program
    return *QCoreApplication::instance();
}

// Runs the event loop until done() or the timeout; returns the milliseconds waited.
template <typename Done>
qint64 WaitUntil(Done done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return timer.elapsed();
}

class QtAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        auto output = OpenDefaultAudioOutput();
        if (!dynamic_cast<QtAudioOutput*>(output.get()))
            GTEST_SKIP() << "no audio device";
        ASSERT_TRUE(m_audio.OpenDevice(std::move(output)));
    }
    QString Wave(const char* name, int frames)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, PcmWave(frames, 1, 22050)));
        return path;
    }
    CSxStaticSoundBuffer* Slot(int i) { return m_audio.GetSegment(i)->SoundBuffer(); }

    QTemporaryDir m_dir;
    CSxAudio m_audio;
};

TEST_F(QtAudioOutputTest, SoundPlaysFromItsStartUntilItsEnd)
{
    // A short sound, the same again, and a long one; the first plays on a device that may be idle.
    const int lengthsMs[] = {300, 300, 3000};
    for (int lengthMs : lengthsMs) {
        const int slot = m_audio.GetSlotIndex();
        ASSERT_TRUE(m_audio.PlayFile(Wave("sound.wav", 22050 * lengthMs / 1000)));
        EXPECT_TRUE(Slot(slot)->IsPlaying());
        const qint64 waited = WaitUntil([&] { return !Slot(slot)->IsPlaying(); }, lengthMs + 5000);
        EXPECT_FALSE(Slot(slot)->IsPlaying());
        // How long it read as playing depends on the server's buffering and the machine's load: shown,
        // not tested.
        std::printf("a %d ms sound read as playing for %lld ms\n", lengthMs, static_cast<long long>(waited));
    }
}

TEST_F(QtAudioOutputTest, StopResumeLoopVolumeAndRate)
{
    ASSERT_TRUE(m_audio.PlayFile(Wave("long.wav", 22050 * 2)));
    CSxStaticSoundBuffer* sound = Slot(0);
    WaitUntil([] { return false; }, 200);
    EXPECT_TRUE(sound->SetVolume(-1000));
    EXPECT_TRUE(sound->SetFrequency(44100));
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->Stop());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->Resume());
    EXPECT_TRUE(sound->IsPlaying());

    ASSERT_TRUE(sound->Play(true));
    WaitUntil([] { return false; }, 2500); // longer than the sound at twice its rate
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->Stop());
}

TEST_F(QtAudioOutputTest, SampleSizesItCannotPlayAreSilentNotNoise)
{
    struct Case {
        std::uint16_t channels, bits, blockAlign;
        bool sounds;
    };
    const Case cases[] = {
        {1, 8, 1, true}, {2, 16, 4, true}, {1, 24, 3, true}, {2, 32, 8, true},
        {1, 12, 2, false}, // not whole bytes
        {2, 16, 2, false}, // frames too small for their samples
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " x " << c.bits << " bits");
        const QString path = m_dir.filePath("format.wav");
        ASSERT_TRUE(WriteFile(path, Riff({{"fmt ", Format(1, c.channels, 22050, c.bits, c.blockAlign)},
                                          {"data", std::vector<std::uint8_t>(c.blockAlign * 22050u / 2, 0x40)}})));
        const int slot = m_audio.GetSlotIndex();
        ASSERT_TRUE(m_audio.PlayFile(path));
        EXPECT_EQ(Slot(slot)->IsPlaying(), c.sounds);
        Slot(slot)->Stop();
    }
}

TEST_F(QtAudioOutputTest, ManySoundsOverlap)
{
    const QString click = Wave("click.wav", 22050 / 2);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(m_audio.PlayFile(click));
    int playing = 0;
    for (int i = 0; i < CSxAudio::kSlots; ++i)
        playing += Slot(i)->IsPlaying() ? 1 : 0;
    EXPECT_GT(playing, 1);
    WaitUntil([&] {
        for (int i = 0; i < CSxAudio::kSlots; ++i)
            if (Slot(i)->IsPlaying())
                return false;
        return true;
    }, 5000);
    for (int i = 0; i < CSxAudio::kSlots; ++i)
        EXPECT_FALSE(Slot(i)->IsPlaying()) << i;
}

} // namespace
