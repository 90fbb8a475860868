#pragma once
// The sound player's output device.
#include "AudioOutput.h"

#include <memory>

class CSxDirectSound {
public:
    virtual ~CSxDirectSound() = default;

    // Opens the given output, or the system's default output (the silent one when the machine has no
    // audio device); replaces any earlier output. False when none could be opened.
    bool Create(std::unique_ptr<AudioOutput> output = nullptr);
    // Closes the output; the device then stays without one until Create.
    void Close();
    // Asks for 44.1 kHz, 16-bit stereo mixing; false without an output.
    bool SetPrimaryFormat();

    // The output, null until Create succeeded.
    AudioOutput* Object() const { return m_object.get(); }

private:
    std::unique_ptr<AudioOutput> m_object;
    bool m_primary = false;
};
