/*
 * Plays sounds held in memory through Qt audio sinks. CreateBuffer checks and converts the sample
 * format, widening 24-bit samples to 32 bits, and gives each buffer a shared Sinks record and a
 * factory for sinks. Each buffer enters itself in that record so that Close, which the destructor
 * also runs, can stop every running sink and make later plays and buffers fail. A buffer opens a
 * fresh sink fed by a PcmSource on each Play, and reads its position and its end from the sink's
 * processed and elapsed times. ExitProcess skips the normal exit path once OpenDefaultAudioOutput
 * has been called.
 */
#include "QtAudioOutput.h"

#include "SilentAudioOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// Set before any device is looked for, so it is true even when no device was found.
std::atomic<bool> g_serverReached{false};
} // namespace

// Held by a shared_ptr in the output and in every buffer, so a buffer that outlives its output
// still finds closed set.
struct QtAudioOutput::Sinks {
    struct Owner {
        // Close calls this on every registered buffer: the sink stops and the buffer keeps its
        // position.
        virtual void ReleaseSink() = 0;
    };
    // A buffer enters itself here when it is built and leaves when it is destroyed.
    std::set<Owner*> owners;
    // Once set, Play, CreateBuffer and SetMixFormat all fail.
    bool closed = false;
};

bool PcmSinkStillPlaying(QAudio::State state, QAudio::Error error, qint64 processedUs, qint64 elapsedUs,
                         qint64 lengthUs, bool looping)
{
    // A stopped or suspended sink counts as ended.
    if (state != QAudio::ActiveState && state != QAudio::IdleState)
        return false;
    // An underrun only means the sink waits for data; the other errors end the sound.
    if (error != QAudio::NoError && error != QAudio::UnderrunError)
        return false;
    // A looping sound has no end of its own: it plays until it is stopped.
    if (looping)
        return true;
    // A device whose played time stalls (a suspended sink, a headset pulled out) would otherwise
    // hold the sound, and whatever waits for its end, for ever.
    constexpr qint64 kStalledDeviceMarginUs = 2000000;
    if (elapsedUs > lengthUs + kStalledDeviceMarginUs)
        return false;
    // With a length of 1,000,000 µs, a sink that has processed 1,000,000 µs but played only
    // 900,000 is still sounding. Once both reach the length it has ended, and past 3,000,000
    // elapsed it has ended either way.
    return processedUs < lengthUs || elapsedUs < lengthUs;
}

