/*
 * Holds the sound player's output. It opens a given or default output and asks it for a fixed
 * stereo mixing format.
 */
#include "SxDirectSound.h"

bool CSxDirectSound::Create(std::unique_ptr<AudioOutput> output)
{
    // A null argument falls back to the system's default output.
    if (!output)
        output = OpenDefaultAudioOutput();
    if (!output)
        return false;
    m_object = std::move(output);
    // A new output has no mixing format set yet, so the flag waits for SetPrimaryFormat.
    m_primary = false;
    return true;
}

void CSxDirectSound::Close()
{
    m_object.reset();
    m_primary = false;
}

bool CSxDirectSound::SetPrimaryFormat()
{
    if (!m_object)
        return false;
    AudioPcmFormat format;
    format.channels = 2;
    format.samplesPerSecond = 44100;
    format.bitsPerSample = 16;
    // The block align is 2 channels × 2 bytes per 16-bit sample = 4 bytes per frame.
    format.blockAlign = 4;
    m_primary = m_object->SetMixFormat(format);
    return m_primary;
}
