#pragma once
// Output for tests: keeps every sound it was given and every play, and lets the test decide when
// a sound has finished.
#include "AudioOutput.h"

#include <memory>

class RecordingAudioOutput : public AudioOutput {
public:
    struct Sound {
        AudioPcmFormat format;
        std::vector<std::uint8_t> data;
        bool alive = true; // its buffer still exists
        bool playing = false;
        bool looping = false;
        std::size_t position = 0;
        long volume = 0;
        unsigned long frequency = 0;
    };
    struct PlayEvent {
        int sound; // index into Sounds()
        bool looping;
    };
    struct Log {
        std::vector<Sound> sounds;
        std::vector<PlayEvent> plays;
        int stops = 0;
        bool refuseBuffers = false;
    };

    RecordingAudioOutput();

    std::unique_ptr<AudioOutputBuffer> CreateBuffer(const AudioPcmFormat& format,
                                                    std::vector<std::uint8_t> data) override;
    bool SetMixFormat(const AudioPcmFormat& format) override;

    // Shared with the buffers, so it can be read after the output is gone.
    std::shared_ptr<Log> GetLog() const { return m_log; }
    const AudioPcmFormat& MixFormat() const { return m_mixFormat; }

    // Every playing sound reaches its end.
    void FinishAll();
    // CreateBuffer answers null from now on, as a device that cannot take the format.
    void RefuseBuffers(bool refuse) { m_log->refuseBuffers = refuse; }

private:
    std::shared_ptr<Log> m_log;
    AudioPcmFormat m_mixFormat;
};