namespace {

// Feeds a sink from a sound in memory, from a start offset, once or round and round.
class PcmSource : public QIODevice {
public:
    // The start is clamped into [0, size], and the device is opened read-only so the sink can read
    // from it.
    PcmSource(QByteArray data, qint64 start, bool looping)
        : m_data(std::move(data)), m_position(std::clamp<qint64>(start, 0, m_data.size())), m_looping(looping)
    {
        open(QIODevice::ReadOnly);
    }
    // The sink reads it as a stream and never seeks.
    bool isSequential() const override { return true; }
    // Never at its end: a Qt 6.4 sink whose source has ended asks the server to drain and keeps itself
    // as the drain's callback data, so a sink released before the reply came was written to after it
    // was freed. Without an end the sink just goes idle, and the buffer reads the end from the time
    // played.
    bool atEnd() const override { return false; }
    // A looping source reports a whole copy even at its end, because reading wraps back to the
    // start.
    qint64 bytesAvailable() const override
    {
        return (m_looping ? m_data.size() : m_data.size() - m_position) + QIODevice::bytesAvailable();
    }

protected:
    // Copies until maxSize is filled or the data ends. Take 100 bytes at position 90, looping,
    // with maxSize 30: it copies 10 bytes, wraps, copies 20 more and leaves the position at 20.
    // Looping over empty data breaks out instead of spinning.
    qint64 readData(char* out, qint64 maxSize) override
    {
        qint64 total = 0;
        while (total < maxSize) {
            if (m_position >= m_data.size()) {
                if (!m_looping || m_data.isEmpty())
                    break;
                m_position = 0;
            }
            const qint64 n = std::min(maxSize - total, m_data.size() - m_position);
            std::memcpy(out + total, m_data.constData() + m_position, static_cast<std::size_t>(n));
            m_position += n;
            total += n;
        }
        return total; // 0 after a single play: the sink goes idle
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data; // implicitly shared with the buffer
    // Byte offset of the next read.
    qint64 m_position;
    bool m_looping;
};

// Wraps QAudioSink behind PcmSink, so a SinkFactory given to the second constructor can supply
// other sinks.
class QtSink : public PcmSink {
public:
    QtSink(const QAudioDevice& device, const QAudioFormat& format) : m_sink(device, format) {}
    void Start(QIODevice* source) override { m_sink.start(source); }
    void Stop() override { m_sink.stop(); }
    void SetVolume(qreal linear) override { m_sink.setVolume(linear); }
    QAudio::State State() const override { return m_sink.state(); }
    QAudio::Error Error() const override { return m_sink.error(); }
    qint64 ProcessedUSecs() const override { return m_sink.processedUSecs(); }
    qint64 ElapsedUSecs() const override { return m_sink.elapsedUSecs(); }

private:
    QAudioSink m_sink;
};

// Keeps the data, format, volume, rate and position; it holds a sink only while a play is running.
class QtAudioBuffer : public AudioOutputBuffer, private QtAudioOutput::Sinks::Owner {
public:
    QtAudioBuffer(std::shared_ptr<QtAudioOutput::Sinks> sinks, QtAudioOutput::SinkFactory makeSink,
                  const QAudioFormat& format, int blockAlign, QByteArray data)
        : m_sinks(std::move(sinks)), m_makeSink(std::move(makeSink)), m_format(format), m_blockAlign(blockAlign),
          m_data(std::move(data)), m_ownRate(static_cast<unsigned long>(format.sampleRate())), m_frequency(m_ownRate)
    {
        m_sinks->owners.insert(this);
    }
    ~QtAudioBuffer() override
    {
        // Stops the sink before leaving the set.
        Release();
        m_sinks->owners.erase(this);
    }

