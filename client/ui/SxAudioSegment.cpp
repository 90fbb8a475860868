/*
 * One slot of the sound player: it loads a wave file through a temporary reader into a static
 * buffer and plays it once. The buffer stays until the slot is reused or released, so IsPlaying
 * can still be asked about it afterwards.
 */
#include "SxAudioSegment.h"

#include "SxAudio.h"
#include "SxDirectSound.h"
#include "SxSoundBuffer.h"
#include "SxWaveReader.h"

CSxAudioSegment::CSxAudioSegment(CSxAudio* audio) : m_audio(audio) {}

CSxAudioSegment::~CSxAudioSegment() = default;

void CSxAudioSegment::Release()
{
    m_buffer.reset();
    m_reader.reset();
}

bool CSxAudioSegment::LoadAndPlay(const QString& path)
{
    // The slot's previous sound is stopped and freed before the new file is opened, even if the
    // open then fails.
    Release();

    m_reader = std::make_unique<CSxPlainWavFileReader>();
    if (!m_reader->Open(path)) {
        m_reader.reset();
        return false;
    }
    m_buffer = std::make_unique<CSxStaticSoundBuffer>();
    const bool filled = m_buffer->Create(m_audio->GetDirectSound()->Object(), m_reader.get());
    // The reader is freed right after filling, because Create has already copied its data into the
    // device buffer.
    m_reader.reset();
    // Create also fails for an empty data chunk or a failed read, and those cases return true as
    // well.
    if (filled)
        return m_buffer->Play(false);
    // No device for it: the sound counts as played.
    return true;
}
