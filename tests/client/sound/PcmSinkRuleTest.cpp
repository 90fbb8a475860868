// When a sound played through Qt's sinks counts as heard to its end, with a sink double whose state,
// error and played time the test sets.
#include "QtAudioOutput.h"

#include <QIODevice>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Shared between the test and every SinkDouble the output makes, so the test can set what the sink
// reports after the sound has started and can count starts and stops.
struct SinkReadings {
    QAudio::State state = QAudio::StoppedState;
    QAudio::Error error = QAudio::NoError;
    qint64 processedUs = 0;
    qint64 elapsedUs = 0;
    QIODevice* source = nullptr;
    int starts = 0;
    int stops = 0;
    int sampleRate = 0;
};

// A sink whose reported state, error and times come from the shared readings; each Start resets
// them to active, no error and zero time.
class SinkDouble : public PcmSink {
public:
    SinkDouble(std::shared_ptr<SinkReadings> readings, int sampleRate) : m_readings(std::move(readings))
    {
        m_readings->sampleRate = sampleRate;
    }
    // Clears the recorded source so it is not read once the sink is gone.
    ~SinkDouble() override { m_readings->source = nullptr; }
    void Start(QIODevice* source) override
    {
        m_readings->source = source;
        m_readings->state = QAudio::ActiveState;
        m_readings->error = QAudio::NoError;
        m_readings->processedUs = 0;
        m_readings->elapsedUs = 0;
        // Counts every Start, so the number of sinks started can be checked.
        ++m_readings->starts;
    }
    void Stop() override
    {
        m_readings->state = QAudio::StoppedState;
        ++m_readings->stops;
    }
    void SetVolume(qreal) override {}
    QAudio::State State() const override { return m_readings->state; }
    QAudio::Error Error() const override { return m_readings->error; }
    qint64 ProcessedUSecs() const override { return m_readings->processedUs; }
    qint64 ElapsedUSecs() const override { return m_readings->elapsedUs; }

private:
    std::shared_ptr<SinkReadings> m_readings;
};

class PcmSinkRuleTest : public ::testing::Test {
protected:
    // The output's sink factory builds a SinkDouble on the shared readings, recording the rate of
    // the format it is asked for.
    PcmSinkRuleTest()
        : m_output([this](const QAudioFormat& format) {
              return std::make_unique<SinkDouble>(m_sink, format.sampleRate());
          })
    {
    }
    // A 320 ms mono 16-bit sound at 25 kHz (8000 frames).
    std::unique_ptr<AudioOutputBuffer> Click()
    {
        // 16000 bytes at a block align of 2 are 8000 frames; at 25000 Hz they last 320 ms.
        AudioPcmFormat format;
        format.channels = 1;
        format.samplesPerSecond = 25000;
        format.bitsPerSample = 16;
        format.blockAlign = 2;
        return m_output.CreateBuffer(format, std::vector<std::uint8_t>(16000, 0x10));
    }

    std::shared_ptr<SinkReadings> m_sink = std::make_shared<SinkReadings>();
    QtAudioOutput m_output;
};