    bool Play(bool looping) override
    {
        // Playing again while a sound runs resumes from where the running sink has got to, not
        // from the start.
        m_position = CurrentPosition();
        Release();
        if (m_sinks->closed)
            return false;
        m_looping = looping;
        QAudioFormat format = m_format;
        format.setSampleRate(static_cast<int>(m_frequency));
        m_startPosition = m_position;
        m_sink = m_makeSink(format);
        if (!m_sink)
            return false;
        m_sink->SetVolume(LinearVolume(m_volume));
        m_source = std::make_unique<PcmSource>(m_data, m_position, looping);
        m_sink->Start(m_source.get());
        // A sink that reports an error or is stopped right after Start counts as a failed play and
        // is released.
        if (m_sink->Error() != QAudio::NoError || m_sink->State() == QAudio::StoppedState) {
            Release();
            return false;
        }
        return true;
    }
    bool Stop() override
    {
        // The position is kept, so the next Play resumes from here.
        m_position = CurrentPosition();
        Release();
        return true;
    }
    bool SetPosition(std::size_t byteOffset) override
    {
        if (byteOffset > static_cast<std::size_t>(m_data.size()))
            return false;
        const bool playing = IsPlaying();
        Release();
        // Rounds down to a whole frame: with blockAlign 4, offset 10 becomes 8. An offset equal to
        // the size is allowed.
        m_position = static_cast<qint64>(byteOffset) / m_blockAlign * m_blockAlign;
        return playing ? Play(m_looping) : true;
    }
    bool IsPlaying() const override
    {
        if (!m_sink)
            return false;
        // The length is counted from where the sink started. At 44100 Hz with blockAlign 4, 176400
        // bytes from 0 give 44100 frames, which is 1,000,000 µs.
        const qint64 frames = (m_data.size() - m_startPosition) / m_blockAlign;
        const qint64 lengthUs = frames * 1000000 / static_cast<qint64>(m_frequency);
        return PcmSinkStillPlaying(m_sink->State(), m_sink->Error(), m_sink->ProcessedUSecs(), m_sink->ElapsedUSecs(),
                                   lengthUs, m_looping);
    }
    bool SetVolume(long volume) override
    {
        // The volume is in hundredths of a decibel; 0 is full volume.
        if (volume < kAudioVolumeMin || volume > kAudioVolumeMax)
            return false;
        m_volume = volume;
        if (m_sink)
            m_sink->SetVolume(LinearVolume(volume));
        return true;
    }
    bool GetVolume(long& volume) const override
    {
        volume = m_volume;
        return true;
    }
    bool SetFrequency(unsigned long frequency) override
    {
        // A frequency of 0 restores the data's own rate.
        if (frequency != 0 && (frequency < kAudioFrequencyMin || frequency > kAudioFrequencyMax))
            return false;
        const unsigned long rate = frequency == 0 ? m_ownRate : frequency;
        if (rate == m_frequency)
            return true;
        // A sink's rate is fixed when it starts: a playing sound goes on from where it is at the new rate.
        const bool playing = IsPlaying();
        m_position = CurrentPosition();
        Release();
        m_frequency = rate;
        return playing ? Play(m_looping) : true;
    }
    bool GetFrequency(unsigned long& frequency) const override
    {
        frequency = m_frequency;
        return true;
    }

private:
    static qreal LinearVolume(long hundredthsDb)
    {
        // At -2000 this gives 10^-1 = 0.1; at the minimum or below it gives silence.
        return hundredthsDb <= kAudioVolumeMin ? 0.0 : std::pow(10.0, static_cast<double>(hundredthsDb) / 2000.0);
    }
    qint64 CurrentPosition() const
    {
        if (!m_sink)
            return m_position;
        // 500,000 µs processed at 44100 Hz is 22050 frames, which with blockAlign 4 is 88200 bytes
        // past the start. A looping position wraps by the data size, and any position is capped at
        // the size.
        const qint64 frames = m_sink->ProcessedUSecs() * static_cast<qint64>(m_frequency) / 1000000;
        qint64 position = m_startPosition + frames * m_blockAlign;
        if (m_looping && !m_data.isEmpty())
            position %= m_data.size();
        return std::min<qint64>(position, m_data.size());
    }
    void Release()
    {
        // The sink is stopped and freed before the source it reads from.
        if (m_sink)
            m_sink->Stop();
        m_sink.reset();
        m_source.reset();
    }
    void ReleaseSink() override
    {
        m_position = CurrentPosition();
        Release();
    }

