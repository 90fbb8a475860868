/*
 * Records audio activity for tests. CreateBuffer appends a Sound to a Log that the output and
 * every buffer share, and each buffer knows only its Sound's index, so a test can read and change
 * the state even after the buffers or the output are gone. Play appends an event and Stop adds to
 * a counter, even when nothing is playing.
 */
#include "RecordingAudioOutput.h"

namespace {

class RecordingBuffer : public AudioOutputBuffer {
public:
    RecordingBuffer(std::shared_ptr<RecordingAudioOutput::Log> log, int index) : m_log(std::move(log)), m_index(index) {}
    // Destroying a buffer leaves its Sound in the log, marked dead and not playing, so the indices
    // of later sounds stay valid.
    ~RecordingBuffer() override
    {
        Self().alive = false;
        Self().playing = false;
    }
    bool Play(bool looping) override
    {
        Self().playing = true;
        Self().looping = looping;
        m_log->plays.push_back({m_index, looping});
        return true;
    }
    bool Stop() override
    {
        Self().playing = false;
        ++m_log->stops;
        return true;
    }
    bool SetPosition(std::size_t byteOffset) override
    {
        // An offset equal to the data size is allowed and puts the position at the end.
        if (byteOffset > Self().data.size())
            return false;
        Self().position = byteOffset;
        return true;
    }
    bool IsPlaying() const override { return Self().playing; }
    bool SetVolume(long volume) override
    {
        if (volume < kAudioVolumeMin || volume > kAudioVolumeMax)
            return false;
        Self().volume = volume;
        return true;
    }
    bool GetVolume(long& volume) const override
    {
        volume = Self().volume;
        return true;
    }
    bool SetFrequency(unsigned long frequency) override
    {
        // Zero resets the frequency to the sound's own rate, so a 22050 Hz sound goes back to
        // 22050.
        if (frequency == 0) {
            Self().frequency = static_cast<unsigned long>(Self().format.samplesPerSecond);
            return true;
        }
        if (frequency < kAudioFrequencyMin || frequency > kAudioFrequencyMax)
            return false;
        Self().frequency = frequency;
        return true;
    }
    bool GetFrequency(unsigned long& frequency) const override
    {
        frequency = Self().frequency;
        return true;
    }

private:
    // The sound is looked up by index on every call instead of through a held reference, because
    // later CreateBuffer calls may move the vector's elements.
    RecordingAudioOutput::Sound& Self() const { return m_log->sounds[static_cast<std::size_t>(m_index)]; }
    std::shared_ptr<RecordingAudioOutput::Log> m_log;
    int m_index;
};

} // namespace

RecordingAudioOutput::RecordingAudioOutput() : m_log(std::make_shared<Log>()) {}

std::unique_ptr<AudioOutputBuffer> RecordingAudioOutput::CreateBuffer(const AudioPcmFormat& format,
                                                                      std::vector<std::uint8_t> data)
{
    if (m_log->refuseBuffers)
        return nullptr;
    Sound sound;
    sound.format = format;
    sound.data = std::move(data);
    sound.frequency = static_cast<unsigned long>(format.samplesPerSecond);
    m_log->sounds.push_back(std::move(sound));
    return std::make_unique<RecordingBuffer>(m_log, static_cast<int>(m_log->sounds.size()) - 1);
}

bool RecordingAudioOutput::SetMixFormat(const AudioPcmFormat& format)
{
    m_mixFormat = format;
    return true;
}

// Looping sounds stop as well; their position, volume and frequency stay as they were.
void RecordingAudioOutput::FinishAll()
{
    for (Sound& sound : m_log->sounds)
        sound.playing = false;
}
