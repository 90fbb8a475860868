#pragma once
// Output through Qt Multimedia: one QAudioSink per playing sound, pulling from the sound held in memory.
#include "AudioOutput.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioFormat>

#include <functional>
#include <memory>

class QIODevice;

// What a sound buffer reads from and does to its sink; QAudioSink in the program, a double in tests.
class PcmSink {
public:
    virtual ~PcmSink() = default;
    virtual void Start(QIODevice* source) = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(qreal linear) = 0;
    virtual QAudio::State State() const = 0;
    virtual QAudio::Error Error() const = 0;
    // Microseconds of the sound the device has played since Start.
    virtual qint64 ProcessedUSecs() const = 0;
    // Microseconds since Start.
    virtual qint64 ElapsedUSecs() const = 0;
};

// Whether a sound whose unplayed part lasted lengthUs when its sink started is still to be heard. The
// sink's state says only whether it still has data to hand to the server, so the end comes from the
// time the device has played; as that counts what the server has taken, which runs ahead of what has
// been heard by the server's latency, the sound also lasts at least its length from the start. A
// sound that started more than its length and 2 s ago has ended, however little the device has
// played: a stalled device never holds up the game. A looping sound plays until it is stopped.
bool PcmSinkStillPlaying(QAudio::State state, QAudio::Error error, qint64 processedUs, qint64 elapsedUs,
                         qint64 lengthUs, bool looping);

class QtAudioOutput : public AudioOutput {
public:
    using SinkFactory = std::function<std::unique_ptr<PcmSink>(const QAudioFormat&)>;

    explicit QtAudioOutput(const QAudioDevice& device);
    // Sinks come from makeSink and every PCM layout counts as playable (for tests).
    explicit QtAudioOutput(SinkFactory makeSink);
    ~QtAudioOutput() override;

    std::unique_ptr<AudioOutputBuffer> CreateBuffer(const AudioPcmFormat& format,
                                                    std::vector<std::uint8_t> data) override;
    bool SetMixFormat(const AudioPcmFormat& format) override;

    // Stops and releases the sink of every buffer made here; the buffers stay silent from then on.
    void Close();

    struct Sinks; // the open sinks, shared with the buffers

private:
    QAudioDevice m_device;
    bool m_usable;
    SinkFactory m_makeSink;
    std::function<bool(const QAudioFormat&)> m_supports;
    std::shared_ptr<Sinks> m_sinks;
};
