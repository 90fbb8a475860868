#pragma once
// Sound buffers of the sound player: the abstract buffer and the static buffer that holds a whole wave.
#include "AudioOutput.h"

#include <memory>

class CSxWaveReader;

class CSxSoundBuffer {
public:
    virtual ~CSxSoundBuffer() = default;
    virtual bool Create(AudioOutput* device, CSxWaveReader* reader) = 0;
    virtual bool Play(bool looping) = 0;
    virtual bool Stop() = 0;
    virtual bool Resume() = 0;
    virtual bool IsPlaying() const = 0;
    // Hundredths of a decibel, 0 (full) to -10000.
    virtual bool SetVolume(long volume) = 0;
    virtual bool GetVolume(long& volume) const = 0;
    // Frames per second; 0 restores the wave's own rate.
    virtual bool SetFrequency(unsigned long frequency) = 0;
    virtual bool GetFrequency(unsigned long& frequency) const = 0;
};

class CSxStaticSoundBuffer : public CSxSoundBuffer {
public:
    ~CSxStaticSoundBuffer() override;

    // Reads the reader's whole data into a new device buffer; on success it replaces the old one.
    bool Create(AudioOutput* device, CSxWaveReader* reader) override;
    // Stops, goes back to the start and plays.
    bool Play(bool looping) override;
    bool Stop() override;
    // Plays on from where the sound was stopped.
    bool Resume() override;
    bool IsPlaying() const override;
    bool SetVolume(long volume) override;
    bool GetVolume(long& volume) const override;
    bool SetFrequency(unsigned long frequency) override;
    bool GetFrequency(unsigned long& frequency) const override;

private:
    std::unique_ptr<AudioOutputBuffer> m_buffer;
    bool m_looping = false;
};