TEST_F(PcmSinkRuleTest, PlaysUntilTheDeviceHasPlayedItsWholeLengthOrHasStalled)
{
    struct Case {
        const char* what;
        QAudio::State state;
        QAudio::Error error;
        qint64 processedUs;
        qint64 elapsedUs;
        bool looping;
        bool playing;
    };
    // With a length of 320000 µs, the sound counts as ended once both processed and elapsed time
    // reach it, or once elapsed time passes the length plus 2 s (2320001 ends, 2320000 does not).
    // Fatal and I/O errors and the stopped state also end it, as does an underrun that lasts past
    // that limit. A looping sound ignores time and underruns, and ends only when stopped.
    const Case cases[] = {
        {"just started", QAudio::ActiveState, QAudio::NoError, 0, 0, false, true},
        {"all handed to the server, half of it played", QAudio::IdleState, QAudio::NoError, 160000, 170000, false, true},
        {"idle a frame before its end", QAudio::IdleState, QAudio::NoError, 319999, 400000, false, true},
        {"played to its end", QAudio::IdleState, QAudio::NoError, 320000, 345000, false, false},
        {"played to its end, sink still active", QAudio::ActiveState, QAudio::NoError, 320000, 345000, false, false},
        {"taken by the server ahead of being heard", QAudio::IdleState, QAudio::NoError, 320000, 240000, false, true},
        {"held up by the device long after its length", QAudio::IdleState, QAudio::NoError, 140000, 1800000, false, true},
        {"held up by the device, its length and 2 s after the start", QAudio::IdleState, QAudio::NoError, 140000,
         2320000, false, true},
        {"device stalled past its length and 2 s", QAudio::IdleState, QAudio::NoError, 140000, 2320001, false, false},
        {"device stalled before playing anything", QAudio::ActiveState, QAudio::NoError, 0, 60000000, false, false},
        {"stalled through an underrun", QAudio::IdleState, QAudio::UnderrunError, 100000, 2400000, false, false},
        {"waiting for data after an underrun", QAudio::IdleState, QAudio::UnderrunError, 100000, 500000, false, true},
        {"server gone", QAudio::StoppedState, QAudio::FatalError, 100000, 100000, false, false},
        {"write failed", QAudio::IdleState, QAudio::IOError, 100000, 100000, false, false},
        {"looping past its length", QAudio::ActiveState, QAudio::NoError, 5000000, 5000000, true, true},
        {"looping through an underrun", QAudio::IdleState, QAudio::UnderrunError, 5000000, 5000000, true, true},
        {"looping, stopped", QAudio::StoppedState, QAudio::NoError, 5000000, 5000000, true, false},
        // A looping sound has no end to wait for; nothing waits for one to end.
        {"looping long past its length and 2 s", QAudio::ActiveState, QAudio::NoError, 60000000, 60000000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sound = Click();
        ASSERT_TRUE(sound);
        ASSERT_TRUE(sound->Play(c.looping));
        // The readings are set after Play because its Start resets them.
        m_sink->state = c.state;
        m_sink->error = c.error;
        m_sink->processedUs = c.processedUs;
        m_sink->elapsedUs = c.elapsedUs;
        EXPECT_EQ(sound->IsPlaying(), c.playing);
    }
}

TEST_F(PcmSinkRuleTest, LengthCountsFromWhereThePlayStartedAtThePlayingRate)
{
    auto sound = Click();
    ASSERT_TRUE(sound);
    // From the middle: 160 ms are left.
    ASSERT_TRUE(sound->SetPosition(8000));
    ASSERT_TRUE(sound->Play(false));
    m_sink->state = QAudio::IdleState;
    m_sink->processedUs = m_sink->elapsedUs = 159000;
    EXPECT_TRUE(sound->IsPlaying());
    m_sink->processedUs = m_sink->elapsedUs = 160000;
    EXPECT_FALSE(sound->IsPlaying());

    // At twice its rate the whole sound lasts 160 ms.
    ASSERT_TRUE(sound->SetPosition(0));
    // At 50000 Hz the 8000 frames last 160 ms; the new sink's recorded rate shows the play used
    // that rate.
    ASSERT_TRUE(sound->SetFrequency(50000));
    ASSERT_TRUE(sound->Play(false));
    EXPECT_EQ(m_sink->sampleRate, 50000);
    m_sink->state = QAudio::IdleState;
    m_sink->processedUs = m_sink->elapsedUs = 159000;
    EXPECT_TRUE(sound->IsPlaying());
    m_sink->processedUs = m_sink->elapsedUs = 160000;
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(PcmSinkRuleTest, SourceNeverTellsTheSinkItHasEnded)
{
    // A Qt 6.4 sink whose source has ended starts a drain that calls back into the sink, even after
    // the sink has been released.
    auto sound = Click();
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->Play(false));
    ASSERT_NE(m_sink->source, nullptr);
    // All 16000 bytes are handed over, then reads return nothing while atEnd stays false.
    EXPECT_EQ(m_sink->source->readAll().size(), 16000);
    EXPECT_EQ(m_sink->source->read(100).size(), 0);
    EXPECT_FALSE(m_sink->source->atEnd());
}

TEST_F(PcmSinkRuleTest, ClosingTheOutputReleasesEverySinkAndSilencesItsBuffers)
{
    auto first = Click();
    auto second = Click();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->Play(false));
    ASSERT_TRUE(second->Play(true));
    // Stops are counted from here, so only those done by Close count.
    const int stops = m_sink->stops;
    m_output.Close();
    // One stop for each sink, the looping one included.
    EXPECT_EQ(m_sink->stops, stops + 2);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    // After Close, playing, making buffers and setting the mix format all fail.
    EXPECT_FALSE(second->Play(false));
    EXPECT_EQ(Click(), nullptr);
    EXPECT_FALSE(m_output.SetMixFormat({}));
}

} // namespace
