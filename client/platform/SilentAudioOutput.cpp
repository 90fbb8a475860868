/*
 * Supplies audio buffers that play nothing. Each buffer reports success for play, stop and
 * position and never reports itself as playing. It only remembers the volume and frequency it was
 * given, so later reads return them. CreateBuffer keeps just the format's sample rate and drops
 * the sample data.
 */
#include "SilentAudioOutput.h"

namespace {

class SilentBuffer : public AudioOutputBuffer {
public:
    explicit SilentBuffer(int samplesPerSecond) : m_ownRate(samplesPerSecond), m_frequency(samplesPerSecond) {}
    bool Play(bool) override { return true; }
    bool Stop() override { return true; }
    bool SetPosition(std::size_t) override { return true; }
    bool IsPlaying() const override { return false; }
    bool SetVolume(long volume) override
    {
        // A volume outside the allowed range is refused and leaves the stored volume unchanged.
        if (volume < kAudioVolumeMin || volume > kAudioVolumeMax)
            return false;
        m_volume = volume;
        return true;
    }
    bool GetVolume(long& volume) const override
    {
        volume = m_volume;
        return true;
    }
    bool SetFrequency(unsigned long frequency) override
    {
        // Zero restores the buffer's own sample rate; for example, a 22050 Hz buffer set to 0
        // reads back 22050.
        if (frequency == 0) {
            m_frequency = m_ownRate;
            return true;
        }
        if (frequency < kAudioFrequencyMin || frequency > kAudioFrequencyMax)
            return false;
        m_frequency = frequency;
        return true;
    }
    bool GetFrequency(unsigned long& frequency) const override
    {
        frequency = m_frequency;
        return true;
    }

private:
    unsigned long m_ownRate;
    unsigned long m_frequency;
    long m_volume = 0;
};

} // namespace

std::unique_ptr<AudioOutputBuffer> SilentAudioOutput::CreateBuffer(const AudioPcmFormat& format,
                                                                   std::vector<std::uint8_t>)
{
    return std::make_unique<SilentBuffer>(format.samplesPerSecond);
}

bool SilentAudioOutput::SetMixFormat(const AudioPcmFormat&) { return true; }