    std::shared_ptr<QtAudioOutput::Sinks> m_sinks;
    QtAudioOutput::SinkFactory m_makeSink;
    QAudioFormat m_format;
    // Bytes per frame of the converted data, which is 4 × channels for widened 24-bit samples.
    qint64 m_blockAlign;
    QByteArray m_data;
    // The data's own rate, restored by SetFrequency(0).
    unsigned long m_ownRate;
    // The rate each new sink opens at.
    unsigned long m_frequency;
    long m_volume = 0;
    bool m_looping = false;
    qint64 m_position = 0;      // where the next play starts
    qint64 m_startPosition = 0; // where the running sink started
    std::unique_ptr<PcmSource> m_source;
    std::unique_ptr<PcmSink> m_sink;
};

} // namespace

// Usable only with a real device; that device makes the sinks and judges the formats.
QtAudioOutput::QtAudioOutput(const QAudioDevice& device)
    : m_device(device), m_usable(!device.isNull()),
      m_makeSink([device](const QAudioFormat& format) { return std::make_unique<QtSink>(device, format); }),
      m_supports([device](const QAudioFormat& format) { return device.isFormatSupported(format); }),
      m_sinks(std::make_shared<Sinks>())
{
}

// Sinks come from the given factory, every format is accepted, and the output is always usable.
QtAudioOutput::QtAudioOutput(SinkFactory makeSink)
    : m_usable(true), m_makeSink(std::move(makeSink)), m_supports([](const QAudioFormat&) { return true; }),
      m_sinks(std::make_shared<Sinks>())
{
}

QtAudioOutput::~QtAudioOutput()
{
    // No sink may outlive the output, whoever still holds its buffer.
    Close();
}

void QtAudioOutput::Close()
{
    // The flag is set first, so buffers whose sinks are released cannot start new ones.
    m_sinks->closed = true;
    for (Sinks::Owner* owner : m_sinks->owners)
        owner->ReleaseSink();
}

std::unique_ptr<AudioOutputBuffer> QtAudioOutput::CreateBuffer(const AudioPcmFormat& format,
                                                               std::vector<std::uint8_t> data)
{
    // Non-positive counts are rejected.
    if (format.channels <= 0 || format.samplesPerSecond <= 0 || format.blockAlign <= 0)
        return nullptr;
    QAudioFormat qformat;
    qformat.setChannelCount(format.channels);
    qformat.setSampleRate(format.samplesPerSecond);
    QByteArray bytes;
    int blockAlign = format.blockAlign;
    const int bytesPerSample = format.bitsPerSample / 8;
    // The block size must match the samples exactly; 16-bit stereo needs 4.
    if (format.bitsPerSample % 8 != 0 || blockAlign != bytesPerSample * format.channels)
        return nullptr;
    switch (format.bitsPerSample) {
    case 8:
        qformat.setSampleFormat(QAudioFormat::UInt8);
        bytes = QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        break;
    case 16:
        qformat.setSampleFormat(QAudioFormat::Int16);
        bytes = QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        break;
    case 32:
        qformat.setSampleFormat(QAudioFormat::Int32);
        bytes = QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
        break;
    case 24: {
        // No 24-bit sample format in Qt: widen each sample to 32 bits.
        qformat.setSampleFormat(QAudioFormat::Int32);
        // Trailing bytes short of a whole sample are dropped.
        const std::size_t samples = data.size() / 3;
        bytes.resize(static_cast<qsizetype>(samples * 4));
        for (std::size_t i = 0; i < samples; ++i) {
            // Each sample's three bytes go above a zero low byte.
            bytes[static_cast<qsizetype>(4 * i)] = 0;
            std::memcpy(bytes.data() + 4 * i + 1, data.data() + 3 * i, 3);
        }
        blockAlign = 4 * format.channels;
        break;
    }
    default:
        return nullptr;
    }
    // Fails once closed, or when the device does not accept the converted format.
    if (m_sinks->closed || !m_supports(qformat))
        return nullptr;
    return std::make_unique<QtAudioBuffer>(m_sinks, m_makeSink, qformat, blockAlign, std::move(bytes));
}

bool QtAudioOutput::SetMixFormat(const AudioPcmFormat&)
{
    // The sound server mixes every sink itself.
    return !m_sinks->closed && m_usable;
}

std::unique_ptr<AudioOutput> OpenDefaultAudioOutput()
{
    g_serverReached = true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // With no default device, sounds go to a silent output.
    if (device.isNull())
        return std::make_unique<SilentAudioOutput>();
    return std::make_unique<QtAudioOutput>(device);
}

bool SoundServerReached()
{
    return g_serverReached;
}

void ExitProcess(int code)
{
    // Until the sound server has been reached, the normal exit runs.
    if (!g_serverReached)
        std::exit(code);
    // std::_Exit neither flushes stdio nor runs atexit handlers and static destructors, so output
    // is flushed first.
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The leak check would have run at exit.
    if (__lsan_do_recoverable_leak_check() != 0 && code == 0)
        code = 1;
#endif
    std::_Exit(code);
}
