#pragma once
// Output used when the machine has no audio device: every sound is accepted, starts and has
// finished at once, so the program behaves as with sound and nothing is heard.
#include "AudioOutput.h"

class SilentAudioOutput : public AudioOutput {
public:
    std::unique_ptr<AudioOutputBuffer> CreateBuffer(const AudioPcmFormat& format,
                                                    std::vector<std::uint8_t> data) override;
    bool SetMixFormat(const AudioPcmFormat& format) override;
};
