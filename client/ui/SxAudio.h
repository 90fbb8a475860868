#pragma once
// The sound player: an output device and a ring of 32 slots, so that up to 32 sounds overlap.
#include "AudioOutput.h"

#include <QString>

#include <array>
#include <memory>

class CSxDirectSound;
class CSxAudioSegment;

class CSxAudio {
public:
    static constexpr int kSlots = 32;

    CSxAudio();
    virtual ~CSxAudio();
    CSxAudio(const CSxAudio&) = delete;
    CSxAudio& operator=(const CSxAudio&) = delete;

    // Sets the device up (CSxDirectSound::Create, then SetPrimaryFormat), with the given output or the
    // system's default one. On failure the program runs without sound.
    bool OpenDevice(std::unique_ptr<AudioOutput> output = nullptr);
    bool IsDeviceOpen() const { return m_deviceOpen; }
    // Stops and releases every slot's sound, then the device; later plays are silent.
    void CloseDevice();

    // Plays a wave file in the current slot; the slot index moves on only when that succeeded.
    bool PlayFile(const QString& path);

    CSxDirectSound* GetDirectSound() const { return m_directSound.get(); }
    CSxAudioSegment* GetSegment(int slot) const;
    // The next slot to play in, 0 to 31.
    int GetSlotIndex() const { return m_slot; }
    // Moves the slot index on by one, after a successful play in the current slot.
    void AdvanceSlot() { m_slot = (m_slot + 1) % kSlots; }

private:
    std::unique_ptr<CSxDirectSound> m_directSound;
    std::array<std::unique_ptr<CSxAudioSegment>, kSlots> m_segments;
    int m_slot = 0;
    bool m_deviceOpen = false;
};
