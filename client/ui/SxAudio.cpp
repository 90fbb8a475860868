/*
 * Owns the output device and a ring of 32 segments. Each segment keeps a pointer back to this
 * object, which it uses to reach the device when it creates a buffer. Plays go into the slot at
 * m_slot, and the index advances only after a successful play.
 */
#include "SxAudio.h"

#include "SxAudioSegment.h"
#include "SxDirectSound.h"

CSxAudio::CSxAudio() : m_directSound(std::make_unique<CSxDirectSound>())
{
    // Each segment gets this object's pointer so that LoadAndPlay can reach the device.
    for (auto& segment : m_segments)
        segment = std::make_unique<CSxAudioSegment>(this);
}

CSxAudio::~CSxAudio()
{
    // The slots' sounds belong to the device: stop and release them first.
    for (auto& segment : m_segments)
        segment.reset();
    // The device is released last, after every segment's buffer has gone.
    m_directSound.reset();
}

bool CSxAudio::OpenDevice(std::unique_ptr<AudioOutput> output)
{
    // SetPrimaryFormat runs only if Create succeeded, and both must succeed for the device to
    // count as open.
    m_deviceOpen = m_directSound->Create(std::move(output)) && m_directSound->SetPrimaryFormat();
    return m_deviceOpen;
}

void CSxAudio::CloseDevice()
{
    for (auto& segment : m_segments)
        segment->Release();
    m_directSound->Close();
    m_deviceOpen = false;
}

CSxAudioSegment* CSxAudio::GetSegment(int slot) const
{
    // An out-of-range slot, including the initial -1 that CSpeaker uses, yields null instead of
    // indexing the array.
    if (slot < 0 || slot >= kSlots)
        return nullptr;
    return m_segments[static_cast<std::size_t>(slot)].get();
}

bool CSxAudio::PlayFile(const QString& path)
{
    // On failure, the slot index stays the same, so the next play reuses this slot.
    if (!m_segments[static_cast<std::size_t>(m_slot)]->LoadAndPlay(path))
        return false;
    AdvanceSlot();
    return true;
}
