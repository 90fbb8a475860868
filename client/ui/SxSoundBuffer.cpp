/*
 * A static buffer that copies a whole wave from a reader into a device buffer and plays it. Every
 * control call is forwarded to that device buffer and returns false when there is none.
 */
#include "SxSoundBuffer.h"

#include "SxWaveReader.h"

#include <vector>

CSxStaticSoundBuffer::~CSxStaticSoundBuffer()
{
    // Stops the sound before the device buffer is destroyed.
    if (m_buffer)
        m_buffer->Stop();
}

bool CSxStaticSoundBuffer::Create(AudioOutput* device, CSxWaveReader* reader)
{
    if (!device || !reader)
        return false;
    const SxWaveFormat& format = reader->GetFormat();
    // The product is computed in 64 bits. GetLength counts whole frames, so a trailing partial
    // frame is dropped: for example, 4003 data bytes at a block align of 4 give 1000 frames, or
    // 4000 bytes.
    const std::uint64_t bytes = std::uint64_t{reader->GetLength()} * format.blockAlign;
    if (bytes == 0)
        return false;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    // The read starts at the reader's current position. With the plain reader, bytes never exceeds
    // the data size, so it fits in 32 bits.
    if (!reader->Read(data.data(), static_cast<std::uint32_t>(bytes)))
        return false;
    AudioPcmFormat pcm;
    pcm.channels = format.channels;
    pcm.samplesPerSecond = static_cast<int>(format.samplesPerSec);
    pcm.bitsPerSample = format.bitsPerSample;
    pcm.blockAlign = format.blockAlign;
    // The sample data is moved into the device buffer, so the reader is no longer needed once this
    // returns.
    std::unique_ptr<AudioOutputBuffer> buffer = device->CreateBuffer(pcm, std::move(data));
    if (!buffer)
        return false;
    m_buffer = std::move(buffer);
    return true;
}

bool CSxStaticSoundBuffer::Play(bool looping)
{
    if (!m_buffer)
        return false;
    // Stopping and rewinding make Play always start from the beginning, even if the sound is
    // already playing.
    m_buffer->Stop();
    m_buffer->SetPosition(0);
    m_looping = looping;
    return m_buffer->Play(looping);
}

bool CSxStaticSoundBuffer::Stop() { return m_buffer && m_buffer->Stop(); }

// Resume keeps the looping mode given to the last Play.
bool CSxStaticSoundBuffer::Resume() { return m_buffer && m_buffer->Play(m_looping); }

bool CSxStaticSoundBuffer::IsPlaying() const { return m_buffer && m_buffer->IsPlaying(); }

bool CSxStaticSoundBuffer::SetVolume(long volume) { return m_buffer && m_buffer->SetVolume(volume); }

bool CSxStaticSoundBuffer::GetVolume(long& volume) const { return m_buffer && m_buffer->GetVolume(volume); }

bool CSxStaticSoundBuffer::SetFrequency(unsigned long frequency)
{
    return m_buffer && m_buffer->SetFrequency(frequency);
}

bool CSxStaticSoundBuffer::GetFrequency(unsigned long& frequency) const
{
    return m_buffer && m_buffer->GetFrequency(frequency);
}
