#pragma once
// Sound output for the program's sound player: a device that holds whole PCM sounds in memory and plays
// each of them on its own, mixing as many as are started.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Layout of a PCM sound as a wave file's format chunk states it.
struct AudioPcmFormat {
    int channels = 0;
    int samplesPerSecond = 0;
    int bitsPerSample = 0;
    int blockAlign = 0; // bytes per frame
};

// One whole sound held by the device.
class AudioOutputBuffer {
public:
    virtual ~AudioOutputBuffer() = default;
    // Plays from the current position; a looping sound starts again at its end.
    virtual bool Play(bool looping) = 0;
    // Stops; the position stays where the sound was.
    virtual bool Stop() = 0;
    // Byte offset of the next frame to play.
    virtual bool SetPosition(std::size_t byteOffset) = 0;
    virtual bool IsPlaying() const = 0;
    // Attenuation in hundredths of a decibel: 0 (full) down to -10000 (silent).
    virtual bool SetVolume(long volume) = 0;
    virtual bool GetVolume(long& volume) const = 0;
    // Playback rate in frames per second, 100 to 200000; 0 restores the sound's own rate.
    virtual bool SetFrequency(unsigned long frequency) = 0;
    virtual bool GetFrequency(unsigned long& frequency) const = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A buffer holding data (whole frames of format), or null when the device cannot play it.
    virtual std::unique_ptr<AudioOutputBuffer> CreateBuffer(const AudioPcmFormat& format,
                                                            std::vector<std::uint8_t> data) = 0;
    // The format the device mixes in; a hint, since every buffer keeps its own format.
    virtual bool SetMixFormat(const AudioPcmFormat& format) = 0;
};

// Volume limits shared by the backends.
inline constexpr long kAudioVolumeMin = -10000;
inline constexpr long kAudioVolumeMax = 0;
inline constexpr unsigned long kAudioFrequencyMin = 100;
inline constexpr unsigned long kAudioFrequencyMax = 200000;

// The system's default output device, or the silent output when there is none. Needs a Qt application.
std::unique_ptr<AudioOutput> OpenDefaultAudioOutput();

// Whether this process has asked the system for its default output, and so reached the sound server.
bool SoundServerReached();

// Ends the process once its own objects are gone. After the sound server has been reached, the
// libraries' static teardown is left out: Qt 6.4 disconnects from the server there without holding its
// main-loop lock, while that loop's thread may be handling a message, and the server's client library
// then aborts.
[[noreturn]] void ExitProcess(int code);
