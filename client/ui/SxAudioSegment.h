#pragma once
// One playing slot of the sound player: the last sound played in it, kept until the slot is used again.
#include <QString>

#include <memory>

class CSxAudio;
class CSxStaticSoundBuffer;
class CSxPlainWavFileReader;

class CSxAudioSegment {
public:
    explicit CSxAudioSegment(CSxAudio* audio);
    virtual ~CSxAudioSegment();

    // Releases the slot's old sound, reads the whole file and plays it once. False when the file is missing
    // or not a PCM wave; true and silent when the device cannot take the sound.
    bool LoadAndPlay(const QString& path);
    // Stops and releases the slot's sound.
    void Release();

    // The slot's sound, null when none.
    CSxStaticSoundBuffer* SoundBuffer() const { return m_buffer.get(); }

private:
    CSxAudio* m_audio;
    std::unique_ptr<CSxStaticSoundBuffer> m_buffer;
    std::unique_ptr<CSxPlainWavFileReader> m_reader; // only while a buffer is filled
};
