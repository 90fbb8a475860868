#pragma once
// Output through Qt Multimedia: one QAudioSink per playing sound, pulling from the sound held in memory.
#include "AudioOutput.h"

#include <QAudioDevice>

class QtAudioOutput : public AudioOutput {
public:
    explicit QtAudioOutput(const QAudioDevice& device);

    std::unique_ptr<AudioOutputBuffer> CreateBuffer(const AudioPcmFormat& format,
                                                    std::vector<std::uint8_t> data) override;
    bool SetMixFormat(const AudioPcmFormat& format) override;

private:
    QAudioDevice m_device;
};
